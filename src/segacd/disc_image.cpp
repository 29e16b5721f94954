// Finding an image's tracks, and reading its sectors.
#include "segacd/disc_image.h"

#include "base/files.h"
#include "base/text.h"
#include "machine/rom/image.h"
#include "segacd/cd_audio.h"
#include "segacd/cdc.h"
#include "segacd/cdd.h"
#include "segacd/mp3.h"

#include <algorithm>
#include <map>

namespace {

constexpr int DATA_TRACK = 1;
constexpr int WAV_TRACK_SECTORS = 1000;
constexpr size_t EXTENSION_LENGTH = 4;
constexpr int FILE_NUMBERS = 100;

enum CdTrackType { CD_TRACK_NONE, CD_TRACK_ISO, CD_TRACK_BIN, CD_TRACK_MP3, CD_TRACK_WAV };

struct CdTrackFile {
    File file;
    int length = 0; // In sectors.
    CdTrackType type = CD_TRACK_NONE;
};

// By track number, up to the lead-out's.
std::array<CdTrackFile, CD_TRACK_LEAD_OUT + 1> cdrom_tracks;

// Only plain files: reading a pipe or a device might never end.
File open_track_file(const Path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? file_open(path, "rb") : nullptr;
}

double file_size(std::FILE* file) {
    return std::fseek(file, 0, SEEK_END) == 0 ? double(std::max(std::ftell(file), 0L)) : 0;
}

int whole_sectors(double sectors) {
    return int(std::min<double>(sectors, CD_LAST_LBA));
}

// What the file does not have reads as zeros.
void read_at(std::FILE* file, long offset, std::span<uint8_t> bytes) {
    const size_t count =
        std::fseek(file, offset, SEEK_SET) == 0 ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    std::ranges::fill(bytes.subspan(count), 0);
}

long data_offset(const CdTrackFile& track, long lba) {
    return track.type == CD_TRACK_ISO ? lba * CD_DATA_SECTOR_SIZE
                                      : lba * CD_RAW_SECTOR_SIZE + RAW_SECTOR_HEADER_SIZE;
}

CdTrackFile open_data_track(const Path& path) {
    File file = open_track_file(path);
    if (!file) return {};
    std::array<uint8_t, 32> head;
    read_at(file.get(), 0, head);
    const ConsoleType type = rom_detect_disc(head);
    if (type == CONSOLE_TYPE_NONE) return {};

    const bool raw = type == CONSOLE_TYPE_SEGACD_RAW;
    const int length =
        whole_sectors(file_size(file.get()) / (raw ? CD_RAW_SECTOR_SIZE : CD_DATA_SECTOR_SIZE));
    return {std::move(file), length, raw ? CD_TRACK_BIN : CD_TRACK_ISO};
}

// An MP3 file's length is judged by the bitrate of its first frame.
CdTrackFile open_audio_track(const Path& path) {
    File file = open_track_file(path);
    if (!file) return {};
    if (path_has_extension(path, ".wav")) return {std::move(file), WAV_TRACK_SECTORS, CD_TRACK_WAV};

    const std::optional<int> bitrate = cdrom_mp3_find_bitrate(file.get());
    if (!bitrate) return {};
    const int length = whole_sectors(file_size(file.get()) / (*bitrate / 8) * CD_SECTORS_PER_SECOND);
    return {std::move(file), length, CD_TRACK_MP3};
}

// What may follow the image's name in the name of the file with this number, the first choice first.
std::vector<std::string> name_endings(int number) {
    std::vector<std::string> endings;
    for (const char* extension : {".mp3", ".wav"})
        for (const int digits : {2, 1})
            for (const char* separator : {"", " ", "-", "_", " - "})
                endings.push_back(text_printf("%s%0*d%s", separator, digits, number, extension));
    endings.back() = text_printf(" - %2d.wav", number);
    return endings;
}

// The files whose names begin like the image's, by the rest of their names in lower case. Discs are copied
// from systems that ignore case, so that only decides between two files that differ in nothing else.
std::map<std::string, Path> list_companions(const Path& image) {
    std::string stem = image.filename();
    stem.resize(stem.size() - std::min(stem.size(), EXTENSION_LENGTH));

    std::map<std::string, Path> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(std::filesystem::absolute(image, error).parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!text_starts_with_nocase(name, stem)) continue;
        Path& file = files[text_lower(name.substr(stem.size()))];
        if (file.empty() || name.starts_with(stem)) file = entry->path();
    }
    return files;
}

CdTrackFile find_audio_track(const std::map<std::string, Path>& files, int number) {
    for (const std::string& ending : name_endings(number)) {
        const auto found = files.find(ending);
        if (found == files.end()) continue;
        if (CdTrackFile track = open_audio_track(found->second); track.file) return track;
    }
    return {};
}

// The new track takes the lead-out's place.
void append_track(CdTrackFile track) {
    const int index = cdd_toc.last++;
    CdTocEntry& entry = cdd_toc.entries[index];
    entry.data = cdd_toc.last == DATA_TRACK;
    cdd_toc.entries[index + 1] = {false, std::min(entry.start_lba + track.length, CD_LAST_LBA)};
    cdrom_tracks[cdd_toc.last] = std::move(track);
}

void read_data_sector() {
    const CdTrackFile& track = cdrom_tracks[DATA_TRACK];
    if (!track.file) return;
    cdd_lba = std::clamp(cdd_lba, 0, track.length - 1);
    std::array<uint8_t, CD_DATA_SECTOR_SIZE> sector;
    read_at(track.file.get(), data_offset(track, cdd_lba), sector);
    cdc_decode_sector(sector);
}

void read_audio_sector() {
    const Mp3Chunk chunk = cdrom_mp3_file(cdd_track) ? cdrom_mp3_fill_chunk() : Mp3Chunk();
    cdd_audio_feed(chunk.samples, chunk.format);

    std::array<uint8_t, CD_RAW_SECTOR_SIZE> sector;
    for (size_t n = 0; n < sector.size() / 2; n++)
        store_le16(&sector[2 * n], chunk.samples[n]);
    cdc_decode_sector(sector);
}

} // namespace

bool cdrom_open_image(DiscHeader& header, const Path& path) {
    cdrom_close_tracks();
    CdTrackFile data = open_data_track(path);
    if (data.length == 0) return false;
    read_at(data.file.get(), data_offset(data, 0) + DISC_HEADER_OFFSET, header);

    cdd_toc = {.first = DATA_TRACK};
    append_track(std::move(data));
    // The files' numbers give only their order.
    const auto files = list_companions(path);
    for (int number = 0; number < FILE_NUMBERS && cdd_toc.last < CD_MAX_TRACK; number++)
        if (CdTrackFile track = find_audio_track(files, number); track.file) append_track(std::move(track));
    return true;
}

void cdrom_close_tracks() {
    cdrom_mp3_stop();
    cdrom_tracks = {};
}

std::FILE* cdrom_mp3_file(int track) {
    const CdTrackFile& entry = cdrom_tracks[track];
    return entry.type == CD_TRACK_MP3 ? entry.file.get() : nullptr;
}

void cdrom_image_start_audio() {
    if (cdrom_mp3_file(cdd_track))
        cdrom_mp3_start_track(cdd_track, std::max(cdd_lba - cdrom_track_start_lba(cdd_track), 0));
}

void cdrom_image_read_sector() {
    if (cdd_on_data_track())
        read_data_sector();
    else
        read_audio_sector();
}
