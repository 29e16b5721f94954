// Walks the entries of an ARJ archive and unpacks one of them.
#pragma once

#include "base/files.h"

#include <functional>
#include <string>

struct ArjHeader {
    uint8_t archiver_version, minimum_version, flags, method, file_type;
    uint32_t compressed_size, original_size, original_crc;
    std::string name;
    long data_offset;
};

// Takes the text of each error that the user should hear of. An operation reports one at most.
using ArjReporter = std::function<void(const std::string& text)>;

struct ArjReader {
    File file;
    ArjReporter report;
    long next_header = 0;
    std::optional<ArjHeader> entry{};
};

// Whether a main header stands near the start, perhaps behind a self-extracting program.
bool arj_sniff_file(const Path& path);

std::optional<ArjReader> arj_reader_open(const Path& path, const ArjReporter& report);

// Loads the first or the next entry's header into `entry`. False at the end and on an error.
bool arj_read_entry(ArjReader& reader);

// Unpacks `entry` into the buffer and checks it. Returns the bytes of the whole chunks that fitted, also
// after a CRC error, or 0 when the entry cannot be unpacked.
size_t arj_decode_entry(ArjReader& reader, std::span<uint8_t> buffer);
