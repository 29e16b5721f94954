// Getting an image out of its file: every container, packed by the real tools, and every kind of damage.
#include "machine/rom/image.h"

#include "support/console.h"
#include "support/folders.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

// Compressible, but with no two blocks alike.
Bytes cartridge(size_t size = 0x10000) {
    Bytes image = idle_cartridge(size);
    // A fixed seed, so that repeated calls give the same image. Values below 16 use only half of
    // each byte, which leaves something to compress.
    std::minstd_rand random(7);
    std::generate(image.begin() + 0x300, image.end(), [&] { return random() % 16; });
    return image;
}

// Lays an image out as a copier does: 512 bytes of header, then blocks of 16 KB with the odd bytes
// in the first half and the even ones in the second. Byte 5 goes to 512 + 2 = 514, byte 4 to 512 +
// 0x2000 + 2 = 8706. The size must be a multiple of 16 KB, or the last block would be written past
// the file's end.
Bytes interleaved(const Bytes& image) {
    Bytes file(512 + image.size());
    for (size_t i = 0; i < image.size(); i++)
        file[512 + (i & ~0x3FFF) + (i % 2 ? 0 : 0x2000) + i % 0x4000 / 2] = image[i];
    return file;
}

// Runs a command in the scratch folder. A failed ASSERT leaves only this function, so the calling
// test goes on after it.
void shell(const std::string& command) {
    ASSERT_EQ(std::system(("cd " + scratch_dir().string() + " && " + command).c_str()), 0) << command;
}

ConsoleType detect(const Path& name) {
    return rom_detect_and_load(scratch_dir() / name, nullptr);
}

// Compares the lengths as well: rom_size has to match the expected image's size exactly.
bool loaded_image_is(ByteView image) {
    return std::ranges::equal(std::span(rom_buffer).first(rom_size), image);
}

TEST(image, loads_alike_from_every_container) {
    const Bytes image = cartridge();
    write_scratch_file("plain.BIN", image);
    write_scratch_file("copier.smd", interleaved(image));
    write_scratch_file("readme.txt", "Not a game.");
    // A file name and the command that makes it, "true" where it has been written already. The
    // order matters, as prefixed.zip is built from deflated.zip. The text file comes first in two
    // archives, so the loader has to pass over it. The long comment moves the end record away from
    // the end of the file, and an archive written to a pipe has its sizes behind the data.
    const std::pair<const char*, const char*> cases[] = {
        {"plain.BIN", "true"},
        {"copier.smd", "true"},
        {"gzip.bin", "gzip <plain.BIN >gzip.bin"},
        {"copier.gz", "gzip <copier.smd >copier.gz"},
        {"deflated.zip", "zip -q deflated.zip readme.txt plain.BIN"},
        {"stored.ZSG", "zip -q0 stored.ZSG readme.txt copier.smd"},
        {"comment.zip", "head -c 3000 /dev/zero | tr '\\0' c | zip -qz comment.zip plain.BIN"},
        {"piped.zip", "zip -q - plain.BIN | cat >piped.zip"},
        {"prefixed.zip", "cat readme.txt deflated.zip >prefixed.zip"},
    };
    for (const auto& [name, command] : cases) {
        shell(command);
        // Twice as large as the image and filled with 0xEE, so that the zero expected in its last
        // byte shows that the rest of an older, larger game is cleared.
        rom_install(Bytes(0x20000, 0xEE));
        EXPECT_TRUE(rom_load_image(scratch_dir() / name) && loaded_image_is(image)) << name;
        EXPECT_EQ(rom_buffer[0x1FFFF], 0) << name;
    }
}

