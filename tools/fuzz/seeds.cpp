// The seeds. They are small, because a fuzzer's changes are then more likely to fall where they matter, and
// because every test run replays them.
#include "fuzz/seeds.h"

#include "base/gzip.h"
#include "base/text.h"
#include "frontend/config.h"
#include "fuzz/harness.h"
#include "machine/loader/loader.h"
#include "machine/rom/image.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "sound/gym.h"
#include "support/folders.h"
#include "video/font_file.h"
#include "video/osd_fonts.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

using namespace std::string_view_literals;

namespace {

// A file shorter than this is filled up with zeros, so the result has exactly the size asked for.
Bytes start_of(std::string_view rom, size_t size) {
    Bytes bytes = read_bytes(built_rom(rom));
    bytes.resize(size);
    return bytes;
}

// The first part is taken by value, so a caller's own bytes stay as they were and a temporary can
// be extended in place.
Bytes joined(Bytes first, ByteView second) {
    append_bytes(first, second);
    return first;
}

// Texts that contain zero bytes must be passed with the sv suffix, as a plain literal would end at
// the first of them.
Seeds of_texts(std::initializer_list<std::string_view> texts) {
    Seeds seeds;
    for (const std::string_view text : texts)
        seeds.emplace_back(text.begin(), text.end());
    return seeds;
}

// What a program writes to "out.EXTENSION" with each of these options, given "game.gen" and "notes.txt".
Seeds made_by(std::string_view command, std::string_view extension,
              std::initializer_list<std::string_view> options) {
    write_scratch_file("game.gen", start_of("demo.gen", 0x1000));
    write_scratch_file("notes.txt", "Not a game.");
    const std::string output = text_fill("out.%s", {extension});
    Seeds seeds;
    for (const std::string_view option : options) {
        // The inner text_fill makes the command, such as "zip -q -0 out.zip notes.txt game.gen".
        // The old output is removed first, because zip would otherwise update that archive instead
        // of starting a new one.
        const std::string line =
            text_fill("cd '%s' && rm -f %s && %s >/dev/null",
                      {scratch_dir().native(), output, text_fill(command, {option, output})});
        if (std::system(line.c_str()) != 0) throw std::runtime_error("cannot run " + line);
        seeds.push_back(read_bytes(scratch_dir() / output));
    }
    return seeds;
}

// The file that `write` leaves in the scratch folder, with the program running.
Bytes written_by(void (*write)(Dice& dice), ByteView choices = {}) {
    Bytes contents;
    fuzz_with_program([&] {
        Dice dice(choices);
        write(dice);
        // Read while the work is still going on, since fuzz_with_program empties the scratch
        // folder before it returns.
        contents = read_bytes(scratch_dir() / "seed");
    });
    return contents;
}

void record_movie(Dice& dice) {
    rom_load_by_name(built_rom(dice.pick(DEMOS)));
    // True for an odd second choice, as one_in(2) wants a remainder of 1. So {2, 1} records the
    // third demo with a state and compressed, and {2, 0} does it without either.
    const bool with_state = dice.one_in(2);
    const int compressed = std::exchange(compress_movies, with_state);
    movie_start_recording(scratch_dir() / "seed", with_state);
    fuzz_play(2);
    movie_stop();
    // Put back by hand: nothing here sets settings_changed, so the next input would not reload the
    // settings and would keep this value.
    compress_movies = compressed;
}

} // namespace

Seeds image_seeds() {
    Seeds seeds;
    for (uint8_t console = 0; console < 4; console++)
        seeds.push_back(joined({console}, start_of(DEMOS[console], 0x800)));
    // The leading byte is no part of the image, so only what follows it is compressed.
    seeds.push_back(joined({0}, gzip_compress(start_of("demo.gen", 0x800), 1).value()));
    seeds.push_back(joined({0}, start_of("cd_demo.iso", 0x800)));

    Bytes interleaved = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB, 0x06};
    // The 1 is for the leading byte, which leaves an image of 0x4200 bytes. All after the twelve
    // bytes given above are zeros.
    interleaved.resize(1 + 0x4200);
    seeds.push_back(interleaved);
    return seeds;
}

// The same two files stored, deflated, with data descriptors and with Zip64 fields. The one that
// is no game goes in first.
Seeds zip_seeds() {
    return made_by("zip -q %s %s notes.txt game.gen", "zip", {"-0", "-9", "-fd", "-fz"});
}

// The first patch writes the four bytes NAME at 0x150, then has a record of size 0, which is a
// run: 0x10 times 0xFF at 0x3F0. The second writes "RA", 0xF8 and a space at 0x1B0. The literal is
// split before EOF because the E would be read as another digit of \xFF.
Seeds ips_seeds() {
    return of_texts({"PATCH\0\1\x50\0\4NAME\0\3\xF0\0\0\0\x10\xFF"
                     "EOF"sv,
                     "PATCH\0\1\xB0\0\4RA\xF8 EOF"sv});
}

