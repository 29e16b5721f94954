// The console's CD drive (CDD). The sub 68000 sends it a block of ten digits and reads one back; 75 times a
// second the drive reports, and while it plays it hands a sector to the data controller.
#pragma once

#include <array>
#include <cstdint>

// A digit to a byte. The last of each block is its check digit.
constexpr uint32_t CDD_BLOCK_SIZE = 10;
extern std::array<uint8_t, CDD_BLOCK_SIZE> cdd_status_block;
extern std::array<uint8_t, CDD_BLOCK_SIZE> cdd_command_block;

// A command block's first digit.
enum CddCommand : uint8_t {
    CDD_CMD_STATUS = 0,
    CDD_CMD_STOP = 1,
    CDD_CMD_INFO = 2,
    CDD_CMD_READ = 3,
    CDD_CMD_SEEK = 4,
    CDD_CMD_PAUSE = 6,
    CDD_CMD_PLAY = 7,
    CDD_CMD_FAST_FORWARD = 8,
    CDD_CMD_REWIND = 9,
    CDD_CMD_HALT = 10,
    CDD_CMD_CLOSE_TRAY = 12,
    CDD_CMD_OPEN_TRAY = 13,
};

// Bits 8 to 11 are a status block's first digit.
constexpr int CDD_STATUS_STOPPED = 0x000; // Without a disc.
constexpr int CDD_STATUS_PLAYING = 0x100;
constexpr int CDD_STATUS_SCANNING = 0x300;
constexpr int CDD_STATUS_REWINDING = 0x10300;
constexpr int CDD_STATUS_PAUSED = 0x400;
constexpr int CDD_STATUS_TRAY_OPEN = 0x500;
constexpr int CDD_STATUS_DISC_INSERTED = 0x900;
extern int cdd_drive_status;

// What the next status block will say: a status in the high byte, and in the low one what the reply is of.
extern int cdd_report;

// Three pairs of digits, each as its tens in the high byte and its units in the low one, and a single digit.
using CddReply = std::array<uint16_t, 4>;
extern CddReply cdd_reply;

extern bool cdd_status_changed; // The next step sends a status block.

// The gate array's register.
constexpr uint16_t CDD_CONTROL_DATA_TRACK = 0x0100;
constexpr uint16_t CDD_CONTROL_HOST_CLOCK = 0x0004;
extern uint16_t cdd_control;

inline bool cdd_on_data_track() {
    return cdd_control & CDD_CONTROL_DATA_TRACK;
}

// Sets that bit by the current track.
void cdd_show_track_type();

extern bool cdd_disc_present;
extern bool cdd_playing;
extern int cdd_lba;
extern int cdd_track;      // Follows the position only when a command looks at that.
extern int cdd_seek_delay; // Steps until reading begins.

// The disc stays in.
void cdd_reset();

// A 75th of a second.
void cdd_step();

// Sends a status block at once.
void cdd_raise_irq();

void cdd_process_command();

// The player's hand on the tray. Closing it on an image asks for the next one.
void cdd_toggle_tray();
