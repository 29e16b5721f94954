// The game service's protocol, and its session. After the download the connection belongs to the keep-alive
// thread alone; the main thread can only ask it to stop, and collect its last words.
#include "frontend/game_service.h"

#include "base/text.h"
#include "common/console.h"
#include "common/host.h"
#include "machine/loader/loader.h"
#include "platform/tcp.h"
#include "platform/window.h"
#include "sound/output.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <future>
#include <thread>

using namespace std::literals;

std::chrono::milliseconds netsvc_keepalive_interval = 5000ms;

namespace {

constexpr std::string_view URL_PREFIX = "ARVEX://";
constexpr size_t LONGEST_FIELD = 255;

// The client's own tokens travel with their terminator.
constexpr std::string_view TOKEN_OK = "ok\0"sv;
constexpr std::string_view TOKEN_OPEN = "op\0"sv;
constexpr std::string_view TOKEN_ALIVE = "hi\0"sv;

constexpr size_t LONGEST_REPLY = 256;
constexpr size_t ADDRESS_SIZE = 64;
constexpr size_t DOWNLOAD_PIECE = 16 * 1024;

constexpr const char* DISCONNECTED = "You Have Been Disconnected";
constexpr const char* LOADING_FAILED = "Error loading game, please try again.";

struct Reply {
    int send_error = 0;
    int receive_error = 0;
    std::string text; // Up to its terminator, if it came with one.

    bool ok() const { return text == "ok"; }
};

Reply ask(TcpConnection& server, std::string_view request, size_t limit = LONGEST_REPLY) {
    Reply reply;
    Bytes bytes;
    reply.send_error = server.send(bytes_of(request));
    if (!reply.send_error) reply.receive_error = server.receive(bytes, limit);
    reply.text.assign(bytes.begin(), std::ranges::find(bytes, 0));
    return reply;
}

// A player who is closing the window wants no more boxes.
void tell(std::string_view text, std::string_view caption = "", PromptIcon icon = PromptIcon::NONE) {
    if (!window_close_pending()) prompt_message(text_to_utf8(text), caption, icon);
}

// True, after a box with the error's number, when there is an error.
bool failed(int error, std::string_view pattern, std::string_view caption = "") {
    if (error) tell(text_fill(pattern, {std::to_string(error)}), caption, PromptIcon::WARNING);
    return error != 0;
}

bool login_failed(const Reply& reply) {
    return failed(reply.send_error, "Error sending data: %d", "Error-Client") ||
           failed(reply.receive_error, "Error receiving data: %d", "Error-Client");
}

bool download_failed(int error) {
    return failed(error, "Recv Failed, Error: %d", "Client");
}

bool connect_to(TcpConnection& server, const std::string& host) {
    uint32_t address = 0;
    return !failed(server.open(), "Error Creating Socket") &&
           !failed(tcp_resolve(host, address), "Error getting host: %d") &&
           !failed(server.connect(address, NETSVC_PORT), "Connecting to Server Failed: %d", "Error");
}

bool log_in(TcpConnection& server, const ServiceUrl& url) {
    if (login_failed(ask(server, url.user))) return false;

    // Hanging up is one way to refuse a password.
    const Reply verdict = ask(server, url.password);
    if (verdict.receive_error != ECONNRESET && login_failed(verdict)) return false;
    if (!verdict.ok()) {
        tell(DISCONNECTED);
        return false;
    }

    std::string address = server.local_address();
    address.resize(ADDRESS_SIZE);
    if (login_failed(ask(server, address, TOKEN_OK.size()))) return false;
    tell("Welcome to Arcvale !", "Login");
    return true;
}

bool request_game(TcpConnection& server, const std::string& game) {
    if (!ask(server, TOKEN_OPEN).ok()) {
        tell(LOADING_FAILED);
        return false;
    }
    const Reply reply = ask(server, game);
    if (failed(reply.send_error, "Sending Data Failed.  Error: %d")) return false;
    if (!reply.ok()) tell(reply.text.empty() ? LOADING_FAILED : reply.text);
    return reply.ok();
}

std::optional<Bytes> download(TcpConnection& server) {
    const Reply reply = ask(server, TOKEN_OK);
    if (download_failed(reply.send_error) || download_failed(reply.receive_error)) return std::nullopt;

    size_t size = 0;
    const std::string_view digits = text_trim(reply.text);
    std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (size == 0 || size > MD_ROM_BUFFER_SIZE) return std::nullopt;

    Bytes image;
    int error = server.send(bytes_of(TOKEN_OK));
    while (!error && image.size() < size)
        error = server.receive(image, std::min(size - image.size(), DOWNLOAD_PIECE));
    if (download_failed(error)) return std::nullopt;
    tell("File Received !", "File Status");
    return image;
}

// Nothing reaches the window's queue unless the window gets a moment of its own.
bool player_gives_up() {
    window_wait(0);
    return window_close_pending();
}

void sleep_unless_stopped(const std::stop_token& stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, netsvc_keepalive_interval, [] { return false; });
}

// Gives the text with which the session ends.
std::string netsvc_keepalive_thread(std::stop_token stop, TcpConnection server) {
    server.give_up = [stop] { return stop.stop_requested(); };
    for (;;) {
        sleep_unless_stopped(stop);
        const Reply reply = ask(server, TOKEN_ALIVE);
        if (stop.stop_requested()) return "Rom closed";
        if (!reply.ok()) return reply.text.empty() ? DISCONNECTED : reply.text;
    }
}

std::future<std::string> last_words;
std::jthread keepalive; // Joinable until the session's game is closed.

} // namespace

bool netsvc_looks_like_url(std::string_view line) {
    return text_starts_with_nocase(line, URL_PREFIX);
}

std::optional<ServiceUrl> netsvc_parse_url(std::string_view line) {
    if (!netsvc_looks_like_url(line)) return std::nullopt;
    line.remove_prefix(URL_PREFIX.size());

    // A missing separator leaves the fields after it empty.
    const auto take = [&line](std::string& field, std::string_view separators) {
        field = line.substr(0, line.find_first_of(separators));
        line.remove_prefix(std::min(field.size() + 1, line.size()));
        return !field.empty() && field.size() <= LONGEST_FIELD;
    };
    ServiceUrl url;
    if (take(url.user, ":") && take(url.password, "@") && take(url.host, "/") && take(url.game, " \t"))
        return url;
    return std::nullopt;
}

std::optional<Bytes> netsvc_fetch_rom(const ServiceUrl& url) {
    TcpConnection server;
    server.give_up = player_gives_up;
    std::optional<Bytes> image;
    if (connect_to(server, url.host) && log_in(server, url) && request_game(server, url.game))
        image = download(server);
    if (!image) {
        tell("Error during connection");
        return std::nullopt;
    }

    std::packaged_task session(netsvc_keepalive_thread);
    last_words = session.get_future();
    keepalive = std::jthread(std::move(session), std::move(server));
    return image;
}

void netsvc_close() {
    keepalive = std::jthread();
}

void netsvc_report_disconnect() {
    if (!last_words.valid() || last_words.wait_for(0s) != std::future_status::ready) return;
    sound_clear_buffer();
    tell(last_words.get(), "Arcvale");

    // Once the player has closed the service's game, the one that runs now is another.
    if (!keepalive.joinable()) return;
    rom_close();
    menu_build();
}
