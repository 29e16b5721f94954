// The small picture that a save state carries, and its showing over the game when a slot is chosen. The
// save-data layer fills the block, and the presenter draws it and takes it away.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

constexpr int PREVIEW_WIDTH = 80;
constexpr int PREVIEW_HEIGHT = 60;
constexpr std::string_view PREVIEW_TAG("PVW\0", 4);

// As in the file: the tag, then little-endian pixels from the top row down.
using StatePreviewBlock = std::array<uint8_t, PREVIEW_TAG.size() + 2 * PREVIEW_WIDTH * PREVIEW_HEIGHT>;
extern StatePreviewBlock state_preview_block;

extern bool osd_preview_active;
extern uint32_t osd_preview_expiry; // In clock_milliseconds.

// Draws the block in a frame, `y` lines up from the bottom of the screen buffer and with its picture from
// cell `x` on. Draws nothing unless all of it fits.
void shot_draw_preview(int y, int x);
