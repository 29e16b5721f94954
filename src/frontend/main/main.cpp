// The entry point of the desktop program, whose one argument is a game's path or address.
#include "frontend/app.h"
#include "frontend/dialogs/dialogs.h"

int main(int argc, char** argv) {
    dialog_hooks = DESKTOP_DIALOGS;
    return app_main(argc > 1 ? argv[1] : "");
}
