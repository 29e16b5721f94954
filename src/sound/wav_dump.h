// The WAV dump, which records the running game's mix before echo, filter and volume. It reports on the
// screen how its start and its end went.
#pragma once

extern bool wav_dumping;

// Needs a game and a playing sound device.
bool wav_dump_start();
bool wav_dump_stop();

// Appends the finished frame, if a dump runs.
void wav_dump_frame();
