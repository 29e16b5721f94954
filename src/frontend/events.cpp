// The main window's events.
#include "frontend/events.h"

#include "common/console.h"
#include "debugger/debugger.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/menu.h"
#include "frontend/netplay.h"
#include "frontend/query.h"
#include "platform/instance.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "sound/output.h"
#include "video/output.h"
#include "video/presenter.h"

#include <utility>

// Drains the main window's queue and turns its events into commands, pauses, display changes and
// repaints. Losing the focus, if `auto_pause` is set, pauses the game and notes that it did so;
// regaining it undoes just that. Once the queue is empty, other programs' queries are served and
// control returns to the main loop.
int auto_pause = 0;

namespace {

constexpr Point FULL_SCREEN_MENU_POSITION{20, 20};

bool paused_by_focus_loss = false;

void on_activated() {
    // Comes before the check of `app_active`, because without `auto_pause` a minimized window
    // still counts as active and would return there with full screen not restored.
    if (std::exchange(restore_full_screen, false) && !full_screen)
        video_set_render_mode(true, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    if (std::exchange(app_active, true)) return;
    // The same command pauses and resumes, so it is sent only if the focus loss caused the pause
    // and the game is still paused. A pause that the player chose stays.
    if (std::exchange(paused_by_focus_loss, false) && emu_paused) ui_run_command(CMD_PAUSE);
    sound_clear_buffer();
}

void on_deactivated() {
    if (!auto_pause || !app_active) return;
    app_active = false;
    if (!emu_paused) {
        ui_run_command(CMD_PAUSE);
        paused_by_focus_loss = true;
    }
    sound_clear_buffer();
}

void on_minimized() {
    if (full_screen && app_active) {
        video_set_render_mode(false, DISPLAY_KEEP, RENDER_MODE_REAPPLY, false);
        restore_full_screen = true;
    }
    // If the focus loss was already handled, `app_active` is false and this does nothing more.
    on_deactivated();
}

void on_moved(Point position) {
    // Keeps the windowed position from being overwritten by that of the full screen.
    if (full_screen) return;
    window_x = position.x;
    window_y = position.y;
}

void on_right_click(Point pointer) {
    if (!full_screen && show_menu) return;
    sound_clear_buffer();
    menu_show_popup(full_screen ? FULL_SCREEN_MENU_POSITION : pointer);
}

void on_key_down(int scan_code) {
    constexpr int EXTENDED_KEY = 0x80;
    // Clears bit 7, so 0xC8 reaches the debugger as 0x48.
    if (debug_mode) dbg_handle_key(scan_code & ~EXTENDED_KEY);
}

void handle_event(const WindowEvent& event) {
    using enum WindowEventType;
    switch (event.type) {
    case COMMAND: return ui_run_command(event.value);
    case KEY_DOWN: return on_key_down(event.value);
    case CLOSE: return ui_request_quit();
    case ACTIVATED: return on_activated();
    case DEACTIVATED: return on_deactivated();
    case MINIMIZED: return on_minimized();
    case REPAINT: return video_repaint();
    case MOVED: return on_moved(event.position);
    case MENU_OPENED: return sound_clear_buffer();
    case RIGHT_CLICK: return on_right_click(event.position);
    }
}

// Done along with the events, since netplay runs its games in a loop of its own.
void serve_other_programs() {
    window_inhibit_screen_saver(disable_screen_saver && game_running());
    query_socket_serve(ui_answer_query);
}

} // namespace

void ui_handle_events() {
    while (app_running && !video_failed) {
        const std::optional<WindowEvent> event = window_next_event();
        if (!event) return serve_other_programs();
        handle_event(*event);
    }
    // Reached when a handler ended the program or the video failed; this makes a video failure end
    // the main loop too.
    app_running = false;
}

void ui_request_quit() {
    if (!netplay_busy_guard()) app_running = false;
}
