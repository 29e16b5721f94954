// The host of tests that run without the front end.
#include "support/host.h"

#include "common/host.h"

TestHost test_host;

// Weak, so that the front end's own definitions win in the tests that link it.

[[gnu::weak]] void ui_set_window_title(std::string_view system_name, std::string_view game_name) {
    test_host.system_name = system_name;
    test_host.game_name = game_name;
}

[[gnu::weak]] void menu_build() {
    test_host.menu_builds++;
}

[[gnu::weak]] std::string ui_localize(std::string_view, std::string_view english) {
    return std::string(english);
}
