// The ports of every processor of the five consoles, and how each is given its program and let go.
// A port's row is its first address, its size, and then what makes an access to it likely to matter.
#include "fuzz/programs.h"

#include "common/console.h"
#include "common/game.h"
#include "frontend/input.h"
#include "fuzz/harness.h"
#include "fuzz/machine_code.h"
#include "machine/bus.h"
#include "machine/loader/loader.h"
#include "machine/z80_bus.h"
#include "s32x/s32x.h"
#include "s32x/sh2/peripherals.h"
#include "s32x/system.h"
#include "segacd/cdd.h"
#include "segacd/memory.h"
#include "segacd/settings.h"
#include "support/console.h"
#include "support/folders.h"

#include <algorithm>

namespace {

constexpr uint32_t MAIN_STACK = 0xFFFE00;
constexpr uint32_t SUB_STACK = 0x070000;
constexpr uint32_t SH2_STACK = 0x0603F000;
constexpr uint32_t SH2_CARTRIDGE = 0x02000000;
constexpr uint32_t SH2_PROGRAM_SPACING = 0x8000;

const Ports GENESIS_PORTS = {
    {0x000000, 0x1000000},
    {0x1FFFF0, 0x10020},                 // Battery RAM
    {0xA00000, 0x10000},                 // The Z80's map
    {0xA04000, 4, 1, 2},                 // An FM register
    {0xA10000, 0x20},                    // Pads
    {0xA11100, 1, 2, 1, 0x100},          // The Z80's bus
    {0xA11200, 1, 2, 1, 0x100},          // The Z80's reset
    {0xA130E0, 0x20},                    // Banks
    {0xC00000, 0x20},                    // The video chip
    {0xC00000, 4},                       // Its data
    {0xC00004, 1, 2, 1, 0x1FFF, 0x8000}, // One of its registers
    {0xC00004, 1, 2, 1, 0x00FF, 0x8154}, // Picture and DMA on
    {0xC00004, 1, 4, 1, 0x7FFF00B3},     // An address, perhaps with DMA
    {0xC00011, 1, 1},                    // PSG
    {0xFF0000, 0x10000},                 // Work RAM
};

const Ports GENESIS_Z80_PORTS = {
    {0x1000, 0xF000},        {0x4000, 4, 1, 2}, // An FM register
    {0x4000, 1, 1, 2, 0xF7},                    // Mostly, its keys
    {0x6000, 1, 4},                             // The bank
    {0x7F00, 0x20},                             // The video chip and the PSG
};

const Ports CD_MAIN_PORTS = {
    {0x020000, 0x20000},  // PRG-RAM
    {0x200000, 0x40000},  // Word RAM
    {0x400000, 0x400000}, // The RAM cartridge
    {0xA12002, 0x2E},     // The gate array
    {0xA12000, 1, 2, 1, 0x0102, 0x0001},
    {0xA12000, 2},
};

const Ports CD_SUB_PORTS = {
    {0x000000, 0x1000000},
    {0x080000, 0x60000},                          // Word RAM
    {0xFE0000, 0x18000},                          // Backup RAM and PCM
    {0xFF0000, 0x12, 2},                          // A PCM register
    {0xFF8000, 0x200},                            // The gate array
    {0xFF8002, 2},                                // The memory mode
    {0xFF8004, 1, 2, 2, 0x07FF},                  // A register of the data controller
    {0xFF8004, 8},                                // Its ports
    {0xFF8030, 8},                                // Timer and interrupts
    {0xFF8042, 1, 1, CDD_BLOCK_SIZE, 0x0F},       // A command for the drive
    {0xFF8042, 1, 2, CDD_BLOCK_SIZE / 2, 0x0303}, // One that stays near the disc's start
    {0xFF8042, 1, 2, CDD_BLOCK_SIZE / 2},         // One that is no digits
    {0xFF8058, 1, 2, 8},                          // A job for the graphics unit
    {0xFF8058, 0x10},
};

const Ports S32X_MAIN_PORTS = {
    {0x800000, 0x200000}, // Frame buffer and cartridge
    {0xA15100, 0x40},     // System registers
    {0xA15106, 0x0E, 2},  // DREQ
    {0xA15112, 1, 2},     // Its FIFO
    {0xA15180, 0x10},     // Video registers
    {0xA15200, 0x200},    // Palette
};

const Ports SH2_PORTS = {
    {0x00000000, 0xFFFFFFFF},
    {0x20004000, 0x40},                            // System registers
    {0x20004000, 1, 2, 1, 0xFF, 0x8000},           // The video side for the SH-2s, and interrupts
    {0x20004100, 0x10},                            // Video registers
    {0x20004200, 0x200},                           // Palette
    {0x24000000, 0x40000},                         // Frame buffer
    {0x24000000, 0x200, 4, 8},                     // Its line table
    {0x26000000, 0x40000},                         // SDRAM
    {0xFFFFFE00, 0x200},                           // On-chip registers
    {0xFFFFFE10, 0x0A, 1},                         // The free-running timer
    {0xFFFFFE80, 4, 2, 1, 0xFF, 0xA500},           // The watchdog
    {0xFFFFFF00, 0x20, 4},                         // The divider
    {0xFFFFFF80, 0x20, 4, 4},                      // A DMA channel
    {0xFFFFFF80, 8, 4, 1, 0x0603FFFF, 0x20000000}, // Its addresses, in memory
    {0xFFFFFF80, 8, 4, 1, 0x01FF, 0x20004000},     // And among the registers
    {0xFFFFFFB0, 1, 4, 1, 0x0F},                   // DMA on
};

const Ports SMS_PORTS = {
    {0x00, 0x100},
    {0x7E, 2},                       // Counters and PSG
    {0xBE, 1, 4},                    // The video chip's data
    {0xBF, 1, 2},                    // An address
    {0xBF, 1, 2, 1, 0x0FFF, 0x8000}, // One of its registers
    {0xBF, 1, 2, 1, 0x00FF, 0x8140}, // Picture on
    {0xF0, 1, 1, 2},                 // An FM register
    {0xF2},
    {0x8000, 0x8000}, // Cartridge RAM and work RAM
    {0xFFFC, 4},      // The mapper
};

Bytes make_main_program(Dice& dice, const Ports& more_ports, std::string_view system_name) {
    Ports ports = GENESIS_PORTS;
    ports.insert(ports.end(), more_ports.begin(), more_ports.end());
    Bytes image = make_m68k_program(dice, ports, MAIN_STACK);
    put_bytes(image, 0x100, system_name);
    image[0x1F0] = dice.pick("JUE");
    if (dice.one_in(2)) {
        put_bytes(image, 0x1B0, "RA\xF8\x20");
        put_long(image, 0x1B4, 0x200000 + dice.edgy_value());
        put_long(image, 0x1B8, 0x200000 + dice.edgy_value());
    }
    return image;
}

void release_z80(Dice& dice) {
    md_z80_set_reset(false);
    std::ranges::copy(make_z80_program(dice, GENESIS_Z80_PORTS, Z80_RAM_SIZE / 2), z80_ram.begin());
    md_z80_set_bus_request(false);
}

void release_sh2s() {
    md_bus_write_byte(0xA15101, 0x03); // ADEN and RES
    uint32_t origin = SH2_CARTRIDGE;
    for (Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context}) {
        cpu->vbr = origin += SH2_PROGRAM_SPACING;
        cpu->r[15] = sh2_read_long(*cpu, origin + 4);
        cpu->status = 0;
        sh2_set_sr(*cpu, 0);
        sh2_set_pc(*cpu, sh2_read_long(*cpu, origin) + SH2_PC_LEAD);
    }
}

