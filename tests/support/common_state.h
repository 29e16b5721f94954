// What every layer shares (src/common), kept fresh for each test (see fresh.h). One file of each test
// program that links it includes this header.
#pragma once

#include "common/console.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/hooks.h"
#include "common/osd.h"
#include "common/preview.h"
#include "common/screen.h"
#include "support/fresh.h"

// Registers the shared globals with FreshState, which holds a reference to each and copies nothing
// yet. The values are copied when FreshState::take runs, so the order in which static objects are
// made does not matter. FreshState::restore assigns the copies back in the order of this list,
// after the actions of AfterEachTest, which therefore still see what the test left. Each variable
// has to be copyable and to outlive the tests. A global that a test changes but that no such list
// names carries its value over into the next test, so a new one belongs here.
inline const FreshState common_state{md_started,
                                     scd_started,
                                     s32x_started,
                                     sms_started,
                                     region_overseas,
                                     region_pal,
                                     frame_render_fn,
                                     frame_skip_fn,
                                     emu_paused,
                                     debug_mode,
                                     netplay_dialog_open,
                                     frames_due,
                                     pacing_last_tick,
                                     pacing_remainder_ms,
                                     program_dir,
                                     rom_dir,
                                     state_dir,
                                     sram_dir,
                                     sound_dump_dir,
                                     screenshot_dir,
                                     patch_dir,
                                     ips_dir,
                                     cheat_dir,
                                     config_dir,
                                     plugin_dir,
                                     game_record,
                                     current_game,
                                     rom_name,
                                     rom_buffer,
                                     rom_size,
                                     sram_buffer,
                                     show_message,
                                     osd_text,
                                     osd_message_active,
                                     osd_message_expiry,
                                     state_preview_block,
                                     osd_preview_active,
                                     osd_preview_expiry,
                                     screen_buffer,
                                     frame_layout,
                                     rgb555_mode,
                                     save_data_hooks};
