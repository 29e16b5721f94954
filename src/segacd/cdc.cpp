// The data controller's registers, its sector ring and its transfers.
#include "segacd/cdc.h"

#include "base/bits.h"
#include "segacd/cdd.h"
#include "segacd/gate_array.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"

#include <algorithm>

// Stores sectors from the drive in a ring and moves them on to a processor or a memory, under
// registers that are reached one at a time through a number held in cdc_mode. Each sector taken in
// moves PT and WA on by one raw sector, is written at PT and can raise an interrupt. The program
// then sets DAC and DBC and writes DTTRG, after which the data leaves in blocks through
// cdc_transfer_step or word by word as a processor reads it. Either way the transfer finishes in
// end_transfer.
uint16_t cdc_mode = 0;
uint16_t cdc_dma_address = 0;
CdcRegisters cdc_regs;

namespace {

// Reading and writing reach two different sets of sixteen registers.
// clang-format off
enum class Read { COMIN, IFSTAT, DBCL, DBCH, HEAD0, HEAD1, HEAD2, HEAD3,
                  PTL, PTH, WAL, WAH, STAT0, STAT1, STAT2, STAT3 };
enum class Write { SBOUT, IFCTRL, DBCL, DBCH, DACL, DACH, DTTRG, DTACK,
                   WAL, WAH, CTRL0, CTRL1, PTL, PTH, CTRL2, RESET };
// clang-format on

constexpr uint16_t MODE_REGISTER_BITS = 0x000F;
constexpr uint16_t MODE_DESTINATION_BITS = 0x0700;

// IFSTAT, in which they are active when clear; the last two also enable their interrupts in IFCTRL.
constexpr uint8_t TRANSFER_BUSY = 0x08;
constexpr uint8_t SECTOR_DECODED = 0x20;
constexpr uint8_t TRANSFER_ENDED = 0x40;
constexpr uint8_t IFCTRL_OUTPUT = 0x02;

constexpr uint8_t CTRL0_DECODE = 0x80;
constexpr uint8_t CTRL0_AUTO_FORM = 0x10;
constexpr uint8_t CTRL0_STORE = 0x04;
constexpr uint8_t CTRL0_CORRECT_Q = 0x02;
constexpr uint8_t CTRL1_MODE = 0x08;
constexpr uint8_t CTRL1_FORM = 0x04;
constexpr uint8_t CTRL1_SUBHEADER = 0x01; // The header registers show the subheader, which mode 1 lacks.

constexpr uint8_t STAT0_CRC_OK = 0x80;
constexpr uint8_t STAT3_CORRECTED = 0x20;
constexpr uint8_t STAT3_STALE = 0x80;

// IFSTAT, the header, PT and STAT0 to STAT2, each as the bit of its number.
constexpr uint16_t SECTOR_REPORT_REGISTERS = 0x73F2;

constexpr int BLOCK_BYTES = 512; // Moved in a scanline.
constexpr uint32_t PCM_UNIT = 4;
constexpr uint32_t PCM_ADDRESS_MASK = 0x3FF;
constexpr uint32_t MEMORY_UNIT = 8;

// A sector that starts near the ring's end runs on into the room behind it.
constexpr uint32_t RING_SIZE = 0x8000;
std::array<uint8_t, RING_SIZE + CD_RAW_SECTOR_SIZE> cdc_buffer;

uint16_t cdc_read_flags = 0; // The registers that have been read since the latest sector.
bool transferring = false;

uint8_t destination() {
    return high_byte(cdc_mode & MODE_DESTINATION_BITS);
}

uint8_t selected_register() {
    return cdc_mode & MODE_REGISTER_BITS;
}

// The controller's 16-bit registers have their low byte first.
uint8_t half_of(uint16_t word, uint8_t number) {
    return byte_at(word, number ^ 1);
}

uint16_t with_half(uint16_t word, uint8_t number, uint8_t value) {
    return with_byte_at(word, number ^ 1, value);
}

// Reading the last status byte ends the sector's interrupt.
uint8_t read_stat3() {
    CdcRegisters& cdc = cdc_regs;
    const uint8_t value = cdc.stat[3];
    cdc.ifstat |= SECTOR_DECODED;
    // Once every register of the sector's report has been read, later reads get the stale mark,
    // while this one still returns the real status. cdc_decode_sector writes a fresh value.
    if (cdc.ctrl[0] & CTRL0_DECODE && cdc.ifctrl & SECTOR_DECODED &&
        (cdc_read_flags & SECTOR_REPORT_REGISTERS) == SECTOR_REPORT_REGISTERS)
        cdc.stat[3] = STAT3_STALE;
    return value;
}

void set_transferring(bool on) {
    transferring = on;
    set_bits(cdc_regs.ifstat, TRANSFER_BUSY, !on);
}

void write_ifctrl(uint8_t value) {
    cdc_regs.ifctrl = value;
    // Switching the output off abandons a transfer: the count is dropped and no end is announced.
    if (value & IFCTRL_OUTPUT) return;
    cdc_regs.dbc = 0;
    set_transferring(false);
}

void start_transfer() {
    if (!(cdc_regs.ifctrl & IFCTRL_OUTPUT)) return;
    set_transferring(true);
    cdc_mode &= ~CDC_MODE_TRANSFER_END;
}

// False when the event's interrupt is switched off.
bool announce(uint8_t event) {
    if (!(cdc_regs.ifctrl & event)) return false;
    // The bits are active when clear, so this marks the event as pending.
    cdc_regs.ifstat &= ~event;
    scd_raise_irq(SCD_IRQ_CDC);
    return true;
}

void end_transfer() {
    set_transferring(false);
    cdc_mode = (cdc_mode & ~CDC_MODE_DATA_READY) | CDC_MODE_TRANSFER_END;
    announce(TRANSFER_ENDED);
}

uint8_t take_byte() {
    const uint16_t offset = cdc_regs.dac++;
    // The room behind the ring is read directly, so a sector that runs past 0x8000 comes out
    // whole. 0x8100 still lies in that room; 0x9000 lies beyond it and wraps to 0x1000.
    return cdc_buffer[offset < cdc_buffer.size() ? offset : offset % RING_SIZE];
}

uint16_t read_host_word(CdcDestination reader) {
    if (!transferring || destination() != reader) return 0;
    // DBC holds the number of bytes less one. For four bytes it starts at 3, goes to 1 and then to
    // -1, which ends the transfer on the second word.
    cdc_regs.dbc -= 2;
    if (cdc_regs.dbc <= 0) {
        end_transfer();
        if (reader == CDC_DEST_SUB_HOST) cdc_regs.dbc = 0;
    }
    // The last word is still fetched after end_transfer, which leaves DAC alone. The high byte is
    // taken in a statement of its own to fix the order of the two calls.
    const uint8_t high = take_byte();
    return make_word(high, take_byte());
}

// The block wraps within the memory, whose size is a power of two.
void move_block(std::span<uint8_t> memory, uint32_t offset, uint32_t unit, uint32_t byte_xor) {
    // A raw sector has DBC = 2351: four blocks of 512 leave 303, and the fifth step moves the
    // remaining 304 bytes. An odd byte is cut off, and a negative count moves nothing.
    const bool last = cdc_regs.dbc <= BLOCK_BYTES;
    const uint32_t bytes = last ? std::max(cdc_regs.dbc + 1, 0) & ~1 : BLOCK_BYTES;
    for (uint32_t n = 0; n < bytes; n++)
        memory[((offset + n) ^ byte_xor) & (memory.size() - 1)] = take_byte();
    // The address counts in the destination's units, so 512 bytes advance it by 64 in a memory and
    // by 128 in PCM RAM.
    cdc_dma_address += bytes / unit;
    cdc_regs.dbc = last ? 0 : cdc_regs.dbc - BLOCK_BYTES;
    if (last) end_transfer();
}

void move_block_of_words(std::span<uint8_t> memory) {
    move_block(memory, cdc_dma_address * MEMORY_UNIT, MEMORY_UNIT, HOST_BYTE_XOR);
}

std::array<uint8_t, 4> sector_header(int lba) {
    constexpr uint8_t MODE_1 = 1;
    // 74 becomes 0x74; whatever does not fit in two digits becomes 0x99.
    const auto bcd = [](int value) { return uint8_t(value > 99 ? 0x99 : value / 10 << 4 | value % 10); };
    const Msf time = cdrom_lba_to_msf(lba);
    return {bcd(time.minute), bcd(time.second), bcd(time.frame), MODE_1};
}

void store_sector(uint32_t offset, ByteView header, ByteView contents) {
    uint8_t* place = &cdc_buffer[offset % RING_SIZE];
    // Audio has no header, so its samples begin at the place itself. Header and contents together
    // must fit in one raw sector, the room that lies behind the ring.
    if (cdd_on_data_track()) place = std::ranges::copy(header, place).out;
    std::ranges::copy(contents, place);
}

} // namespace

