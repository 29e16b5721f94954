// Recording and playing input movies, and their file.
#include "savedata/movie.h"

#include "base/bits.h"
#include "base/files.h"
#include "base/gzip.h"
#include "common/console.h"
#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "common/preview.h"
#include "common/screen.h"
#include "machine/loader/consoles.h"
#include "machine/pads.h"
#include "platform/clock.h"
#include "savedata/battery.h"
#include "savedata/settings.h"
#include "savedata/state.h"

#include <algorithm>

namespace {

constexpr uint32_t MESSAGE_MS = 2000;

constexpr std::string_view MAGIC("VMV\0", 4);
constexpr uint32_t CURRENT_VERSION = 1;

enum HeaderOffset : size_t {
    VERSION = 4,
    FLAGS = 8,
    FRAME_COUNT = 12,
    FRAME_RATE = 16,
    PAD_TYPES = 20,
    STATE_LENGTH = 28,
    SRAM_LENGTH = 32,
    HEADER_SIZE = 36,
};

constexpr uint32_t FLAG_STATE = 1;
constexpr uint32_t FLAG_TEAM_PLAYER = 2; // A frame's record holds all eight pads, not only the first two.
constexpr uint32_t FLAG_SRAM = 4;

// Two pads share a group of three bytes: one for the main buttons of each, and one for the extra buttons of
// both. A bit is set while its button is released.
constexpr size_t GROUP_SIZE = 3;
constexpr int PadRecord::*MAIN_BUTTONS[] = {&PadRecord::up,    &PadRecord::down, &PadRecord::left,
                                            &PadRecord::right, &PadRecord::a,    &PadRecord::b,
                                            &PadRecord::c,     &PadRecord::start};
constexpr int PadRecord::*EXTRA_BUTTONS[] = {&PadRecord::x, &PadRecord::y, &PadRecord::z, &PadRecord::mode};

// A frame count that no recording reaches: the count of an unfinished movie, which plays to its last record.
constexpr uint32_t UNFINISHED_FRAME_COUNT = 0xFFFFFFFF;
constexpr uint32_t SAVE_PERIOD_MS = 1000;

// The copy of a recording that is written as it goes, so that a crash or a power cut costs only its last
// second. It ends where its last save did, in a whole record, and is gone once the movie's file is written.
struct UnfinishedFile {
    Path path;
    File file;             // Null once a write has failed: the file then stays as it was.
    GzipEncoder encoder{}; // Null for a plain movie.
    size_t saved = 0;      // Of the recording's bytes.
    uint32_t due_ms = 0;
};

// The movie's file is written only when the recording stops, so the old one stays whole until then.
struct Recording {
    Path path;
    Bytes contents;
    size_t record_size;
    uint32_t frames = 0;
    UnfinishedFile unfinished;
};

struct Playback {
    GzipFile file;
    Bytes record;
    uint32_t frames_left;
    std::array<int, PAD_COUNT> other_pad_types{}; // Those that are not in the pads' records at present.
};

std::optional<Recording> recording;
std::optional<Playback> playback;

size_t record_size(uint32_t flags) {
    return flags & FLAG_TEAM_PLAYER ? PAD_COUNT / 2 * GROUP_SIZE : GROUP_SIZE;
}

// Calls `visit(button, byte, bit index)` for every button that a record holds.
template <class Visit>
void for_each_button(std::span<uint8_t> record, Visit visit) {
    for (size_t pad = 0; pad < record.size() / GROUP_SIZE * 2; pad++) {
        uint8_t* group = &record[pad / 2 * GROUP_SIZE];
        const unsigned side = pad % 2;
        for (unsigned n = 0; n < std::size(MAIN_BUTTONS); n++)
            visit(pad_records[pad].*MAIN_BUTTONS[n], group[side], n);
        for (unsigned n = 0; n < std::size(EXTRA_BUTTONS); n++)
            visit(pad_records[pad].*EXTRA_BUTTONS[n], group[2], 4 * side + n);
    }
}

void release_all_buttons() {
    for (PadRecord& pad : pad_records)
        pad = {.type = pad.type};
}

void swap_pad_types() {
    if (!playback) return;
    for (int pad = 0; pad < PAD_COUNT; pad++)
        std::swap(pad_records[pad].type, playback->other_pad_types[pad]);
}

void announce(std::string_view message) {
    menu_build();
    osd_show_localized(message, MESSAGE_MS);
}

Bytes make_header(size_t state_length, size_t sram_length) {
    const bool team_player = (pad_records[PAD_1].type | pad_records[PAD_2].type) & PAD_TYPE_TEAM_PLAYER;
    Bytes header(HEADER_SIZE);
    std::ranges::copy(MAGIC, header.begin());
    store_le32(&header[VERSION], CURRENT_VERSION);
    store_le32(&header[FLAGS], (state_length ? FLAG_STATE : 0) | (team_player ? FLAG_TEAM_PLAYER : 0) |
                                   (sram_length ? FLAG_SRAM : 0));
    store_le32(&header[FRAME_RATE], region_pal ? 50 : 60);
    for (int pad = 0; pad < PAD_COUNT; pad++)
        header[PAD_TYPES + pad] = uint8_t(pad_records[pad].type);
    store_le32(&header[STATE_LENGTH], uint32_t(state_length));
    store_le32(&header[SRAM_LENGTH], uint32_t(sram_length));
    return header;
}

// All that a movie holds before its first frame.
struct Opening {
    std::array<uint8_t, HEADER_SIZE> header;
    Bytes state;
    Bytes sram;
};

// Nothing unless it is whole and fits the running console.
std::optional<Opening> read_opening(const GzipFile& file) {
    Opening opening;
    auto& [header, state, sram] = opening;
    if (!file || !gzip_read(file, header) || !text_of(header).starts_with(MAGIC) ||
        load_le32(&header[VERSION]) != CURRENT_VERSION)
        return std::nullopt;

    const uint32_t flags = load_le32(&header[FLAGS]);
    if (flags & FLAG_STATE) {
        if (load_le32(&header[STATE_LENGTH]) != state_size()) return std::nullopt;
        state.resize(state_size());
    }
    if (flags & FLAG_SRAM) {
        const uint32_t length = load_le32(&header[SRAM_LENGTH]);
        if (length > SRAM_SIZE) return std::nullopt;
        sram.resize(length);
    }
    if (!gzip_read(file, state) || !gzip_read(file, sram)) return std::nullopt;
    return opening;
}

void remove_unfinished(UnfinishedFile& unfinished) {
    unfinished.file.reset();
    std::remove(unfinished.path.c_str());
}

// "NAME.unfinished_000.EXTENSION" beside the movie's file, under the first free number, so that it never
// takes the place of another recording's. Its file is null when it cannot be made.
UnfinishedFile create_unfinished_file(const Path& path) {
    const std::string extension = path.has_extension() ? path.extension().string().substr(1)
                                  : compress_movies    ? "mvz"
                                                       : "mvr";
    NumberedFile created =
        file_create_numbered(path.parent_path(), path.stem().string() + ".unfinished", extension);
    UnfinishedFile unfinished = {.path = std::move(created.path), .file = std::move(created.file)};
    if (unfinished.file && compress_movies) {
        unfinished.encoder = gzip_encoder(SAVE_COMPRESSION_LEVEL);
        if (!unfinished.encoder) remove_unfinished(unfinished);
    }
    return unfinished;
}

// Writes the bytes gained since the last time and syncs them, as a piece of the gzip stream if it is one.
// The last piece finishes the stream.
void save_unfinished(Recording& recording, bool last) {
    UnfinishedFile& unfinished = recording.unfinished;
    const ByteView gained = ByteView(recording.contents).subspan(unfinished.saved);
    unfinished.due_ms = clock_milliseconds() + SAVE_PERIOD_MS;
    if (!unfinished.file || (gained.empty() && !last)) return;
    const std::optional<Bytes> packed =
        unfinished.encoder ? gzip_encode(unfinished.encoder, gained, last) : std::nullopt;
    const bool saved = (!unfinished.encoder || packed) &&
                       file_write(unfinished.file.get(), packed ? ByteView(*packed) : gained) &&
                       file_sync(unfinished.file.get());
    if (!saved) unfinished.file.reset();
    unfinished.saved = recording.contents.size();
}

// Should the movie's file not be written, the unfinished one is finished and kept.
void movie_stop_recording() {
    store_le32(&recording->contents[FRAME_COUNT], recording->frames);
    const std::optional<Bytes> compressed =
        compress_movies ? gzip_compress(recording->contents, SAVE_COMPRESSION_LEVEL) : std::nullopt;
    const bool written =
        (!compress_movies || compressed) &&
        file_replace(recording->path, compressed ? ByteView(*compressed) : recording->contents);
    if (written)
        remove_unfinished(recording->unfinished);
    else
        save_unfinished(*recording, true);
    recording.reset();
    announce(written ? "Stop movie record" : "Error creating movie file");
}

void movie_stop_playback() {
    swap_pad_types();
    playback.reset();
    release_all_buttons();
    battery_put_back();
    announce("Movie stoped");
}

} // namespace

