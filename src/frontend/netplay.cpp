// The binding of the netplay client library, the list of games that it is given, and the game loop that it
// calls back.
#include "frontend/netplay.h"

#include "base/text.h"
#include "common/console.h"
#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/events.h"
#include "frontend/input.h"
#include "machine/loader/loader.h"
#include "platform/library.h"
#include "platform/window.h"
#include "savedata/movie.h"
#include "sound/output.h"
#include "video/pacing.h"
#include "video/presenter.h"

#include <algorithm>

// Plays games with others through a client library that is loaded at run time. Binding comes
// first; opening the dialog then hands the library the list of games and a callback, which the
// library calls from within the dialog call. The callback finds and loads the named game and runs
// its own frame loop until the game or the program ends. In each frame the local buttons are
// exchanged for those of the players, and the emulated pads are set from the result alone.
bool netplay_available = false;
bool netplay_game_running = false;

namespace {

constexpr const char* LIBRARY_NAME = "kailleraclient.so";
constexpr const char* NETPLAY_APP_NAME = "Vexa 2.10";
constexpr std::array GAME_EXTENSIONS = {".bin", ".smd", ".32x", ".zip"};

constexpr int MAX_PLAYERS = 4;
constexpr int PAD_KIND_BITS = 0x0F;
constexpr unsigned HELD_SLEEP_MS = 100;

// A player's buttons travel as one little-endian word, in which a pressed button is 0. From bit 0 up:
constexpr int CODE_SIZE = 2;
// The position in this array is the bit number in the code, so the order is part of what the
// players exchange: Right is bit 0, Start bit 7, Mode bit 11.
constexpr std::array CODE_BUTTONS = {PAD_MASK_RIGHT, PAD_MASK_LEFT, PAD_MASK_DOWN, PAD_MASK_UP,
                                     PAD_MASK_C,     PAD_MASK_B,    PAD_MASK_A,    PAD_MASK_START,
                                     PAD_MASK_Z,     PAD_MASK_Y,    PAD_MASK_X,    PAD_MASK_MODE};
constexpr int EXCHANGE_FAILED = -1;

// The library fills in a code for everyone in the game, also for those who get no pad.
constexpr int MAX_PARTICIPANTS = 256;

// The library reads this through a pointer, so the order and types of the fields must stay as they
// are.
struct NetplayInfos {
    const char* app_name;
    const char* game_list;
    int (*game_callback)(const char* game, int player, int player_count);
    void (*chat_received_callback)() = nullptr;
    void (*client_dropped_callback)() = nullptr;
    void (*more_infos_callback)() = nullptr;
};

Library netplay_library;
int (*kaillera_init)();
int (*kaillera_shutdown)();
int (*kaillera_set_infos)(NetplayInfos* infos);
int (*kaillera_select_server_dialog)(void* owner);
int (*kaillera_modify_play_values)(void* values, int size);
int (*kaillera_end_game)();

struct NetplayGame {
    bool has_pad;
    int player_count;
    int exchange_status = 0;
    // All bits set means that no button is pressed, so a player whose code is never filled in
    // holds nothing.
    Bytes values = Bytes(MAX_PARTICIPANTS * CODE_SIZE, 0xFF);
};

// Succeeds only if each export is found. The last two are never called, but a library without them
// is refused.
bool bind_exports(const Library& library) {
    return library_bind(library, "kailleraInit", kaillera_init) &&
           library_bind(library, "kailleraShutdown", kaillera_shutdown) &&
           library_bind(library, "kailleraSetInfos", kaillera_set_infos) &&
           library_bind(library, "kailleraSelectServerDialog", kaillera_select_server_dialog) &&
           library_bind(library, "kailleraModifyPlayValues", kaillera_modify_play_values) &&
           library_bind(library, "kailleraEndGame", kaillera_end_game) &&
           library_symbol(library, "kailleraGetVersion") && library_symbol(library, "kailleraChatSend");
}

bool is_listed_game(const Path& file) {
    return std::ranges::any_of(GAME_EXTENSIONS,
                               [&](const char* extension) { return path_has_extension(file, extension); });
}

// A folder that can't be read gives an empty list, since errors go into the code instead of being
// thrown. Sorting makes the choice between similar files independent of the order in which the
// system lists them.
std::vector<Path> files_in_rom_dir() {
    std::vector<Path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(rom_dir, error), end; entry != end; entry.increment(error))
        if (path_is_file(*entry)) files.push_back(*entry);
    std::ranges::sort(files, {}, [](const Path& file) { return text_lower(file.native()); });
    return files;
}

// Each name is ended by a zero, and the string's own terminator ends the list.
std::string build_game_list() {
    std::vector<std::string> names;
    for (const Path& file : files_in_rom_dir())
        if (is_listed_game(file)) names.push_back(text_lower(file.stem().native()));
    std::ranges::sort(names);

    std::string list;
    for (const std::string& name : names)
        list += name + '\0';
    return list;
}

// The name comes from a peer, so it is only compared with the folder's files and never made into a path. The
// file behind an entry of our own list goes before any other that begins alike, such as a patch or a text.
std::optional<Path> find_game(const std::string& name) {
    // The first file that merely begins with the name and a dot, kept while the search goes on for
    // a listed game. For "sonic", "sonic.bin" is returned at once, even if "sonic.7z" came before
    // it.
    std::optional<Path> other;
    for (const Path& file : files_in_rom_dir()) {
        if (is_listed_game(file) && text_equal_nocase(file.stem().native(), name)) return file;
        // Without the check for an empty name, each file whose name begins with a dot would match.
        if (!other && !name.empty() && text_starts_with_nocase(file.filename().native(), name + '.'))
            other = file;
    }
    return other;
}

