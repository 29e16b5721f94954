// Loading and closing: what is saved and when, the recent games, and the open dialog's filters.
#include "machine/loader/loader.h"

#include "common/console.h"
#include "common/folders.h"
#include "common/hooks.h"
#include "machine/bus.h"
#include "machine/rom/image.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/fresh.h"
#include "support/host.h"

#include <algorithm>
#include <utility>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Filled by the hooks that SetUp installs, in the order in which the loader runs them.
std::vector<std::string> calls;

// Puts the game's name, as it stands when the hook runs, behind the call. A save that came only
// after the change of games would show up under the new name.
void note(const std::string& call) {
    calls.push_back(call + ' ' + rom_name);
}

// Hands over the calls and leaves the list empty, so each expectation covers only what has
// happened since the one before.
std::vector<std::string> take_calls() {
    return std::exchange(calls, {});
}

// Reads ".arc" files, each of which seems to hold a text and then a cartridge of `archived_size` bytes.
int archived_size = 0x8000;
// Goes up with each open and down with each close, so 0 at the end of a test means that no load
// has left an archive open.
int open_archives = 0;

// Each test starts with no calls and the usual archive.
const FreshState test_records{calls, archived_size, open_archives};

// The address of the counter serves as the archive's handle: it is never null, and none of the
// callbacks looks at it.
const ArchivePlugin TEST_PLUGIN = {
    .filters = {{"Test archives", "*.arc"}},
    .is_archive = [](const char* path) -> int { return path_has_extension(path, ".arc"); },
    .open_archive = [](const char*) -> void* { return &++open_archives; },
    .close_archive = [](void*) { return open_archives--; },
    .next_entry = [](void*, int index, char* name, unsigned size) -> int {
        // snprintf returns the length of the name, which is not zero, so entries 0 and 1 exist and
        // index 2 ends the list.
        return index < 2 && std::snprintf(name, size, index ? "inner.GEN" : "readme.txt");
    },
    .extract_entry =
        [](void*, int index, const char*, void* buffer, unsigned) {
            // The image is copied for either entry, and the returned size alone decides: entry 0
            // gives 0 bytes, so the loader has to go on to entry 1.
            std::ranges::copy(idle_cartridge(), static_cast<uint8_t*>(buffer));
            return index == 1 ? archived_size : 0;
        },
};

class loader : public testing::Test {
    void SetUp() override {
        power_on_consoles();
        // Every hook only takes a note, so the tests see the order of loading and saving without
        // any real save files.
        save_data_hooks.sram_load = [] { note("load sram"); };
        save_data_hooks.sram_save = [] { note("save sram"); };
        save_data_hooks.cheat_load_code_file = [] { note("load codes"); };
        save_data_hooks.cheat_save_code_file = [] { note("save codes"); };
        loader_hooks.game_started = [] { note("load keys"); };
        loader_hooks.game_closed = [] { note("save keys"); };
        write_scratch_file("one.gen", idle_cartridge());
        write_scratch_file("more/two.bin", idle_cartridge());
        // Four bytes are too few for a plain game file, but the file exists, which sets it apart
        // from a missing one.
        write_scratch_file("short.bin", "SEGA");
    }
};

TEST_F(loader, each_game_saves_its_own_files) {
    ASSERT_TRUE(rom_load_by_name("one.gen"));
    EXPECT_THAT(take_calls(), ElementsAre("load sram one", "load codes one", "load keys one"));
    EXPECT_EQ(test_host.game_name, "one");

    // With the dialog open, game two gets its codes and keys but no SRAM, while the SRAM of game
    // one is still saved on the way out.
    netplay_dialog_open = true;
    // The backslash counts as a separator of folders: rom_dir becomes "more" and the game's name
    // "two".
    ASSERT_TRUE(rom_load_by_name("more\\two.bin"));
    EXPECT_THAT(take_calls(), ElementsAre("save codes one", "save sram one", "save keys one",
                                          "load codes two", "load keys two"));
    EXPECT_EQ(rom_dir, scratch_dir() / "more");

    // The dialog is shut again before the close, and still no SRAM is saved: that of game two was
    // never loaded, and saving it could overwrite a good file with an empty one.
    netplay_dialog_open = false;
    rom_close();
    // A second close finds no game and must not save anything again.
    rom_close();
    EXPECT_THAT(take_calls(), ElementsAre("save codes two", "save keys two"));
    EXPECT_FALSE(game_running() || current_game);
    // The sum is empty only if both names are.
    EXPECT_EQ(rom_name + test_host.game_name, "");
}

