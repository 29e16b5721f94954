// The Z80 of the Master System and the Game Gear, which runs one scanline at a time.
// It reaches memory through the page maps of sms/memory.h.
#pragma once

#include "cpu/z80/registers.h"
#include "sms/ports.h"

constexpr int SMS_CYCLES_PER_LINE = 227;

// The bits of `iff`. With neither mode bit set, the interrupt mode is 0.
constexpr uint8_t SMS_IFF_1 = 0x01;
constexpr uint8_t SMS_IFF_MODE_1 = 0x02;
constexpr uint8_t SMS_IFF_MODE_2 = 0x04;
constexpr uint8_t SMS_IFF_2 = 0x08;
constexpr uint8_t SMS_IFF_EI_PENDING = 0x20;
constexpr uint8_t SMS_IFF_HALTED = 0x80;

constexpr uint16_t SMS_VECTOR_IRQ = 0x00FF;
constexpr uint16_t SMS_VECTOR_NMI = 0xFFFD;
constexpr uint16_t SMS_VECTOR_STOP = 0xFFFE;
constexpr uint16_t SMS_VECTOR_NONE = 0xFFFF;

struct SmsZ80Context : Z80Registers {
    uint8_t iff = SMS_IFF_MODE_1;
    uint8_t refresh = 0; // R, which only LD A,R advances.
    int32_t cycles_left = SMS_CYCLES_PER_LINE;
    int32_t ei_saved_cycles = 0; // What is left of the line while the instruction after EI runs.
    int32_t free_debt = 0;       // Instructions that have cost no cycles and are not yet made up for.

    uint8_t (*read_port)(uint8_t port) = sms_port_read;
    void (*write_port)(uint8_t port, uint8_t value) = sms_port_write;

    // Only a loaded state sets these.
    uint16_t pending_vector = SMS_VECTOR_NONE; // Raised whenever EI has taken effect.
    bool clear_on_accept = false;
    bool report_bad_opcodes = false; // On standard output.
    int32_t message_tag = 0;
};

extern SmsZ80Context sms_z80;

void sms_z80_reset(SmsZ80Context& context);

// Runs until `cycles_left` is used up, and then adds the next line's cycles to it.
void sms_z80_run(SmsZ80Context& context);

// A maskable interrupt that cannot be taken at once is forgotten.
void sms_z80_interrupt(SmsZ80Context& context, uint16_t vector);
