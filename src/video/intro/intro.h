// The idle effects, which fill the window while no game is loaded. Each step draws one frame into the screen
// buffer and presents it.
#pragma once

extern int intro_color; // 0x00BBGGRR. It chooses the channels of the strange effect.

void intro_logo_step();
void intro_strange_step();
void intro_tv_step();
void intro_circle_step();
void intro_burn_step();
void intro_smoke_step();
