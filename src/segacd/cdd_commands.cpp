// The CD drive's commands and their answers. With a real drive behind it, stop and seek are answered when
// that has carried them out.
#include "segacd/cdd.h"

#include "base/bits.h"
#include "common/folders.h"
#include "platform/prompts.h"
#include "segacd/cd_audio.h"
#include "segacd/cdc.h"
#include "segacd/disc.h"
#include "segacd/disc_image.h"
#include "segacd/read_ahead.h"
#include "segacd/real_drive.h"
#include "segacd/segacd.h"
#include "sound/output.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Reports that are never the drive's own status. The next status command replaces them with that.
constexpr int CDD_STATUS_SEEKING = 0x200;
constexpr int CDD_REPORT_UNSETTLED = 0x700;
constexpr int CDD_REPORT_TRAY_OPENED = 0xE00;

constexpr int REPORT_STATUS_BITS = 0xFF00;
constexpr int REPORT_CODE_BITS = 0x00FF;

// What the information command asks for, and what a report's low byte says that its reply is.
enum InfoCode {
    ABS_POSITION,
    REL_POSITION,
    TRACK,
    DISC_LENGTH,
    TRACK_RANGE,
    TRACK_START,
    INFO_UNKNOWN = 0x0F
};

// Places in the command block.
constexpr size_t MINUTE_DIGITS = 2;
constexpr size_t INFO_CODE_DIGIT = 3;
constexpr size_t SECOND_DIGITS = 4;
constexpr size_t TRACK_DIGITS = 4;
constexpr size_t FRAME_DIGITS = 6;

constexpr uint16_t LEAD_OUT_PAIR = 0x0A02;
constexpr uint16_t DATA_TRACK_MARK = 0x0800; // In the frames of a track's start.

// A read waits a step for every so many sectors of its jump, and some more for the disc to get going.
constexpr int IMAGE_SECTORS_PER_STEP = 4096;
constexpr int IMAGE_START_STEPS = 20;
constexpr int DRIVE_SECTORS_PER_STEP = 16384;
constexpr int DRIVE_START_STEPS = 5;

bool real_drive() {
    return cdrom_source == CDROM_SOURCE_DRIVE;
}

int command_number(size_t tens) {
    return cdd_command_block[tens] * 10 + cdd_command_block[tens + 1];
}

uint16_t digit_pair(int value) {
    value = std::min(value, 99);
    return make_word(uint8_t(value / 10), uint8_t(value % 10));
}

CddReply time_reply(Msf time) {
    return {digit_pair(time.minute), digit_pair(time.second), digit_pair(time.frame)};
}

CddReply track_reply() {
    return {cdd_track == CD_TRACK_LEAD_OUT ? LEAD_OUT_PAIR : digit_pair(cdd_track)};
}

void answer(int report, const CddReply& reply = {}) {
    cdd_report = report;
    cdd_reply = reply;
    cdd_status_changed = true;
}

// The drive's status with the code of the last report.
int status_report() {
    return (cdd_drive_status & REPORT_STATUS_BITS) | (cdd_report & REPORT_CODE_BITS);
}

void rest_in(int status) {
    cdd_playing = false;
    cdd_drive_status = status;
}

void come_to_stop() {
    rest_in(cdd_disc_present ? CDD_STATUS_DISC_INSERTED : CDD_STATUS_STOPPED);
    answer(0);
}

void cdd_cmd_status() {
    const int reported = cdd_report & REPORT_STATUS_BITS;
    if (reported == CDD_STATUS_SEEKING || reported == CDD_REPORT_UNSETTLED ||
        reported == CDD_REPORT_TRAY_OPENED)
        cdd_report = status_report();
    cdd_status_changed = true;
}

void finish_stop() {
    come_to_stop();
    cdd_control |= CDD_CONTROL_DATA_TRACK;
}

// The sub 68000 sends no command until it has had an answer, so it gets one also when the drive is busy.
void cdd_cmd_stop() {
    cdd_playing = false;
    if (real_drive())
        cdd_status_changed = !cdrom_aspi_stop_play(finish_stop);
    else
        finish_stop();
}

