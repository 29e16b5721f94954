// The game's name, IPS patches and the header record.
#include "machine/rom/header.h"

#include "common/game.h"
#include "machine/rom/image.h"
#include "support/console.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

using namespace std::literals;

// Checks how a game gets its name, how an IPS patch changes the installed image and how the header
// becomes a game record. The patch is looked up under the game's name, here game.ips in the
// scratch folder. On starting a game it is applied before the header is read, so the record
// describes the patched image.
TEST(header, names) {
    // The folders go, whichever slash parts them, and the name ends at the first dot after them:
    // "Star Run v1.1.gen" becomes "Star Run v1", while the dot in "games.old" does not count.
    for (const auto& [path, name] : {std::pair{"/games.old/Star Run v1.1.gen", "Star Run v1"},
                                     {"C:\\games\\run", "run"},
                                     {"run.bin", "run"}}) {
        rom_set_name_from_path(path);
        EXPECT_EQ(rom_name, name);
    }
    // The second title has 48 blanks before its text, so nothing within the field's length is left
    // to make a name of.
    for (const auto& [title, name] :
         {std::pair{"STAR/RUN 2\xE9..\0  "s, "STAR RUN 2"s}, {std::string(48, ' ') + "beyond", "no name"}}) {
        rom_set_name_from_title(title);
        EXPECT_EQ(rom_name, name);
    }
}

TEST(header, ips_patches) {
    // The image's first four bytes and its last two after each patch.
    const struct {
        // A record is a three-byte offset, a two-byte length and the data. In the first patch "xy"
        // goes to offset 1 and "z" to offset 2, over the y. A record of length zero writes
        // nothing, and the next one follows at once. At offset 1023 only the x of "xyz" still
        // fits. A patch that breaks off keeps what it has written so far.
        std::string_view patch;
        IpsResult result;
        std::string_view ends;
    } cases[] = {
        {"PATCH\0\0\1\0\2xy\0\0\2\0\1zEOF"sv, IpsResult::APPLIED, ".xz..."},
        {"patch\0\0\0\0\0\0\0\3\0\1qeof"sv, IpsResult::APPLIED, "...q.."},
        {"PATCH\0\3\xFF\0\3xyz\xFF\xFF\xFF\0\1zEOF"sv, IpsResult::APPLIED, ".....x"},
        {"PATCH\0\0\0\0\1x"sv, IpsResult::TRUNCATED, "x....."},
        {"PATCH\0\0\0\0\3xy"sv, IpsResult::TRUNCATED, "xy...."},
        {"PATCH\0\0\0\0"sv, IpsResult::TRUNCATED, "......"},
        {"PATC"sv, IpsResult::NOT_A_PATCH, "......"},
    };
    power_on_consoles();
    rom_name = "game";
    EXPECT_EQ(rom_apply_ips(), IpsResult::NO_FILE);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        rom_install(Bytes(1024, '.'));
        write_scratch_file("game.ips", c.patch);
        EXPECT_EQ(rom_apply_ips(), c.result);
        const std::string image(text_of(std::span(rom_buffer).first(1024)));
        EXPECT_EQ(image.substr(0, 4) + image.substr(1022), c.ends);
        // Data that runs past the image's end must not land behind it.
        EXPECT_EQ(rom_buffer[1024], 0);
    }
}

TEST(header, the_record_is_read_after_the_patch) {
    Bytes image = idle_cartridge();
    put_bytes(image, 0x100, " SEGA GENESIS\t  (C)VEXA 2026.DEC");
    // A name ends at a zero byte. The overseas name fills its 48 bytes without one, and must not
    // run on into the serial number's field.
    put_bytes(image, 0x120, "HOME\0JUNK"sv);
    put_bytes(image, 0x150, std::string(48, 'W'));
    put_bytes(image, 0x180,
              "G  00001234-01\xBE\xEF"
              "J6          dropped");
    // The end address is that of the last byte, so the length is 0x7FFF - 0x200 + 1 = 0x7E00.
    put_long(image, 0x1A0, 0x200);
    put_long(image, 0x1A4, 0x7FFF);
    put_bytes(image, 0x1A8, "\0\xFF\0\0\0\xFF\xFF\xFFRA\xF8 \0\x20\0\1\0\x20\x3F\xFFMODEM       NOTE"sv);
    // Writes an E at 0x1F1, the second byte of the country field. The "UE " expected below is
    // there only if the patch came first.
    write_scratch_file("game.ips", "PATCH\0\1\xF1\0\1EEOF"sv);
    start_game_image(image);

    const GameRecord& game = *current_game;
    EXPECT_EQ(game.console_type, CONSOLE_TYPE_GENESIS);
    EXPECT_EQ(std::tie(game.system_name, game.release_info, game.name_domestic, game.name_overseas),
              std::tuple("SEGA GENESIS", "(C)VEXA 2026.DEC", "HOME", std::string(48, 'W')));
    EXPECT_EQ(
        std::tie(game.software_type, game.serial, game.io_support, game.modem, game.memo, game.countries),
        std::tuple("G ", "00001234-01", "J6", "MODEM", "NOTE", "UE "));
    EXPECT_EQ(std::tie(game.checksum, game.rom_length, game.sram_info_start, game.sram_info_end),
              std::tuple(0xBEEFu, 0x7E00u, 0x200001u, 0x203FFFu));
    // Kept as raw bytes, zeros included, unlike the text fields.
    EXPECT_EQ(text_of(game.ram_info), "\0\xFF\0\0\0\xFF\xFF\xFFRA\xF8 "sv);
}

} // namespace
