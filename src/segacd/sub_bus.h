// The sub 68000's bus: PRG-RAM, word RAM with its dot image, backup RAM, the PCM chip and the gate array.
#pragma once

#include <cstdint>

// Once, at start-up.
void md_init_sub_cpu();

// Only the low 24 bits of an address count, and for a word not the lowest.
uint8_t scd_sub_read_byte(uint32_t address);
uint16_t scd_sub_read_word(uint32_t address);
void scd_sub_write_byte(uint32_t address, uint8_t value);
void scd_sub_write_word(uint32_t address, uint16_t value);
