// The CD add-on's memories, word RAM's two layouts and its hand-over between the processors.
#include "segacd/memory.h"

#include "base/bits.h"
#include "common/game.h"
#include "machine/bus.h"
#include "segacd/cell_image.h"
#include "vdp/dma.h"

namespace {

// The memory-mode register.
constexpr uint8_t RET = 0x01;  // 2M: word RAM is returned to the main side. 1M: the main side's bank.
constexpr uint8_t DMNA = 0x02; // 2M: it is given to the sub side. 1M: the main side asks for a swap.
constexpr uint8_t MODE_1M = 0x04;
constexpr uint8_t PRIORITY_BITS = SCD_PRIORITY_UNDERWRITE | SCD_PRIORITY_OVERWRITE;
constexpr unsigned PRG_BANK_SHIFT = 6;

std::span<uint8_t> word_ram_bank(int bank) {
    return std::span(scd_word_ram_1m).subspan(bank * SCD_WORD_BANK_SIZE, SCD_WORD_BANK_SIZE);
}

M68kFetchRegion region_at(uint32_t first, std::span<uint8_t> memory) {
    return {first, first + uint32_t(memory.size()) - 1, memory.data()};
}

void map_at(M68kContext& cpu, uint32_t first, std::span<uint8_t> memory,
            M68kDirect access = M68kDirect::ReadWrite) {
    m68k_map_direct(cpu, first, region_at(first, memory).last, memory, access);
}

void map_main_side() {
    M68kContext& cpu = m68k_main_context;
    const auto window = std::span(scd_prg_ram).subspan(scd_prg_bank_offset, SCD_PRG_WINDOW_SIZE);
    md_set_fetch_regions({md_rom_fetch_region(), region_at(SCD_MAIN_WORD_RAM, scd_main_word_ram()),
                          region_at(SCD_MAIN_PRG_WINDOW, window)});

    m68k_unmap_direct(cpu, SCD_MAIN_PRG_WINDOW, SCD_MAIN_WORD_RAM + SCD_WORD_RAM_SIZE - 1);
    map_at(cpu, 0, std::span(rom_buffer).first(SCD_MAIN_PRG_WINDOW), M68kDirect::Read);
    if (!scd_sub_running()) map_at(cpu, SCD_MAIN_PRG_WINDOW, window);
    map_at(cpu, SCD_MAIN_WORD_RAM, scd_main_word_ram());
}

void map_sub_side() {
    M68kContext& cpu = m68k_sub_context;
    const uint32_t word_ram = scd_word_ram_is_1m() ? SCD_SUB_WORD_BANK : SCD_SUB_WORD_RAM;
    scd_sub_fetch_regions = {region_at(0, scd_prg_ram), region_at(word_ram, scd_sub_word_ram())};

    m68k_unmap_direct(cpu, SCD_SUB_WORD_RAM, SCD_SUB_WORD_BANK + SCD_WORD_BANK_SIZE - 1);
    map_at(cpu, 0, scd_prg_ram);
    // The protection never reaches beyond the first page.
    if (scd_prg_write_protect) map_at(cpu, 0, std::span(scd_prg_ram).first(M68K_PAGE_SIZE), M68kDirect::Read);
    map_at(cpu, word_ram, scd_sub_word_ram());
}

void show_swap_request(bool requested) {
    set_bits(scd_memory_mode_bits[SCD_MODE_1M_BANK_0], DMNA, requested);
    set_bits(scd_memory_mode_bits[SCD_MODE_1M_BANK_1], DMNA, requested);
}

void show_hand_over(bool done) {
    set_bits(scd_memory_mode_bits[SCD_MODE_2M_MAIN], RET, done);
    set_bits(scd_memory_mode_bits[SCD_MODE_2M_SUB], DMNA, done);
}

// A change of layout moves all of word RAM, and a runaway program can ask for thousands in a frame. One
// in four lines is free, and so is a burst of 256. Each further one costs the sub 68000 about four lines.
constexpr int LINES_PER_LAYOUT_CHANGE = 4;
constexpr int MAX_LINES_OWED = 1024;
constexpr int LAYOUT_CHANGE_CYCLES = 3200;
int lines_owed = 0;

void count_layout_change() {
    if (lines_owed < MAX_LINES_OWED)
        lines_owed += LINES_PER_LAYOUT_CHANGE;
    else if (m68k_sub_context.executing)
        m68k_consume_cycles(m68k_sub_context, LAYOUT_CHANGE_CYCLES);
}

void select_1m(bool ret) {
    const int mode = ret ? SCD_MODE_1M_BANK_1 : SCD_MODE_1M_BANK_0;
    if (mode != scd_memory_mode) show_swap_request(false);
    if (!scd_word_ram_is_1m()) scd_word_ram_to_1m();
    scd_memory_mode = mode;
}

void select_2m(bool ret) {
    show_swap_request(false);
    if (scd_word_ram_is_1m()) {
        scd_word_ram_to_2m();
        scd_memory_mode = scd_memory_mode == SCD_MODE_1M_BANK_0 ? SCD_MODE_2M_MAIN : SCD_MODE_2M_SUB;
        if (!ret) show_hand_over(false);
    }
    if (ret) scd_memory_mode = SCD_MODE_2M_MAIN;
}

// What the video chip's DMA reads below the end of word RAM: PRG-RAM up to the end of its window, and word
// RAM beyond it. Work RAM lies above. Word RAM answers one access late, and games allow for that by asking
// for the word after the one that they want.
std::optional<VdpDmaSource> scd_dma_source(uint32_t address) {
    constexpr uint32_t PRG_WINDOW_END = SCD_MAIN_PRG_WINDOW + SCD_PRG_WINDOW_SIZE;
    constexpr uint32_t CELL_IMAGE = SCD_MAIN_WORD_RAM + SCD_WORD_BANK_SIZE;
    if (address >= SCD_MAIN_WORD_RAM + SCD_WORD_RAM_SIZE) return md_dma_source(address);
    if (address < PRG_WINDOW_END) {
        const uint32_t offset = (address % SCD_PRG_WINDOW_SIZE + scd_prg_bank_offset) % SCD_PRG_RAM_SIZE;
        return VdpDmaSource{scd_prg_ram.data(), SCD_PRG_RAM_SIZE, offset};
    }
    const uint32_t late_address = address - 2;
    switch (scd_memory_mode) {
    case SCD_MODE_2M_MAIN:
        return VdpDmaSource{scd_word_ram.data(), SCD_WORD_RAM_SIZE, late_address % SCD_WORD_RAM_SIZE};
    case SCD_MODE_2M_SUB: return std::nullopt;
    default:
        return VdpDmaSource{scd_main_word_ram().data(), SCD_WORD_BANK_SIZE, late_address % SCD_WORD_BANK_SIZE,
                            address >= CELL_IMAGE ? scd_cell_image_table.data() : nullptr};
    }
}

} // namespace

