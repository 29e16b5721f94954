// The disc's table of contents, and positions on a disc. A logical block address (LBA) counts sectors from
// the first track; minutes, seconds and frames (MSF) count from the lead-in, two seconds before it.
#pragma once

#include <array>
#include <cstdint>

constexpr int CD_SECTORS_PER_SECOND = 75;
constexpr int CD_LEAD_IN_SECTORS = 2 * CD_SECTORS_PER_SECOND;
constexpr int CD_LAST_LBA = 256 * 60 * CD_SECTORS_PER_SECOND - CD_LEAD_IN_SECTORS - 1; // A minute is a byte.

constexpr uint32_t CD_DATA_SECTOR_SIZE = 2048;
constexpr uint32_t CD_RAW_SECTOR_SIZE = 2352;

constexpr int CD_MAX_TRACK = 99;
constexpr int CD_TRACK_LEAD_OUT = 100;

struct Msf {
    int minute = 0;
    int second = 0;
    int frame = 0;
};

struct CdTocEntry {
    bool data = false; // Else audio.
    int start_lba = 0;
};

struct CdToc {
    int first = 0;
    int last = 0;
    std::array<CdTocEntry, CD_MAX_TRACK + 1> entries{}; // The tracks from the first, then the lead-out.
};

extern CdToc cdd_toc;

// A negative length counts as none.
Msf cdrom_sectors_to_msf(int sectors);
Msf cdrom_lba_to_msf(int lba);
int cdrom_msf_to_lba(Msf position);

// For a track that the disc does not have, the lead-out's.
const CdTocEntry& cdrom_toc_entry(int track);

// The lead-in belongs to the first track; after the last comes CD_TRACK_LEAD_OUT.
int cdrom_track_of_lba(int lba);

// The nearest track that the disc has, and where that starts.
int cdrom_clamp_track(int track);
int cdrom_track_start_lba(int track);
