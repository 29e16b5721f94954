// Taking a clean picture, reducing it to a palette, and writing it.
#include "video/screenshot.h"

#include "base/files.h"
#include "base/gif.h"
#include "base/text.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "common/plugins.h"
#include "common/screen.h"
#include "vdp/vdp.h"
#include "video/color5.h"
#include "video/presenter.h"

#include <algorithm>
#include <map>

// Turns the top left of the screen buffer into a numbered picture file. Saving picks a format,
// claims a file name, takes a snapshot, reduces it to at most 256 colours and passes that to the
// GIF encoder, the BMP encoder or a plug-in. While frames are counted none may be emulated for the
// picture, so shot_note_frame has to be called after each rendered frame to keep a copy for a
// later save.
int compress_screenshots = 1;
int shot_format_index = 0;
bool (*shot_frames_are_counted)() = [] { return false; };

namespace {

constexpr int SHORT_HEIGHT = 224;
constexpr unsigned LAST_NUMBER = 99999;
constexpr uint32_t MESSAGE_MS = 1500;

constexpr size_t PALETTE_SIZE = 256;
constexpr uint32_t BMP_INFO_SIZE = 40;
// The 14-byte file header, the 40-byte info header and 256 palette entries of 4 bytes: 14 + 40 +
// 1024 = 1078.
constexpr uint32_t BMP_PIXELS_OFFSET = 1078;

// The rows run from the bottom up, as BMP files and plug-ins want them.
struct Snapshot {
    Extent size;
    // Travels with the pixels, so that a kept frame is decoded by the layout it was copied in.
    bool rgb555;
    std::vector<uint16_t> pixels;
};

struct IndexedPicture {
    ScreenshotInfo info;
    Bytes pixels;
};

// Holds a picture only if frames were counted at the last shot_note_frame.
std::optional<Snapshot> last_frame;

Snapshot take_snapshot() {
    Snapshot snapshot{shot_picture_size(), rgb555_mode, {}};
    const auto [width, height] = snapshot.size;
    snapshot.pixels.reserve(width * height);
    for (int line = height - 1; line >= 0; line--)
        snapshot.pixels.insert(snapshot.pixels.end(), screen_line(line), screen_line(line) + width);
    return snapshot;
}

// The screen buffer may bear text, blur or the pause fade, so a fresh frame is emulated where one can be.
// It is the screenshot's own: a frame capture that runs does not receive it.
Snapshot take_clean_snapshot() {
    if (debug_mode) return take_snapshot();
    // Before the first noted frame there is nothing kept, and the buffer is taken as it stands.
    if (shot_frames_are_counted()) return last_frame ? *last_frame : take_snapshot();

    // The new frame overwrites the buffer, so what was shown is set aside and put back once the
    // snapshot is taken.
    const std::vector shown(screen_buffer.begin(), screen_buffer.end());
    frame_render_fn();
    Snapshot snapshot = take_snapshot();
    std::ranges::copy(shown, screen_buffer.begin());
    return snapshot;
}

ScreenshotColor widen(Color5 color) {
    // Stretches a level so that 0 stays 0 and COLOR5_MAX becomes 255, rounding down in between.
    const auto channel = [](int level) { return uint8_t(level * 255 / COLOR5_MAX); };
    return {channel(color.blue), channel(color.green), channel(color.red), 0};
}

// Nothing when there are more colours than a palette holds.
std::optional<IndexedPicture> index_colors(const Snapshot& snapshot) {
    IndexedPicture picture{};
    ScreenshotInfo& info = picture.info;
    std::map<uint16_t, size_t> indices;
    for (const uint16_t pixel : snapshot.pixels) {
        const Color5 color = Color5::of(pixel, snapshot.rgb555);
        // A new colour gets the number of colours seen before it, so indices run from 0 in order
        // of first appearance; a known colour keeps its index. The key comes from the reduced
        // colour, not from the raw pixel.
        const size_t index = indices.try_emplace(color.pixel(true), indices.size()).first->second;
        // Index 256 means a 257th colour. The test must come before the palette is written and the
        // index is cut to a byte.
        if (index == PALETTE_SIZE) return std::nullopt;
        info.palette[index] = widen(color);
        picture.pixels.push_back(uint8_t(index));
    }
    info.header_size = BMP_INFO_SIZE;
    info.width = snapshot.size.width;
    info.height = snapshot.size.height;
    info.planes = 1;
    info.bits_per_pixel = 8;
    info.colors_used = info.colors_important = uint32_t(indices.size());
    return picture;
}

// The field for the file's size stays 0. Every width is a multiple of four, so the rows need no padding.
Bytes encode_bmp(const IndexedPicture& picture) {
    const ScreenshotInfo& info = picture.info;
    Bytes file = {'B', 'M'};
    for (const uint32_t field :
         {0u, 0u, BMP_PIXELS_OFFSET, BMP_INFO_SIZE, uint32_t(info.width), uint32_t(info.height)})
        append_le32(file, field);
    append_le16(file, info.planes);
    append_le16(file, info.bits_per_pixel);
    // The fields so far take 2 + 6 * 4 + 2 + 2 = 30 bytes. Zeros fill up to 1078 - 1024 = 54,
    // where the palette begins; among them are the compression, 0 for none, and the colour count,
    // where 0 stands for all 256.
    file.resize(BMP_PIXELS_OFFSET - sizeof info.palette);
    for (const ScreenshotColor& color : info.palette)
        for (const uint8_t byte : {color.blue, color.green, color.red, color.unused})
            file.push_back(byte);
    file.insert(file.end(), picture.pixels.begin(), picture.pixels.end());
    return file;
}

std::optional<Bytes> encode_gif(const IndexedPicture& picture) {
    const ScreenshotInfo& info = picture.info;
    Bytes palette, top_down;
    // Unlike the BMP, the GIF gets just the colours in use, and red comes first.
    for (const ScreenshotColor& color : std::span(info.palette, info.colors_used))
        palette.insert(palette.end(), {color.red, color.green, color.blue});
    // Steps back by whole rows from the end, where the top line lies, so the pixel count must be a
    // multiple of the width.
    for (auto row_end = picture.pixels.end(); row_end != picture.pixels.begin(); row_end -= info.width)
        top_down.insert(top_down.end(), row_end - info.width, row_end);
    return gif_encode(info.width, info.height, palette, top_down);
}

// Null for the built-in format.
const ScreenshotFormat* chosen_plugin_format() {
    const std::vector<const ScreenshotFormat*> formats = plugin_screenshot_formats();
    // Index 0 wraps round to the largest size_t and so fails the range test, as does a number
    // beyond the formats now loaded; both give the built-in format.
    const auto index = size_t(shot_format_index - 1);
    return index < formats.size() ? formats[index] : nullptr;
}

bool write_picture(const Snapshot& snapshot, const ScreenshotFormat* format, const Path& path, File file) {
    const std::optional<IndexedPicture> picture = index_colors(snapshot);
    if (!picture) return false;
    if (format) {
        // The plug-in opens the path by itself, so our handle is let go first.
        file.reset();
        return format->save(path.c_str(), &picture->info, picture->pixels.data());
    }
    const std::optional<Bytes> contents = compress_screenshots ? encode_gif(*picture) : encode_bmp(*picture);
    // Closing counts towards success, since buffered data may fail to reach the disk only then.
    return contents && file_write(file.get(), *contents) && file_close(std::move(file));
}

} // namespace

