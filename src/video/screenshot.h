// Screenshots: the running console's picture as a numbered BMP or GIF file, or in a plug-in's format.
#pragma once

#include "platform/geometry.h"

extern int compress_screenshots; // The built-in format is GIF; else BMP.
extern int shot_format_index;    // 0 for the built-in format, else the plug-ins' formats counted from 1.

// Whether every emulated frame is counted, by a movie or by other players, so that a screenshot must not
// emulate one of its own. The front end installs it.
extern bool (*shot_frames_are_counted)();

// What screenshots and frame captures take of the screen buffer, from its top left.
Extent shot_picture_size();

// After a rendered frame, before any text is drawn on it: keeps the picture if a screenshot may need it.
void shot_note_frame();

// Saves a picture without on-screen text, and says how it went in the timed message.
bool shot_save();