bool movie_playing() {
    return playback.has_value();
}

bool movie_recording() {
    return recording.has_value();
}

bool movie_start_recording(const Path& path, bool embed_state) {
    movie_stop();
    if (!game_running() || !file_can_replace(path)) return false;

    UnfinishedFile unfinished = create_unfinished_file(path);
    if (!unfinished.file) return false;

    const Bytes state = embed_state ? state_export() : Bytes();
    const ByteView sram = sram_in_use();
    Bytes contents = make_header(state.size(), sram.size());
    store_le32(&contents[FRAME_COUNT], UNFINISHED_FRAME_COUNT); // Until the recording stops.
    const size_t size = record_size(load_le32(&contents[FLAGS]));
    append_bytes(contents, state);
    append_bytes(contents, sram);

    recording = Recording{path, std::move(contents), size, 0, std::move(unfinished)};
    save_unfinished(*recording, false); // The opening is on the disk before the first frame.
    if (!recording->unfinished.file) {
        remove_unfinished(recording->unfinished);
        recording.reset();
        return false;
    }
    // Without its entry in the folder, a crash of the machine would lose the file, opening and all.
    file_sync_folder(recording->unfinished.path.parent_path());
    announce("Recording movie");
    return true;
}

bool movie_start_playback(const Path& path) {
    movie_stop();
    if (!game_running()) return false;
    GzipFile file = gzip_open(path);
    std::optional<Opening> opening = read_opening(file);
    if (!opening) return false;
    auto& [header, state, sram] = *opening;

    if (!state.empty())
        state_import(std::move(state));
    else if (!console_reset())
        return false;
    battery_set_aside(sram);
    frame_layout = LAYOUT_STALE;
    osd_preview_active = false;

    // The count is looked at only after a frame, so one of 0 still plays the first.
    playback = Playback{.file = std::move(file),
                        .record = Bytes(record_size(load_le32(&header[FLAGS]))),
                        .frames_left = std::max(load_le32(&header[FRAME_COUNT]), 1u)};
    std::copy_n(&header[PAD_TYPES], PAD_COUNT, playback->other_pad_types.begin());
    swap_pad_types();
    release_all_buttons();
    announce("Playing movie");
    return true;
}

