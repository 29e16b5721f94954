// What a test tells its netplay client library to do, and what the library has seen. The library exports one
// such record, as "stand_in".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StandIn {
    // The game that the server dialog starts, once.
    std::string game = "game";
    int player = 1;
    int player_count = 2;

    // A socket to the other player of two. Without one, an exchange gives `codes`, or fails if there are
    // none.
    int peer = -1;
    std::vector<uint8_t> codes;

    std::string calls;
    std::string app_name;
    std::vector<std::string> games;
    std::vector<uint16_t> sent; // The local player's code of each exchange.
};
