// The CD drive's state, its status block and its step.
#include "segacd/cdd.h"

#include "base/bits.h"
#include "segacd/cdc.h"
#include "segacd/disc.h"
#include "segacd/disc_image.h"
#include "segacd/gate_array.h"
#include "segacd/read_ahead.h"
#include "segacd/real_drive.h"
#include "segacd/toc.h"

#include <algorithm>
#include <numeric>

std::array<uint8_t, CDD_BLOCK_SIZE> cdd_status_block;
std::array<uint8_t, CDD_BLOCK_SIZE> cdd_command_block;
int cdd_drive_status = CDD_STATUS_STOPPED;
int cdd_report = 0;
CddReply cdd_reply;
bool cdd_status_changed = false;
uint16_t cdd_control = 0;
bool cdd_disc_present = false;
bool cdd_playing = false;
int cdd_lba = 0;
int cdd_track = 0;
int cdd_seek_delay = 0;

namespace {

constexpr int SCAN_SECTORS_PER_STEP = 10;

void cdd_update_status_regs() {
    auto& digits = cdd_status_block;
    store_be16(&digits[0], uint16_t(cdd_report));
    for (size_t pair = 0; pair < 3; pair++)
        store_be16(&digits[2 + 2 * pair], cdd_reply[pair]);
    digits[8] = low_byte(cdd_reply[3]);
    digits.back() = ~std::accumulate(digits.begin(), digits.end() - 1, 0) & 0x0F;
    cdd_control &= ~CDD_CONTROL_HOST_CLOCK;
}

void play_sector() {
    cdd_show_track_type();
    if (cdd_seek_delay > 0)
        cdd_seek_delay--;
    else if (cdrom_source == CDROM_SOURCE_IMAGE)
        cdrom_image_read_sector();
    else
        cdrom_aspi_read_ahead();
}

void scan(int sectors) {
    cdd_lba = std::clamp(cdd_lba + sectors, -CD_LEAD_IN_SECTORS, CD_LAST_LBA);
    cdc_build_header();
}

} // namespace

void cdd_show_track_type() {
    set_bits(cdd_control, CDD_CONTROL_DATA_TRACK, cdrom_toc_entry(cdd_track).data);
}

void cdd_reset() {
    cdd_control = 0;
    cdd_report = 0;
    cdd_reply = {};
    cdd_command_block = {};
    cdd_update_status_regs();
    cdd_status_changed = cdd_playing = false;
    cdd_track = cdd_seek_delay = 0;
    cdd_lba = -CD_LEAD_IN_SECTORS;
    cdd_drive_status = CDD_STATUS_PAUSED;
}

void cdd_step() {
    cdrom_aspi_run_completions();
    if (cdd_status_changed) {
        cdd_status_changed = false;
        cdd_raise_irq();
    }
    if (cdd_playing) play_sector();
    if (cdd_drive_status == CDD_STATUS_SCANNING) scan(SCAN_SECTORS_PER_STEP);
    if (cdd_drive_status == CDD_STATUS_REWINDING) scan(-SCAN_SECTORS_PER_STEP);
}

void cdd_raise_irq() {
    cdd_update_status_regs();
    scd_raise_irq(SCD_IRQ_CDD);
}
