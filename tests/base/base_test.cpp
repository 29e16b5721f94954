// Text, INI, paths and safe file replacement.
#include "base/files.h"
#include "base/ini.h"
#include "base/text.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace fs = std::filesystem;

// Tries the text, INI, path and file helpers on awkward input: stray percent signs, hand-edited
// settings, links and a write that fails partway. Tests that store or replace a file read it back
// from disk as well as checking the returned value. One test changes limits of the whole process
// and must restore them before it goes on.
TEST(Text, FillIsSafeForAnyPattern) {
    EXPECT_EQ(text_fill("STATE %d of %s", {"3", "%s"}), "STATE 3 of %s");
    EXPECT_EQ(text_fill("%n %s %s 50% 5%% %", {"x"}), "%n x %s 50% 5% %");
}

TEST(Text, Latin1BecomesUtf8AndUtf8Stays) {
    EXPECT_EQ(text_to_utf8("Fran\347ais"), "Français");
    EXPECT_EQ(text_to_utf8("Français €"), "Français €");
    EXPECT_EQ(text_code_points("é€"), U"é€");
    // The first two bytes of a three-byte character: each becomes a code point of its own.
    EXPECT_EQ(text_code_points("\xE2\x82"), U"\xE2\x82");
}

TEST(Ini, ReadsWhatHandEditedFilesHold) {
    // Holds a byte order mark, a commented-out key, a repeated key, a section without its closing
    // bracket and a last line without an end. The first Rate wins, and the text after its number
    // is ignored.
    const Ini ini =
        ini_parse("\xEF\xBB\xBF[Sound]\r\n; Rate=1\r\n RATE = 44100 Hz\r\nRate=2\r\nName=\" a=b \"\n"
                  "[more\nSkip=-1\nColor=0xFF00\nWord=on\nEmpty=\nHuge=99999999999");
    EXPECT_EQ(ini_find(ini, "sound", "name"), " a=b ");
    EXPECT_EQ(ini_get_int(ini, "SOUND", "Rate", 7), 44100);
    // 7 is the fallback. An empty, missing or too large number gives it, while a word gives 0;
    // Rate is missing here because it belongs to the other section.
    const std::pair<const char*, int> numbers[] = {{"Skip", -1}, {"Color", 0xFF00}, {"Word", 0},
                                                   {"Empty", 7}, {"Huge", 7},       {"Rate", 7}};
    for (const auto& [key, value] : numbers)
        EXPECT_EQ(ini_get_int(ini, "More", key, 7), value) << key;
}

TEST(Ini, StoreChangesOneKeyOnly) {
    const Path path = write_scratch_file("a.ini", "; mine\n[A]\nx=1\n[B]\ny=2\n");
    // The y in [B] must not be mistaken for one in [A], so a new line is added at the end of [A].
    EXPECT_TRUE(ini_store(path, "a", "y", "3"));
    // Names match in either case, and the line takes the caller's spelling.
    EXPECT_TRUE(ini_store(path, "B", "Y", "4"));
    EXPECT_TRUE(ini_store(path, "C", "z", "5"));
    EXPECT_EQ(read_text(path), "; mine\n[A]\nx=1\ny=3\n[B]\nY=4\n[C]\nz=5\n");
}

TEST(Paths, StoredTextsTakeEitherSlash) {
    EXPECT_EQ(path_resolve("/games", ".\\Save\\"), "/games/Save/");
    // A leading slash makes the path absolute, so the base folder is dropped.
    EXPECT_EQ(path_resolve("/games", "/bios/../cd.bin"), "/cd.bin");
    EXPECT_TRUE(path_has_extension("a.b/GAME.Smd", ".sMD"));
    EXPECT_FALSE(path_has_extension("a.smd/game", ".smd"));
}

TEST(Files, ReplacementCreatesFoldersAndKeepsLinks) {
    const Path real = scratch_dir() / "new/folder/game.srm", link = scratch_dir() / "link.srm";
    ASSERT_TRUE(file_replace(real, bytes_of("old")));
    fs::create_symlink(real, link);
    // Writing through the link must change its target; replacing the link itself would leave "old"
    // in the real file.
    ASSERT_TRUE(file_replace(link, bytes_of("new")));
    EXPECT_EQ(read_text(real), "new");
    EXPECT_EQ(file_read(link, 2), Bytes({'n', 'e'}));
    EXPECT_FALSE(file_read(scratch_dir(), 2));
}

TEST(Files, FailedReplacementLeavesTheOldFileAndNothingElse) {
    const Path path = write_scratch_file("full/game.srm", "old");
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // A limit of 100 bytes per file makes the 1000-byte write fail partway, as on a full disk.
    const rlimit full_disk = {100, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write return an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full_disk);
    const bool replaced = file_replace(path, Bytes(1000));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(read_text(path), "old");
    // One entry means that no temporary file was left beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);
}

TEST(Files, NumberedFilesTakeTheFirstFreeNumber) {
    write_scratch_file("dump/game_000.wav", "kept");
    write_scratch_file("dump/game_002.wav", "kept");
    // 000 and 002 are taken, so this call creates 001, and the next one has to go past 002 to 003.
    EXPECT_EQ(file_create_numbered(scratch_dir() / "dump", "game", "wav").path.filename(), "game_001.wav");
    EXPECT_EQ(file_create_numbered(scratch_dir() / "dump", "game", "wav").path.filename(), "game_003.wav");
    EXPECT_FALSE(file_create_numbered(scratch_dir() / "dump/game_000.wav", "game", "wav").file);
}
