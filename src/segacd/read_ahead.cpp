// The read-ahead from a real drive.
#include "segacd/read_ahead.h"

#include "segacd/cd_audio.h"
#include "segacd/cdc.h"
#include "segacd/cdd.h"
#include "segacd/real_drive.h"

namespace {

constexpr int SECTORS_PER_READ = 4;
constexpr int ENOUGH_SECTORS = 7;

int cdrom_aspi_buffered = 0;

// What is wanted of the read that is under way.
struct {
    int lba = 0;
    int count = 0;
} wanted;

void cdrom_aspi_post_read_ahead(const std::optional<Bytes>& sectors) {
    if (!cdd_playing) return;
    if (!sectors) return cdrom_aspi_read_ahead();

    const size_t size = cdd_on_data_track() ? CD_DATA_SECTOR_SIZE : CD_RAW_SECTOR_SIZE;
    for (int n = 0; n < wanted.count; n++)
        cdc_store_ahead(++cdrom_aspi_buffered, wanted.lba + n, std::span(*sectors).subspan(n * size, size));
}

// A read that reached into the lead-out would fail whole, so the last sectors come one by one.
void request_sectors() {
    const int lba = cdd_lba + cdrom_aspi_buffered;
    const bool near_end = cdrom_track_of_lba(lba + SECTORS_PER_READ) == CD_TRACK_LEAD_OUT;
    const int count = near_end ? 1 : SECTORS_PER_READ;
    if (!cdrom_aspi_read_cd(lba, count, cdrom_aspi_post_read_ahead)) return;
    wanted = {lba, count};
    if (near_end) cdd_track = cdrom_track_of_lba(cdd_lba);
}

void feed_latest_sector() {
    const ByteView sector = cdc_latest_sector();
    std::array<int16_t, CD_RAW_SECTOR_SIZE / 2> samples;
    for (size_t n = 0; n < samples.size(); n++)
        samples[n] = int16_t(load_le16(&sector[2 * n]));
    cdd_audio_feed(samples, CD_AUDIO_FORMAT);
}

// True when it has taken a sector. The lead-in has none, and is only passed through.
bool cdrom_aspi_step_sector() {
    const int lba = cdd_lba;
    if (cdrom_aspi_buffered == 0 && lba >= 0) return false;
    cdc_decode_sector();
    if (lba < 0 || cdd_lba == lba) return false;
    cdrom_aspi_buffered--;
    return true;
}

} // namespace

void cdrom_aspi_read_ahead() {
    const bool on_disc = cdd_track != CD_TRACK_LEAD_OUT;
    if (on_disc && cdrom_aspi_buffered < ENOUGH_SECTORS && cdd_lba >= 0) request_sectors();
    const bool taken = on_disc && cdrom_aspi_step_sector();

    if (cdd_on_data_track()) return;
    if (taken)
        feed_latest_sector();
    else
        cdd_audio_feed_silence();
}

void cdrom_aspi_clear_buffered() {
    cdrom_aspi_buffered = 0;
    wanted = {};
}
