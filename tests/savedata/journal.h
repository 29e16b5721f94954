// What the save-data tests share: the journal cartridge running with its files, ways to make writing fail,
// and a record of what is synced to the disk.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

#include <functional>

constexpr uint32_t JOURNAL_FRAMES = 0xFF0000;
constexpr uint32_t JOURNAL_HASH = 0xFF0004;
constexpr uint32_t JOURNAL_SRAM_SEEN = 0xFF0008;

// Its files are "game.*" in scratch_dir.
void start_journal();

// The same bytes for the same seed.
Bytes noise(size_t size, unsigned seed);

// Runs `action` while no file can grow beyond 16 bytes, as on a full disk.
void with_full_disk(const std::function<void()>& action);

// Runs `action` in a process of its own, and returns its wait status: 0 if it ended with no test failed.
int in_new_process(const std::function<void()>& action);

// The files and folders synced to the disk since the last call, in their order.
std::vector<Path> take_synced_paths();

// The names of the files in scratch_dir, sorted.
std::vector<std::string> scratch_files();

// A gzip file's contents, by the gzip program.
Bytes gunzip(const Path& path);
