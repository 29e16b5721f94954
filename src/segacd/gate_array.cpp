// The gate array's registers from both sides, and its timers. Most registers are pairs of bytes, so a byte
// is read as half of its word, and a word is written as its two bytes.
#include "segacd/gate_array.h"

#include "base/bits.h"
#include "common/console.h"
#include "common/game.h"
#include "cpu/m68k/m68k.h"
#include "segacd/cdc.h"
#include "segacd/cdd.h"
#include "segacd/graphics.h"
#include "segacd/memory.h"

// Register accesses from either 68000 land in a switch on the offset, which answers from the state
// held here or passes the access on to the cdc, cdd, graphics or memory functions. Reads are built
// on words and writes on bytes; the byte readers and word writers wrap them, and step aside where
// half an access would disturb a chip. Once a scanline scd_step_timers moves the stopwatch, the
// timer, the drive and the graphics unit on. The interrupt mask, which the sub side writes,
// decides both what scd_raise_irq lets through and how the timer runs out.
uint8_t scd_reset_led = 0;

namespace {

enum Register : uint32_t {
    CONTROL = 0x00,
    MEMORY_MODE = 0x02,
    CDC_MODE = 0x04,
    HINT_VECTOR = 0x06,  // On the main side.
    CDC_REGISTER = 0x06, // On the sub side.
    CDC_HOST_DATA = 0x08,
    CDC_DMA_ADDRESS = 0x0A,
    STOPWATCH = 0x0C,
    COMM_FLAGS = 0x0E,
    COMM_COMMAND = 0x10,
    COMM_STATUS = 0x20,
    TIMER = 0x30,
    IRQ_MASK = 0x32,
    CDD_CONTROL = 0x36,
    CDD_STATUS = 0x38,
    CDD_COMMAND = 0x42,
    FONT_COLOR = 0x4C,
    FONT_BITS = 0x4E,
    FONT_DATA = 0x50,
};

constexpr uint32_t COMM_SIZE = 16;
constexpr uint32_t FONT_DATA_SIZE = 8;
constexpr uint8_t SUB_READY = 0x01; // The peripherals' reset is over, as it always is.
constexpr uint8_t MAIN_IRQ_REQUEST = 0x01;
constexpr uint8_t MAIN_IRQ_ENABLED = 0x80;
// Brings the bank's byte offset down to the top bits of the register's low byte: 0x60000 becomes
// 0xC0.
constexpr uint32_t PRG_BANK_TO_REGISTER = 11;

// The stopwatch and the timer count ticks of 30.72 microseconds, in 16.16 fixed point.
constexpr unsigned TICK_SHIFT = 16;
// Twelve whole bits above the fraction, so the stopwatch reads 0 to 4095 and then wraps.
constexpr uint32_t STOPWATCH_MASK = 0x0FFFFFFF;
// Eight whole bits above the fraction, as wide as the byte that sets the interval.
constexpr uint32_t TIMER_MASK = 0x00FFFFFF;

struct LineTiming {
    // Ticks in a scanline: 0x2121C is about 2.07 ticks, or 63.6 microseconds.
    uint32_t timer_step;
    int cd_step_threshold; // A 75th of a second, in tenths of a line.
};
constexpr LineTiming NTSC_TIMING = {0x2121C, 2096};
constexpr LineTiming PAL_TIMING = {0x21630, 2080};
constexpr int TENTHS_PER_LINE = 10;

uint8_t scd_irq_mask = 0;
uint32_t scd_stopwatch = 0;
uint32_t scd_timer_interval = 0;
uint32_t scd_timer_counter = 0;
int scd_cd_step_acc = 0;

// Each side writes its own flags and its own words, and reads both sides'.
struct {
    uint8_t main = 0;
    uint8_t sub = 0;
} scd_comm_flags;
// Kept in the 68000's byte order, so a byte write indexes them directly and a word is loaded as
// big-endian.
std::array<uint8_t, COMM_SIZE> scd_comm_cmd;
std::array<uint8_t, COMM_SIZE> scd_comm_status;

uint8_t scd_font_color = 0; // The colour of a set bit in the high half, of a clear bit in the low half.
uint16_t scd_font_bits = 0;

// One comparison tests both ends, since an offset below `first` wraps to a huge unsigned number.
constexpr bool within(uint32_t offset, uint32_t first, uint32_t size) {
    return offset - first < size;
}

// Four of the font's bits as four pixels.
uint16_t expand_font(uint32_t word_index) {
    uint16_t pixels = 0;
    for (uint32_t n = 0; n < 4; n++) {
        // Word 0 takes the top four bits, leftmost pixel first. With bits 0x9000 and colour 0x52,
        // the pattern 1001 gives 0x5225.
        const bool set = bit(scd_font_bits, 15 - 4 * word_index - n);
        pixels = uint16_t(pixels << 4 | bit_field(scd_font_color, set ? 4 : 0, 4));
    }
    return pixels;
}

// The fallback of both sides' word reads. An offset that nobody has claimed by then reads 0.
uint16_t read_shared_word(uint32_t offset) {
    if (offset == STOPWATCH) return uint16_t(scd_stopwatch >> TICK_SHIFT);
    if (offset == COMM_FLAGS) return make_word(scd_comm_flags.main, scd_comm_flags.sub);
    if (within(offset, COMM_COMMAND, COMM_SIZE)) return load_be16(&scd_comm_cmd[offset - COMM_COMMAND]);
    if (within(offset, COMM_STATUS, COMM_SIZE)) return load_be16(&scd_comm_status[offset - COMM_STATUS]);
    return 0;
}

// The high byte and the mode bits are the same for both sides. `own_bits` is what only the reading
// side sees: the PRG RAM bank for the main one, the priority mode for the sub one.
uint16_t read_memory_mode(uint32_t own_bits) {
    return make_word(scd_prg_write_protect, uint8_t(own_bits | scd_memory_mode_bits[scd_memory_mode]));
}

void write_sub_control(uint8_t value) {
    // Only the change from held to released resets the processor. Writing the bit again while it
    // is set leaves a running program alone.
    if (value & ~scd_sub_control & SCD_SUB_RESET_RELEASED) m68k_reset(m68k_sub_context);
    scd_sub_control = value & (SCD_SUB_RESET_RELEASED | SCD_SUB_BUS_REQUESTED);
    scd_map_memory();
}

// The drive sends its first status once its clock and its interrupt are both on, whichever comes last.
void write_irq_mask(uint8_t value) {
    // Only a bit that goes from 0 to 1 counts, so rewriting the same mask raises nothing. The new
    // mask is stored before the raise, because scd_raise_irq tests the stored one.
    const bool enables_cdd = bit(value & ~scd_irq_mask, SCD_IRQ_CDD);
    scd_irq_mask = value;
    if (enables_cdd && cdd_control & CDD_CONTROL_HOST_CLOCK) cdd_raise_irq();
}

void write_host_clock(uint8_t value) {
    const uint16_t clock = value & CDD_CONTROL_HOST_CLOCK;
    if (clock & ~cdd_control && bit(scd_irq_mask, SCD_IRQ_CDD)) cdd_raise_irq();
    // The clock bit is only ever added: writing 0 here leaves a running clock on.
    cdd_control |= clock;
}

void write_command_digit(uint32_t index, uint8_t value) {
    cdd_command_block[index] = value;
    // The last byte sends the command, so a program has to fill in the others first.
    if (index == CDD_BLOCK_SIZE - 1) cdd_process_command();
}

// With its interrupt masked, the timer wraps instead of reloading.
void step_timer(uint32_t step) {
    // An interval of 5 starts at 0x50000 and falls by 0x2121C a line to 0x2EDE4, then 0xDBC8. The
    // third line finds less than a step left, adds the interval, raises the interrupt and leaves
    // 0x3C9AC. What was left is carried over, so the rounding to whole lines does not add up.
    if (scd_timer_counter < step && bit(scd_irq_mask, SCD_IRQ_TIMER)) {
        scd_timer_counter += scd_timer_interval;
        scd_raise_irq(SCD_IRQ_TIMER);
    }
    scd_timer_counter = (scd_timer_counter - step) & TIMER_MASK;
}

} // namespace

