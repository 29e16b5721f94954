// A netplay client library for the tests. Its server dialog starts one game at once, and its network is a
// socket to one other process.
#include "stand_in.h"

#include <algorithm>

#include <sys/socket.h>

namespace {

// Plays the part of a netplay client by noting each call in `stand_in` and starting a game as soon
// as the server dialog is asked for. `kailleraSetInfos` must come first, since the dialog calls
// through the callback it stored.
struct Infos {
    const char* app_name;
    const char* game_list;
    int (*game_callback)(const char* game, int player, int player_count);
    void* other_callbacks[3];
};

Infos infos;

} // namespace

extern "C" {

StandIn stand_in;

int kailleraGetVersion(char*) {
    return 0;
}
int kailleraChatSend(char*) {
    return 0;
}

int kailleraInit() {
    stand_in.calls += "init ";
    return 0;
}

int kailleraShutdown() {
    stand_in.calls += "shutdown ";
    return 0;
}

int kailleraEndGame() {
    stand_in.calls += "end ";
    return 0;
}

int kailleraSetInfos(const Infos* given) {
    infos = *given;
    stand_in.app_name = infos.app_name;
    // The list is a run of zero-terminated names closed by an empty one, so each step skips a name
    // and its zero.
    for (const char* name = infos.game_list; *name; name += stand_in.games.back().size() + 1)
        stand_in.games.push_back(name);
    return 0;
}

int kailleraSelectServerDialog(void*) {
    infos.game_callback(stand_in.game.c_str(), stand_in.player, stand_in.player_count);
    return 0;
}

int kailleraModifyPlayValues(uint8_t* values, int size) {
    // The low byte comes first: 0xD7, 0xF5 is noted as 0xF5D7.
    stand_in.sent.push_back(uint16_t(values[0] | values[1] << 8));
    if (stand_in.peer < 0) {
        std::ranges::copy(stand_in.codes, values);
        return stand_in.codes.empty() ? -1 : int(stand_in.codes.size());
    }
    // Player 2's code belongs in the second slot. It must be copied before the other player's code
    // arrives in the first.
    if (stand_in.player == 2) std::copy_n(values, size, values + size);
    uint8_t* theirs = stand_in.player == 1 ? values + size : values;
    const bool carried = send(stand_in.peer, values, size, MSG_NOSIGNAL) == size &&
                         recv(stand_in.peer, theirs, size, MSG_WAITALL) == size;
    return carried ? 2 * size : -1;
}
}