TEST(image, a_bad_file_fails_and_changes_nothing) {
    write_scratch_file("game.bin", cartridge());
    // The long file is one byte over 25 MB (25 * 1024 * 1024 = 26214400).
    shell("head -c 1000 game.bin >short.bin && truncate -s 26214401 long.bin && gzip -k game.bin");
    shell("zip -q good.zip game.bin && zip -q0 stored.zip game.bin");
    // crc.gz swaps only the four CRC bytes of the trailer and keeps the length behind them.
    // crc.zip changes one byte of uncompressed data, so nothing but the CRC can tell. cut.zip
    // loses part of the end record.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.bin", "true"},
        {"short.bin", "true"},
        {"long.bin", "true"},
        {"empty.zip", "touch empty.zip"},
        {"short.gz", "gzip <short.bin >short.gz"},
        {"long.gz", "gzip -1 <long.bin >long.gz"},
        {"cut.gz", "head -c -100 game.bin.gz >cut.gz"},
        {"crc.gz", "{ head -c -8 game.bin.gz; printf 1234; tail -c 4 game.bin.gz; } >crc.gz"},
        {"long.zip", "zip -q1 long.zip long.bin"},
        {"no-game.zip", "zip -q no-game.zip game.bin.gz"},
        {"cut.zip", "head -c -10 good.zip >cut.zip"},
        {"crc.zip",
         "cp stored.zip crc.zip && printf X | dd of=crc.zip bs=1 seek=999 conv=notrunc status=none"},
        {"secret.zip", "zip -q -P word secret.zip game.bin"},
        {"bzip2.zip", "zip -q -Z bzip2 bzip2.zip game.bin"},
        {"spanned.zip", "zip -q0 -s 64k spanned.zip game.bin short.bin"},
    };
    // Installed once, before the loop: a failure that touched it would show in its own case and in
    // those after it.
    const Bytes before(2048, 0xEE);
    rom_install(before);
    for (const auto& [name, command] : cases) {
        shell(command);
        EXPECT_EQ(detect(name), CONSOLE_TYPE_NONE) << name;
        EXPECT_TRUE(loaded_image_is(before) && !current_game) << name;
    }

    // One byte less is exactly the limit, which still loads.
    shell("truncate -s -1 long.bin");
    EXPECT_EQ(detect("long.bin"), CONSOLE_TYPE_GENESIS);
}

TEST(image, a_zip_with_any_byte_changed_gives_the_image_or_nothing) {
    const Bytes image = cartridge(1024);
    write_scratch_file("game.gen", image);
    shell("zip -q good.zip game.gen");
    const Bytes good = read_bytes(scratch_dir() / "good.zip");
    // Takes every byte of the archive in turn, with one bit flipped and then with all eight. Some
    // changes do no harm, a time stamp's for instance, so the right image is accepted as well as a
    // failure; a wrong image is not.
    for (size_t i = 0; i < good.size(); i++) {
        for (const uint8_t change : {0x01, 0xFF}) {
            Bytes damaged = good;
            damaged[i] ^= change;
            const ConsoleType type = detect(write_scratch_file("damaged.zip", damaged));
            EXPECT_TRUE(type == CONSOLE_TYPE_NONE || loaded_image_is(image)) << i;
        }
    }
}

TEST(image, a_zip_member_that_ends_early_fails) {
    write_scratch_file("game.gen", cartridge(2048));
    shell("zip -q good.zip game.gen");
    Bytes zip = read_bytes(scratch_dir() / "good.zip");
    // Without a comment the end record is the last 22 bytes, and the directory's offset stands 6
    // bytes before the end.
    const uint32_t directory = load_le32(&zip[zip.size() - 6]);
    // The unpacked size stands at 22 in the local header, which begins the file, and at 24 in the
    // directory's entry. Both now promise 4096 bytes, but the data ends after 2048.
    for (const uint32_t size_field : {22u, directory + 24})
        store_le32(&zip[size_field], 4096);
    EXPECT_EQ(detect(write_scratch_file("early.zip", zip)), CONSOLE_TYPE_NONE);
}

