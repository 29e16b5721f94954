// The host of the layers' own tests, which have no front end: it speaks English and remembers its calls.
#pragma once

#include <string>

struct TestHost {
    std::string system_name;
    std::string game_name;
    int menu_builds = 0;
};

extern TestHost test_host;
