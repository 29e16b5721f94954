// The Genesis's chips render lazily: only when a register is about to change, and at the frame's end. Each
// has a cursor that says how far into the frame it has come.
#pragma once

#include "sound/mixer.h"

// The scanline that is being emulated, and the first sample after it.
inline int sound_line = 0;
inline int sound_line_end = 0;

struct SoundCursor {
    int position = 0;

    // Has `render` add the samples up to the end of the current scanline. They sound with the registers as
    // they are, so a write that follows is heard from the next line on.
    void catch_up(void (*render)(SoundBuffers buffers, int count)) {
        if (position >= sound_line_end) return;
        render(sound_buffers_at(position), sound_line_end - position);
        position = sound_line_end;
    }
};

inline SoundCursor ym2612_out;
inline SoundCursor psg_out;
