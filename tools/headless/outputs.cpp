// The headless runner's picture, sound and memory files.
#include "outputs.h"

#include "common/console.h"
#include "common/screen.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "platform/headless/audio.h"
#include "sound/output.h"
#include "sound/wav_file.h"
#include "vdp/vdp.h"

#include <png.h>

namespace {

// In place, since the path may name a pipe or a device.
bool write_file(const Path& path, ByteView contents) {
    File file = file_open(path, "wb");
    return file && file_write(file.get(), contents) && file_close(std::move(file));
}

bool write_png(const Path& path, const std::vector<Rgb>& pixels, int width) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = PNG_FORMAT_RGB;
    image.width = width;
    image.height = png_uint_32(pixels.size() / width);

    Bytes encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = encoded.size();
    return png_image_write_to_memory(&image, encoded.data(), &size, false, pixels.data(), 0, nullptr) &&
           write_file(path, std::span(encoded).first(size));
}

} // namespace

bool write_picture(const Path& path) {
    const int width = !sms_started && vdp_regs[VDP_REG_MODE4] & VDP_MODE4_H40 ? 320 : 256;
    const int height = sms_started ? 196 : vdp_regs[VDP_REG_MODE2] & VDP_MODE2_V30 ? 240 : 224;

    std::vector<Rgb> pixels;
    for (int line = 0; line < height; line++)
        for (const uint16_t pixel : std::span(screen_line(line), width))
            pixels.push_back(pixel_to_rgb(pixel, rgb555_mode));
    return write_png(path, pixels, width);
}

bool write_wav(const Path& path) {
    auto wav = wav_file_create(file_open(path, "wb"), sound_output_format);
    return wav && wav_write(*wav, headless_audio.written) && wav_file_close(std::move(*wav));
}

bool write_ram(const Path& path) {
    if (sms_started) return write_file(path, z80_ram);
    Bytes ram(md_ram.begin(), md_ram.end());
    swap_host_words(ram);
    return write_file(path, ram);
}
