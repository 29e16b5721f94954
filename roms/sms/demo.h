// The ports of the Master System and the Game Gear, and what the demo's files share.
#pragma once

#include <stdint.h>

__sfr __at 0x7F psg_port;
__sfr __at 0xBE vdp_data;
__sfr __at 0xBF vdp_control;
__sfr __at 0xDC pad_port;
__sfr __at 0xF0 fm_address;
__sfr __at 0xF1 fm_data;

#define PAD_UP 0x01
#define PAD_DOWN 0x02
#define PAD_LEFT 0x04
#define PAD_RIGHT 0x08

// Commands of the video chip, to which an address, or a register and its value, are added.
#define VDP_WRITE_VRAM 0x4000
#define VDP_WRITE_REGISTER 0x8000
#define VDP_WRITE_CRAM 0xC000

#define NAME_TABLE 0x3800
#define SPRITE_TABLE 0x3F00
#define ROWS 24
#define COLUMNS 32

// The sprites' tiles, one for each colour.
#define TILE_BALL 0x80
#define BALL_COLORS 4

void vdp_command(uint16_t command);

// Loads the colours and the tiles, and lays out the background.
void scene_draw(void);

void tune_start(void);
void tune_play_frame(void);
