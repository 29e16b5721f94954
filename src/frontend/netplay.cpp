// Netplay's state, and the guard that keeps commands from disturbing it.
#include "frontend/netplay.h"

#include "common/console.h"
#include "platform/prompts.h"
#include "sound/output.h"

bool netplay_available = false;
bool netplay_game_running = false;

bool netplay_busy_guard() {
    if (!netplay_dialog_open) return false;
    sound_clear_buffer();
    prompt_message("You can't do it during netplay, you have to close rom and kaillera client before", "info",
                   PromptIcon::INFORMATION);
    return true;
}
