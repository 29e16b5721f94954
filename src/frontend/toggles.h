// The commands that change one setting each. A change is confirmed on the screen and shows in the menu; it
// reaches the settings file only when that is next written.
#pragma once

#include <cstdint>

// How long a confirmation stays on the screen.
constexpr uint32_t UI_MESSAGE_MS = 2000;

// Carries out the command if it is one of those that merely switch a setting on or off.
bool ui_run_plain_toggle(int command);

void ui_set_frame_skip(int frames);
void ui_select_state_slot(int slot);
void ui_toggle_software_blit();
void ui_toggle_perfect_sync();

// Choosing the view that is shown leaves the debugger. Needs a game.
void ui_set_debug_mode(int view);

// Takes a size code or SCD_BRAM_CART_NONE.
void ui_set_cd_sram_size(int size);

// Switches the device and all chips together. False when the device cannot be opened.
bool ui_toggle_sound();

// Has every sound chip follow a new rate, stereo mode or region. False when the device fails.
bool ui_restart_sound();

void ui_toggle_z80();
void ui_toggle_stereo();
void ui_set_volume(int percent);

constexpr int SOUND_RATES[] = {11025, 22050, 44100};
void ui_set_sound_rate(int index);

void ui_set_country(int new_country);

// Moves an entry of `country_order` to the front.
void ui_set_country_order(int position);
