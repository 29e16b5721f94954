// The entry point of the desktop program, whose one argument is a game's path or address.
#include "frontend/app.h"

int main(int argc, char** argv) {
    return app_main(argc > 1 ? argv[1] : "");
}
