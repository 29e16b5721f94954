// GYM files, plain lists of the writes to the Genesis's sound chips: the log of a running game, and the
// player that needs no game. Both report on the screen when they start and stop.
#pragma once

#include <cstdint>

enum GymRecord : uint8_t {
    GYM_END_FRAME = 0,
    GYM_YM_PART0 = 1, // Register and value.
    GYM_YM_PART1 = 2,
    GYM_PSG = 3, // Value.
};

extern bool gym_dumping;
extern bool gym_playing;

bool gym_dump_start();
bool gym_dump_stop();

// Appends a record with as many of the two bytes as its type has. Call it only while gym_dumping.
void gym_write_record(GymRecord type, uint8_t a = 0, uint8_t b = 0);

// Asks for a file and starts to play it. Refused while a game is loaded or sound is off.
bool gym_play_start();
bool gym_play_stop();

// Adds the file's next frame to the mix. False at its end.
bool gym_play_frame();

// One turn of the main loop: waits briefly for the device, then fills the free segments of its ring. False
// once the file has ended and the player has stopped.
bool gym_play_pump();
