// Cuts the demo's pictures into the video chip's patterns and name tables, and writes them as a C file.
#include "painter.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>

namespace {

using Table = std::vector<int>;
using Pattern = std::array<int, 16>; // Four pixels to a word.

// A pattern is 64 pixels of four bits, thus 32 bytes, which leaves room for 1,536 of them below
// 0xC000.
constexpr size_t PATTERN_LIMIT = 0xC000 / 32; // The first name table follows them.

// Patterns are appended to `words`, so a pattern's number is its position there, and the map finds
// that number again by content. The objects must go in before the planes, since the cartridge
// picks them by the fixed numbers in artwork.h.
class PatternSet {
public:
    // A sprite's patterns run down each of its columns in turn.
    void add_object(const Canvas& canvas) {
        // Nothing is shared here: a cell that looks like an earlier one still takes a place of its
        // own, or the numbers after it would shift.
        for (int left = 0; left < canvas.width; left += 8)
            for (int top = 0; top < canvas.height; top += 8)
                add(cut(canvas, left, top).pattern);
    }

    // The rows from `front_top` to `front_bottom` have priority. Cells that look alike share a pattern.
    Table add_plane(const Canvas& canvas, int front_top, int front_bottom) {
        Table names;
        for (int top = 0; top < canvas.height; top += 8) {
            for (int left = 0; left < canvas.width; left += 8) {
                const Cell cell = cut(canvas, left, top);
                if (!numbers.contains(cell.pattern)) add(cell.pattern);
                const int priority = top >= front_top && top < front_bottom ? NAME_PRIORITY : 0;
                // Palette 2 and pattern 5 give 0x4005, or 0xC005 with priority. Cells that differ
                // only in palette share a pattern, as the palette is kept here.
                names.push_back(priority | cell.palette << NAME_PALETTE_SHIFT | numbers[cell.pattern]);
            }
        }
        return names;
    }

    size_t count() const { return words.size() / Pattern().size(); }

    Table words;

private:
    struct Cell {
        Pattern pattern{};
        int palette = 0;
    };

    static Cell cut(const Canvas& canvas, int left, int top) {
        Cell cell;
        for (int i = 0; i < 64; ++i) {
            const int color = canvas.at(left + i % 8, top + i / 8);
            // The first of four pixels ends up in the word's top bits. Colour 35 becomes pixel 3
            // and palette 2; the last pixel that isn't 0 settles the palette for the whole cell.
            cell.pattern[i / 4] = cell.pattern[i / 4] << 4 | color % 16;
            if (color != 0) cell.palette = color / 16;
        }
        return cell;
    }

    void add(const Pattern& pattern) {
        // The number has to be taken before the words grow. For a duplicate, emplace keeps the
        // earlier number.
        numbers.emplace(pattern, int(count()));
        words.insert(words.end(), pattern.begin(), pattern.end());
    }

    std::map<Pattern, int> numbers;
};

// Blue goes to the top and red to the bottom, with a bit between them and green: 0734 becomes
// 0x86E.
Table to_cram(Table colors) {
    for (int& color : colors)
        color = (color & 7) << 9 | (color >> 3 & 7) << 5 | color >> 6 << 1;
    return colors;
}

Table sines() {
    Table table;
    for (int angle = 0; angle < SINE_STEPS; ++angle)
        table.push_back(int(std::lround(std::sin(angle * 2 * M_PI / double{SINE_STEPS}) * 256)));
    return table;
}

void write_table(std::ostream& out, std::string_view declaration, const Table& table) {
    out << "const " << declaration << "[] = {";
    for (size_t i = 0; i < table.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << table[i] << ',';
    out << "\n};\n";
}

} // namespace

int main(int argc, char** argv) {
    PatternSet patterns;
    for (const Canvas& object : paint_objects())
        patterns.add_object(object);

    std::ofstream out(argc == 2 ? argv[1] : "");
    out << "#include \"demo/artwork.h\"\n";
    write_table(out, "uint16_t art_plane_a", patterns.add_plane(paint_front_plane(), LOGO_TOP, CLOUDS_TOP));
    write_table(out, "uint16_t art_plane_b", patterns.add_plane(paint_back_plane(), HORIZON, BAR_TOP));
    write_table(out, "uint16_t art_bar", patterns.add_plane(paint_bar(), 0, BAR_ROWS * 8));
    // The patterns are written after all three planes, because cutting a plane may add some.
    write_table(out, "uint16_t art_patterns", patterns.words);
    out << "const uint16_t art_pattern_bytes = sizeof art_patterns;\n";
    write_table(out, "uint16_t art_palettes", to_cram({PALETTES.begin(), PALETTES.end()}));
    write_table(out, "uint16_t art_line_colors", to_cram(paint_line_colors()));
    write_table(out, "uint16_t art_floor_glow", to_cram(paint_floor_glow()));
    write_table(out, "int16_t art_sines", sines());
    out.close();

    // A failed stream stays failed, so one test after closing covers opening, writing and closing
    // alike.
    if (out && patterns.count() <= PATTERN_LIMIT) return 0;
    std::cerr << (out ? "The artwork does not fit into VRAM.\n" : "usage: demo-painter WRITABLE_FILE\n");
    return 1;
}