void scd_raise_irq(ScdIrq level) {
    // A masked request is dropped, not kept: unmasking the level later does not bring it back.
    if (bit(scd_irq_mask, level)) m68k_raise_interrupt(m68k_sub_context, level);
}

void scd_hard_reset() {
    scd_reset_memory();
    scd_reset_led = scd_irq_mask = scd_font_color = 0;
    scd_font_bits = 0;
    scd_stopwatch = scd_timer_interval = scd_timer_counter = 0;
    scd_cd_step_acc = 0;
    scd_comm_flags = {};
    scd_comm_cmd = scd_comm_status = {};
    m68k_reset(m68k_sub_context);
}

void scd_step_timers() {
    const LineTiming& timing = region_pal ? PAL_TIMING : NTSC_TIMING;
    scd_stopwatch = (scd_stopwatch + timing.timer_step) & STOPWATCH_MASK;
    // An interval of 0 stops the timer.
    if (scd_timer_interval) step_timer(timing.timer_step);

    // In NTSC the sum reaches 2100 on the 210th line, the drive steps, and 4 tenths carry over.
    // Clearing the sum instead would make the drive run slow.
    scd_cd_step_acc += TENTHS_PER_LINE;
    if (scd_cd_step_acc >= timing.cd_step_threshold) {
        scd_cd_step_acc -= timing.cd_step_threshold;
        cdd_step();
    }
    if (scdgfx_busy()) scdgfx_step();
    scd_finish_hand_over();
}

