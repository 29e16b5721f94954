// The 32X as its SH-2s see it: the boot ROM and the registers in the first page, then the cartridge, the
// frame buffer and the SDRAM, each with its wait states.
#include "s32x/framebuffer.h"
#include "s32x/memory.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "s32x/system.h"

std::array<uint8_t, S32X_ROM_SIZE> s32x_rom;
std::array<uint8_t, S32X_SDRAM_SIZE> s32x_sdram;
std::array<uint8_t, 2048> s32x_master_bios;
std::array<uint8_t, 1024> s32x_slave_bios;

namespace {

constexpr uint32_t BOOT_ROM_BASE = 0x00000000;
constexpr uint32_t ROM_BASE = 0x02000000;
constexpr uint32_t FRAME_BUFFER_BASE = 0x04000000;
constexpr uint32_t SDRAM_BASE = 0x06000000;

// Everything appears twice: through the cache, and past it.
constexpr uint32_t VIEWS[] = {0x00000000, 0x20000000};

constexpr uint32_t PALETTE_END = 0x4400;
// The master's boot ROM can be read in full, but code runs only from its first 1024 bytes; the
// slave's is just that long.
constexpr size_t EXECUTABLE_BOOT_ROM = 1024;
constexpr uint8_t ADEN = 0x02;

constexpr Sh2BySize<int> ROM_WAITS{6, 8, 8};
constexpr int SYSTEM_BYTE_WAIT = 10;
constexpr int VDP_BYTE_WAIT = 3;
constexpr int VDP_WORD_WAIT = 5;
constexpr int FRAME_BUFFER_BYTE_WAIT = 4;
constexpr int FRAME_BUFFER_WAIT = 5;

// What the two processors do not share.
struct Master {
    static constexpr auto& bios = s32x_master_bios;
    static constexpr auto& int_mask = s32x_master_int_mask;
    static constexpr int SYSTEM_WORD_WAIT = 16;
};

struct Slave {
    static constexpr auto& bios = s32x_slave_bios;
    static constexpr auto& int_mask = s32x_slave_int_mask;
    static constexpr int SYSTEM_WORD_WAIT = 14;
};

enum class Area { BOOT_ROM, SYSTEM, VDP, PALETTE, NOTHING };

// Only the place within the page matters, so both views give the same answer. While the SH-2s lack
// access to the VDP, its registers and palette count as NOTHING: reads give 0, writes are dropped
// and no wait is charged.
Area area_of(uint32_t address) {
    address &= 0xFFFFFF;
    if (address < S32X_SH2_SYSTEM) return Area::BOOT_ROM;
    if (address < S32X_SH2_VDP) return Area::SYSTEM;
    if (address >= PALETTE_END || !s32x_vdp_sh2_access) return Area::NOTHING;
    return address < S32X_SH2_PALETTE ? Area::VDP : Area::PALETTE;
}

// The register must be even, as the callers make it; read_byte picks its byte out of the whole
// word.
template <class Own>
uint16_t read_system(Sh2Context& cpu, uint32_t reg) {
    switch (reg) {
    case S32X_REG_ADAPTER:
        return make_word((s32x_vdp_sh2_access ? S32X_FM : 0) | (s32x_adapter_enabled ? ADEN : 0),
                         Own::int_mask);
    case S32X_REG_HCOUNT: return s32x_hcount;
    case S32X_REG_DREQ_CONTROL:
        return make_word(s32x_dreq_status, s32x_dreq_control | (s32x_rom_at_zero ? S32X_RV : 0));
    // Each read takes a word out of the FIFO, so a polling loop around it must not have its turns
    // skipped.
    case S32X_REG_FIFO: sh2_read_consumes(cpu); return s32x_dreq_read_fifo();
    default: return s32x_read_shared(reg);
    }
}

// Interrupts end when they are taken, so the registers that would clear them do nothing.
template <class Own>
void write_system_byte(uint32_t reg, uint8_t value) {
    // The tests run from the highest registers down, so the bounds need no upper limit. A write
    // that matches none of them is dropped.
    if (reg >= S32X_REG_PWM)
        pwm_write_byte(reg, value, PwmWriter::SH2);
    else if (reg >= S32X_REG_COMM)
        s32x_comm[reg - S32X_REG_COMM] = value;
    else if (reg == S32X_REG_ADAPTER)
        s32x_write_fm(value);
    else if (reg == S32X_REG_ADAPTER + 1)
        Own::int_mask = value;
    else if (reg == S32X_REG_HCOUNT + 1)
        s32x_hcount = value;
}

template <class Own>
uint32_t read_byte(Sh2Context& cpu, uint32_t address) {
    const uint32_t reg = s32x_register(address);
    switch (area_of(address)) {
    case Area::BOOT_ROM: return Own::bios[address % Own::bios.size()];
    case Area::SYSTEM:
        sh2_wait(cpu, SYSTEM_BYTE_WAIT);
        // A register that takes only words is not read at all, which spares it the side effects of
        // read_system. For the others the whole word is read and one half kept.
        return s32x_takes_only_words(reg) ? 0 : byte_at(read_system<Own>(cpu, reg & ~1u), reg);
    case Area::VDP:
        sh2_wait(cpu, VDP_BYTE_WAIT);
        // A read that covers FEN flips it and a second flips it back, which the polling logic must
        // know before it skips turns.
        if (s32x_vdp_holds_fen(address)) sh2_read_toggles(cpu);
        return s32x_vdp_read_byte(address);
    default: return 0;
    }
}

template <class Own>
uint32_t read_word(Sh2Context& cpu, uint32_t address) {
    // Clearing bit 0 also keeps the two-byte load inside the boot ROM, whose size is even.
    address &= ~1u;
    switch (area_of(address)) {
    case Area::BOOT_ROM: return load_be16(&Own::bios[address % Own::bios.size()]);
    case Area::SYSTEM:
        sh2_wait(cpu, Own::SYSTEM_WORD_WAIT);
        return read_system<Own>(cpu, s32x_register(address));
    case Area::VDP:
        sh2_wait(cpu, VDP_WORD_WAIT);
        if (s32x_vdp_holds_fen(address + 1)) sh2_read_toggles(cpu);
        return s32x_vdp_read_word(address);
    case Area::PALETTE: return s32x_palette_read(address);
    default: return 0;
    }
}

template <class Own>
void write_byte(Sh2Context& cpu, uint32_t address, uint32_t value) {
    const Area area = area_of(address);
    if (area == Area::SYSTEM) {
        sh2_wait(cpu, SYSTEM_BYTE_WAIT);
        write_system_byte<Own>(s32x_register(address), uint8_t(value));
    } else if (area == Area::VDP) {
        sh2_wait(cpu, VDP_BYTE_WAIT);
        s32x_vdp_write_byte(address, uint8_t(value));
    }
}

template <class Own>
void write_word(Sh2Context& cpu, uint32_t address, uint32_t value) {
    const uint32_t reg = s32x_register(address) & ~1u;
    const auto word = uint16_t(value);
    switch (area_of(address)) {
    case Area::SYSTEM:
        sh2_wait(cpu, Own::SYSTEM_WORD_WAIT);
        // The PWM registers get the word whole; the others are written as two bytes, the high one
        // first.
        if (reg >= S32X_REG_PWM) return pwm_write_word(reg, word, PwmWriter::SH2);
        write_system_byte<Own>(reg, high_byte(word));
        return write_system_byte<Own>(reg + 1, low_byte(word));
    case Area::VDP: sh2_wait(cpu, VDP_WORD_WAIT); return s32x_vdp_write_word(address, word);
    case Area::PALETTE: return s32x_palette_write(address, word);
    default: return;
    }
}

// A long is two words, of which the second goes first.
template <class Own>
uint32_t read_long(Sh2Context& cpu, uint32_t address) {
    // A separate statement fixes the order, which the operands of | would leave open. Each half
    // finds its own area and is charged its own wait, so a long in the system registers costs the
    // master 32 cycles.
    const uint32_t low = read_word<Own>(cpu, address + 2);
    return read_word<Own>(cpu, address) << 16 | low;
}

template <class Own>
void write_long(Sh2Context& cpu, uint32_t address, uint32_t value) {
    write_word<Own>(cpu, address + 2, uint16_t(value));
    write_word<Own>(cpu, address, value >> 16);
}

template <class T>
uint32_t read_frame_buffer(Sh2Context& cpu, uint32_t address) {
    // A long is charged once, like a word, although it is fetched in two halves.
    sh2_wait(cpu, sizeof(T) == 1 ? FRAME_BUFFER_BYTE_WAIT : FRAME_BUFFER_WAIT);
    if (sizeof(T) == 1) return s32x_fb_read_byte(address);
    if (sizeof(T) == 2) return s32x_fb_read_word(address);
    return uint32_t(s32x_fb_read_word(address)) << 16 | s32x_fb_read_word(address + 2);
}

template <class T>
void write_frame_buffer(Sh2Context&, uint32_t address, uint32_t value) {
    if (sizeof(T) == 1) return s32x_fb_write_byte(address, uint8_t(value));
    if (sizeof(T) == 2) return s32x_fb_write_word(address, uint16_t(value));
    // The halves go to the two words of the aligned long: for address 0x04000006 the high one goes
    // to 0x04000004 and the low one to 0x04000006. No wait is charged, as none is for stores that
    // bypass the handler.
    s32x_fb_write_word(address & ~3u, uint16_t(value >> 16));
    s32x_fb_write_word(address | 2, uint16_t(value));
}

constexpr Sh2Handlers FRAME_BUFFER_HANDLERS{
    {read_frame_buffer<uint8_t>, read_frame_buffer<uint16_t>, read_frame_buffer<uint32_t>},
    {write_frame_buffer<uint8_t>, write_frame_buffer<uint16_t>, write_frame_buffer<uint32_t>},
};

// Words and longs in the overwrite image fall beyond the buffer, and so are left to the handlers.
constexpr Sh2BySize<uint32_t> FRAME_BUFFER_STORE_MASKS{
    S32X_FRAMEBUFFER_SIZE - 1, 2 * S32X_FRAMEBUFFER_SIZE - 2, 2 * S32X_FRAMEBUFFER_SIZE - 4};

template <class Own>
void build_processor(Sh2Context& cpu) {
    constexpr Sh2Handlers FIRST_PAGE{{read_byte<Own>, read_word<Own>, read_long<Own>},
                                     {write_byte<Own>, write_word<Own>, write_long<Own>}};
    // This must come first, since it clears the context and with it the pages and fetch regions.
    sh2_init(cpu, std::is_same_v<Own, Slave>);
    for (const uint32_t view : VIEWS) {
        sh2_map_handlers(cpu, sh2_page(view | BOOT_ROM_BASE), FIRST_PAGE);
        sh2_map_rom(cpu, sh2_page(view | ROM_BASE), s32x_rom, ROM_WAITS);
        sh2_map_ram(cpu, sh2_page(view | SDRAM_BASE), s32x_sdram);
        cpu.fetch_regions.push_back({view | SDRAM_BASE, s32x_sdram});
        cpu.fetch_regions.push_back({view | ROM_BASE, s32x_rom});
        cpu.fetch_regions.push_back({view | BOOT_ROM_BASE, std::span(Own::bios).first(EXECUTABLE_BOOT_ROM)});
    }
    // The region points into this very context, so a copied or moved context would still fetch
    // from the old one's cache.
    cpu.fetch_regions.push_back({SH2_CACHE_BASE, cpu.cache});
}

} // namespace

void s32x_init_master_sh2() {
    build_processor<Master>(sh2_master_context);
}

void s32x_init_slave_sh2() {
    build_processor<Slave>(sh2_slave_context);
}

// Must be called again after either processor is initialised, which unmaps the page, and whenever
// s32x_drawn_buffer changes, because the pages keep the buffer's address.
void s32x_map_sh2_frame_buffer(bool visible) {
    for (Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context})
        for (const uint32_t view : VIEWS) {
            const uint32_t page = sh2_page(view | FRAME_BUFFER_BASE);
            sh2_map_handlers(*cpu, page, visible ? FRAME_BUFFER_HANDLERS : SH2_UNMAPPED);
            // Only stores get the direct path; reads stay with the handlers, which charge the
            // waits. The byte mask folds the overwrite image onto the buffer, and zero bytes go to
            // the handler in both.
            if (visible)
                sh2_map_stores(*cpu, page, {s32x_drawn_buffer, S32X_FRAMEBUFFER_SIZE},
                               FRAME_BUFFER_STORE_MASKS);
        }
}
