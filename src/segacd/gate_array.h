// The gate array: the registers through which the two 68000s talk to each other and to the add-on's chips,
// the sub 68000's interrupts, and the timers that pace the drive and the graphics unit.
#pragma once

#include <cstdint>

constexpr uint8_t SCD_LED_RED = 0x01;
constexpr uint8_t SCD_LED_GREEN = 0x02;
extern uint8_t scd_reset_led;

// The sub 68000's interrupt levels. Each has the bit of its number in the interrupt mask.
enum ScdIrq { SCD_IRQ_GRAPHICS = 1, SCD_IRQ_MAIN, SCD_IRQ_TIMER, SCD_IRQ_CDD, SCD_IRQ_CDC };

// Does nothing while the level is masked.
void scd_raise_irq(ScdIrq level);

// The H-interrupt's vector, whose low word the main 68000 can set although it lies in the boot ROM.
constexpr uint32_t SCD_HINT_VECTOR_ADDRESS = 0x72;

// Clears the memories and the registers, and resets the sub 68000, which then waits to be released.
void scd_hard_reset();

// The end of a scanline.
void scd_step_timers();

// The registers by their offsets, which for a word are even.
constexpr uint32_t SCD_MAIN_REGISTERS = 0xA12000;
constexpr uint32_t SCD_MAIN_REGISTERS_SIZE = 0x30;
uint8_t scd_main_read_register_byte(uint32_t offset);
uint16_t scd_main_read_register_word(uint32_t offset);
void scd_main_write_register_byte(uint32_t offset, uint8_t value);
void scd_main_write_register_word(uint32_t offset, uint16_t value);

constexpr uint32_t SCD_SUB_REGISTERS = 0xFF8000;
uint8_t scd_sub_read_register_byte(uint32_t offset);
uint16_t scd_sub_read_register_word(uint32_t offset);
void scd_sub_write_register_byte(uint32_t offset, uint8_t value);
void scd_sub_write_register_word(uint32_t offset, uint16_t value);
