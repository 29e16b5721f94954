// Reading and writing font.bin.
#include "video/font_file.h"

#include "base/files.h"
#include "base/text.h"
#include "common/folders.h"
#include "video/osd_fonts.h"

#include <algorithm>

// Turns font.bin into a list of named glyph tables and back, and overwrites the glyph tables in
// memory with those that the three names below choose. The file holds a header, a row of entries
// of fixed size, and the glyphs, which each entry finds by their offset from the start of the
// file. An entry's kind picks both the name it is compared with and the table it may fill.
std::string font1_name = "Out Run";
std::string font2_name = "Shining Force 2";
std::string font3_name = "Default";

namespace {

// The length is given because the zero belongs to the mark; a view of the bare literal would end
// before it.
constexpr std::string_view MAGIC = {"QMX\0", 4};
constexpr size_t HEADER_SIZE = 8, COUNT_OFFSET = 4;
constexpr size_t ENTRY_SIZE = 48, NAME_SIZE = 32;
constexpr size_t KIND_OFFSET = 32, GLYPHS_OFFSET = 36, COLOR_OFFSET = 40, BORDER_COLOR_OFFSET = 44;
constexpr size_t MAX_ENTRIES = 1024;
constexpr size_t MAX_FILE_SIZE = 16 * 1024 * 1024;

struct FontSlot {
    const std::string* name;
    std::span<uint8_t> glyphs;
};

// Every kind but the first two gets the small font's slot, so the parser sifts out unknown kinds
// before it asks.
FontSlot slot_of(OsdFont kind) {
    switch (kind) {
    case OSD_FONT_1: return {&font1_name, osd_font1_glyphs};
    case OSD_FONT_2: return {&font2_name, osd_font2_glyphs};
    default: return {&font3_name, osd_small_font_glyphs};
    }
}

} // namespace

std::vector<FontEntry> font_file_parse(ByteView file) {
    if (file.size() < HEADER_SIZE || !text_of(file).starts_with(MAGIC)) return {};
    const size_t count = load_le32(&file[COUNT_OFFSET]);
    if (count > MAX_ENTRIES || file.size() < HEADER_SIZE + count * ENTRY_SIZE) return {};

    std::vector<FontEntry> fonts;
    for (size_t i = 0; i < count; i++) {
        const ByteView entry = file.subspan(HEADER_SIZE + i * ENTRY_SIZE, ENTRY_SIZE);
        const uint32_t kind = load_le32(&entry[KIND_OFFSET]);
        if (kind < OSD_FONT_1 || kind > OSD_FONT_SMALL) continue;

        const size_t offset = load_le32(&entry[GLYPHS_OFFSET]), size = slot_of(OsdFont(kind)).glyphs.size();
        if (offset + size > file.size()) return {};
        const ByteView glyphs = file.subspan(offset, size);
        const std::string_view name = text_of(entry.first(NAME_SIZE));
        // A name that fills its whole field has no zero after it; the search then finds nothing
        // and all 32 bytes are kept.
        fonts.push_back({std::string(name.substr(0, name.find('\0'))), OsdFont(kind),
                         Bytes(glyphs.begin(), glyphs.end()), load_le32(&entry[COLOR_OFFSET]),
                         load_le32(&entry[BORDER_COLOR_OFFSET])});
    }
    return fonts;
}

Bytes font_file_build(const std::vector<FontEntry>& fonts) {
    Bytes file(HEADER_SIZE + fonts.size() * ENTRY_SIZE);
    std::ranges::copy(MAGIC, file.begin());
    store_le32(&file[COUNT_OFFSET], fonts.size());
    for (size_t i = 0; i < fonts.size(); i++) {
        const FontEntry& font = fonts[i];
        // Worked out anew for each font, since the insert below may move the bytes.
        uint8_t* entry = &file[HEADER_SIZE + i * ENTRY_SIZE];
        std::ranges::copy(font.name.substr(0, NAME_SIZE), entry);
        store_le32(entry + KIND_OFFSET, font.kind);
        // The glyphs go to the present end of the file: with two fonts, the first table starts at
        // 8 + 2 * 48 = 104.
        store_le32(entry + GLYPHS_OFFSET, file.size());
        store_le32(entry + COLOR_OFFSET, font.color);
        store_le32(entry + BORDER_COLOR_OFFSET, font.border_color);
        file.insert(file.end(), font.glyphs.begin(), font.glyphs.end());
    }
    return file;
}

std::vector<FontEntry> config_list_fonts() {
    return font_file_parse(file_read(program_dir / "font.bin", MAX_FILE_SIZE).value_or(Bytes()));
}

void config_load_fonts() {
    for (const FontEntry& font : config_list_fonts()) {
        const FontSlot slot = slot_of(font.kind);
        // The parser gave the glyphs exactly the slot's size, so they fit. Of two matching entries
        // of one kind, the later stays.
        if (text_equal_nocase(font.name, *slot.name)) std::ranges::copy(font.glyphs, slot.glyphs.begin());
    }
}