TEST_F(loader, only_a_path_without_a_file_leaves_the_old_game_running) {
    ASSERT_TRUE(rom_load_by_name("one.gen"));
    // Neither a missing file nor a folder can be read as a game, and both are refused before the
    // running game is closed.
    EXPECT_FALSE(rom_load_by_name("missing.gen"));
    EXPECT_FALSE(rom_load_by_name("more"));
    EXPECT_TRUE(md_started);

    // This file can be opened, so the old game is already closed when the image turns out to be
    // unfit. The failure does not enter the recent games, whose first place stays with one.gen.
    EXPECT_FALSE(rom_load_by_name("short.bin"));
    EXPECT_FALSE(game_running() || current_game);
    EXPECT_EQ(recent_roms[0], scratch_dir() / "one.gen");
}

TEST_F(loader, a_failed_start_writes_nothing) {
    Bytes image = idle_cartridge();
    put_bytes(image, 0x100, "SEGA 32X"); // There are no boot ROMs for it.
    EXPECT_FALSE(rom_load_by_name(write_scratch_file("add-on.32x", image)));
    // The game has never started, so closing must not save: there is nothing of its own in memory
    // that could go into its files.
    rom_close();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(game_running() || current_game);
    EXPECT_EQ(recent_roms[0], "");
}

TEST_F(loader, an_8_bit_game_starts_by_its_extension_and_saves_no_codes_of_the_game_before) {
    for (const auto& [name, type] :
         {std::pair{"eight.sms", CONSOLE_TYPE_SMS}, {"eight.gg", CONSOLE_TYPE_GAME_GEAR}}) {
        ASSERT_TRUE(rom_load_by_name("one.gen"));
        // The image is all zeros, so only the extension can tell the console. The 512 bytes beyond
        // 0x8000 are taken for a copier's header and dropped, which leaves a rom_size of 0x8000.
        ASSERT_TRUE(rom_load_by_name(write_scratch_file(name, Bytes(0x8000 + 512))));
        EXPECT_TRUE(sms_started);
        EXPECT_EQ(game_record.console_type, type);
        EXPECT_EQ(rom_size, 0x8000u);

        // Throws away the notes of both loads, so that what follows shows the close alone. Game
        // one had loaded codes, and "save codes eight" would mean that they had gone into the file
        // of the 8-bit game.
        take_calls();
        rom_close();
        EXPECT_THAT(take_calls(), ElementsAre("save sram eight", "save keys eight"));
    }
}

// The type of a disc of raw sectors has the bit that marks a cartridge as interleaved.
TEST_F(loader, a_raw_disc_does_not_have_the_last_image_deinterleaved) {
    // Leaves a cartridge in the buffer, which a mistaken deinterleaving of the disc would then
    // work on.
    ASSERT_TRUE(rom_load_by_name("one.gen"));
    Bytes disc(0x8000);
    put_bytes(disc, RAW_SECTOR_HEADER_SIZE, "SEGADISCSYSTEM");
    EXPECT_FALSE(rom_load_by_name(write_scratch_file("disc.bin", disc))); // There is no BIOS for it.
    EXPECT_EQ(rom_size, 0x8000u);
}

