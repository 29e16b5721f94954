// The Genesis's I/O area at 0xA00000: the Z80's memory and its bus and reset lines, the version register,
// the controller ports and the cartridge's own registers. The add-ons pass on what is not theirs.
#pragma once

#include <cstdint>

// For this many of its cycles after a request, the 68000 is told that the Z80 still has its bus.
constexpr uint32_t MD_BUSREQ_DELAY = 16;

uint8_t md_io_read_byte(uint32_t address, uint32_t busreq_delay = MD_BUSREQ_DELAY);
uint16_t md_io_read_word(uint32_t address, uint32_t busreq_delay = MD_BUSREQ_DELAY);

// The cartridge's SRAM control and bank registers fill the 16 addresses from here. A CD game has none.
constexpr uint32_t MD_CARTRIDGE_REGISTERS = 0xA130F0;

// With each start and reset, so that a game reads the same from its start every time.
void md_io_reset();

void md_io_write_byte(uint32_t address, uint8_t data);
void md_io_write_word(uint32_t address, uint16_t data);