CddReply cdd_cmd_get_track_start() {
    const int track = cdrom_clamp_track(command_number(TRACK_DIGITS));
    CddReply reply = time_reply(cdrom_lba_to_msf(cdrom_track_start_lba(track)));
    if (cdrom_toc_entry(track).data) reply[2] |= DATA_TRACK_MARK;
    reply[3] = uint16_t(track % 10);
    return reply;
}

CddReply look_up(InfoCode code) {
    switch (code) {
    case ABS_POSITION: return time_reply(cdrom_lba_to_msf(cdd_lba));
    case REL_POSITION:
        return time_reply(cdrom_sectors_to_msf(cdd_lba - cdrom_track_start_lba(cdrom_track_of_lba(cdd_lba))));
    case TRACK: cdd_track = cdrom_track_of_lba(cdd_lba); return track_reply();
    case DISC_LENGTH: return time_reply(cdrom_lba_to_msf(cdrom_toc_entry(CD_TRACK_LEAD_OUT).start_lba));
    case TRACK_RANGE: return {digit_pair(cdd_toc.first), digit_pair(cdd_toc.last)};
    default: return cdd_cmd_get_track_start();
    }
}

void cdd_cmd_info() {
    const uint8_t code = cdd_command_block[INFO_CODE_DIGIT];
    if (code > TRACK_START) {
        cdd_report = (cdd_report & ~REPORT_CODE_BITS) | INFO_UNKNOWN;
        return cdd_cmd_status();
    }
    if (cdd_drive_status == CDD_STATUS_TRAY_OPEN) return answer(CDD_STATUS_TRAY_OPEN);
    if (!cdd_disc_present) cdd_drive_status = CDD_STATUS_STOPPED;
    answer((cdd_drive_status & REPORT_STATUS_BITS) | code, look_up(InfoCode(code)));
}

void move_to_commanded_position() {
    cdd_lba = cdrom_msf_to_lba(
        {command_number(MINUTE_DIGITS), command_number(SECOND_DIGITS), command_number(FRAME_DIGITS)});
    cdd_track = cdrom_track_of_lba(cdd_lba);
    cdc_build_header();
}

void cdd_cmd_play() {
    if (real_drive()) {
        cdd_playing = false;
        cdrom_aspi_wait_idle();
        cdrom_aspi_seek(cdd_lba, [] {});
        cdrom_aspi_clear_buffered();
    }
    cdd_track = cdrom_track_of_lba(cdd_lba);
    cdd_show_track_type();
    if (!cdd_on_data_track()) {
        cdd_audio_restart();
        if (!real_drive()) cdrom_image_start_audio();
    }
    cdd_playing = true;
    cdd_drive_status = CDD_STATUS_PLAYING;
    answer(CDD_STATUS_PLAYING | TRACK, track_reply());
}

void cdd_cmd_read() {
    const int old_lba = cdd_lba;
    move_to_commanded_position();
    const int distance = std::abs(cdd_lba - old_lba);
    const int start_steps = cdd_drive_status == CDD_STATUS_PLAYING ? 0 : IMAGE_START_STEPS;
    if (cdd_seek_delay == 0)
        cdd_seek_delay = real_drive() ? distance / DRIVE_SECTORS_PER_STEP + DRIVE_START_STEPS
                                      : distance / IMAGE_SECTORS_PER_STEP + start_steps;
    cdd_cmd_play();
}

void finish_seek() {
    rest_in(CDD_STATUS_PAUSED);
    cdd_show_track_type();
    answer(CDD_STATUS_SEEKING);
}

void cdd_cmd_seek() {
    move_to_commanded_position();
    cdd_playing = false;
    if (real_drive())
        cdd_status_changed = !cdrom_aspi_seek(cdd_lba, finish_seek);
    else
        finish_seek();
}

void cdd_cmd_pause() {
    rest_in(CDD_STATUS_PAUSED);
    cdd_control |= CDD_CONTROL_DATA_TRACK;
    answer(CDD_STATUS_PAUSED);
}

