// The WAV dump.
#include "sound/wav_dump.h"

#include "common/host.h"
#include "sound/log_file.h"
#include "sound/output.h"
#include "sound/wav_file.h"

// Records the mix to a WAV file, one frame at a time, between a start and a stop. `wav_dumping`
// says whether `dump` holds an open file, and wav_dump_frame does nothing without it. The file
// keeps the format that the output had at the start.
bool wav_dumping = false;

namespace {

constexpr std::string_view ERROR_MESSAGE = "Error in WAV dumping";

std::optional<WavFile> dump;

} // namespace

bool wav_dump_start() {
    if (!sound_playing || !current_game) return false;
    if (wav_dumping) {
        sound_log_report("WAV sound is already dumping");
        return false;
    }
    dump = wav_file_create(sound_log_create("wav"), sound_output_format);
    wav_dumping = dump.has_value();
    sound_log_report(wav_dumping ? "Starting to dump WAV sound" : ERROR_MESSAGE);
    return wav_dumping;
}

bool wav_dump_stop() {
    if (!wav_dumping) {
        sound_log_report("Already stopped");
        return false;
    }
    wav_dumping = false;
    // The file is moved out, so `dump` must not be used again until the next start replaces it.
    const bool saved = wav_file_close(std::move(*dump));
    sound_log_report(saved ? "WAV dump stopped" : ERROR_MESSAGE);
    return saved;
}

void wav_dump_frame() {
    if (!wav_dumping) return;
    std::array<int16_t, 2 * SOUND_MAX_FRAME_SAMPLES> samples;
    const auto block = std::span(samples).first(sound_samples_per_frame * dump->format.channels);
    // A full file ends the dump here, and the frame that no longer fits is left out.
    if (!wav_has_room(*dump, block.size())) {
        wav_dump_stop();
        menu_build();
        return;
    }
    sound_clip(block, dump->format.channels, SOUND_FULL_VOLUME);
    if (!wav_write(*dump, block)) sound_log_report(ERROR_MESSAGE);
}