// Has the master's DMA wait for the 68000's FIFO.
void open_fifo(Dice& dice) {
    const std::pair<uint32_t, uint32_t> registers[] = {{SH2_SAR0, 0x20004012},
                                                       {SH2_DAR0, dice.pick(SH2_PORTS).first},
                                                       {SH2_TCR0, dice.edgy_value()},
                                                       {SH2_CHCR0, (dice.word() & 0xFC04) | 1},
                                                       {SH2_DMAOR, 1}};
    for (const auto& [reg, value] : registers)
        sh2_write_long(sh2_master_context, SH2_ONCHIP_BASE + reg, value);
    md_bus_write_word(0xA15100 + S32X_REG_DREQ_LENGTH, dice.word());
    md_bus_write_word(0xA15100 + S32X_REG_DREQ_CONTROL, S32X_DREQ_ARMED);
}

void start_random_8bit(Dice& dice, const Path& name) {
    Bytes image = make_z80_program(dice, SMS_PORTS, 0x4000);
    image.resize(dice.one_in(2) ? image.size() : 0x400 + dice.below(0x20000));
    rom_load_by_name(write_scratch_file(name, image));
}

} // namespace

void start_random_genesis(Dice& dice) {
    rom_load_by_name(write_scratch_file("game.gen", make_main_program(dice, {}, "SEGA GENESIS")));
    release_z80(dice);
}

