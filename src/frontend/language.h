// The language file, language.dat: one section for each language, whose keys name the program's texts.
// The lookup itself is ui_localize of common/host.h.
#pragma once

#include <string>
#include <vector>

constexpr int MAX_LANGUAGES = 50;

extern int language_index;

// Reads the file again, so that a translator sees a change at the next menu build. Without a language in
// it, English is the only one, and the file gets that section as a pattern for translators.
void ui_load_language_list();

// What each language calls itself in the Help menu.
std::vector<std::string> ui_language_labels();
