// For the tests of the CD add-on: discs, a console whose BIOS does nothing so that a test can play the part
// of both 68000s, and a drive that takes SCSI commands.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"
#include "support/signal.h"

#include <atomic>
#include <functional>
#include <string>

// A data track titled "TEST DISC", in which no two sectors are alike.
Bytes make_iso(int sectors);

// The same data in raw sectors.
Bytes make_bin(ByteView iso);

// An MP3 file in scratch_dir that holds these pitches for a second each.
Path write_mp3(const Path& name, std::initializer_list<double> pitches, int rate = 44100, int channels = 2);

// Names one BIOS for all three regions.
void set_cd_bios(const Path& path);

// Each starts the add-on with its sub 68000 held, and its sound at 44,100 Hz. The image is "disc.iso".
void start_idle_cd(ByteView image);
void start_idle_cd();

// Sends a block to the drive, steps that until it answers, and returns the answer. Both are in hexadecimal
// digits, and a short command is filled up with zeros.
std::string ask_drive(std::string_view command);

// The sub 68000's pending interrupts, a bit for each level. Reading them withdraws them.
int take_sub_interrupts();

// Runs frames and returns the left side of their mix.
Signal record_frames(
    int count, const std::function<void()>& after_each = [] {});

// A memory of host words in the console's order.
Bytes console_bytes(ByteView memory, size_t offset, size_t size);

// The computer's only drive for as long as it lives. It holds a data track and then an audio track of 1 kHz.
struct SimulatedDrive {
    explicit SimulatedDrive(Bytes data_track, int audio_sectors = 300);
    ~SimulatedDrive();

    // Gives the drive's thread the time that a frame would take.
    static void let_it_work();

    Bytes data;
    int audio_sectors;
    std::atomic<bool> loaded = true;
    std::atomic<bool> locked = false;
    std::atomic<int> last_track = 2;
    std::atomic<int> failing_reads = 0;
    std::atomic<int> read_delay_ms = 0;
    std::atomic<int> reads = 0; // Counted as they begin.
    std::atomic<int> seek_target = -1;

private:
    bool obey(ByteView command, std::span<uint8_t> reply);
    bool read_toc(ByteView command, std::span<uint8_t> reply) const;
    bool read_cd(ByteView command, std::span<uint8_t> reply);
};
