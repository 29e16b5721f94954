// The settings of save states and movies, with their defaults.
#include "savedata/settings.h"

#include "common/console.h"
#include "common/folders.h"

int state_slot = 0;

int compress_save_states = 1;
int state_preview_enabled = 1;
int compress_movies = 1;

Path state_make_file_name() {
    return game_file(state_dir, (sms_started ? ".ms" : ".sv") + std::to_string(state_slot));
}