void start_scan(int status) {
    rest_in(status);
    answer(status | TRACK, {digit_pair(cdd_track)});
}

void cdd_cmd_halt() {
    rest_in(CDD_STATUS_PAUSED);
    answer(CDD_STATUS_PAUSED, {0, 1, 1, 0});
}

std::optional<FileChoice> ask_for_image() {
    return prompt_open_file(
        {.title = "Load SegaCD image file",
         .folder = rom_dir,
         .filters = {{"SegaCD image file", "*.bin;*.iso;*.raw"}, {"All files (*.*)", "*.*"}}});
}

void cdd_cmd_close_tray() {
    sound_clear_buffer();
    cdd_playing = false;
    if (real_drive()) {
        cdrom_aspi_lock_tray(false);
        cdrom_aspi_start_stop(CdromAction::LOAD);
        scd_reload_disc({});
    } else if (const std::optional<FileChoice> image = ask_for_image()) {
        scd_reload_disc(image->path);
    } else if (cdd_drive_status == CDD_STATUS_TRAY_OPEN) {
        return answer(CDD_STATUS_TRAY_OPEN);
    }
    come_to_stop();
}

bool eject() {
    if (!real_drive()) {
        cdrom_close_tracks();
        return true;
    }
    sound_clear_buffer();
    cdrom_aspi_lock_tray(false);
    const bool ejected = cdrom_aspi_start_stop(CdromAction::EJECT);
    cdrom_aspi_lock_tray(true);
    return ejected;
}

void cdd_cmd_open_tray() {
    cdd_playing = false;
    if (!eject()) return answer(status_report());
    cdd_disc_present = false;
    cdd_drive_status = CDD_STATUS_TRAY_OPEN;
    answer(CDD_REPORT_TRAY_OPENED);
}

void cdd_cmd_ignore() {
    cdd_report = cdd_drive_status;
    cdd_reply = {};
}

enum class Needs { NOTHING, CLOSED_TRAY, DISC };

struct Command {
    CddCommand digit;
    Needs needs;
    void (*run)();
};

constexpr Command COMMANDS[] = {
    {CDD_CMD_STATUS, Needs::NOTHING, cdd_cmd_status},
    {CDD_CMD_STOP, Needs::CLOSED_TRAY, cdd_cmd_stop},
    {CDD_CMD_INFO, Needs::NOTHING, cdd_cmd_info},
    {CDD_CMD_READ, Needs::DISC, cdd_cmd_read},
    {CDD_CMD_SEEK, Needs::DISC, cdd_cmd_seek},
    {CDD_CMD_PAUSE, Needs::DISC, cdd_cmd_pause},
    {CDD_CMD_PLAY, Needs::DISC, cdd_cmd_play},
    {CDD_CMD_FAST_FORWARD, Needs::DISC, [] { start_scan(CDD_STATUS_SCANNING); }},
    {CDD_CMD_REWIND, Needs::DISC, [] { start_scan(CDD_STATUS_REWINDING); }},
    {CDD_CMD_HALT, Needs::DISC, cdd_cmd_halt},
    {CDD_CMD_CLOSE_TRAY, Needs::NOTHING, cdd_cmd_close_tray},
    {CDD_CMD_OPEN_TRAY, Needs::CLOSED_TRAY, cdd_cmd_open_tray},
};

} // namespace

void cdd_process_command() {
    const Command* command = std::ranges::find(COMMANDS, cdd_command_block[0], &Command::digit);
    if (command == std::end(COMMANDS))
        cdd_cmd_ignore();
    else if (command->needs != Needs::NOTHING && cdd_drive_status == CDD_STATUS_TRAY_OPEN)
        answer(CDD_STATUS_TRAY_OPEN);
    else if (command->needs == Needs::DISC && !cdd_disc_present)
        come_to_stop();
    else
        command->run();
}

void cdd_toggle_tray() {
    if (cdd_drive_status == CDD_STATUS_TRAY_OPEN)
        cdd_cmd_close_tray();
    else
        cdd_cmd_open_tray();
}
