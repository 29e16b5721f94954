// The reset commands, for the whole console and for each of its processors. Each says on the screen what it
// has done, and does nothing while no game with that processor runs.
#pragma once

void ui_reset_console();
void ui_reset_main_68000();
void ui_reset_sub_68000();
void ui_reset_master_sh2();
void ui_reset_slave_sh2();

// Unlike the others, this leaves a paused game paused.
void ui_reset_z80();