uint16_t scd_main_read_register_word(uint32_t offset) {
    switch (offset) {
    // The top bit tells the main side whether the sub side currently accepts its interrupt, since
    // a request made before that would be lost.
    case CONTROL: return make_word(bit(scd_irq_mask, SCD_IRQ_MAIN) ? MAIN_IRQ_ENABLED : 0, scd_sub_control);
    case MEMORY_MODE: return read_memory_mode(scd_prg_bank_offset >> PRG_BANK_TO_REGISTER);
    case CDC_MODE: return make_word(high_byte(cdc_mode), 0);
    case HINT_VECTOR: return load_host16(&rom_buffer[SCD_HINT_VECTOR_ADDRESS]);
    case CDC_HOST_DATA: return cdc_read_host_word_main();
    default: return read_shared_word(offset);
    }
}

uint8_t scd_main_read_register_byte(uint32_t offset) {
    const uint32_t word = offset & ~1u;
    // A byte read of the host data gives 0 without calling cdc_read_host_word_main, so it cannot
    // take a word from the transfer.
    return word == CDC_HOST_DATA ? 0 : byte_at(scd_main_read_register_word(word), offset);
}

void scd_main_write_register_byte(uint32_t offset, uint8_t value) {
    switch (offset) {
    case CONTROL:
        if (value & MAIN_IRQ_REQUEST) scd_raise_irq(SCD_IRQ_MAIN);
        break;
    case CONTROL + 1: write_sub_control(value); break;
    case MEMORY_MODE:
        scd_prg_write_protect = value;
        scd_map_memory();
        break;
    case MEMORY_MODE + 1: scd_main_write_memory_mode(value); break;
    case HINT_VECTOR:
    // The ROM is held as host words, hence the XOR. Offset 6 sets the byte at 0x72 and offset 7
    // the one at 0x73.
    case HINT_VECTOR + 1: rom_buffer[(SCD_HINT_VECTOR_ADDRESS + offset % 2) ^ HOST_BYTE_XOR] = value; break;
    case COMM_FLAGS: scd_comm_flags.main = value; break;
    // The odd address belongs to the sub side's flags, yet a byte written there lands in the main
    // side's own, rotated left by one: 0x81 is stored as 0x03.
    case COMM_FLAGS + 1: scd_comm_flags.main = std::rotl(value, 1); break;
    default:
        if (within(offset, COMM_COMMAND, COMM_SIZE)) scd_comm_cmd[offset - COMM_COMMAND] = value;
    }
}

// The low byte goes first: an interrupt outlasts the reset that comes with it, and of the flags' two bytes
// the high one counts.
void scd_main_write_register_word(uint32_t offset, uint16_t value) {
    scd_main_write_register_byte(offset + 1, low_byte(value));
    scd_main_write_register_byte(offset, high_byte(value));
}

