// Cuts the demo disc's pictures into stamps and patterns, and writes them and its music to files.
#include "cd/studio/studio.h"

#include "base/files.h"
#include "cd/bios.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace {

using Words = std::vector<uint16_t>;

// A square of the picture as columns of cells, four pixels to a word.
Words cut(Picture picture, int left, int top, int size) {
    Words words(size * size / 4);
    for (int n = 0; n < size * size; n++) {
        const int x = n / (8 * size) * 8 + n % 8, y = n / 8 % size;
        words[n / 4] = uint16_t(words[n / 4] << 4 | picture(left + x, top + y));
    }
    return words;
}

// Squares of one size, numbered as they come.
class Squares {
public:
    Squares(std::span<uint16_t> room, int size) : room(room), size(size) {}

    uint16_t append(const Words& square) {
        if (room.size() < square.size()) throw std::runtime_error("The artwork does not fit.");
        std::ranges::copy(square, room.begin());
        room = room.subspan(square.size());
        numbers.emplace(square, count);
        return count++;
    }

    // Fills a table with the numbers of a picture's squares. Those that look alike share one.
    void add(Picture picture, std::span<uint16_t> table, int columns) {
        for (int n = 0; n < int(table.size()); n++) {
            const Words square = cut(picture, n % columns * size, n / columns * size, size);
            table[n] = numbers.contains(square) ? numbers[square] : append(square);
        }
    }

private:
    std::span<uint16_t> room;
    int size;
    uint16_t count = 0;
    std::map<Words, uint16_t> numbers;
};

Artwork paint_artwork() {
    Artwork art{};
    Squares stamps(art.stamps, STAMP_SIZE);
    stamps.append(Words(STAMP_WORDS));
    stamps.add(sea_pixel, art.sea_map, MAP_SIZE / STAMP_SIZE);
    stamps.add(disc_pixel, art.disc_map, MAP_SIZE / STAMP_SIZE);

    Squares patterns(art.patterns, 8);
    for (int character = 0; character < CHARACTER_COUNT; character++)
        patterns.append(cut(font_pixel, character * 8, 0, 8));
    patterns.add(sky_pixel, art.sky_names, PLANE_COLUMNS);
    patterns.add(front_pixel, art.front_names, PLANE_COLUMNS);
    std::ranges::copy(paint_palettes(), art.palettes);
    return art;
}

// The memory of 16-bit numbers, as a 68000 and lame are to read them.
template <class T>
Bytes big_endian(std::span<const T> objects) {
    Bytes bytes(objects.size_bytes());
    std::memcpy(bytes.data(), objects.data(), bytes.size());
    swap_host_words(bytes);
    return bytes;
}

Bytes make_assets() {
    Bytes assets = play_bell();
    assets.resize(SECTOR_SIZE);
    const Artwork art = paint_artwork();
    std::ranges::copy(big_endian(std::span(&art, 1)), std::back_inserter(assets));
    return assets;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && file_replace(argv[1], make_assets()) &&
        file_replace(argv[2], big_endian<int16_t>(play_track(false))) &&
        file_replace(argv[3], big_endian<int16_t>(play_track(true))))
        return 0;
    std::cerr << "usage: cd-studio ASSETS_FILE TRACK_FILE TRACK_FILE, all writable\n";
    return 1;
}
