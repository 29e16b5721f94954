// The tests' discs, CD console and drive.
#include "support/cd.h"

#include "base/text.h"
#include "common/console.h"
#include "cpu/m68k/m68k.h"
#include "segacd/cdd.h"
#include "segacd/real_drive.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "sound/output.h"
#include "support/console.h"
#include "support/folders.h"

#include <cmath>
#include <numbers>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Makes discs and tones, starts a console with an idle BIOS, and plays the sub 68000's part
// through its bus. ask_drive hands a command block to the emulated drive and collects the answer,
// while SimulatedDrive obeys the SCSI commands, with sectors from its data track or from a
// computed tone. Its atomic fields let a test change the drive's behaviour between or during
// commands.
constexpr size_t SECTOR = 2048;
constexpr size_t RAW_SECTOR = 2352;

uint16_t tone_sample(double hertz, double time) {
    return uint16_t(std::lround(10000 * std::sin(2 * std::numbers::pi * hertz * time)));
}

} // namespace

Bytes make_iso(int sectors) {
    Bytes image(sectors * SECTOR);
    // The default seed makes each call give the same bytes, so a test can build the image again to
    // compare.
    std::minstd_rand random;
    for (size_t n = 0x300; n < image.size(); n++)
        image[n] = uint8_t(random() >> 8);
    put_bytes(image, 0, "SEGADISCSYSTEM");
    put_bytes(image, 0x120, "TEST DISC");
    return image;
}

Bytes make_bin(ByteView iso) {
    Bytes image(iso.size() / SECTOR * RAW_SECTOR, 0xEE);
    // Sector 1, for example, goes from 2048 to 2352 + 16 = 2368. The bytes around the data stay
    // 0xEE, which shows up a read at the wrong offset.
    for (size_t n = 0; n < iso.size() / SECTOR; n++)
        std::copy_n(&iso[n * SECTOR], SECTOR, &image[n * RAW_SECTOR + 16]);
    return image;
}

Path write_mp3(const Path& name, std::initializer_list<double> pitches, int rate, int channels) {
    Bytes samples;
    // n counts the samples of all channels, and the whole division n / channels gives them a
    // common time: in stereo, 6 and 7 are both moment 3.
    for (const double hertz : pitches)
        for (int n = 0; n < rate * channels; n++)
            append_le16(samples, tone_sample(hertz, double(n / channels) / rate));
    const Path source = write_scratch_file("tone.pcm", samples), path = scratch_dir() / name;
    const std::string command =
        text_printf("lame --quiet -t -r -b 128 -s %g --resample %g -m %c '%s' '%s'", rate / 1000.0,
                    rate / 1000.0, channels == 1 ? 'm' : 's', source.c_str(), path.c_str());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return path;
}

void set_cd_bios(const Path& path) {
    cd_bios_usa_path = cd_bios_europe_path = cd_bios_japan_path = path;
}

void start_idle_cd(ByteView image) {
    sound_rate = 44100;
    set_cd_bios(write_scratch_file("bios.bin", idle_cartridge(0x20000)));
    start_game_image(image, "disc.iso");
}

void start_idle_cd() {
    start_idle_cd(make_iso(40));
}

std::string ask_drive(std::string_view command) {
    // "2" is sent as a 2 and nine zeros. Digits after the tenth are ignored, and a character that
    // is not hexadecimal makes stoi throw.
    for (uint32_t n = 0; n < 10; n++)
        scd_sub_write_byte(0xFF8042 + n, n < command.size() ? std::stoi(std::string{command[n]}, {}, 16) : 0);
    // The wait is bounded: 5000 sleeps of at least a millisecond, then the drive is stepped anyway
    // and the test sees whatever answer stands there.
    for (int tries = 0; tries < 5000; tries++) {
        cdrom_aspi_run_completions();
        if (cdd_status_changed) break;
        SimulatedDrive::let_it_work();
    }
    cdd_step();

    std::string answer;
    for (uint32_t n = 0; n < 10; n++)
        answer += text_printf("%X", scd_sub_read_byte(0xFF8038 + n));
    return answer;
}

int take_sub_interrupts() {
    // The exchange clears the stop flag along with the interrupts, and the mask keeps that flag
    // out of the result.
    return std::exchange(m68k_sub_context.int_state[0], 0) & ~M68K_SUB_STOP_FLAG;
}

Signal record_frames(int count, const std::function<void()>& after_each) {
    Signal signal{sound_rate, {}};
    while (count-- > 0) {
        frame_skip_fn();
        // Copied before after_each runs, so that nothing the callback does can change this frame's
        // samples.
        signal.samples.insert(signal.samples.end(), sound_mix_left.begin(),
                              sound_mix_left.begin() + sound_samples_per_frame);
        after_each();
    }
    return signal;
}

Bytes console_bytes(ByteView memory, size_t offset, size_t size) {
    Bytes bytes(size);
    // The XOR applies to the whole address, so odd offsets work too. Where it is 1, offset 4 and
    // size 2 read memory[5] and then memory[4].
    for (size_t n = 0; n < size; n++)
        bytes[n] = memory[(offset + n) ^ HOST_BYTE_XOR];
    return bytes;
}

