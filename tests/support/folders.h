// Where tests find what the build has made, and a folder of their own to write in.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

Path build_dir();
Path source_dir();

// A program under build/roms/.
Path built_rom(std::string_view name);

// An empty folder for this process, removed when it ends.
const Path& scratch_dir();

// Writes a file under scratch_dir and returns its path.
Path write_scratch_file(const Path& name, ByteView contents);
Path write_scratch_file(const Path& name, std::string_view text);

// A whole file. One that cannot be read fails the test.
Bytes read_bytes(const Path& path);
std::string read_text(const Path& path);