TEST_F(loader, recent_games_move_to_the_top) {
    const auto names = [] {
        std::string text;
        for (const std::string& name : recent_roms)
            text += name;
        return text;
    };
    for (const char* name : {"a", "b", "c"})
        rom_history_add(name, CONSOLE_TYPE_GENESIS);
    // Names are compared without regard to case. "c" is already at the top and stays as it is,
    // with its spelling and its Genesis type, 2.
    rom_history_add("C", CONSOLE_TYPE_SMS);
    // Moves up from the third place and takes the new type, 4, so the list goes from c, b, a to a,
    // c, b.
    rom_history_add("a", CONSOLE_TYPE_32X);
    EXPECT_EQ(names(), "acb");
    EXPECT_THAT(recent_rom_types, ElementsAre(4, 2, 2, 0, 0, 0, 0, 0, 0));

    // The list holds nine. With d to j added it would be j i h g f e d a c b, so b drops out, and
    // then c moves from the last place to the first without pushing out another.
    for (const char* name : {"d", "e", "f", "g", "h", "i", "j", "c"})
        rom_history_add(name, CONSOLE_TYPE_GENESIS);
    EXPECT_EQ(names(), "cjihgfeda");

    // What a settings file holds after the end of the list stays behind it.
    recent_roms = {"a", "", "stray"};
    // The empty name moves down along with the others and goes on marking the end of the list.
    rom_history_add("b", CONSOLE_TYPE_GENESIS);
    EXPECT_THAT(std::span(recent_roms).first(4), ElementsAre("b", "a", "", "stray"));
}

TEST_F(loader, a_consoles_filter_forces_it_on_an_image_that_has_loaded) {
    // An index into the list of rom_build_open_filter, where 0 stands for all known files.
    constexpr int GENESIS_FILTER = 1;
    Bytes image = idle_cartridge();
    // The mark of a Master System cartridge, at one of the places where its header may be. The
    // filter has to win over it.
    put_bytes(image, 0x7FF0, "TMR SEGA");
    ASSERT_TRUE(rom_load_choice({write_scratch_file("odd.bin", image), GENESIS_FILTER}));
    EXPECT_TRUE(md_started);

    put_bytes(image, 0, "SEGADISCSYSTEM");
    // Forcing a console does not turn a disc into a cartridge, nor make up for a file that is too
    // short. The game that ran before is closed all the same.
    for (const Path& path : {write_scratch_file("disc.bin", image), Path("short.bin")}) {
        EXPECT_FALSE(rom_load_choice({path, GENESIS_FILTER}));
        EXPECT_FALSE(game_running());
    }
}

TEST_F(loader, archive_plugins_add_a_filter_and_read_their_files) {
    rom_archive_plugins = {TEST_PLUGIN};
    const auto filters = rom_build_open_filter();
    // The plug-in adds one filter, at index 6, and its pattern also joins the end of the first
    // filter.
    ASSERT_EQ(filters.size(), 8u);
    EXPECT_TRUE(filters[0].patterns.ends_with("*.zsg;*.arc"));
    EXPECT_EQ(filters[6].description, "Test archives");

    EXPECT_TRUE(rom_load_by_name(write_scratch_file("packed.arc", "")));
    EXPECT_EQ(rom_name, "packed");
    // 0x60FE is a 68000 branch to itself, the idle cartridge's code. It can only have come from
    // the plug-in, as packed.arc itself is empty.
    EXPECT_EQ(md_bus_read_word(0x200), 0x60FE);
    // The plug-in's own filter sends the file to it whatever the extension. With the filter behind
    // it the same four bytes are refused.
    EXPECT_TRUE(rom_load_choice({"short.bin", 6}));
    EXPECT_FALSE(rom_load_choice({"short.bin", 7}));

    // An archive's image may be shorter than a plain file, but not empty nor larger than the buffer.
    archived_size = 512;
    EXPECT_TRUE(rom_load_by_name("packed.arc"));
    for (const int size : {0, -1}) {
        archived_size = size;
        EXPECT_FALSE(rom_load_by_name("packed.arc")) << size;
    }
    // The failed loads have closed their archives as well.
    EXPECT_EQ(open_archives, 0);
}

TEST_F(loader, a_received_games_name_cannot_leave_the_folders) {
    EXPECT_FALSE(rom_start_received("stub", Bytes()));
    // Only the last part of the path is kept, without its extension, so the name cannot lead the
    // save files into another folder.
    EXPECT_TRUE(rom_start_received("../../home/game.bin", idle_cartridge()));
    EXPECT_TRUE(md_started);
    EXPECT_EQ(rom_name, "game");
}

} // namespace
