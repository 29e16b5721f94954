// The few things that every layer may ask of the program that hosts it. The front end defines them.
#pragma once

#include <string>
#include <string_view>

// Either name may be empty.
void ui_set_window_title(std::string_view system_name, std::string_view game_name);

// Builds the whole menu again from the current state.
void menu_build();

// The current language's text for `key`, or else `english`. Never use it as a printf format.
std::string ui_localize(std::string_view key, std::string_view english);
