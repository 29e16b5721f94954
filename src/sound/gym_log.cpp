// The GYM log of a running game.
#include "sound/gym.h"
#include "sound/log_file.h"
#include "sound/output.h"
#include "sound/ym2612.h"
#include "sound/ym2612_registers.h"

// Streams sound chip writes to a numbered file while a game runs. Starting opens the file, raises
// gym_dumping and writes out the FM registers; callers that see the flag then append records
// through gym_write_record, until stopping closes the file and drops the flag.
bool gym_dumping = false;

namespace {

// Bytes per record with the type byte counted, indexed by GymRecord, so the order must follow the
// enum.
constexpr std::array<size_t, 4> RECORD_SIZES = {1, 3, 3, 2};

File gym_file;

// A log begins in the middle of the music, so it first says how the voices are set.
void write_voices() {
    const Ym2612Registers registers = ym2612_save_registers();
    const auto write_range = [&](unsigned first, unsigned end) {
        for (unsigned number = first; number < end; number++) {
            gym_write_record(GYM_YM_PART0, uint8_t(number), registers[number]);
            gym_write_record(GYM_YM_PART1, uint8_t(number), registers[YM2612_PART_SIZE + number]);
        }
    };
    // The end is exclusive, so this range stops short of the SSG-EG registers.
    write_range(YM2612_REG_DETUNE_MULTIPLE, YM2612_REG_SSG_EG);
    write_range(YM2612_REG_FNUM_LOW, YM2612_REG_END);
    // The key register goes last, after the voices it acts on are set.
    for (const Ym2612Register number : {YM2612_REG_LFO, YM2612_REG_MODE, YM2612_REG_KEY})
        gym_write_record(GYM_YM_PART0, uint8_t(number), registers[number]);
}

} // namespace

bool gym_dump_start() {
    if (!current_game) return false;
    if (gym_dumping) {
        sound_log_report("GYM sound is already dumping");
        return false;
    }
    gym_file = sound_log_create("gym");
    if (!gym_file) {
        sound_log_report("Too much GYM files in your GYM directory");
        return false;
    }
    gym_dumping = true;
    write_voices();
    sound_log_report("Starting to dump GYM sound");
    return true;
}

bool gym_dump_stop() {
    if (!gym_dumping) {
        sound_log_report("Already stopped");
        return false;
    }
    gym_file.reset();
    gym_dumping = false;
    sound_clear_buffer();
    sound_log_report("GYM dump stopped");
    return true;
}

void gym_write_record(GymRecord type, uint8_t a, uint8_t b) {
    const std::array<uint8_t, 3> record = {type, a, b};
    // A GYM_PSG record with a = 0x9F is written as 03 9F, and b is dropped.
    file_write(gym_file.get(), std::span(record).first(RECORD_SIZES[type]));
}
