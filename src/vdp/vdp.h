// The Genesis video chip: its memories, registers and status, the two ports through which programs reach
// them, the beam counters and the interrupts. The frame routines own its time and move it from line to line.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t VDP_VRAM_SIZE = 64 * 1024;
constexpr uint32_t VDP_CRAM_SIZE = 128;
constexpr uint32_t VDP_VSRAM_SIZE = 128;

// All three hold host words. The Master System's video chip borrows the first two as plain bytes.
alignas(16) extern std::array<uint8_t, VDP_VRAM_SIZE> vdp_vram;
alignas(16) extern std::array<uint8_t, VDP_CRAM_SIZE> vdp_cram;   // 0000 BBB0 GGG0 RRR0 per colour.
alignas(16) extern std::array<uint8_t, VDP_VSRAM_SIZE> vdp_vsram; // Plane A and plane B in turn.

enum VdpRegister : int {
    VDP_REG_MODE1 = 0,
    VDP_REG_MODE2 = 1,
    VDP_REG_PLANE_A = 2,
    VDP_REG_WINDOW = 3,
    VDP_REG_PLANE_B = 4,
    VDP_REG_SPRITE_TABLE = 5,
    VDP_REG_BACKGROUND = 7,
    VDP_REG_HINT_COUNTER = 10,
    VDP_REG_MODE3 = 11,
    VDP_REG_MODE4 = 12,
    VDP_REG_HSCROLL_TABLE = 13,
    VDP_REG_INCREMENT = 15,
    VDP_REG_PLANE_SIZE = 16,
    VDP_REG_WINDOW_X = 17,
    VDP_REG_WINDOW_Y = 18,
    VDP_REG_DMA_LENGTH_LOW = 19,
    VDP_REG_DMA_LENGTH_HIGH = 20,
    VDP_REG_DMA_SOURCE_LOW = 21,
    VDP_REG_DMA_SOURCE_MIDDLE = 22,
    VDP_REG_DMA_SOURCE_HIGH = 23,
    VDP_REGISTER_COUNT = 24,
};

constexpr uint8_t VDP_MODE1_HINT = 0x10;
constexpr uint8_t VDP_MODE2_DISPLAY = 0x40;
constexpr uint8_t VDP_MODE2_VINT = 0x20;
constexpr uint8_t VDP_MODE2_DMA = 0x10;
constexpr uint8_t VDP_MODE2_V30 = 0x08; // 240 lines, on a PAL console only.
constexpr uint8_t VDP_MODE3_COLUMN_VSCROLL = 0x04;
constexpr uint8_t VDP_MODE4_H40_CLOCK = 0x80;
constexpr uint8_t VDP_MODE4_SHADOW_HIGHLIGHT = 0x08;
constexpr uint8_t VDP_MODE4_DOUBLE_RESOLUTION = 0x04;
constexpr uint8_t VDP_MODE4_INTERLACE = 0x02;
constexpr uint8_t VDP_MODE4_H40 = 0x01;
constexpr uint8_t VDP_WINDOW_FAR_SIDE = 0x80; // The window lies right of its column, or below its row.

// Written only through vdp_set_register.
extern std::array<uint8_t, VDP_REGISTER_COUNT> vdp_regs;

constexpr uint16_t VDP_STATUS_PAL = 0x0001;
constexpr uint16_t VDP_STATUS_DMA = 0x0002;
constexpr uint16_t VDP_STATUS_HBLANK = 0x0004;
constexpr uint16_t VDP_STATUS_VBLANK = 0x0008;
constexpr uint16_t VDP_STATUS_ODD = 0x0010;
constexpr uint16_t VDP_STATUS_COLLISION = 0x0020;
constexpr uint16_t VDP_STATUS_OVERFLOW = 0x0040;
constexpr uint16_t VDP_STATUS_VINT = 0x0080;
constexpr uint16_t VDP_STATUS_RESET = 0x0200;
extern uint16_t vdp_status;

// Whoever changes the pending interrupts calls vdp_update_irq.
constexpr uint8_t VDP_INT_HBLANK = 0x04;
constexpr uint8_t VDP_INT_VBLANK = 0x08;
extern uint8_t vdp_int_pending;

// The taller picture exists on a PAL console only.
constexpr int MD_VISIBLE_LINES = 224;
constexpr int MD_VISIBLE_LINES_V30 = 240;

// In the main 68000's cycles.
constexpr int MD_CYCLES_PER_LINE_NTSC = 488;
constexpr int MD_CYCLES_PER_LINE_PAL = 487;

// Where the beam is. The consoles' starts and frame routines set these; the counters and DMA read them.
extern int vdp_line;
extern int vdp_lines_per_frame;
extern int vdp_visible_lines;
extern int main_cycles_per_line;
extern int main_cycle_target; // The main 68000's cycle count at the end of the current line.

// What the data port reaches. The numbers are stored in save states.
enum VdpAccess : uint8_t {
    VDP_ACCESS_NONE = 0,
    VDP_ACCESS_VRAM_READ = 5,
    VDP_ACCESS_CRAM_READ = 6,
    VDP_ACCESS_VSRAM_READ = 7,
    VDP_ACCESS_VRAM_WRITE = 9,
    VDP_ACCESS_CRAM_WRITE = 10,
    VDP_ACCESS_VSRAM_WRITE = 11,
};

extern bool vdp_ctrl_pending; // The second word of an address set-up is still to come.
extern std::array<uint16_t, 2> vdp_ctrl_words;
extern VdpAccess vdp_access_code;
extern uint16_t vdp_port_address;

// What the renderer must work out again before it draws the next line.
constexpr uint8_t VDP_VRAM_WRITTEN = 1;
constexpr uint8_t VDP_SPRITE_TABLE_MOVED = 2;
constexpr uint8_t VDP_UNWATCHED_VRAM_WRITTEN = 4; // See vdp_vram_watched.
extern uint8_t vdp_vram_dirty;
extern bool vdp_cram_dirty;
extern uint64_t vdp_colors_written; // A bit for each colour, for when not all of CRAM is dirty.

// Also clears the screen buffer. The caller sets VDP_STATUS_PAL afterwards.
void vdp_reset();

// The index wraps at 32, and the registers from 24 on do not exist.
void vdp_set_register(int index, int value);

void vdp_write_control(uint16_t word);
void vdp_write_data_word(uint16_t word);
uint16_t vdp_read_data();
uint16_t vdp_read_status();
uint8_t vdp_read_hcounter();
uint8_t vdp_read_vcounter();

// The chip sees a byte on both halves of its bus.
inline void vdp_write_data_byte(uint8_t byte) {
    vdp_write_data_word(uint16_t(byte * 0x0101));
}

// Sets the port up as these two control words would, but starts no DMA: for loading a state.
void vdp_restore_control(uint16_t first, uint16_t second);

// Puts the highest enabled pending interrupt on the main 68000's interrupt lines.
void vdp_update_irq();

// The main 68000 has taken an interrupt. Returns the level that is still pending, or 0.
uint8_t vdp_int_acknowledge();
