// Random games: each starts its console with a random program in every processor, and all of them running.
// The programs know where the console's registers are, but nothing of what they mean.
#pragma once

#include "fuzz/dice.h"

void start_random_genesis(Dice& dice);
void start_random_cd(Dice& dice);
void start_random_32x(Dice& dice);
void start_random_sms(Dice& dice);
void start_random_game_gear(Dice& dice);

// Has the CD drive start to read at once. The first sector lies at second 2.
void read_disc_at(uint8_t second, uint8_t sector);

// Plays on with random buttons, and with a menu command now and then.
void play_at_random(Dice& dice, int frames);
