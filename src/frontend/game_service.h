// The client of the Arcvale online game service, which starts Vexa with a URL: it logs in, downloads the
// game, and keeps the session alive from a second thread for as long as the game runs.
#pragma once

#include "base/bytes.h"

#include <chrono>
#include <optional>
#include <string>

constexpr uint16_t NETSVC_PORT = 11001;
extern std::chrono::milliseconds netsvc_keepalive_interval;

// ARVEX://user:password@host/game
struct ServiceUrl {
    std::string user, password, host, game;
};

// Whether the line may hold a password, be it a well-formed URL or not. Such a line is never shown.
bool netsvc_looks_like_url(std::string_view line);

std::optional<ServiceUrl> netsvc_parse_url(std::string_view line);

// The game's image, with its session running. On a failure the player has been told, and no session is left.
std::optional<Bytes> netsvc_fetch_rom(const ServiceUrl& url);

// Ends the session from our side, if there is one.
void netsvc_close();

// For every turn of the main loop. Once the session has ended, tells the player and closes its game.
void netsvc_report_disconnect();