// The drive has already been told to read, since the way there is too narrow to be found by chance.
void start_random_cd(Dice& dice) {
    cd_bios_usa_path = cd_bios_europe_path = cd_bios_japan_path =
        write_scratch_file("bios.bin", make_main_program(dice, CD_MAIN_PORTS, "SEGA CD"));
    rom_load_by_name(built_rom("cd_demo.iso"));
    release_z80(dice);

    std::ranges::copy(make_m68k_program(dice, CD_SUB_PORTS, SUB_STACK), scd_prg_ram.begin());
    swap_host_words(scd_prg_ram);
    md_bus_write_byte(0xA12001, SCD_SUB_RESET_RELEASED);
    read_disc_at(dice.one_in(2) ? 2 : dice.below(30), 0);
}

void start_random_32x(Dice& dice) {
    Bytes image = make_main_program(dice, S32X_MAIN_PORTS, "SEGA 32X");
    for (const uint32_t offset : {SH2_PROGRAM_SPACING, 2 * SH2_PROGRAM_SPACING}) {
        image.resize(offset);
        append_bytes(image, make_sh2_program(dice, SH2_PORTS, SH2_CARTRIDGE + offset, SH2_STACK));
    }
    // The adapter puts its own vectors first, and moves the cartridge.
    Bytes vectors;
    while (vectors.size() < 0x100)
        append_bytes(vectors, std::array<uint8_t, 4>{0x00, 0x88, M68K_PROGRAM_START >> 8, 0x00});
    s32x_68000_bios_path = write_scratch_file("bios.bin", vectors);

    rom_load_by_name(write_scratch_file("game.32x", image));
    release_z80(dice);
    release_sh2s();
    if (dice.one_in(2)) open_fifo(dice);
    m68k_main_context.pc = load_be32(vectors.data());
}

void start_random_sms(Dice& dice) {
    start_random_8bit(dice, "game.sms");
}

void start_random_game_gear(Dice& dice) {
    start_random_8bit(dice, "game.gg");
}

void read_disc_at(uint8_t second, uint8_t sector) {
    cdd_command_block = {
        CDD_CMD_READ,        0, 0, 0, uint8_t(second / 10), uint8_t(second % 10), uint8_t(sector / 10),
        uint8_t(sector % 10)};
    cdd_process_command();
    cdd_seek_delay = 0;
}

void play_at_random(Dice& dice, int frames) {
    const bool with_commands = dice.one_in(4);
    for (PadRecord& pad : pad_records)
        pad.type = dice.byte() & (PAD_TYPE_SIX_BUTTON | PAD_TYPE_TEAM_PLAYER);
    while (frames-- > 0) {
        for (int n = 0; with_commands && n < 3; n++)
            fuzz_run_command(dice);
        input_scripted_buttons = dice.word();
        fuzz_play(1);
        if (s32x_started && dice.one_in(2)) release_sh2s(); // By now they have mostly halted.
    }
}