Extent shot_picture_size() {
    const Extent shown = video_picture_size();
    // The other console's picture is taken at the size shown. Otherwise the height comes from the
    // V30 bit of the mode register: 224 lines without it, SCREEN_HEIGHT with it or in debug mode.
    if (sms_started && !debug_mode) return shown;
    const bool tall = debug_mode || vdp_regs[VDP_REG_MODE2] & VDP_MODE2_V30;
    return {shown.width, tall ? SCREEN_HEIGHT : SHORT_HEIGHT};
}

void shot_note_frame() {
    // Emptied first, so that no old picture is left once frames are no longer counted.
    last_frame.reset();
    if (shot_frames_are_counted()) last_frame = take_snapshot();
}

bool shot_save() {
    const ScreenshotFormat* format = chosen_plugin_format();
    const char* extension = format ? format->extension : compress_screenshots ? "gif" : "bmp";
    // Claiming the file comes before the snapshot, so an unusable folder costs no emulated frame.
    auto [path, file, number] = file_create_numbered(screenshot_dir, rom_name, extension, LAST_NUMBER);
    if (!file) {
        if (number <= LAST_NUMBER) osd_show_localized("Invalid directory", MESSAGE_MS);
        return false;
    }

    const bool saved = write_picture(take_clean_snapshot(), format, path, std::move(file));
    std::error_code ignored;
    // Takes away the empty or partly written file, which would otherwise use up its number. A
    // failure here changes nothing in the result.
    if (!saved) remove(path, ignored);
    const char* message = saved ? "Screen shot %d saved" : "Error save screen shot %d";
    osd_show_message(text_fill(ui_localize(message, message), {std::to_string(number)}), MESSAGE_MS);
    return saved;
}