SimulatedDrive::SimulatedDrive(Bytes data_track, int audio_sectors)
    : data(std::move(data_track)), audio_sectors(audio_sectors) {
    // Agrees to every command and leaves the reply untouched.
    const auto hard_disk = [](ByteView, std::span<uint8_t>) { return true; };
    cdrom_aspi_bind(
        {hard_disk, [this](ByteView command, std::span<uint8_t> reply) { return obey(command, reply); }});
}

SimulatedDrive::~SimulatedDrive() {
    // The bound handler holds this object's address, so it must be unbound before the fields are
    // gone.
    cdd_playing = false;
    cdrom_aspi_unbind();
}

void SimulatedDrive::let_it_work() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The commands as the SCSI multimedia standard lays them out. An operation's group gives its block's length.
bool SimulatedDrive::obey(ByteView command, std::span<uint8_t> reply) {
    EXPECT_EQ(command.size(), command[0] < 0x20 ? 6u : command[0] < 0xA0 ? 10u : 12u);
    switch (command[0]) {
    case 0x00: return loaded; // TEST UNIT READY
    case 0x12:                // INQUIRY
        EXPECT_EQ(command[4], reply.size());
        reply[0] = 5;
        // Vendor, product and revision are padded to 8, 16 and 4 characters, which fills bytes 8
        // to 35 of the reply.
        std::ranges::copy(bytes_of("ACME    Spinner 2x      1.00"), &reply[8]);
        return true;
    case 0x1B: // START STOP UNIT
        if (command[4] == 2 && locked) return false;
        // Bit 1 asks for the tray to move and bit 0 says which way: 2 ejects, 3 loads, while 0 and
        // 1 leave the disc as it is.
        if (command[4] & 2) loaded = command[4] & 1;
        return true;
    case 0x1E: locked = command[4] & 1; return true;              // PREVENT ALLOW MEDIUM REMOVAL
    case 0x2B: seek_target = load_be32(&command[2]); return true; // SEEK
    case 0x43: return loaded && read_toc(command, reply);
    case 0x4E: return true; // STOP PLAY
    case 0xBE: return loaded && read_cd(command, reply);
    default: ADD_FAILURE() << "unknown operation " << int(command[0]); return false;
    }
}

bool SimulatedDrive::read_toc(ByteView command, std::span<uint8_t> reply) const {
    EXPECT_EQ(command[1], 2) << "addresses as minutes, seconds and frames";
    EXPECT_EQ(load_be16(&command[7]), reply.size());
    // The length leaves out its own two bytes: 2 for the track numbers and 3 * 8 for the entries
    // make 26.
    Bytes toc = {0, 26, 1, uint8_t(last_track)};
    const auto describe = [&](uint8_t control, uint8_t track, size_t lba) {
        // Disc time runs 150 frames ahead of the sector number, at 75 frames a second. Sector 40
        // becomes frame 190, or 0:02:40.
        const size_t frames = lba + 150;
        toc.insert(toc.end(), {0, control, track, 0, 0, uint8_t(frames / 4500), uint8_t(frames / 75 % 60),
                               uint8_t(frames % 75)});
    };
    describe(0x14, 1, 0);
    describe(0x10, 2, data.size() / SECTOR);
    describe(0x14, 0xAA, data.size() / SECTOR + audio_sectors);
    std::ranges::copy(toc, reply.begin());
    return true;
}

bool SimulatedDrive::read_cd(ByteView command, std::span<uint8_t> reply) {
    reads++;
    std::this_thread::sleep_for(std::chrono::milliseconds(read_delay_ms));
    EXPECT_EQ(command[9], 0x10) << "user data only";
    // The sector count has only three bytes, 6 to 8. The mask drops byte 5, which is the end of
    // the address.
    const size_t first = load_be32(&command[2]), end = first + (load_be32(&command[5]) & 0xFFFFFF);
    // A read past the end returns before it uses up a planned failure. The count goes on falling
    // below zero with good reads, so a test assigns it afresh.
    if (end > data.size() / SECTOR + audio_sectors || failing_reads.fetch_sub(1) > 0) return false;

    Bytes sectors;
    for (size_t lba = first; lba < end; lba++) {
        // An audio sector holds 588 stereo moments, and the time counts from sector 0, so the tone
        // runs on unbroken from one sector or read to the next.
        if (lba < data.size() / SECTOR)
            sectors.insert(sectors.end(), &data[lba * SECTOR], &data[lba * SECTOR] + SECTOR);
        else
            for (size_t n = 0; n < RAW_SECTOR / 2; n++)
                append_le16(sectors, tone_sample(1000, double(lba * RAW_SECTOR / 4 + n / 2) / 44100));
    }
    if (sectors.size() > reply.size()) return false;
    std::ranges::copy(sectors, reply.begin());
    return true;
}
