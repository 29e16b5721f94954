// The 32X's system registers: the state that the 68000 and both SH-2s share, with the FIFO through which
// the 68000 feeds the master's DMA. Each side has its own view of them.
#pragma once

#include <array>
#include <cstdint>

// By the low six bits of an address.
enum S32xRegister : uint32_t {
    S32X_REG_ADAPTER = 0x00,
    S32X_REG_INTERRUPT = 0x02,
    S32X_REG_BANK = 0x04,   // For the 68000.
    S32X_REG_HCOUNT = 0x04, // For an SH-2.
    S32X_REG_DREQ_CONTROL = 0x06,
    S32X_REG_DREQ_SOURCE = 0x08,
    S32X_REG_DREQ_DEST = 0x0C,
    S32X_REG_DREQ_LENGTH = 0x10,
    S32X_REG_FIFO = 0x12,
    S32X_REG_COMM = 0x20,
    S32X_REG_PWM = 0x30,
};

constexpr uint32_t s32x_register(uint32_t address) {
    return address & 0x3F;
}

// The DREQ addresses, its length and the FIFO do not answer to bytes.
constexpr bool s32x_takes_only_words(uint32_t reg) {
    return reg >= S32X_REG_DREQ_SOURCE && reg < S32X_REG_COMM;
}

constexpr uint8_t S32X_FM = 0x80;
constexpr uint8_t S32X_RV = 0x01;
constexpr uint8_t S32X_DREQ_ARMED = 0x04;
constexpr uint8_t S32X_DREQ_FULL = 0x80;
constexpr uint8_t S32X_DREQ_EMPTY = 0x40;

constexpr uint8_t S32X_MASK_PWM = 0x01;
constexpr uint8_t S32X_MASK_CMD = 0x02;
constexpr uint8_t S32X_MASK_HINT = 0x04;
constexpr uint8_t S32X_MASK_VINT = 0x08;
constexpr uint8_t S32X_MASK_HEN = 0x80; // H interrupts go on through the vertical blank.

constexpr int S32X_IRQ_PWM = 6;
constexpr int S32X_IRQ_CMD = 8;
constexpr int S32X_IRQ_HINT = 10;
constexpr int S32X_IRQ_VINT = 12;

extern bool s32x_adapter_enabled;    // ADEN
extern bool s32x_sh2_reset_released; // RES
extern bool s32x_vdp_sh2_access;     // FM: the SH-2s own the video side; else the 68000 does.
extern bool s32x_rom_at_zero;        // RV
extern uint8_t s32x_master_int_mask;
extern uint8_t s32x_slave_int_mask;
extern uint8_t s32x_hcount; // The lines between two H interrupts.
extern std::array<uint8_t, 16> s32x_comm;

extern uint8_t s32x_dreq_control;
extern uint8_t s32x_dreq_status;
extern uint32_t s32x_dreq_source; // These two only tell the SH-2's program; no transfer uses them.
extern uint32_t s32x_dreq_dest;
extern uint16_t s32x_dreq_length; // In words.

void s32x_system_reset();

// Interrupts each SH-2 whose mask has all of `mask`.
void s32x_raise_interrupt(int level, uint8_t mask);

// Takes FM from bit 7.
void s32x_write_fm(uint8_t value);

// The registers that read alike from both sides. Any other, and the FIFO, reads 0 here.
uint16_t s32x_read_shared(uint32_t reg);

void s32x_dreq_write_control(uint8_t value);
void s32x_dreq_write_fifo(uint16_t word);
uint16_t s32x_dreq_read_fifo();
