// The entry point of the desktop program, whose one argument is a game's path or address.
#include "frontend/app.h"
#include "frontend/dialogs/dialogs.h"
#include "frontend/game_service.h"

#include <algorithm>

int main(int argc, char** argv) {
    const std::string command_line = argc > 1 ? argv[1] : "";
    // Every user of the machine can read a process's arguments.
    if (netsvc_looks_like_url(command_line)) std::fill_n(argv[1], command_line.size(), '*');
    dialog_hooks = DESKTOP_DIALOGS;
    return app_main(command_line);
}