// Only a plain file has a least size, and that is the file's: an image out of an archive may be shorter.
TEST(image, only_a_plain_file_must_be_a_kilobyte_long) {
    const Bytes image = cartridge(1000);
    write_scratch_file("short.bin", image);
    write_scratch_file("smd.bin", Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB, 0x06});
    write_scratch_file("zeros.bin", Bytes(0x10000));
    shell("zip -q short.zip short.bin && zip -q smd.zip smd.bin && gzip -k zeros.bin");
    // The file does not exist yet, so truncate creates it with 1024 zeros.
    shell("truncate -s 1024 long-enough.bin");

    EXPECT_EQ(detect("short.bin"), CONSOLE_TYPE_NONE);
    EXPECT_EQ(detect("zeros.bin.gz"), CONSOLE_TYPE_NONE) << "a gzip file of 64 KB of zeros is short";
    EXPECT_EQ(detect("long-enough.bin"), CONSOLE_TYPE_GENESIS);

    EXPECT_EQ(detect("short.zip"), CONSOLE_TYPE_GENESIS);
    EXPECT_TRUE(loaded_image_is(image));
    // Eleven bytes leave nothing behind a copier's header to take apart.
    EXPECT_EQ(detect("smd.zip"), CONSOLE_TYPE_GENESIS);
    EXPECT_EQ(rom_size, 11u);
}

TEST(image, contents_and_extension_tell_the_console) {
    // Texts put at offsets into a blank image, and the type they must give. "SEGA" at 0x100 wins
    // over the "EA" at 0x280 and over the extension .sms, and its case does not matter. The
    // extension .sms in turn wins over "EA". The extension .32x is not enough by itself: a blank
    // image stays a Genesis one.
    const struct {
        const char* name;
        std::vector<std::pair<size_t, std::string_view>> marks;
        ConsoleType type;
    } cases[] = {
        {"a.dat", {}, CONSOLE_TYPE_GENESIS},
        {"a.bin", {{0x100, "sega"}, {0x280, "EA"}}, CONSOLE_TYPE_GENESIS},
        {"a.bin", {{0x280, "EA"}}, CONSOLE_TYPE_GENESIS_SMD},
        {"a.bin", {{8, "\xAA\xBB\x06"}}, CONSOLE_TYPE_GENESIS_SMD},
        {"a.bin", {{0x100, "SEGA 32X"}}, CONSOLE_TYPE_32X},
        {"a.bin", {{0x200, "\x4E"}}, CONSOLE_TYPE_GENESIS},
        {"a.32X", {{0x200, "\x4E"}}, CONSOLE_TYPE_32X},
        {"a.32x", {}, CONSOLE_TYPE_GENESIS},
        {"a.smd", {{0x280, "EA3X"}}, CONSOLE_TYPE_32X_SMD},
        {"a.32x", {{0x280, "EA"}, {0x100, "\x4E"}}, CONSOLE_TYPE_32X_SMD},
        {"a.bin", {{0x7FF0, "TMR SEGA"}}, CONSOLE_TYPE_SMS},
        {"a.gg", {{0x7FF0, "TMR SEGA"}}, CONSOLE_TYPE_GAME_GEAR},
        {"a.sms", {{0x280, "EA"}}, CONSOLE_TYPE_SMS},
        {"a.gg", {{0x81F0, "TMR SEGA"}}, CONSOLE_TYPE_GAME_GEAR},
        {"a.sms", {{0x100, "SEGA"}}, CONSOLE_TYPE_GENESIS},
        {"a.iso", {{0, "SEGADISCSYSTEM"}}, CONSOLE_TYPE_SEGACD_ISO},
        {"a.bin", {{16, "SegaDiscSystem"}}, CONSOLE_TYPE_SEGACD_RAW},
    };
    for (const auto& c : cases) {
        // 32 KB and a copier's header of 512 bytes, which leaves room for the Game Gear mark at
        // 0x81F0, that is 0x7FF0 + 512.
        Bytes image(0x8200);
        for (const auto& [offset, text] : c.marks)
            put_bytes(image, offset, text);
        EXPECT_EQ(detect(write_scratch_file(c.name, image)), c.type) << "case " << &c - cases;
    }
    // A disc image is recognised by its contents but cannot be loaded as a cartridge.
    EXPECT_FALSE(rom_load_image(scratch_dir() / "a.iso"));
}

// 0x8200 is 512 bytes more than 32 KB, so the first call drops a header. The 0x8000 bytes left
// have no such excess, and the second call must change nothing.
TEST(image, a_copier_header_is_known_by_the_size) {
    Bytes image = cartridge(0x8200);
    rom_install(image);
    for (int twice = 0; twice < 2; twice++) {
        rom_drop_copier_header();
        EXPECT_TRUE(loaded_image_is(std::span(image).subspan(512)));
    }
}

} // namespace
