// build/vexa-headless from outside, as the scripts that rely on it see it.
#include "base/text.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>
#include <png.h>

#include <algorithm>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Runner : testing::Test {
    std::string output, errors;

    // The runner inherits this folder, so the relative names in the arguments and the files it
    // writes all belong to the test.
    void SetUp() override {
        current_path(scratch_dir());
        write_counting_cartridge("count.gen");
    }

    int run(std::string_view arguments) {
        const std::string command =
            text_fill("'%s/vexa-headless' %s >out 2>err", {build_dir().native(), arguments});
        const int status = std::system(command.c_str());
        output = read_text("out");
        errors = read_text("err");
        return WEXITSTATUS(status);
    }

    Bytes ram_after(std::string_view arguments) {
        // The run must succeed, or the bytes read below could be those of an earlier run.
        EXPECT_EQ(run(std::string(arguments).append(" --ram ram")), 0) << errors;
        return read_bytes("ram");
    }
};

// Width, height, and whether any pixel is not black.
std::tuple<int, int, bool> describe_png(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path));
    // Chosen before the pixels are read, because it decides their size and layout. Without an
    // alpha channel an opaque black image has a maximum of 0; alpha would make it 255.
    image.format = PNG_FORMAT_RGB;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return {image.width, image.height, std::ranges::max(pixels) > 0};
}

TEST_F(Runner, PausedTurnsCountAsFramesAndQuitEndsTheRun) {
    const Bytes three_frames = ram_after("count.gen --frames 3");
    EXPECT_THAT(output, testing::MatchesRegex("frames=3 seconds=[0-9.]+ realtime=[0-9.]+\n"));
    ASSERT_EQ(three_frames.size(), 65536u);
    // Three frames of 262 lines with 488 cycles each are 383568 cycles; divided by 38 they give
    // 10093 for the counter. The tolerance covers start-up and rounding.
    EXPECT_NEAR(load_be32(three_frames.data()), 3 * 262 * 488 / 38, 10);

    // Nine turns leave the memory of three frames, so six of them emulated nothing and yet were
    // counted. Commands need not be given in the order of their frames.
    EXPECT_EQ(ram_after("count.gen --frames 9 --command 8:40300 --command 1:40300 --command 4:40301"),
              three_frames);
    EXPECT_THAT(output, StartsWith("frames=9 "));
    // There is no --frames here: the command at frame 3 ends the run after frames 0, 1 and 2.
    EXPECT_EQ(ram_after("count.gen --command 0:40098 --command 1:40000 --command 3:40013"), three_frames);
    EXPECT_THAT(output, StartsWith("frames=3 "));
}

// The cartridge copies the pad port to RAM in an endless loop, so the dump shows the port as the
// last emulated frame left it. The bindings in keys.ini must not matter, since --press names
// buttons and not keys.
TEST_F(Runner, PressesHoldThroughTheirLastFrameWhateverTheKeys) {
    Bytes image = idle_cartridge();
    put_long(image, 0x200, 0x13FC0040); // move.b #0x40,0xA10003
    put_long(image, 0x204, 0x00A10003);
    put_long(image, 0x208, 0x11F900A1); // move.b 0xA10003,0xFF8000
    put_long(image, 0x20C, 0x00038000);
    put_long(image, 0x210, 0x60EE0000); // bra.s 0x200
    write_scratch_file("pad.gen", image);
    write_scratch_file("keys.ini", "[Input]\nP1.Up=0\nP1.C=4112");

    // The port shows C, B, right, left, down and up, each low while it is pressed.
    const char* presses = "pad.gen --config keys.ini --press 1-2:up,c --press 2-3:left --frames %s";
    // Frames count from 0, so a run of one frame ends before the first press. Two frames clear up
    // and C, 0x3F - 0x01 - 0x20 = 0x1E; three also clear left, 0x1A; four leave left alone, 0x3B;
    // five release everything.
    for (const auto& [frames, port] :
         {std::pair{"1", 0x3F}, {"2", 0x1E}, {"3", 0x1A}, {"4", 0x3B}, {"5", 0x3F}})
        EXPECT_EQ(ram_after(text_fill(presses, {frames})).at(0x8000) & 0x3F, port) << frames;
}

