// The CD data controller (CDC). It keeps the sectors that the drive reads in a ring, announces each, and
// moves blocks of the ring to either 68000, to PRG-RAM, to word RAM or to the PCM chip.
#pragma once

#include "base/bytes.h"
#include "segacd/toc.h"

// The gate array's register: the selected controller register, the transfer's destination and its state.
constexpr uint16_t CDC_MODE_DATA_READY = 0x4000;
constexpr uint16_t CDC_MODE_TRANSFER_END = 0x8000;
extern uint16_t cdc_mode;

enum CdcDestination : uint8_t {
    CDC_DEST_MAIN_HOST = 2,
    CDC_DEST_SUB_HOST = 3,
    CDC_DEST_PCM = 4,
    CDC_DEST_PRG_RAM = 5,
    CDC_DEST_WORD_RAM = 7,
};

// In units of 4 bytes for the PCM chip, and else of 8.
extern uint16_t cdc_dma_address;

struct CdcRegisters {
    uint8_t comin = 0;
    uint8_t ifstat = 0xFF; // Its bits are active when clear.
    uint8_t ifctrl = 0;
    int32_t dbc = 0;  // The bytes left to transfer, less one.
    uint16_t dac = 0; // Where in the ring the transfer stands.
    uint16_t pt = 0;  // Where the latest sector lies.
    uint16_t wa = 2 * CD_RAW_SECTOR_SIZE;
    std::array<uint8_t, 4> head = {0, 0, 0, 1}; // Minute, second and frame in BCD, and the mode.
    std::array<uint8_t, 4> stat = {0x80, 0, 0, 0};
    std::array<uint8_t, 3> ctrl{};
};

extern CdcRegisters cdc_regs;

// The controller's own reset, and the same with the gate array's side of it.
void cdc_reset();
void cdc_power_on();

// The high and the low byte of `cdc_mode`, as the sub 68000 writes them.
void cdc_set_destination(uint8_t value);
void cdc_select_register(uint8_t value);

// The selected register. Most accesses then select the next.
uint8_t cdc_read_reg();
void cdc_write_reg(uint8_t value);

// The next word of a transfer to that processor, or 0 when there is none.
uint16_t cdc_read_host_word_sub();
uint16_t cdc_read_host_word_main();

// One scanline's share of a transfer.
void cdc_transfer_step();

// Shows the drive's position in the header registers.
void cdc_build_header();

// Takes the sector at the drive's position, and moves the drive on if it is wanted. Without `contents` the
// sector is in the ring already.
void cdc_decode_sector(ByteView contents = {});

// Puts a sector into the ring before its time, this many places after the latest.
void cdc_store_ahead(int places, int lba, ByteView contents);

// The latest sector's place in the ring.
ByteView cdc_latest_sector();