void cdc_reset() {
    // The selected register, the destination and a running transfer's flag lie outside cdc_regs
    // and survive this; only cdc_power_on clears them.
    cdc_buffer.fill(0);
    cdc_regs = {};
    cdc_read_flags = 0;
}

void cdc_power_on() {
    cdc_reset();
    cdc_mode = cdc_dma_address = 0;
    transferring = false;
}

void cdc_set_destination(uint8_t value) {
    cdc_mode = (cdc_mode & ~MODE_DESTINATION_BITS) | (make_word(value, 0) & MODE_DESTINATION_BITS);
    // Each choice of destination starts again at address 0, so the program sets the address after
    // it.
    cdc_dma_address = 0;
}

void cdc_select_register(uint8_t value) {
    cdc_mode = (cdc_mode & ~MODE_REGISTER_BITS) | (value & MODE_REGISTER_BITS);
}

uint8_t cdc_read_reg() {
    using enum Read;
    const uint8_t number = selected_register();
    if (Read(number) == STAT3) return read_stat3();
    // Successive reads walk through the registers. STAT3 has returned above and so stays selected.
    cdc_select_register(number + 1);
    cdc_read_flags |= 1 << number;

    const CdcRegisters& cdc = cdc_regs;
    switch (Read(number)) {
    case COMIN: return cdc.comin;
    case IFSTAT: return cdc.ifstat;
    case DBCL:
    case DBCH: return half_of(uint16_t(cdc.dbc), number);
    case PTL:
    case PTH: return half_of(cdc.pt, number);
    case WAL:
    case WAH: return half_of(cdc.wa, number);
    // HEAD0 is 4 and STAT0 is 12, so the remainder is the index in either array.
    default: return (Read(number) < STAT0 ? cdc.head : cdc.stat)[number % 4];
    }
}

