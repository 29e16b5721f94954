// The tests' whole program.
#include "support/app.h"

#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/config.h"
#include "frontend/events.h"
#include "machine/loader/loader.h"
#include "platform/headless/window.h"
#include "support/console.h"
#include "support/folders.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Drives the whole front end from a test. Starting it writes the settings to a scratch file, names
// that file in the options and then creates the main window, whose menu the lookups read. Commands
// and shortcuts become window events that are handled before the call returns, so a test can check
// their effect at once.
const MenuItem* find_in(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.command == command) return &item;
        if (const MenuItem* found = find_in(item.items, command)) return found;
    }
    return nullptr;
}

} // namespace

void start_app(std::string_view settings) {
    program_dir = scratch_dir();
    app_options = {.settings_file = write_scratch_file(CONFIG_FILE_NAME, settings)};
    if (!ui_create_main_window()) throw std::runtime_error("cannot start the program");
}

void start_app_with_game(std::string_view settings) {
    // The leading newline ends a last line that the caller left open, so that the section's header
    // starts a line of its own.
    start_app(std::string(settings).append("\n[General]\nSwitch Full Screen=0\n"));
    if (!rom_load_by_name(write_counting_cartridge("game.gen")))
        throw std::runtime_error("cannot start a game");
}

Path write_counting_cartridge(const Path& name) {
    Bytes image = idle_cartridge();
    put_long(image, 0x200, 0x52B900FF); // addq.l #1,0xFF0000
    // The first word here is the low half of the address 0x00FF0000, so the branch sits at 0x206.
    // Its displacement of -8 counts from 0x208 and leads back to 0x200.
    put_long(image, 0x204, 0x000060F8); // bra.s 0x200
    return write_scratch_file(name, image);
}

void send_command(int command) {
    headless_window.events.push_back({WindowEventType::COMMAND, command});
    ui_handle_events();
}

void press_shortcut(std::string_view keys) {
    if (!headless_press_shortcut(keys)) throw std::runtime_error("no shortcut " + std::string(keys));
    ui_handle_events();
}

const MenuItem* find_menu_item(int command) {
    return find_in(headless_window.menu, command);
}

std::vector<std::string> menu_texts(std::initializer_list<std::string_view> path) {
    const std::vector<MenuItem>* items = &headless_window.menu;
    for (const std::string_view text : path) {
        // The match is exact, ampersand included. An empty path skips the loop and lists the top
        // level.
        const auto submenu = std::ranges::find(*items, text, &MenuItem::text);
        if (submenu == items->end()) throw std::runtime_error("no menu " + std::string(text));
        items = &submenu->items;
    }
    std::vector<std::string> texts;
    for (const MenuItem& item : *items)
        if (item.kind != MenuItem::Kind::SEPARATOR) texts.push_back(item.text);
    return texts;
}
