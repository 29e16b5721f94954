// font.bin, a small container of named glyph tables that replace the built-in fonts.
#pragma once

#include "base/bytes.h"
#include "video/osd_text.h"

#include <string>
#include <vector>

struct FontEntry {
    std::string name;
    OsdFont kind;
    Bytes glyphs;
    uint32_t color = 0;        // The colours that go with the font, as 0x00BBGGRR.
    uint32_t border_color = 0; // Font 1 only.
};

extern std::string font1_name;
extern std::string font2_name;
extern std::string font3_name;

// Nothing when any of the file is damaged. Entries of an unknown kind are passed over.
std::vector<FontEntry> font_file_parse(ByteView file);
Bytes font_file_build(const std::vector<FontEntry>& fonts);

// The fonts of the program folder's font.bin.
std::vector<FontEntry> config_list_fonts();

// Copies those of them that the settings name into the glyph tables.
void config_load_fonts();
