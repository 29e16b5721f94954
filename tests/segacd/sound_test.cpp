// The PCM chip, and an image's audio tracks: finding them, and what is heard of them.
#include "machine/loader/loader.h"
#include "segacd/cdd.h"
#include "segacd/disc.h"
#include "segacd/pcm.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "segacd/toc.h"
#include "support/cd.h"
#include "support/console.h"
#include "support/folders.h"

#include <random>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The chip's registers sit on odd addresses, two apart, so number 7 is at 0xFF000F.
void write_pcm(uint32_t number, uint8_t value) {
    scd_sub_write_byte(0xFF0001 + 2 * number, value);
}

// Channel 2 plays a square wave of 32 samples from 0x1100, with a left multiplier of 15 and a right one of 3.
void start_square_wave(uint16_t step) {
    start_idle_cd();
    // With bit 6 clear this selects the wave RAM bank, here 1. The window at 0xFF2001 then shows
    // address 0x1000 onwards, and 0xFF2201 is 0x1100.
    write_pcm(7, 0x01);
    // Samples are a sign bit and a magnitude, so the two halves are 100 and 0x80 | 100. The extra
    // pass writes 0xFF, the marker that sends the channel back to its loop address.
    for (uint32_t n = 0; n <= 32; n++)
        scd_sub_write_byte(0xFF2201 + 2 * n, n < 16 ? 100 : n < 32 ? 0x80 | 100 : 0xFF);
    // Bit 7 turns the sound on, and bit 6 makes the low bits choose a channel, so the registers
    // below are those of channel 2.
    write_pcm(7, 0xC2);
    // In order: volume, pan with the left side in the low half, step, loop address 0x1100, each
    // low byte first, and the high byte of the start address.
    const uint8_t registers[] = {32, 0x3F, uint8_t(step), uint8_t(step >> 8), 0x00, 0x11, 0x11};
    for (uint32_t number = 0; number < std::size(registers); number++)
        write_pcm(number, registers[number]);
    // A clear bit turns its channel on. 0xFB clears bit 2 alone.
    write_pcm(8, 0xFB);
}

int pcm_position() {
    return scd_sub_read_byte(0xFF002B) << 8 | scd_sub_read_byte(0xFF0029);
}

// A loop drops the fraction of the address, so a period is a whole number of output samples.
TEST(CdPcm, PlaysAtItsStepWithItsPan) {
    start_square_wave(0x0100);
    Signal sound = record_frames(20);
    // A step of 0x0800 is one byte for each sample of the chip, so 0x0100 is an eighth. The 32
    // bytes last 256 samples, which makes about 127.2 Hz.
    EXPECT_NEAR(sound.pitch(), 32563.2 / 32 / 8, 0.3);
    EXPECT_EQ(sound.peak(), 1500);
    // The two peaks are in the ratio of the multipliers, 15 to 3. The absolute value is taken
    // because the first sample may fall into either half of the wave.
    EXPECT_EQ(std::abs(sound_mix_right[0]), 300);

    pcm_set_rate(22050);
    sound = record_frames(20);
    // The pitch is measured against the signal's own rate, so it has to match the new output rate.
    sound.rate = 22050;
    EXPECT_NEAR(sound.pitch(), 32563.2 / 32 / 8, 0.6);

    write_pcm(7, 0x42);
    EXPECT_EQ(record_frames(1).peak(), 0);
}

TEST(CdPcm, ANewDiscFindsTheChipAsAtPowerOn) {
    start_square_wave(0x0100);
    start_idle_cd();
    // No bank is selected here, so the byte reaches the start of wave RAM only if the new disc
    // also reset the bank that start_square_wave had set to 1.
    scd_sub_write_byte(0xFF2001, 0x5A);
    EXPECT_EQ(pcm_wave_ram[0], 0x5A) << "the first bank of wave RAM";
    EXPECT_EQ(record_frames(1).peak(), 0);
}

TEST(CdPcm, LoopsHoweverLongTheStepAndRestartsOnlyFromOff) {
    start_square_wave(0x3900); // 5.26 bytes to a sample, so the seventh step leaps the marker.
    // Six steps of 5.26 make 31.6, just short of the marker at 32. Of the two updates further
    // down, the first returns to the loop address and the second moves on to 5.
    pcm_update(sound_buffers_at(0), 6);
    // The channel is already on, so this must not move its position. Turning it off and on again
    // below does restart it.
    write_pcm(8, 0xFB);
    EXPECT_EQ(pcm_position(), 0x1100 + 31);
    pcm_update(sound_buffers_at(0), 2);
    EXPECT_EQ(pcm_position(), 0x1100 + 5);
    write_pcm(8, 0xFF);
    write_pcm(8, 0xFB);
    EXPECT_EQ(pcm_position(), 0x1100);

    write_pcm(4, 32); // The loop points at the marker.
    // One frame lets the rest of the wave play out. After it the channel stays on the marker and
    // is silent.
    record_frames(1);
    EXPECT_EQ(record_frames(1).peak(), 0);
    EXPECT_EQ(pcm_position(), 0x1120);
}

std::vector<int> track_lengths() {
    std::vector<int> lengths;
    // A track's length is the distance to the next start, so the last one needs the entry after
    // it, where the disc ends.
    for (int track = 1; track <= cdd_toc.last; track++)
        lengths.push_back(cdrom_toc_entry(track + 1).start_lba - cdrom_toc_entry(track).start_lba);
    return lengths;
}

