// The game service's client, as the whole program runs it, against a scripted server on loopback.
#include "frontend/game_service.h"

#include "base/text.h"
#include "common/console.h"
#include "common/game.h"
#include "frontend/app.h"
#include "machine/loader/loader.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "platform/posix/descriptor.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include <arpa/inet.h>

using namespace std::literals;

namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

// The `s` suffix keeps the zero byte, which makes this three bytes long. A plain literal would end
// at the zero.
const std::string OK = "ok\0"s;
const std::string WELCOME = "Login: Welcome to Arcvale !";
const std::string RECEIVED = "File Status: File Received !";
const std::string FAILED = ": Error during connection";

// The port is fixed, so each test process takes a loopback address of its own.
std::string own_host() {
    const int id = getpid();
    return text_printf("127.%d.%d.%d", 1 + (id >> 16), id >> 8 & 0xFF, id & 0xFF);
}

// Answers one client's requests with its replies in turn, and then hangs up.
class Server {
public:
    explicit Server(const Texts& replies) {
        const sockaddr_in address = {AF_INET, htons(NETSVC_PORT), {inet_addr(own_host().c_str())}, {}};
        const int reuse = 1;
        // Lets a later server of the same process bind the address again while old connections
        // still linger in TIME_WAIT.
        setsockopt(listener_.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        EXPECT_EQ(bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        listen(listener_.get(), 1);
        // The socket is listening before the thread starts, so a client may connect as soon as the
        // constructor returns. The replies are captured by value because the caller's list may be
        // a temporary.
        thread_ = std::jthread([this, replies] { serve(replies); });
    }

    // Waits for the connection's end.
    const Texts& requests() {
        // The thread fills requests_ without a lock, so the list may be read only after the join.
        // Call this once per server, since a second join would throw.
        thread_.join();
        return requests_;
    }

    // Atomic because tests poll it while the thread is running.
    std::atomic<size_t> answered = 0;

private:
    void serve(const Texts& replies) {
        const Descriptor client(accept(listener_.get(), nullptr, nullptr));
        for (const std::string& reply : replies) {
            char request[256];
            const ssize_t size = recv(client.get(), request, sizeof request, 0);
            if (size <= 0) return;
            requests_.emplace_back(request, size);
            // An empty reply sends nothing: the request still counts as answered, but the client
            // goes on waiting. MSG_NOSIGNAL keeps a client that has gone from killing the test
            // with SIGPIPE.
            send(client.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
            answered++;
        }
    }

    Descriptor listener_{socket(AF_INET, SOCK_STREAM, 0)};
    Texts requests_;
    // Declared last so that it is destroyed first: its destructor joins while the listener and the
    // list that the thread uses still exist.
    std::jthread thread_;
};

// The seven replies of a complete download, in the order of the client's requests: user, password,
// address, "op", game, and two acknowledgements, which fetch the size and then the data. 131072 is
// 0x20000, the size of the image. What follows answers the keep-alives.
Texts delivery_and(const Texts& keepalive_replies) {
    const Bytes image = idle_cartridge(0x20000);
    Texts replies = {"hello", OK, OK, OK, OK, "131072", std::string(text_of(image))};
    replies.insert(replies.end(), keepalive_replies.begin(), keepalive_replies.end());
    return replies;
}

std::optional<Bytes> fetch() {
    // Cleared so that the list afterwards holds the boxes of this fetch and later ones alone.
    headless_prompts.messages.clear();
    return netsvc_fetch_rom({"ann", "secret", own_host(), "game"});
}

// The loss of the connection is noticed on another thread, so the report is repeated until one
// more box has appeared than there were at the start.
void wait_for_report() {
    for (const size_t boxes = headless_prompts.messages.size(); headless_prompts.messages.size() == boxes;)
        netsvc_report_disconnect();
}

// The user ends at the first colon, so the password may contain colons and slashes. The host ends
// at the first slash after the @, and the rest is the game, which may hold slashes and spaces but
// not begin with a space. 255 characters are the longest game name accepted.
TEST(GameService, ParsesItsUrls) {
    const auto url = netsvc_parse_url("arvex://ann:a:b/c@host/x/game more");
    ASSERT_TRUE(url);
    EXPECT_THAT((Texts{url->user, url->password, url->host, url->game}),
                ElementsAre("ann", "a:b/c", "host", "x/game"));
    EXPECT_TRUE(netsvc_parse_url("ARVEX://u:p@h/" + std::string(255, 'g')));
    for (const std::string& line :
         Texts{"game.bin", "ARVEX://", "ARVEX://u:p/g", "ARVEX://:p@h/g", "ARVEX://u:@h/g", "ARVEX://u:p@/g",
               "ARVEX://u:p@h", "ARVEX://u:p@h/ g", "ARVEX://u:p@h/" + std::string(256, 'g')})
        EXPECT_FALSE(netsvc_parse_url(line)) << line;
}

TEST(GameService, PlaysTheGameUntilTheServerEndsTheSession) {
    netsvc_keepalive_interval = 1ms;
    current_path(scratch_dir());
    setenv("XDG_RUNTIME_DIR", scratch_dir().c_str(), 1);
    Server server(delivery_and({OK, OK, "Time is up\0junk"s}));

    // The window is closed at the first box that comes while the game runs.
    std::string title;
    // The welcome and the receipt arrive before the game runs and so do not close the window. The
    // box about the session's end does, which lets app_main() return.
    headless_prompts.on_message = [&] {
        title = headless_window.title;
        if (game_running()) headless_window.events.push_back({WindowEventType::CLOSE});
    };
    EXPECT_EQ(app_main("ARVEX://ann:secret@" + own_host() + "/../../game"), 0);

    // The server's text ends at its zero byte, so "junk" is not shown.
    EXPECT_THAT(headless_prompts.messages, ElementsAre(WELCOME, RECEIVED, "Arcvale: Time is up"));
    EXPECT_EQ(title, "Vexa+ - [Genesis: game]");
    // The address is padded with zeros to 64 bytes, 9 + 55. The game's name goes out as given,
    // while the title shows only its last part. Two keep-alives are answered with OK and the third
    // with the end of the session.
    EXPECT_THAT(server.requests(), ElementsAre("ann", "secret", "127.0.0.1" + std::string(55, 0), "op\0"s,
                                               "../../game", OK, OK, "hi\0"s, "hi\0"s, "hi\0"s));
    EXPECT_THAT(read_text("vexa.ini"), testing::Not(testing::HasSubstr("secret")));
}

TEST(GameService, EveryFailureGivesItsBoxAndLeavesNoSession) {
    const std::string cut = "Client: Recv Failed, Error: " + std::to_string(ECONNRESET);
    const std::string long_text(256, 'x');
    // Each case pairs the server's replies with the boxes expected. "No %s game" must appear
    // literally and not act as a format, a text of 256 characters is shown without its excess, and
    // 26214401 is one byte more than 25 MiB.
    const std::pair<Texts, Texts> cases[] = {
        {{""}, {"Error-Client: Error receiving data: " + std::to_string(ECONNRESET), FAILED}},
        {{"hello", "okay"}, {": You Have Been Disconnected", FAILED}},
        {{"hello", ""}, {": You Have Been Disconnected", FAILED}},
        {{"hello", OK, OK, "no"}, {WELCOME, ": Error loading game, please try again.", FAILED}},
        {{"hello", OK, OK, OK, "No %s game"}, {WELCOME, ": No %s game", FAILED}},
        {{"hello", OK, OK, OK, long_text + "more"}, {WELCOME, ": " + long_text, FAILED}},
        {{"hello", OK, OK, OK, OK, ""}, {WELCOME, cut, FAILED}},
        {{"hello", OK, OK, OK, OK, "1000", "too little"}, {WELCOME, cut, FAILED}},
        {{"hello", OK, OK, OK, OK, "26214401", "data"}, {WELCOME, FAILED}},
        {{"hello", OK, OK, OK, OK, "-1", "data"}, {WELCOME, FAILED}},
    };
    for (const auto& [replies, boxes] : cases) {
        const Server server(replies);
        EXPECT_FALSE(fetch());
        // Must add no box: a failed fetch leaves no session whose end could be reported.
        netsvc_report_disconnect();
        EXPECT_EQ(headless_prompts.messages, boxes);
    }
    // The last server went away with its loop round, so nothing listens here and the connection is
    // refused.
    EXPECT_FALSE(fetch());
    EXPECT_THAT(headless_prompts.messages,
                ElementsAre("Error: Connecting to Server Failed: " + std::to_string(ECONNREFUSED), FAILED));
}

TEST(GameService, OpeningAnotherGameEndsTheSessionButNotThatGame) {
    netsvc_keepalive_interval = 1ms;
    start_app();
    // The second keep-alive gets no answer, so the thread is waiting for one.
    Server server(delivery_and({OK, "", OK}));
    ASSERT_TRUE(rom_start_received("game", fetch().value()));
    // Seven replies deliver the game, the eighth answers a keep-alive, and the empty ninth leaves
    // the client's thread waiting.
    while (server.answered < 9)
        std::this_thread::yield();

    ASSERT_TRUE(rom_load_by_name(write_counting_cartridge("other.gen")));
    // Still nine: the session ended while waiting, and the prepared third reply was never asked
    // for.
    EXPECT_EQ(server.requests().size(), 9u);
    netsvc_report_disconnect();
    EXPECT_THAT(headless_prompts.messages, ElementsAre(WELCOME, RECEIVED, "Arcvale: Rom closed"));
    EXPECT_TRUE(game_running());
}

TEST(GameService, ACutSessionClosesTheGame) {
    netsvc_keepalive_interval = 1ms;
    start_app();
    // With no replies left after the image, the server hangs up and the first keep-alive finds the
    // connection gone.
    const Server server(delivery_and({}));
    const Bytes image = fetch().value();
    EXPECT_EQ(image, idle_cartridge(0x20000));
    ASSERT_TRUE(rom_start_received("game", image));
    wait_for_report();
    EXPECT_EQ(headless_prompts.messages.back(), "Arcvale: You Have Been Disconnected");
    EXPECT_FALSE(game_running());
}

} // namespace
