// Reading whole files, and writing them so that a failure never costs the player the file that was there.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

#include <cstdio>
#include <memory>
#include <optional>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Null when the file cannot be opened.
File file_open(const Path& path, const char* mode);

bool file_write(std::FILE* file, ByteView bytes);

// Closes a written file. False when any of what was written to it has been lost.
bool file_close(File file);

// Hands all that was written to the disk, where it survives a crash of the program or of the machine.
bool file_sync(std::FILE* file);

// Hands the folder's entries to the disk: a file created or renamed in it survives a crash of the machine
// only once they are there. An empty path is the working directory.
void file_sync_folder(const Path& folder);

// The file's first `limit` bytes, or all of a shorter one. Nothing when it cannot be read.
std::optional<Bytes> file_read(const Path& path, size_t limit);

// Writes beside the file, checks, syncs and renames, so that the path holds either its old or its new
// contents whatever happens. A missing folder is created.
bool file_replace(const Path& path, ByteView contents);

// Whether file_replace can be expected to succeed, for contents that are still to come. The file stays.
bool file_can_replace(const Path& path);

struct NumberedFile {
    Path path;
    File file;       // Null when none could be created.
    unsigned number; // Beyond the last one when all are taken.
};

// Creates "NAME_000.EXTENSION" in the folder under the first free number, open for writing. It never
// overwrites a file. A missing folder is created.
NumberedFile file_create_numbered(const Path& folder, std::string_view name, std::string_view extension,
                                  unsigned last_number = 999'999);
