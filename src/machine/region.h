// Which country's console a game gets, from the user's choice or from the cartridge's header, and the
// timing that follows from it.
#pragma once

#include <array>
#include <string_view>

enum Country : int { COUNTRY_AUTO = -1, COUNTRY_JAPAN, COUNTRY_USA, COUNTRY_EUROPE, COUNTRY_JAPAN_PAL };
extern int country;

// Of the countries that a cartridge is made for, the first in this list wins.
enum PreferredCountry : int { PREFER_USA, PREFER_JAPAN, PREFER_EUROPE };
extern std::array<int, 3> country_order;

// Puts the default in place of an order that does not name each country once.
void md_check_country_order();

// Sets the region that `country` names. False, and no change, when that is left to the game.
bool md_apply_country();

// Sets the region from the header in `game_record`, and shows it for a moment.
void md_detect_country();

// The current region in English, such as "USA system (60 FPS)".
std::string_view md_region_text();

// Sets the region's cycles per line, its lines per frame and the video chip's PAL bit.
void md_set_timing();

// The nearest integer; exactly half way, the one nearer to zero.
int md_round_half_up(double value);