void cdc_write_reg(uint8_t value) {
    using enum Write;
    const uint8_t number = selected_register();
    const auto target = Write(number);
    // These three stay selected, so they can be written again without a new selection.
    if (target != DTTRG && target != DTACK && target != CTRL2) cdc_select_register(number + 1);

    CdcRegisters& cdc = cdc_regs;
    switch (target) {
    case SBOUT: break; // Its pins lead nowhere.
    case IFCTRL: write_ifctrl(value); break;
    case DBCL:
    case DBCH: cdc.dbc = with_half(uint16_t(cdc.dbc), number, value); break;
    case DACL:
    case DACH: cdc.dac = with_half(cdc.dac, number, value); break;
    case DTTRG: start_transfer(); break;
    case DTACK: cdc.ifstat |= TRANSFER_ENDED; break;
    case WAL:
    case WAH: cdc.wa = with_half(cdc.wa, number, value); break;
    case CTRL0: cdc.ctrl[0] = value; break;
    case CTRL1: cdc.ctrl[1] = value; break;
    case PTL:
    case PTH: cdc.pt = with_half(cdc.pt, number, value); break;
    case CTRL2: cdc.ctrl[2] = value; break;
    case RESET: cdc_reset(); break;
    }
}

uint16_t cdc_read_host_word_sub() {
    return read_host_word(CDC_DEST_SUB_HOST);
}