std::array<uint8_t, SCD_PRG_RAM_SIZE> scd_prg_ram;
std::array<uint8_t, SCD_WORD_RAM_SIZE> scd_word_ram;
std::array<uint8_t, SCD_WORD_RAM_SIZE> scd_word_ram_1m;
std::array<M68kFetchRegion, 3> scd_sub_fetch_regions;

int scd_memory_mode = SCD_MODE_2M_MAIN;
std::array<uint8_t, 4> scd_memory_mode_bits = {RET, DMNA, MODE_1M, MODE_1M | RET};
uint8_t scd_priority_mode = SCD_PRIORITY_OFF;
uint32_t scd_prg_bank_offset = 0;
uint8_t scd_prg_write_protect = 0;
uint8_t scd_sub_control = 0;

std::span<uint8_t> scd_main_word_ram() {
    return scd_word_ram_is_1m() ? word_ram_bank(scd_memory_mode == SCD_MODE_1M_BANK_1) : scd_word_ram;
}

std::span<uint8_t> scd_sub_word_ram() {
    return scd_word_ram_is_1m() ? word_ram_bank(scd_memory_mode == SCD_MODE_1M_BANK_0) : scd_word_ram;
}

void scd_reset_memory() {
    scd_prg_ram.fill(0);
    scd_word_ram.fill(0);
    scd_word_ram_1m.fill(0);
    scd_memory_mode = SCD_MODE_2M_MAIN;
    scd_priority_mode = SCD_PRIORITY_OFF;
    lines_owed = 0;
    scd_prg_bank_offset = 0;
    scd_prg_write_protect = scd_sub_control = 0;
    scd_map_memory();

    scd_build_cell_image_table();
    vdp_dma_find_source = scd_dma_source;
}

void scd_map_memory() {
    map_main_side();
    map_sub_side();
}

void scd_word_ram_to_1m() {
    for (size_t offset = 0; offset < SCD_WORD_BANK_SIZE; offset += 2) {
        store_host16(&scd_word_ram_1m[offset], load_host16(&scd_word_ram[2 * offset]));
        store_host16(&scd_word_ram_1m[SCD_WORD_BANK_SIZE + offset],
                     load_host16(&scd_word_ram[2 * offset + 2]));
    }
}

void scd_word_ram_to_2m(std::span<uint8_t, SCD_WORD_RAM_SIZE> joined) {
    for (size_t offset = 0; offset < SCD_WORD_BANK_SIZE; offset += 2) {
        store_host16(&joined[2 * offset], load_host16(&scd_word_ram_1m[offset]));
        store_host16(&joined[2 * offset + 2], load_host16(&scd_word_ram_1m[SCD_WORD_BANK_SIZE + offset]));
    }
}

void scd_main_write_memory_mode(uint8_t value) {
    scd_prg_bank_offset = (value >> PRG_BANK_SHIFT) * SCD_PRG_WINDOW_SIZE;
    if (scd_word_ram_is_1m()) {
        if (!(value & DMNA)) show_swap_request(true);
    } else if (value & DMNA) {
        scd_memory_mode = SCD_MODE_2M_SUB;
    }
    map_main_side();
}

void scd_sub_write_memory_mode(uint8_t value) {
    scd_priority_mode = value & PRIORITY_BITS;
    if (bool(value & MODE_1M) != scd_word_ram_is_1m()) count_layout_change();
    if (value & MODE_1M)
        select_1m(value & RET);
    else
        select_2m(value & RET);
    scd_map_memory();
}

void scd_finish_hand_over() {
    show_hand_over(true);
    if (lines_owed > 0) lines_owed--;
}
