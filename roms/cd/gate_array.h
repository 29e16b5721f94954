// The CD add-on's registers as its two 68000s see them.
#pragma once

#include <stdint.h>

// Gives fixed addresses the form of volatile variables, so that each access in the code reaches
// the hardware. The two processors see what they share at addresses of their own: what the sub
// 68000 writes to its status words at 0xFF8020, the main one reads at 0xA12020.
#define REGISTER(type, address) (*(volatile type*)(address))

// The main side.
#define MAIN_PRG_WINDOW ((volatile uint16_t*)0x020000)
#define MAIN_WORD_RAM 0x200000
#define MAIN_INTERRUPT REGISTER(uint8_t, 0xA12000)
#define MAIN_SUB_CONTROL REGISTER(uint8_t, 0xA12001)
#define MAIN_WRITE_PROTECT REGISTER(uint8_t, 0xA12002)
#define MAIN_MEMORY_MODE REGISTER(uint8_t, 0xA12003)
#define MAIN_CDC_MODE REGISTER(uint8_t, 0xA12004)
#define MAIN_HOST_DATA REGISTER(uint16_t, 0xA12008)
#define MAIN_STATUS_WORDS ((volatile uint16_t*)0xA12020)

// The sub side.
#define SUB_WORD_RAM 0x080000
// The chip's registers lie on odd bytes: number 7 is at 0xFF000F.
#define PCM_REGISTER(number) REGISTER(uint8_t, 0xFF0001 + 2 * (number))
#define SUB_LEDS REGISTER(uint8_t, 0xFF8000)
#define SUB_MEMORY_MODE REGISTER(uint8_t, 0xFF8003)
#define SUB_CDC_MODE REGISTER(uint8_t, 0xFF8004)
#define CDC_SELECT REGISTER(uint8_t, 0xFF8005)
#define CDC_DATA REGISTER(uint8_t, 0xFF8007)
#define SUB_HOST_DATA REGISTER(uint16_t, 0xFF8008)
#define CDC_DMA_ADDRESS REGISTER(uint16_t, 0xFF800A)
#define SUB_STATUS_WORDS ((volatile uint16_t*)0xFF8020)
#define SUB_INTERRUPT_MASK REGISTER(uint8_t, 0xFF8033)
#define CDD_CONTROL REGISTER(uint8_t, 0xFF8037)
#define CDD_STATUS ((volatile uint8_t*)0xFF8038)
#define CDD_COMMAND ((volatile uint8_t*)0xFF8042)
#define GRAPHICS REGISTER(struct GraphicsUnit, 0xFF8058)

// Its addresses count 4 bytes of word RAM.
struct GraphicsUnit {
    // The order and the 16-bit size are the hardware's: seven words from 0xFF8058 put the traces
    // at 0xFF8066.
    uint16_t stamp_size, map, last_cell_row, image, offset, width, height;
    uint16_t traces; // Starts it.
};

enum { SUB_RUN = 0x01, SUB_BUS_REQUEST = 0x02 };
// Each side writes the other's bit to hand word RAM over, and waits for its own before touching it
// again.
enum { WORD_RAM_TO_MAIN = 0x01, WORD_RAM_TO_SUB = 0x02 };
enum { LED_RED = 0x01, LED_GREEN = 0x02 };
enum { CDC_DATA_READY = 0x40, CDC_TRANSFER_END = 0x80 };
enum { GRAPHICS_REPEAT = 0x0001, GRAPHICS_BUSY = 0x8000 };