uint16_t scd_sub_read_register_word(uint32_t offset) {
    switch (offset) {
    case CONTROL: return make_word(scd_reset_led, SUB_READY);
    case MEMORY_MODE: return read_memory_mode(scd_priority_mode);
    case CDC_MODE: return cdc_mode;
    case CDC_REGISTER: return cdc_read_reg();
    case CDC_HOST_DATA: return cdc_read_host_word_sub();
    case CDC_DMA_ADDRESS: return cdc_dma_address;
    case TIMER: return uint16_t(scd_timer_counter >> TICK_SHIFT);
    case IRQ_MASK: return scd_irq_mask;
    case CDD_CONTROL: return cdd_control;
    case FONT_COLOR: return scd_font_color;
    case FONT_BITS: return scd_font_bits;
    }
    if (within(offset, CDD_STATUS, CDD_BLOCK_SIZE)) return load_be16(&cdd_status_block[offset - CDD_STATUS]);
    if (within(offset, FONT_DATA, FONT_DATA_SIZE)) return expand_font((offset - FONT_DATA) / 2);
    // The graphics registers fill the end of the range. Anything lower that is still unclaimed,
    // such as the drive's command block, goes to the shared registers and reads 0 unless it is one
    // of them.
    return offset >= SCDGFX_STAMP_SIZE ? scdgfx_read_word(offset) : read_shared_word(offset);
}

uint8_t scd_sub_read_register_byte(uint32_t offset) {
    const uint32_t word = offset & ~1u;
    // Reading the word calls the cdc functions, so the bytes that carry no data return before
    // that. The odd byte of CDC_REGISTER does go through and counts as a full read.
    if (offset == CDC_REGISTER || word == CDC_HOST_DATA) return 0;
    return byte_at(scd_sub_read_register_word(word), offset);
}

void scd_sub_write_register_byte(uint32_t offset, uint8_t value) {
    switch (offset) {
    case CONTROL: scd_reset_led = value; break;
    case MEMORY_MODE + 1: scd_sub_write_memory_mode(value); break;
    case CDC_MODE: cdc_set_destination(value); break;
    case CDC_MODE + 1: cdc_select_register(value); break;
    case CDC_REGISTER + 1: cdc_write_reg(value); break;
    case CDC_DMA_ADDRESS:
    case CDC_DMA_ADDRESS + 1: cdc_dma_address = with_byte_at(cdc_dma_address, offset, value); break;
    case STOPWATCH:
    // Any write clears the stopwatch, fraction included, whatever the value.
    case STOPWATCH + 1: scd_stopwatch = 0; break;
    // The mirror of the main side's case: a byte at the main flags' address goes to the sub flags,
    // rotated right, so 0x81 is stored as 0xC0.
    case COMM_FLAGS: scd_comm_flags.sub = std::rotr(value, 1); break;
    case COMM_FLAGS + 1: scd_comm_flags.sub = value; break;
    // Sets the counter along with the interval, so each write starts a full period anew.
    case TIMER + 1: scd_timer_interval = scd_timer_counter = value << TICK_SHIFT; break;
    case IRQ_MASK + 1: write_irq_mask(value); break;
    case CDD_CONTROL + 1: write_host_clock(value); break;
    case FONT_COLOR + 1: scd_font_color = value; break;
    case FONT_BITS:
    case FONT_BITS + 1: scd_font_bits = with_byte_at(scd_font_bits, offset, value); break;
    default:
        if (within(offset, COMM_STATUS, COMM_SIZE)) scd_comm_status[offset - COMM_STATUS] = value;
        if (within(offset, CDD_COMMAND, CDD_BLOCK_SIZE)) write_command_digit(offset - CDD_COMMAND, value);
        if (offset >= SCDGFX_STAMP_SIZE) scdgfx_write_byte(offset, value);
    }
}

void scd_sub_write_register_word(uint32_t offset, uint16_t value) {
    if (offset == CONTROL) {
        scd_reset_led = high_byte(value) & (SCD_LED_RED | SCD_LED_GREEN);
    } else if (offset >= SCDGFX_STAMP_SIZE) {
        // The graphics unit needs the word whole. As two bytes, a trace base of 0x1234 would start
        // it twice, with 0x1212 and then 0x3434.
        scdgfx_write_word(offset, value);
    } else {
        // The high byte goes first here, the reverse of the main side: the low byte of the flags
        // is the sub side's own and has to be the one that stays. It also makes the command
        // block's last byte arrive last.
        scd_sub_write_register_byte(offset, high_byte(value));
        scd_sub_write_register_byte(offset + 1, low_byte(value));
    }
}