void movie_stop() {
    if (playback) movie_stop_playback();
    if (recording) movie_stop_recording();
}

void movie_record_frame() {
    if (!recording) return;
    Bytes& contents = recording->contents;
    contents.resize(contents.size() + recording->record_size);
    for_each_button(std::span(contents).last(recording->record_size),
                    [](int button, uint8_t& byte, unsigned n) { byte |= (button == PAD_RELEASED) << n; });
    recording->frames++;
    movie_save_progress();
}

void movie_save_progress() {
    if (recording && clock_is_past(recording->unfinished.due_ms - 1)) save_unfinished(*recording, false);
}

// A movie ends only once its last frame has run, which must still have the movie's pads and battery RAM.
bool movie_play_frame() {
    if (!playback) return false;
    if (playback->frames_left == 0 || !gzip_read(playback->file, playback->record)) {
        movie_stop_playback();
        return false;
    }
    for_each_button(playback->record, [](int& button, uint8_t byte, unsigned n) {
        button = bit(byte, n) ? PAD_RELEASED : PAD_PRESSED;
    });
    playback->frames_left--;
    return true;
}

PlayersPadTypes::PlayersPadTypes() {
    swap_pad_types();
}

PlayersPadTypes::~PlayersPadTypes() {
    swap_pad_types();
}