TEST_F(Runner, OnlyTheDisplayShowsRenderModeAndMessages) {
    ASSERT_EQ(run("count.gen --frames 3 --command 1:40084 --picture picture.png --display display.png"), 0);
    // The game's own picture is black, so any lit pixel in the display must come from the message
    // drawn over it.
    EXPECT_EQ(describe_png("picture.png"), std::tuple(256, 224, false));
    EXPECT_EQ(describe_png("display.png"), std::tuple(960, 720, true));

    ASSERT_EQ(run("count.gen --frames 200 --display display.png"), 0);
    EXPECT_EQ(describe_png("display.png"), std::tuple(320, 240, false)) << "the message must have expired";
}

// Unlike messages, the debugger does replace the picture itself, which takes on its size and is no
// longer black.
TEST_F(Runner, ThePictureIsTheDebuggersScreenWhileThatIsShown) {
    ASSERT_EQ(run("count.gen --frames 3 --command 1:40120 --picture picture.png"), 0);
    EXPECT_EQ(describe_png("picture.png"), std::tuple(320, 240, true));
}

TEST_F(Runner, TheWavFileKeepsTheFormatOfItsFirstSound) {
    ASSERT_EQ(
        run("count.gen --frames 60 --command 0:40162 --command 30:40161 --command 40:40141 --wav out.wav"),
        0);
    const Bytes wav = read_bytes("out.wav");
    // In a WAV header the channel count is at offset 22 and the sample rate at offset 24. The
    // commands at frames 30 and 40 come when sound has already been written and must not alter
    // either.
    EXPECT_EQ(load_le16(&wav[22]), 2);
    EXPECT_EQ(load_le32(&wav[24]), 44100u);
    // Sixty frames last about a second, and a 16-bit stereo sample takes 4 bytes. The header's 44
    // bytes add only 11 to the quotient, well within the tolerance.
    EXPECT_NEAR(wav.size() / 4, 44100, 100);
}

TEST_F(Runner, LeavesTheSettingsFileAlone) {
    const Bytes ntsc = ram_after("count.gen --frames 1");
    const std::string pal_settings = "[CPU]\nCountry=2\n";
    write_scratch_file("vexa.ini", pal_settings);
    // A vexa.ini lies in the working folder, but without --config it has no effect on the run.
    EXPECT_EQ(ram_after("count.gen --frames 1 --command 0:40195"), ntsc);
    // Shows that the setting does change the result when it is loaded, without which the equality
    // above would prove nothing.
    EXPECT_NE(ram_after("count.gen --frames 1 --command 0:40195 --config vexa.ini"), ntsc);
    EXPECT_EQ(read_text("vexa.ini"), pal_settings);
    EXPECT_EQ(read_text("language.dat"), "[English]\nMenu Language=&English menu\n");
}

TEST_F(Runner, SaysWhyItFails) {
    // Scripts can rely on exit status 1, the reason on the error stream and an empty standard
    // output. /dev/full can be opened but refuses every write, so its failure shows up only after
    // the frame has run.
    const std::pair<const char*, const char*> cases[] = {
        {"", "usage"},
        {"missing.gen", "cannot start missing.gen"},
        {"count.gen --fast", "unknown option"},
        {"count.gen --frames", "without a value"},
        {"count.gen --frames -1", "not a number"},
        {"count.gen --press 2-1:a", "not FIRST-LAST:BUTTONS"},
        {"count.gen --press 1-2:q", "not a button"},
        {"count.gen --command 40013", "not FRAME:COMMAND"},
        {"count.gen --config missing.ini", "cannot read missing.ini"},
        {"count.gen --frames 1 --display /dev/full", "cannot write /dev/full"},
    };
    for (const auto& [arguments, reason] : cases) {
        EXPECT_EQ(run(arguments), 1) << arguments;
        EXPECT_THAT(errors, HasSubstr(reason));
        EXPECT_EQ(output, "");
    }
}

} // namespace
