// What each target does with its input. A file goes in by the way that a player's would, and what has been
// read from it is then used, since most faults show only there.
#include "fuzz/targets.h"

#include "arj/reader.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "frontend/config.h"
#include "frontend/language.h"
#include "fuzz/harness.h"
#include "fuzz/programs.h"
#include "fuzz/seeds.h"
#include "machine/loader/loader.h"
#include "machine/rom/image.h"
#include "platform/headless/prompts.h"
#include "savedata/cheat_codes.h"
#include "savedata/cheat_compiler.h"
#include "savedata/cheat_editor.h"
#include "savedata/movie.h"
#include "savedata/state.h"
#include "savedata/thumbnail.h"
#include "segacd/cdd.h"
#include "sound/gym.h"
#include "support/console.h"
#include "support/folders.h"
#include "video/font_file.h"

#include <algorithm>

#include <zlib.h>

namespace {

// Runs fuzzer input through the emulator's own loaders, players and drawing code. TARGETS ties
// each name to a function that takes a Dice and to the seeds it starts from. File targets make any
// pick first, take the rest of the input as the file's contents, hand that over by way of a
// scratch file or as text, and then use the result. The program targets and fuzz_state build their
// game from choices alone, fuzz_state by way of this table. The order of picks before the rest is
// thus part of the input format, and the seeds must follow it.
constexpr void (*RANDOM_GAMES[])(Dice&) = {start_random_genesis, start_random_32x, start_random_sms,
                                           start_random_game_gear, start_random_cd};

void fuzz_image(Dice& dice) {
    const std::string extension = dice.pick(IMAGE_EXTENSIONS);
    if (rom_load_by_name(write_scratch_file("game" + extension, dice.rest()))) fuzz_play(1);
}

void fuzz_zip(Dice& dice) {
    rom_load_image(write_scratch_file("game.zip", dice.rest()));
}

// The patch shares its stem with the cartridge and has to be on disk before the load. The
// cartridge is a fixed idle one, so only the patch varies.
void fuzz_ips(Dice& dice) {
    write_scratch_file("game.ips", dice.rest());
    rom_load_by_name(write_scratch_file("game.gen", idle_cartridge()));
}

// Gives every header its right CRC, without which no changed one would be looked at.
void seal_arj_headers(Bytes& archive) {
    // A header is the mark 0xEA60, a 16-bit size, that many bytes and then their CRC. With a size
    // of 30 at offset 0, the CRC covers bytes 4 to 33 and goes into 34 to 37, so the archive needs
    // at least 38 bytes. Going on byte by byte finds headers even where a changed size has broken
    // the chain between them.
    for (size_t at = 0; at + 4 <= archive.size(); at++) {
        const size_t size = load_le16(&archive[at + 2]);
        if (load_le16(&archive[at]) == 0xEA60 && at + size + 8 <= archive.size())
            store_le32(&archive[at + 4 + size], crc32_z(0, &archive[at + 4], size));
    }
}

void fuzz_arj(Dice& dice) {
    constexpr uint32_t LARGEST_ENTRY = 0x40000;
    Bytes archive;
    append_bytes(archive, dice.rest());
    // Some archives keep the CRCs they came with, so that the refusal of a wrong one is tried as
    // well.
    if (!dice.one_in(8)) seal_arj_headers(archive);
    const Path path = write_scratch_file("game.arj", archive);
    arj_sniff_file(path);
    std::optional<ArjReader> reader = arj_reader_open(path, [](const std::string&) {});
    while (reader && arj_read_entry(*reader)) {
        // Unpacking goes on past a full buffer, and a few bits can stand for a great many bytes.
        if (reader->entry->original_size > 4 * LARGEST_ENTRY) continue;
        // An entry of 0x60000 bytes gets a buffer of only 0x40000, which tries the decoder on a
        // full buffer; one above 0x100000 was skipped before this.
        Bytes buffer(std::min(reader->entry->original_size, LARGEST_ENTRY));
        arj_decode_entry(*reader, buffer);
    }
}

// A state is too large to be an input, so the input says how one is damaged.
void damage(Bytes& file, Dice& dice) {
    // The spacing runs from 4 to 8192 bytes, and each step is from 1 to that many, so a state of
    // 100000 bytes gets about 24 changes at the widest spacing. The 1 keeps the loop moving when
    // the dice give 0.
    const uint32_t spacing = 4u << dice.below(12);
    for (size_t at = dice.below(spacing); at + 4 <= file.size(); at += 1 + dice.below(spacing))
        (dice.one_in(2) ? store_le32 : store_be32)(&file[at], dice.edgy_value());
    if (dice.one_in(8)) file.resize(dice.below(uint32_t(file.size())));
}

void fuzz_state(Dice& dice) {
    dice.pick(RANDOM_GAMES)(dice);
    Bytes state = state_export();
    const Path path = scratch_dir() / "state";
    if (dice.one_in(8) && state_save_file(path)) state = read_bytes(path); // Compressed, with its preview.
    damage(state, dice);
    write_scratch_file(path, state);

    // The results are ignored on purpose: play and a second export go on from whatever the damaged
    // file has left, whether or not it loaded.
    state_show_preview(path, 1000);
    state_load_file(path);
    play_at_random(dice, 2);
    state_export();
}

void fuzz_movie(Dice& dice) {
    rom_load_by_name(built_rom(dice.pick(DEMOS)));
    if (movie_start_playback(write_scratch_file("game.mvr", dice.rest()))) fuzz_play(3);
}

void fuzz_codes(Dice& dice) {
    rom_load_by_name(built_rom(dice.pick(DEMOS)));
    write_scratch_file(game_file(patch_dir, ".pat"), dice.rest());
    cheat_load_code_file();
    std::vector<CheatCode> codes = cheat_codes();
    // The dice are asked only about codes that cheat_typed_code turns down, so some of those are
    // enabled too. The list is a copy, and the changes count only once it is set again.
    for (CheatCode& code : codes)
        code.enabled = cheat_typed_code(code.text) || dice.one_in(2);
    cheat_set_codes(codes);
    fuzz_play(1);
}

void fuzz_cheats(Dice& dice) {
    const std::optional<Bytes> compiled = cheat_compile_table(text_of(dice.rest()));
    if (!compiled) return;
    Bytes ram(0x12000);
    // value_or returns the vector by value, so the loop keeps it alive after the optional has
    // gone; a table that cannot be listed gives no turns.
    for (const CheatValue& value : cheat_list_values(*compiled).value_or(std::vector<CheatValue>())) {
        // The value's own name serves as the text to poke, which brings arbitrary text from the
        // input here. The two calls below then read the RAM as the poke left it.
        cheat_ram_poke_text(ram, value.offset, value.name, value.type);
        cheat_value_text(ram, value, dice.one_in(2));
        cheat_value_entry(ram, value);
    }
}

void fuzz_gym(Dice& dice) {
    // gym_play_start takes no path, so the file has to be waiting as the answer to its prompt.
    headless_prompts.answers.push_back({write_scratch_file("game.gym", dice.rest())});
    gym_play_start();
    // The limit of 20 turns keeps a long or endless file from holding up the fuzzer.
    for (int turn = 0; turn < 20 && gym_playing; turn++)
        gym_play_pump();
}

void fuzz_font(Dice& dice) {
    write_scratch_file("font.bin", dice.rest());
    config_load_fonts();
    // Every font goes through all three drawing functions, whichever of them it was meant for.
    for (const FontEntry& font : config_list_fonts())
        for (OsdTextFn draw : {osd_text_font1, osd_text_font2_blend, osd_text_small})
            draw(font.name, font.color, 8, 8);
}

void fuzz_settings(Dice& dice) {
    const Path demo = built_rom(dice.pick(DEMOS));
    // The settings are used once before this target loads its demo and once after, and are then
    // saved, so that odd values also reach the writer.
    fuzz_load_settings(text_of(dice.rest()));
    fuzz_play(1);
    rom_load_by_name(demo);
    fuzz_play(1);
    config_save(scratch_dir() / CONFIG_FILE_NAME);
}

void fuzz_language(Dice& dice) {
    write_scratch_file("language.dat", dice.rest());
    menu_build();
    osd_show_localized("Playing movie", 1000);
    osd_draw_message(ui_localize("Playing movie", ""), 8, 8);
}

void fuzz_disc(Dice& dice) {
    const ByteView input = dice.rest();
    // An input of 0x300 bytes gives a head of 0x220 and a track of 0xE0; one of 0x220 or fewer is
    // all head, and its tracks are empty.
    const ByteView head = input.first(std::min(input.size(), DISC_HEAD_SIZE));
    const int repeats = dice.one_in(64) ? 500 : 1; // A long track, and a game that keeps the drive busy.
    Bytes track;
    for (int n = 0; n < repeats; n++)
        append_bytes(track, input.subspan(head.size()));
    write_scratch_file("game 02.mp3", track);
    write_scratch_file(dice.one_in(4) ? "game03.wav" : "GAME-3.MP3", input.subspan(head.size()));
    const Path image = write_scratch_file("game.iso", head);
    // The new size is below 0x8000: 0x100 cuts into the head, while 0x4000 fills up with zeros
    // after it. The tracks are already beside the image when it is loaded.
    std::filesystem::resize_file(image, dice.below(0x8000));
    if (!rom_load_by_name(image)) return;

    for (int jump = 0; jump < 4; jump++) {
        for (int n = 0; n < repeats; n++)
            read_disc_at(repeats > 1 ? 59 : 2, dice.below(40));
        for (int step = 0; step < 12; step++)
            cdd_step();
    }
    fuzz_play(1);
}

// The start function and the frame count are template arguments, so that each instance is a plain
// function of the type that FuzzTarget::run holds.
template <void (*start)(Dice&), int frames>
void fuzz_program(Dice& dice) {
    start(dice);
    play_at_random(dice, frames);
}

constexpr FuzzTarget TARGETS[] = {
    {"genesis", fuzz_program<start_random_genesis, 4>, dice_seeds},
    {"cd", fuzz_program<start_random_cd, 4>, dice_seeds},
    {"32x", fuzz_program<start_random_32x, 3>, dice_seeds},
    {"sms", fuzz_program<start_random_sms, 4>, dice_seeds},
    {"game_gear", fuzz_program<start_random_game_gear, 4>, dice_seeds},
    {"state", fuzz_state, dice_seeds},
    {"image", fuzz_image, image_seeds},
    {"zip", fuzz_zip, zip_seeds},
    {"ips", fuzz_ips, ips_seeds},
    {"arj", fuzz_arj, arj_seeds},
    {"movie", fuzz_movie, movie_seeds},
    {"codes", fuzz_codes, code_seeds},
    {"cheats", fuzz_cheats, cheat_seeds},
    {"gym", fuzz_gym, gym_seeds},
    {"font", fuzz_font, font_seeds},
    {"settings", fuzz_settings, settings_seeds},
    {"language", fuzz_language, language_seeds},
    {"disc", fuzz_disc, disc_seeds},
};

} // namespace

// The span stays valid for the whole run, since the table has static storage.
std::span<const FuzzTarget> fuzz_targets() {
    return TARGETS;
}