Seeds arj_seeds() {
    return made_by("arj a -i %s %s notes.txt game.gen", "arj", {"-m0", "-m1", "-m3", "-m4"});
}

Seeds movie_seeds() {
    Seeds seeds;
    for (const Bytes& choices : Seeds{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}})
        seeds.push_back(joined({choices[0]}, written_by(record_movie, choices)));
    return seeds;
}

Seeds code_seeds() {
    Seeds seeds;
    // The same codes under three leading bytes, with both kinds of line end and both a space and a
    // tab before a name.
    for (const uint8_t console : {0, 1, 4})
        seeds.push_back(joined({console}, bytes_of("SCRA-BJX0 Lives\r\n009C76:5478\tTime\nFF0100:0001\n"
                                                   "C00004:8174\nA15100:0003\nA12000:0001\n")));
    return seeds;
}

// The two texts differ in spelling: the first has braces, commas and equals signs, the second
// BEGIN and END with spaces alone.
Seeds cheat_seeds() {
    return of_texts({"; A comment\nVALUE 0x2100 word, \"Gold\\tcoins\"\nVALUE 8450 USE_TABLE = Items, Sword\n"
                     "TABLE byte, Items { None = 0, \"Long sword\" = 0x10 }\n",
                     "TABLE dword T BEGIN a -1 END VALUE 0x11FFE dword Last VALUE 0 idiword Odd"});
}

// A 1 or 2 is followed by an FM register and its value, a 3 by one PSG byte, and a 0 ends a frame.
// There are three frames: the key goes on in the first, the PSG is written in the second, and the
// key goes off in the third.
Seeds gym_seeds() {
    return of_texts(
        {"\1\x22\x0F\1\x27\x80\1\xB0\x3F\1\xB4\xF7\1\x30\x71\1\x50\x1F\1\x90\x0B\1\xA4\x22\1\xA0\x69"
         "\1\x28\xF0\2\xB0\x07\0\3\x80\3\x10\3\x90\3\xE7\3\xF0\0\1\x28\0\0"sv});
}

Seeds font_seeds() {
    return {font_file_build({{font1_name, OSD_FONT_1, joined({}, osd_font1_glyphs)},
                             {font2_name, OSD_FONT_2, joined({}, osd_font2_glyphs)},
                             {font3_name, OSD_FONT_SMALL, joined({}, osd_small_font_glyphs)}})};
}

// One section to an input.
Seeds settings_seeds() {
    const Bytes file = written_by([](Dice&) { config_save(scratch_dir() / "seed"); });
    Seeds seeds;
    for (const std::string_view line : text_lines(text_of(file))) {
        // The leading byte is the section's number, counted from 0. The header line itself is then
        // appended below, while lines ahead of the first section are dropped.
        if (line.starts_with('[')) seeds.push_back({uint8_t(seeds.size())});
        if (!seeds.empty()) append_bytes(seeds.back(), bytes_of(std::string(line) + '\n'));
    }
    return seeds;
}

// The lone 0xE7 is not valid UTF-8, while the later text has sequences of two and four bytes. The
// literal is split after it because the a that follows is a hex digit.
Seeds language_seeds() {
    return of_texts(
        {"[Fran\xE7"
         "ais]\r\nMenu Language=&Menu %s\r\nFile=\"&Fichier\"\r\n"
         "Playing movie=%n \xC3\xA9\xF0\x9F\x8E\xAE\n[English]\n; A comment\nMenu Language=&English\n"});
}

Seeds disc_seeds() {
    const Bytes plain = start_of("cd_demo.iso", DISC_HEAD_SIZE);
    Bytes raw = joined(Bytes(RAW_SECTOR_HEADER_SIZE), plain);
    // Cut back to the length of the plain head, so that the track starts at the same offset in
    // both kinds of seed.
    raw.resize(DISC_HEAD_SIZE);

    Seeds seeds;
    for (const Bytes& track :
         made_by("lame --quiet -r %s game.gen %s", "mp3",
                 {"-b 32", "-m m -s 8 -b 8", "-s 48 -V 5", "-s 22.05 --add-id3v2 --tt Title"}))
        seeds.push_back(joined(seeds.size() % 2 ? raw : plain, track));
    // The heads alternate: the first and third tracks follow the plain one, the second and fourth
    // the raw one.
    return seeds;
}

// One byte is enough: once it is used up, the generator seeded from it makes all further choices,
// so each seed stands for a different long run.
Seeds dice_seeds() {
    return {{0}, {1}, {2}, {3}, {4}};
}
