// The CD add-on's memories, and the registers that decide which of its two 68000s sees what of them.
// PRG-RAM and word RAM hold host words.
#pragma once

#include "base/bytes.h"
#include "cpu/m68k/context.h"

#include <array>

constexpr uint32_t SCD_PRG_RAM_SIZE = 512 * 1024;
constexpr uint32_t SCD_WORD_RAM_SIZE = 256 * 1024;
constexpr uint32_t SCD_WORD_BANK_SIZE = SCD_WORD_RAM_SIZE / 2;

extern std::array<uint8_t, SCD_PRG_RAM_SIZE> scd_prg_ram;

// Word RAM is one memory with two layouts. Only the array of the layout in use is up to date.
extern std::array<uint8_t, SCD_WORD_RAM_SIZE> scd_word_ram;    // 2M: one piece.
extern std::array<uint8_t, SCD_WORD_RAM_SIZE> scd_word_ram_1m; // 1M: bank 0, then bank 1.

// The main 68000's addresses. The boot ROM lies below the window into PRG-RAM.
constexpr uint32_t SCD_MAIN_PRG_WINDOW = 0x020000;
constexpr uint32_t SCD_PRG_WINDOW_SIZE = 0x20000;
constexpr uint32_t SCD_MAIN_WORD_RAM = 0x200000;

// The sub 68000's addresses. PRG-RAM lies at 0.
constexpr uint32_t SCD_SUB_WORD_RAM = 0x080000;
constexpr uint32_t SCD_SUB_WORD_BANK = 0x0C0000;

// Named by the layout and by what the main 68000 has. In the 2M layout that is only a report: neither
// processor is barred.
enum ScdMemoryMode : int { SCD_MODE_2M_MAIN, SCD_MODE_2M_SUB, SCD_MODE_1M_BANK_0, SCD_MODE_1M_BANK_1 };
extern int scd_memory_mode;

// For each mode, the RET, DMNA and MODE bits that the memory-mode register shows in it.
extern std::array<uint8_t, 4> scd_memory_mode_bits;

// Which pixels the sub side's drawing replaces. Both bits together count as neither.
constexpr uint8_t SCD_PRIORITY_OFF = 0;
constexpr uint8_t SCD_PRIORITY_UNDERWRITE = 0x08; // Only those that are 0.
constexpr uint8_t SCD_PRIORITY_OVERWRITE = 0x10;  // Any, but not with 0.
extern uint8_t scd_priority_mode;

extern uint32_t scd_prg_bank_offset;  // Of the part of PRG-RAM that the main 68000's window shows.
extern uint8_t scd_prg_write_protect; // The sub 68000 cannot write to this many blocks from address 0.
constexpr uint32_t SCD_PRG_PROTECT_BLOCK = 0x100;

constexpr uint8_t SCD_SUB_RESET_RELEASED = 0x01;
constexpr uint8_t SCD_SUB_BUS_REQUESTED = 0x02;
extern uint8_t scd_sub_control;

// While it runs, the sub 68000 has PRG-RAM to itself.
inline bool scd_sub_running() {
    return scd_sub_control == SCD_SUB_RESET_RELEASED;
}

inline bool scd_word_ram_is_1m() {
    return scd_memory_mode >= SCD_MODE_1M_BANK_0;
}

// All of word RAM in the 2M layout, and else that processor's bank.
std::span<uint8_t> scd_main_word_ram();
std::span<uint8_t> scd_sub_word_ram();

extern std::array<M68kFetchRegion, 3> scd_sub_fetch_regions;

// Clears PRG-RAM, word RAM and the registers above, and shows the memories to the video chip's DMA.
void scd_reset_memory();

// Tells both 68000s where they fetch and what they reach without a bus call. Follows every change of the
// memory mode, the PRG-RAM bank, the write protection or the sub 68000's control.
void scd_map_memory();

// The banks are the even and the odd words of the 2M layout.
void scd_word_ram_to_1m();
void scd_word_ram_to_2m(std::span<uint8_t, SCD_WORD_RAM_SIZE> joined = scd_word_ram);

// The low byte of the memory-mode register, from either side.
void scd_main_write_memory_mode(uint8_t value);
void scd_sub_write_memory_mode(uint8_t value);

// A hand-over of the 2M word RAM is reported as done from the scanline after it.
void scd_finish_hand_over();
