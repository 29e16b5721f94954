// The headless runner's picture, sound and memory files.
#include "outputs.h"

#include "common/console.h"
#include "common/game.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "platform/headless/audio.h"
#include "platform/headless/display.h"
#include "sound/output.h"
#include "sound/wav_file.h"
#include "video/screenshot.h"

#include <png.h>

namespace {

// In place, since the path may name a pipe or a device.
bool write_file(const Path& path, ByteView contents) {
    File file = file_open(path, "wb");
    // The close counts towards success, since buffered bytes may reach the disk only then.
    return file && file_write(file.get(), contents) && file_close(std::move(file));
}

} // namespace

Picture take_screen_picture() {
    const auto [width, height] = shot_picture_size();
    Picture picture{width, {}};
    // Lines follow one another without padding, which lets write_png work out the height from the
    // pixel count.
    for (int line = 0; line < height; line++)
        for (const uint16_t pixel : std::span(screen_line(line), picture.width))
            picture.pixels.push_back(pixel_to_rgb(pixel, rgb555_mode));
    return picture;
}

Picture take_window_picture() {
    const WindowPicture shown = headless_window_picture();
    Picture picture{shown.size.width, {}};
    for (const uint16_t pixel : shown.pixels)
        picture.pixels.push_back(pixel_to_rgb(pixel, shown.rgb555));
    return picture;
}

void take_played_sound(Recording& recording) {
    std::vector<int16_t>& played = headless_audio.written;
    // Silence returns before a format is chosen, so the first real sound decides it.
    if (played.empty()) return;
    const SoundFormat from{headless_audio.rate, headless_audio.channels};
    if (recording.samples.empty()) recording.format = from;
    const SoundFormat to = recording.format;

    // Counts frames, not samples: 882 stereo samples at 44100 are 441 frames, which make 220 at
    // 22050. The last of these, 219, reads frame 438, so the index stays inside what was played.
    const size_t length = played.size() / from.channels * to.rate / from.rate;
    for (size_t i = 0; i < length; i++) {
        const int16_t* nearest = &played[i * from.rate / to.rate * from.channels];
        // For mono both indexes are 0, so left and right are the same sample, and the average
        // below leaves it unchanged.
        const int16_t left = nearest[0], right = nearest[from.channels - 1];
        if (to.channels == 2)
            recording.samples.insert(recording.samples.end(), {left, right});
        else
            recording.samples.push_back(int16_t((left + right) / 2));
    }
    // Without this the next call would record the same sound again.
    played.clear();
}

bool write_png(const Path& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_RGB;
    image.width = picture.width;
    // The width must not be 0 here.
    image.height = png_uint_32(picture.pixels.size() / picture.width);

    // The buffer has libpng's upper bound, and `size` comes back as the length really used.
    // Encoding comes first, so a failure there leaves the file untouched.
    Bytes encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = encoded.size();
    return png_image_write_to_memory(&image, encoded.data(), &size, false, picture.pixels.data(), 0,
                                     nullptr) &&
           write_file(path, std::span(encoded).first(size));
}

bool write_wav(const Path& path, const Recording& recording) {
    // A silent run has recorded no format, so its empty file takes the sound output's.
    const SoundFormat format = recording.samples.empty() ? sound_output_format : recording.format;
    auto wav = wav_file_create(file_open(path, "wb"), format);
    return wav && wav_write(*wav, recording.samples) && wav_file_close(std::move(*wav));
}

bool write_ram(const Path& path) {
    // The interleaving flag is masked off, or an interleaved game would match neither console
    // below.
    const int console = game_record.console_type & ~CONSOLE_TYPE_INTERLEAVED;
    if (console == CONSOLE_TYPE_SMS || console == CONSOLE_TYPE_GAME_GEAR) return write_file(path, z80_ram);
    // The swap is done on a copy, which leaves the console's own RAM as it is.
    Bytes ram(md_ram.begin(), md_ram.end());
    swap_host_words(ram);
    return write_file(path, ram);
}
