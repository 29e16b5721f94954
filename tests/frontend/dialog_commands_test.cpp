// The commands that open dialogs, in a program that has none.
#include "frontend/app.h"
#include "frontend/commands.h"
#include "support/app.h"
#include "support/folders.h"
#include "video/output.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogCommands, AllButAboutLeaveFullScreenAndAreCancelled) {
    start_app_with_game();
    send_command(CMD_FULL_SCREEN);
    send_command(CMD_ABOUT);
    send_command(CMD_EDIT_CHEATS); // The game has no table yet.
    EXPECT_TRUE(full_screen);

    write_scratch_file("Cheats/game.cht", "VALUE 0 byte Lives");
    for (const int command : {CMD_GAME_GENIE, CMD_EDIT_CHEATS, CMD_SEARCH_RAM, CMD_ROM_INFO, CMD_COLOR_ADJUST,
                              CMD_CONFIGURATION, CMD_CONTROLLERS, CMD_HOTKEYS}) {
        send_command(command);
        EXPECT_FALSE(full_screen) << command;
        EXPECT_TRUE(restore_full_screen) << command;
        send_command(CMD_FULL_SCREEN);
    }
}

} // namespace
