// Starts the manual and the help viewer.
#include "frontend/help.h"

#include "common/console.h"
#include "machine/cartridge.h"
#include "platform/process.h"
#include "platform/prompts.h"

Path manual_path;
Path offline_help_path;

bool help_has_manual() {
    return path_is_file(manual_path);
}

void help_show_page(std::string_view file) {
    if (help_has_manual()) process_start({manual_path, std::string(file)});
}

void help_show_dialog_page(std::string_view file) {
    if (help_has_manual())
        help_show_page(file);
    else
        prompt_message("You need to configure the Manual Path to have help", "info", PromptIcon::INFORMATION);
}

void help_show_context() {
    if (md_started)
        process_start({"xchm", "--contextid=" + std::to_string(rom_crc32()), offline_help_path});
    else if (!game_running())
        help_show_page("index.html");
}
