// SDL serves sound, joysticks and the screen saver. Each starts its own share of the library when it is first
// needed, so that the lack of one does not cost the others.
#pragma once

#include <SDL.h>

// `share` is one of the SDL_INIT_ flags.
inline bool sdl_start(Uint32 share) {
    // Signals and the focus are the main window's business, which SDL knows nothing of.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Vexa");
    return SDL_WasInit(share) || SDL_InitSubSystem(share) == 0;
}

// Stopping a share that does not run would take away what the others have in common.
inline void sdl_stop(Uint32 share) {
    if (SDL_WasInit(share)) SDL_QuitSubSystem(share);
}
