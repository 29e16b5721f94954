// QDL, Vexa's own log of Genesis sound: the writes to both chips, with the DAC's streams cut into blocks of
// which each is stored once. It is gathered while the game runs and written when it is finished.
#pragma once

#include <cstdint>

constexpr int QDL_MAX_DAC_PRECISION = 20;

extern int qdl_compress;
extern int qdl_dac_precision; // How alike two DAC blocks must be to count as one.

extern bool qdl_logging;

enum QdlEvent {
    QDL_EVENT_FRAME,
    QDL_EVENT_YM_PART0, // Register and value.
    QDL_EVENT_YM_PART1,
    QDL_EVENT_PSG, // Value.
    QDL_EVENT_LINE,
};

// Finishes a running log first. A log that cannot be created does not start.
void qdl_log_start();
void qdl_log_finish();

// Call it only while qdl_logging.
void qdl_log_event(QdlEvent type, uint8_t a = 0, uint8_t b = 0);