uint16_t cdc_read_host_word_main() {
    return read_host_word(CDC_DEST_MAIN_HOST);
}

void cdc_transfer_step() {
    if (!transferring) return;
    switch (destination()) {
    case CDC_DEST_MAIN_HOST:
    // Nothing moves here for a processor; it is only told that it may read, and its reads count
    // DBC down.
    case CDC_DEST_SUB_HOST: cdc_mode |= CDC_MODE_DATA_READY; break;
    case CDC_DEST_PCM:
        // The masked address spans 0x400 units of 4 bytes, a window of 4 KB from the start of the
        // bank.
        move_block(pcm_wave_ram, pcm_wave_bank() + (cdc_dma_address & PCM_ADDRESS_MASK) * PCM_UNIT, PCM_UNIT,
                   0);
        break;
    case CDC_DEST_PRG_RAM: move_block_of_words(scd_prg_ram); break;
    case CDC_DEST_WORD_RAM: move_block_of_words(scd_sub_word_ram()); break;
    }
}

void cdc_build_header() {
    cdc_regs.head = cdc_regs.ctrl[1] & CTRL1_SUBHEADER ? std::array<uint8_t, 4>() : sector_header(cdd_lba);
}

void cdc_decode_sector(ByteView contents) {
    CdcRegisters& cdc = cdc_regs;
    // Must come before cdd_lba moves on, so that the header names the sector being decoded and not
    // the next.
    cdc_build_header();
    const bool decoding = cdc.ctrl[0] & CTRL0_DECODE;
    const bool storing = decoding && cdc.ctrl[0] & CTRL0_STORE;

    // Music plays on whatever the controller does, but a data track waits for it.
    if (storing || !cdd_on_data_track()) {
        cdd_lba = std::min(cdd_lba + 1, CD_LAST_LBA);
        cdc.wa = (cdc.wa + CD_RAW_SECTOR_SIZE) % RING_SIZE;
        cdc.pt = (cdc.pt + CD_RAW_SECTOR_SIZE) % RING_SIZE;
    }
    // Without contents the pointers have still moved and the status and interrupt below still
    // follow, but the ring keeps its old bytes.
    if (storing && !contents.empty()) store_sector(cdc.pt, cdc.head, contents);
    if (!decoding) return;

    cdc.stat[0] = STAT0_CRC_OK;
    // With automatic form detection only the mode bit is reported back, otherwise the form bit as
    // well.
    cdc.stat[2] = cdc.ctrl[1] & (cdc.ctrl[0] & CTRL0_AUTO_FORM ? CTRL1_MODE : CTRL1_MODE | CTRL1_FORM);
    cdc.stat[3] = cdc.ctrl[0] & CTRL0_CORRECT_Q ? STAT3_CORRECTED : 0;
    // With the interrupt switched off the record of registers read is carried over to the next
    // sector.
    if (announce(SECTOR_DECODED)) cdc_read_flags = 0;
}

void cdc_store_ahead(int places, int lba, ByteView contents) {
    // Leaves PT and the header registers alone. The place is counted in raw sectors from PT, and
    // store_sector wraps it.
    store_sector(cdc_regs.pt + places * CD_RAW_SECTOR_SIZE, sector_header(lba), contents);
}

ByteView cdc_latest_sector() {
    // A view into the ring and not a copy, so later sectors can overwrite it. The program can
    // write any 16-bit value to PT, hence the remainder.
    return std::span(cdc_buffer).subspan(cdc_regs.pt % RING_SIZE, CD_RAW_SECTOR_SIZE);
}
