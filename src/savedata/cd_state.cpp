// Writes and reads the CD add-on's block of a save state. Word RAM is stored in its 2M layout, whichever
// is in use.
#include "savedata/cd_state.h"

#include "cpu/m68k/m68k.h"
#include "cpu/m68k/saved_state.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"

#include <algorithm>

namespace {

// Places in the block, which begins with the processor's registers.
constexpr size_t PRG_RAM = 0x1000;
constexpr size_t WORD_RAM = 0x81000;
constexpr size_t WAVE_RAM = 0xC1000;

} // namespace

void state_export_cd(std::span<uint8_t> block) {
    m68k_export_registers(m68k_sub_context, block);
    std::ranges::copy(scd_prg_ram, &block[PRG_RAM]);
    if (scd_word_ram_is_1m())
        scd_word_ram_to_2m(block.subspan<WORD_RAM, SCD_WORD_RAM_SIZE>());
    else
        std::ranges::copy(scd_word_ram, &block[WORD_RAM]);
    std::ranges::copy(pcm_wave_ram, &block[WAVE_RAM]);
}

void state_import_cd(ByteView block) {
    m68k_import_registers(m68k_sub_context, block);
    std::copy_n(&block[PRG_RAM], scd_prg_ram.size(), scd_prg_ram.begin());
    std::copy_n(&block[WORD_RAM], scd_word_ram.size(), scd_word_ram.begin());
    if (scd_word_ram_is_1m()) scd_word_ram_to_1m();
    std::copy_n(&block[WAVE_RAM], pcm_wave_ram.size(), pcm_wave_ram.begin());
    m68k_restore_stop(m68k_sub_context);
}
