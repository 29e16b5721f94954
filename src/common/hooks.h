// What the consoles and the loader ask of the save-data layer, which lies above them and installs its
// routines here at start-up. Until then a console runs without files, movies and cheats.
#pragma once

struct SaveDataHooks {
    using Hook = void (*)();

    Hook sram_load = [] {};
    Hook sram_save = [] {};
    Hook bram_load = [] {};
    Hook bram_save = [] {};
    Hook cheat_load_code_file = [] {};
    Hook cheat_save_code_file = [] {};
    Hook cheat_apply_codes = [] {};
    Hook movie_stop = [] {}; // Ends playback or recording, whichever runs.
};

inline SaveDataHooks save_data_hooks;
