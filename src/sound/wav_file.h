// Writing RIFF/WAVE files of 16-bit samples, a block at a time. The sizes in the header are filled in when
// the file is closed.
#pragma once

#include "base/files.h"
#include "sound/mixer.h"

struct WavFile {
    File file;
    SoundFormat format;
    uint32_t data_size = 0;
};

// Writes the header to a newly created file. Nothing when the file is null or cannot be written.
std::optional<WavFile> wav_file_create(File file, SoundFormat format);

// Whether that many more samples stay within the 4 GB that the header can describe.
bool wav_has_room(const WavFile& wav, size_t samples);

bool wav_write(WavFile& wav, std::span<const int16_t> samples);

// False when any of the file has been lost.
bool wav_file_close(WavFile wav);
