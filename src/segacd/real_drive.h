// The computer's own CD drives, and the SCSI commands by which the console's drive works the chosen one.
// Some commands run on a thread of their own, but their completions always run on the emulation's.
#pragma once

#include "platform/scsi.h"
#include "segacd/disc.h"

#include <optional>
#include <string>

// Keeps those of the devices that are CD drives, up to CDROM_MAX_DRIVES.
void cdrom_aspi_bind(std::vector<ScsiDevice> devices);
void cdrom_aspi_unbind();

int cdrom_drive_count();

// A drive's maker and model.
std::string cdrom_aspi_inquiry(int drive);

// These wait for the drive, and before that for the commands that are under way.

enum class CdromAction : uint8_t { STOP, START, EJECT, LOAD };
bool cdrom_aspi_start_stop(CdromAction action);
void cdrom_aspi_lock_tray(bool locked);
void cdrom_aspi_stop_play();

// Spins the disc up, and reads its table of contents and its header. False when there is no disc.
bool cdrom_aspi_read_toc(DiscHeader& header);

// These return at once: false without a drive or while another of them is under way. The completion runs
// whether or not the drive has obeyed.

using CdromCompletion = void (*)();
bool cdrom_aspi_stop_play(CdromCompletion completion);
bool cdrom_aspi_seek(int lba, CdromCompletion completion);

// One read may be under way beside them. Its completion is given the sectors' user data, one after another,
// or nothing when it has failed.
using CdromReadCompletion = void (*)(const std::optional<Bytes>& sectors);
bool cdrom_aspi_read_cd(int lba, int count, CdromReadCompletion completion);

// Gives that read a second to end.
void cdrom_aspi_wait_idle();

// Runs the completions of the commands that have ended.
void cdrom_aspi_run_completions();
