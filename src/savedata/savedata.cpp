// What the consoles and the loader get of the save-data layer.
#include "savedata/savedata.h"

#include "common/hooks.h"
#include "savedata/battery.h"
#include "savedata/cheat_codes.h"
#include "savedata/movie.h"

namespace {

// A change of disc saves the backup RAM and then loads another, so the player's must be back in its place.
void leave_disc() {
    if (movie_playing()) movie_stop();
    bram_save();
}

// The idle boot ROM runs frames too, which the codes of a closed game must not reach.
void put_codes_away() {
    cheat_save_code_file();
    cheat_set_codes({});
}

} // namespace

void savedata_install_hooks() {
    save_data_hooks = {
        .sram_load = [] { sram_load(); },
        .sram_save = [] { sram_save(); },
        .bram_load = [] { bram_load(); },
        .bram_save = leave_disc,
        .cheat_load_code_file = [] { cheat_load_code_file(); },
        .cheat_save_code_file = put_codes_away,
        .cheat_apply_codes = cheat_apply_codes,
        .movie_stop = movie_stop,
    };
}
