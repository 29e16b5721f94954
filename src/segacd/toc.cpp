// Positions on a disc, and their tracks.
#include "segacd/toc.h"

#include <algorithm>

// Converts between sector counts, MSF and LBA, and finds tracks in the one table of contents that
// the lookups share. A track ends where the next entry starts, so the lead-out's entry has to
// follow the last track.
CdToc cdd_toc;

Msf cdrom_sectors_to_msf(int sectors) {
    sectors = std::max(sectors, 0);
    const int seconds = sectors / CD_SECTORS_PER_SECOND;
    return {seconds / 60, seconds % 60, sectors % CD_SECTORS_PER_SECOND};
}

Msf cdrom_lba_to_msf(int lba) {
    return cdrom_sectors_to_msf(lba + CD_LEAD_IN_SECTORS);
}

int cdrom_msf_to_lba(Msf position) {
    return (position.minute * 60 + position.second) * CD_SECTORS_PER_SECOND + position.frame -
           CD_LEAD_IN_SECTORS;
}

const CdTocEntry& cdrom_toc_entry(int track) {
    const bool on_disc = track == cdrom_clamp_track(track);
    // The first entry is the first track, whatever its number: with tracks 2 to 5, asking for
    // track 9 gives entry 4, the lead-out.
    return cdd_toc.entries[(on_disc ? track : cdd_toc.last + 1) - cdd_toc.first];
}

int cdrom_track_of_lba(int lba) {
    if (lba >= cdrom_toc_entry(CD_TRACK_LEAD_OUT).start_lba) return CD_TRACK_LEAD_OUT;
    int track = cdd_toc.first;
    // Stops at the lead-out at the latest, since lba is known to lie before it.
    while (lba >= cdrom_toc_entry(track + 1).start_lba)
        track++;
    return track;
}

int cdrom_clamp_track(int track) {
    return std::clamp(track, cdd_toc.first, cdd_toc.last);
}

int cdrom_track_start_lba(int track) {
    return cdrom_toc_entry(cdrom_clamp_track(track)).start_lba;
}
