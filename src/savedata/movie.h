// Input movies: the pads' buttons frame by frame, from a reset or from a state, with the SRAM that the game
// began on. A movie that plays has the pads' types and the battery RAM to itself until it stops.
#pragma once

#include "base/paths.h"

bool movie_playing();
bool movie_recording();

inline bool movie_running() {
    return movie_playing() || movie_recording();
}

// Each needs a game and first stops a running movie. A failure changes neither the machine nor the file.
bool movie_start_recording(const Path& path, bool embed_state);
bool movie_start_playback(const Path& path);

// Ends whichever runs. A recording reaches its file only now; until then the file keeps its old contents,
// and the recording goes to an unfinished movie beside it, "NAME.unfinished_000.EXTENSION", which is
// removed once the file is written and kept if it cannot be.
void movie_stop();

// Before each frame, once the pads' records are filled. Does nothing unless a movie is being recorded.
void movie_record_frame();

// Syncs what a recording has gained to its unfinished movie, a second after the last time: at every
// recorded frame, and on turns that run none, such as a pause.
void movie_save_progress();

// Before each frame: fills the pads' records and is true, unless no movie plays or it has just ended.
bool movie_play_frame();

// For as long as one of these lives, the pads have the player's types and not those of a playing movie:
// for whatever shows, changes or stores them. They do not nest.
class PlayersPadTypes {
public:
    PlayersPadTypes();
    PlayersPadTypes(const PlayersPadTypes&) = delete;
    ~PlayersPadTypes();
};