// Buttons that the chosen pad type lacks are masked out first. Right and Start give 0x0081, which
// is sent inverted as 0xFF7E; the four unused top bits are always 1.
uint16_t netplay_encode_pad() {
    input_poll();
    const int buttons = input_held_buttons(PAD_1) & pad_buttons_of_type(pad_records[PAD_1].type);
    uint16_t pressed = 0;
    for (size_t bit = 0; bit < CODE_BUTTONS.size(); bit++)
        if (buttons & CODE_BUTTONS[bit]) pressed |= 1 << bit;
    return uint16_t(~pressed);
}

// Two players have a port each. More than two share the adapter in the first port.
void netplay_decode_pads(const NetplayGame& game) {
    // With two players the second one is on PAD_2; with more, on PAD_1B, and the second port is
    // left alone. The loop below reads two codes even for a lone player.
    const std::array pads = {PAD_1, game.player_count > 2 ? PAD_1B : PAD_2, PAD_1C, PAD_1D};
    for (int player = 0; player < (game.player_count > 2 ? MAX_PLAYERS : 2); player++) {
        const uint16_t code = load_le16(&game.values[player * CODE_SIZE]);
        int buttons = 0;
        for (size_t bit = 0; bit < CODE_BUTTONS.size(); bit++)
            if (!(code >> bit & 1)) buttons |= CODE_BUTTONS[bit];
        input_set_pad(pad_records[pads[player]], buttons);
    }
}

// The same buffer carries the codes both ways: the local one goes out in the first place, and the
// library writes everyone's over it. After a failure the library is not asked again, but the pads
// are still set from the buffer. The movie frame is recorded last, when the pads hold what this
// frame will see.
void exchange_pads(NetplayGame& game) {
    if (game.has_pad) store_le16(game.values.data(), netplay_encode_pad());
    if (game.exchange_status != EXCHANGE_FAILED)
        game.exchange_status = kaillera_modify_play_values(game.values.data(), CODE_SIZE);
    netplay_decode_pads(game);
    movie_record_frame();
}

void play(NetplayGame game) {
    // Only the kind of pad is kept from the player's settings. The team player bit is then set
    // from the number of players, so that the ports match what the decoding expects. The caller of
    // the dialog puts the old types back.
    pad_records[PAD_1].type &= PAD_KIND_BITS;
    pad_records[PAD_2].type &= PAD_KIND_BITS;
    if (game.player_count > 2) pad_records[PAD_1].type |= PAD_TYPE_TEAM_PLAYER;

    netplay_game_running = true;
    window_focus();
    // Events are handled before each test of the condition, so a game closed by one of them gets
    // no further frame.
    for (ui_handle_events(); netplay_game_running && app_running; ui_handle_events()) {
        if (app_active && !emu_paused) {
            video_run_netplay_frames([&game] { exchange_pads(game); });
        } else {
            movie_save_progress(); // A recording held by a pause is saved too.
            video_present_frame();
            window_wait(HELD_SLEEP_MS);
        }
    }
    kaillera_end_game();
}

int netplay_game_callback(const char* name, int player, int player_count) {
    // The order of these tests matters: the number of players is checked before anything is
    // loaded, because the buffer has room for 256 codes. Someone numbered above 4 still runs the
    // game, but sends no buttons.
    const std::optional<Path> file = name ? find_game(name) : std::nullopt;
    if (file && player_count <= MAX_PARTICIPANTS && rom_load_by_name(*file) && (md_started || s32x_started))
        play({.has_pad = player >= 1 && player <= MAX_PLAYERS, .player_count = player_count});
    return 1;
}

} // namespace

void netplay_bind() {
    Library library = library_open(program_dir / LIBRARY_NAME);
    if (!library) library = library_open(LIBRARY_NAME);
    netplay_available = library && bind_exports(library);
    if (!netplay_available) return;
    // Kept for as long as the bound function pointers are in use, since they point into the
    // library.
    netplay_library = std::move(library);
    kaillera_init();
}

void netplay_unbind() {
    // The shutdown function lives in the library, so it must be called before the library is let
    // go.
    if (netplay_available) kaillera_shutdown();
    netplay_available = false;
    netplay_library.reset();
}

bool netplay_busy_guard() {
    if (!netplay_dialog_open) return false;
    sound_clear_buffer();
    prompt_message("You can't do it during netplay, you have to close rom and kaillera client before", "info",
                   PromptIcon::INFORMATION);
    return true;
}

void netplay_open_dialog() {
    if (!netplay_available)
        return prompt_message("You need the KAILLERACLIENT.DLL file to enable this feature", "Info",
                              PromptIcon::NONE);
    if (netplay_dialog_open) return;

    // The infos hold a bare pointer into this string, so it must outlive the dialog call.
    const std::string game_list = build_game_list();
    NetplayInfos infos = {NETPLAY_APP_NAME, game_list.c_str(), netplay_game_callback};
    const int type1 = pad_records[PAD_1].type, type2 = pad_records[PAD_2].type;

    kaillera_set_infos(&infos);
    // Set around the blocking call, so the guard also holds while the player is only choosing a
    // server.
    netplay_dialog_open = true;
    kaillera_select_server_dialog(nullptr);
    netplay_dialog_open = false;

    pad_records[PAD_1].type = type1;
    pad_records[PAD_2].type = type2;
}