// A header and zeros, as long as that many seconds at 32 kbit/s, which is the usual header's bitrate.
Bytes fake_mp3(int seconds, std::string_view header = "\xFF\xFB\x10") {
    Bytes file(4000 * seconds);
    put_bytes(file, 0, header);
    return file;
}

TEST(CdImage, FindsItsTracksByNumberAndPattern) {
    // The lengths expected below show the rules. Files are ordered by number but become
    // consecutive tracks, a second file of a number already taken is left out, and an empty WAV
    // counts as 1000 sectors.
    write_scratch_file("100%s 01.mp3", fake_mp3(1));
    write_scratch_file("100%s1.mp3", fake_mp3(9));
    // This header means 64 kbit/s, so 16000 bytes last 2 seconds, or 150 sectors.
    write_scratch_file("100%S - 07.MP3", fake_mp3(4, "\xFF\xFB\x50"));
    write_scratch_file("100%s_7.wav", "");
    write_scratch_file("100%s - 8.wav", "");
    write_scratch_file("100%s -  9.wav", "");
    // Each header departs from the usual one in a single field: layer, bitrate, sample rate or
    // version. None of these files may become a track.
    for (const char* header : {"\xFF\xFD\x10", "\xFF\xFB\xF0", "\xFF\xFB\x1C", "\xFF\xEB\x10"})
        write_scratch_file("100%s" + std::to_string(20 + header[1] % 16 + header[2] % 7) + ".mp3",
                           fake_mp3(1, header));
    // The tag states a size of 128 after its own 10 bytes, so the sound starts at 138. The header
    // inside the tag means 320 kbit/s and would make the track far too short if it were taken.
    Bytes tagged = fake_mp3(3, {"ID3\3\0\0\0\0\1\0\xFF\xFB\xE0", 13});
    put_bytes(tagged, 138, "\xFF\xFB\x10");
    write_scratch_file("100%s-99.mp3", tagged);

    Bytes image = make_iso(11);
    put_bytes(image, 0, "segadiscsystem");
    // The cut leaves 10 whole sectors, and the partial one is not counted.
    image.resize(image.size() - 100);
    DiscHeader header;
    ASSERT_TRUE(cdrom_open_disc(header, write_scratch_file("100%s.iso", image)));
    EXPECT_THAT(track_lengths(), ElementsAre(10, 75, 150, 1000, 225));
}

TEST(CdImage, StopsAtTrack99) {
    for (int number = 0; number < 100; number++)
        write_scratch_file("disc" + std::to_string(number) + ".wav", "");
    start_idle_cd();
    EXPECT_EQ(ask_drive("2004"), "4401990004");
    // Track 2 starts at sector 190, counted with the two seconds before the disc's data. With 98
    // empty tracks of 1000 sectors the end is at 98190, which is 21:49:15.
    EXPECT_EQ(ask_drive("2003"), "4321491502");
}

TEST(CdImage, OneShorterThanASectorIsRefused) {
    start_idle_cd();
    Bytes image = make_iso(1);
    image.pop_back();
    EXPECT_FALSE(rom_load_by_name(write_scratch_file("short.iso", image)));
}

// Track 2 starts at 00:02:40. A read from rest takes 20 steps, and the ring and the encoder 0.07 seconds.
TEST(CdAudio, PlaysFromASeekAcrossTracksOfAnyFormatIntoSilence) {
    write_mp3("disc 02.mp3", {440, 660});
    write_mp3("disc 03.mp3", {880}, 48000);
    write_mp3("disc 04.mp3", {550}, 22050, 1);
    start_idle_cd();
    // 00:03:00 is 35 sectors into track 2, so a little over half a second of 440 Hz remains. With
    // the delay of about 0.34 seconds it ends near 0.87, between the first two windows below.
    ask_drive("30000300");
    const Signal sound = record_frames(270);
    EXPECT_EQ(sound.between(0, 0.25).peak(), 0);
    for (const auto& [start, end, hertz] :
         {std::tuple{0.45, 0.8, 440}, {0.9, 1.8, 660}, {2.0, 2.8, 880}, {3.1, 3.9, 550}}) {
        EXPECT_NEAR(sound.between(start, end).pitch(), hertz, 1);
        EXPECT_NEAR(sound.between(start, end).amplitude_at(hertz), 9500, 600);
    }
    EXPECT_EQ(sound.between(4.25, 4.5).peak(), 0);

    // This is 95 sectors, about 1.27 seconds, into track 2, so the seek lands in its second tone.
    ask_drive("30000360");
    EXPECT_NEAR(record_frames(30).between(0.2, 0.5).pitch(), 660, 1);
    cdda_enabled = 0;
    EXPECT_EQ(record_frames(2).peak(), 0);
    // The sound is enabled again first, so the silence after the next command is that command's
    // doing.
    cdda_enabled = 1;
    ask_drive("6");
    EXPECT_EQ(record_frames(2).peak(), 0);
}

TEST(CdAudio, ABrokenTrackEndsInSilence) {
    Bytes file = read_bytes(write_mp3("disc 02.mp3", {440}));
    std::minstd_rand random;
    file.resize(200'000);
    // The first 8000 bytes stay playable, noise follows up to 40000, and from there on is what the
    // file held or the zeros that resizing added. The generator has its default seed, so the noise
    // is the same in each run.
    std::generate(file.begin() + 8000, file.begin() + 40'000, random);
    write_scratch_file("disc 02.mp3", file);
    start_idle_cd();
    ask_drive("30000240");
    const Signal sound = record_frames(150);
    EXPECT_NEAR(sound.between(0.4, 0.7).pitch(), 440, 1);
    EXPECT_EQ(sound.between(2, 2.5).peak(), 0);
}

} // namespace
