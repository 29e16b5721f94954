// The language file, kept parsed in memory because every menu item and message is looked up in it.
#include "frontend/language.h"

#include "base/ini.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/host.h"

int language_index = 0;

namespace {

constexpr const char* ENGLISH = "English";
constexpr const char* LABEL_KEY = "Menu Language";
constexpr const char* ENGLISH_LABEL = "&English menu";

Ini languages;

Path language_file_path() {
    return program_dir / "language.dat";
}

std::string look_up(size_t language, std::string_view key, std::string_view english) {
    if (language >= languages.sections.size()) return std::string(english);
    return text_to_utf8(ini_find(languages, languages.sections[language].name, key).value_or(english));
}

} // namespace

void ui_load_language_list() {
    languages = ini_load(language_file_path());
    if (languages.sections.empty()) {
        languages.sections = {{ENGLISH, {{LABEL_KEY, ENGLISH_LABEL}}}};
        ini_store(language_file_path(), ENGLISH, LABEL_KEY, ENGLISH_LABEL);
    }
    if (size_t(language_index) >= languages.sections.size()) language_index = 0;
}

std::vector<std::string> ui_language_labels() {
    std::vector<std::string> labels;
    for (size_t language = 0; language < languages.sections.size() && language < MAX_LANGUAGES; language++)
        labels.push_back(look_up(language, LABEL_KEY, "Undefined language"));
    return labels;
}

std::string ui_localize(std::string_view key, std::string_view english) {
    return look_up(language_index, key, english);
}
