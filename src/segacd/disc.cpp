// Opening and closing a disc of either kind.
#include "segacd/disc.h"

#include "segacd/cd_audio.h"
#include "segacd/cdd.h"
#include "segacd/disc_image.h"
#include "segacd/read_ahead.h"
#include "segacd/real_drive.h"
#include "segacd/toc.h"

CdromSource cdrom_source = CDROM_SOURCE_IMAGE;

void cdrom_init() {
    cdrom_aspi_bind(scsi_open_drives());
}

void cdrom_shutdown() {
    cdrom_aspi_unbind();
    cdrom_close_tracks();
}

bool cdrom_open_disc(DiscHeader& header, const Path& image) {
    cdd_audio_clear();
    cdd_toc = {};
    cdrom_source = image.empty() ? CDROM_SOURCE_DRIVE : CDROM_SOURCE_IMAGE;
    if (cdrom_source == CDROM_SOURCE_IMAGE) return cdd_disc_present = cdrom_open_image(header, image);

    cdrom_aspi_clear_buffered();
    cdd_disc_present = cdrom_aspi_read_toc(header);
    cdrom_aspi_lock_tray(true);
    return true;
}

void cdrom_close_disc() {
    cdd_playing = false;
    if (cdrom_source == CDROM_SOURCE_IMAGE) return cdrom_close_tracks();
    cdrom_aspi_lock_tray(false);
    cdrom_aspi_stop_play();
}
