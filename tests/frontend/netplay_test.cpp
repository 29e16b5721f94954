// Netplay, through a client library of the tests' own.
#include "frontend/netplay.h"

#include "common/console.h"
#include "common/folders.h"
#include "common/game.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/input.h"
#include "frontend/netplay_client/stand_in.h"
#include "machine/bus.h"
#include "platform/clock.h"
#include "platform/headless/clock.h"
#include "platform/headless/input.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "platform/library.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

#include <sys/socket.h>
#include <sys/wait.h>

namespace {

using testing::ElementsAre;

// Plays whole netplay games against the test client library, which shares its `stand_in` record
// with the tests. `Netplay` links the library into the scratch folder, starts the application and
// writes a cartridge whose RAM depends on every pad reading. `play` then starts a game by command
// and steers it from a hook before each read, until the hook posts the command that closes it.
// Afterwards the tests look at the calls and codes the client noted, at the pads, or at the RAM.
void post_command(int command) {
    headless_window.events.push_back({WindowEventType::COMMAND, command});
}

// Stirs every reading of both ports into one long word, so that a single frame out of step shows for ever.
Bytes pad_stirring_cartridge() {
    Bytes image = idle_cartridge();
    put_long(image, 0x200, 0xD23900A1); // add.b 0xA10003,d1
    // Instructions are six or two bytes long and so straddle the long words: 0x0003 ends the
    // address of the first, and 0xE799 is the rotation. Since d1 is rotated and never cleared, an
    // old reading keeps influencing later sums.
    put_long(image, 0x204, 0x0003E799); // rol.l #3,d1
    put_long(image, 0x208, 0xD23900A1); // add.b 0xA10005,d1
    put_long(image, 0x20C, 0x0005D3B9); // add.l d1,0xFF0000
    put_long(image, 0x210, 0x00FF0000);
    // The displacement 0xEA is -22, counted from 0x216, which leads back to 0x200.
    put_long(image, 0x214, 0x60EA0000); // bra.s 0x200
    return image;
}

struct Netplay : testing::Test {
    const Path library_file = build_dir() / "tests/kailleraclient.so";
    const Library library = library_open(library_file);
    // The link made in `SetUp` leads to this same file, so the application's calls land in this
    // record. It needs `library`, which is declared first and therefore opened first.
    StandIn& client = *static_cast<StandIn*>(library_symbol(library, "stand_in"));

    void SetUp() override {
        client = {}; // The library stays loaded from one test to the next, and its record with it.
        // Must precede `start_app`, because a start without the library leaves netplay out of the
        // menu.
        create_symlink(library_file, scratch_dir() / "kailleraclient.so");
        start_app("[General]\nSwitch Full Screen=0\n");
        rom_dir = write_scratch_file("roms/Game.BIN", pad_stirring_cartridge()).parent_path();
    }

    // Closes the game from the menu after this many frames. `script` acts before each.
    static void play(
        int frames, const std::function<void(int frame)>& script = [](int) {}) {
        int frame = 0;
        headless_input.before_read = [&] {
            script(frame);
            if (++frame == frames) post_command(CMD_CLOSE_ROM);
        };
        send_command(CMD_NETPLAY);
        // The hook holds references to the locals of this call, so it must not outlive it.
        headless_input.before_read = nullptr;
    }
};

TEST(NetplayWithoutLibrary, IsNotOffered) {
    start_app();
    EXPECT_EQ(find_menu_item(CMD_NETPLAY), nullptr);
    send_command(CMD_NETPLAY);
    EXPECT_THAT(headless_prompts.messages,
                ElementsAre("Info: You need the KAILLERACLIENT.DLL file to enable this feature"));
}

// The library stays in memory once loaded; a start after its file has gone must still do without it.
TEST_F(Netplay, IsNotOfferedOnceItsLibraryIsGone) {
    ui_shutdown();
    std::filesystem::remove(scratch_dir() / "kailleraclient.so");
    start_app();
    EXPECT_EQ(find_menu_item(CMD_NETPLAY), nullptr);
}

TEST_F(Netplay, ListsTheGamesAndPlaysOneAtTheConsolesPace) {
    // The expected list is sorted and in lower case, and loses only the last extension:
    // alpha.1.32X becomes alpha.1. Two files may share a name. The .gen file and the folder named
    // like a cartridge are left out.
    for (const char* name : {"game.zip", "Game.a26", "alpha.1.32X", "Zeta.smd", "other.gen", "folder.bin/x"})
        write_scratch_file(Path("roms") / name, "no game");
    EXPECT_NE(find_menu_item(CMD_NETPLAY), nullptr);
    // A clear bit means pressed, so these two codes of two bytes each hold no button down.
    client.codes = {0xFF, 0xFF, 0xFF, 0xFF};
    const uint32_t start = clock_milliseconds();
    play(200);
    EXPECT_NEAR(clock_milliseconds() - start, 200 * 16.5, 2);

    ui_shutdown();
    EXPECT_EQ(client.app_name, "Vexa 2.10");
    EXPECT_THAT(client.games, ElementsAre("alpha.1", "game", "game", "zeta"));
    EXPECT_EQ(client.sent.size(), 200u);
    EXPECT_EQ(client.calls, "init end shutdown ");
}

TEST_F(Netplay, ThreePlayersShareTheAdapter) {
    pad_records[PAD_1].type = pad_records[PAD_1C].type = PAD_TYPE_SIX_BUTTON;
    pad_records[PAD_2].type = PAD_TYPE_TEAM_PLAYER;
    client.player_count = 3;
    // Two bytes per player, low byte first. The third player's 0xFEBF has bits 6 and 8 clear,
    // which are A and Z. The second player's 0xF0FE has bit 8 clear too, but his pad has three
    // buttons, so his Z stays released.
    client.codes = {0x7F, 0xFF, 0xFE, 0xF0, 0xBF, 0xFE};
    input_scripted_buttons = PAD_MASK_UP | PAD_MASK_DOWN | PAD_MASK_B | PAD_MASK_MODE | PAD_MASK_Y;
    play(1, [](int) {
        EXPECT_EQ(pad_records[PAD_1].type, PAD_TYPE_TEAM_PLAYER | PAD_TYPE_SIX_BUTTON);
        EXPECT_EQ(pad_records[PAD_2].type, 0);
    });

    // Bits 3, 5, 9 and 11 are clear, four for five buttons: Up and Down together send only one
    // direction.
    EXPECT_THAT(client.sent, ElementsAre(0xF5D7));
    EXPECT_THAT((std::array{pad_records[PAD_1].start, pad_records[PAD_1B].right, pad_records[PAD_1C].a,
                            pad_records[PAD_1C].z}),
                testing::Each(PAD_PRESSED));
    EXPECT_THAT((std::array{pad_records[PAD_1].up, pad_records[PAD_2].right, pad_records[PAD_1B].z,
                            pad_records[PAD_1D].a}),
                testing::Each(PAD_RELEASED));
    // The team adapter was set up for the game only, and the player's own pad types come back.
    EXPECT_EQ(pad_records[PAD_1].type, PAD_TYPE_SIX_BUTTON);
    EXPECT_EQ(pad_records[PAD_2].type, PAD_TYPE_TEAM_PLAYER);
}

TEST_F(Netplay, KeepsTheScreenSaverAway) {
    play(1, [](int) { EXPECT_TRUE(headless_window.screen_saver_inhibited); });
    EXPECT_FALSE(headless_window.screen_saver_inhibited);
}

TEST_F(Netplay, TheGameGoesOnAloneAfterAFailedExchange) {
    // With neither a socket nor codes, the first exchange fails. One code sent and one "end" show
    // that it is not tried again while the remaining frames run.
    play(5);
    EXPECT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.calls, "init end ");
}

TEST_F(Netplay, APeersNameReachesNoFileOutsideTheFolder) {
    // These files make the bad names dangerous: joined to a folder and given .bin, "../secret" and
    // the empty name would each find a real cartridge. "gam" is only the start of a listed name
    // and must not match either.
    const Path outside = write_counting_cartridge("secret.bin").replace_extension();
    write_counting_cartridge("roms/.bin");
    for (const std::string name : {"../secret", "..\\secret", outside.c_str(), "*", "", "gam"}) {
        client.game = name;
        play(1);
        EXPECT_EQ(client.calls, "init ") << name;
    }
}

TEST_F(Netplay, TwoProcessesStayInStep) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const pid_t child = fork();
    const bool second = child == 0;
    client.player = second ? 2 : 1;
    client.peer = ends[second];
    // Each process keeps one end. If the other end stayed open here, a peer that died would go
    // unnoticed and the read would wait for ever.
    close(ends[!second]);

    // The second player's machine stalls, so it skips frames that the first draws, and he takes screenshots.
    int remote_presses = 0;
    play(60, [&](int frame) {
        // The second player presses Up in frames 0, 3, up to 57, which makes the 20 presses that
        // the first process counts.
        input_scripted_buttons = frame % (second ? 3 : 5) ? 0 : PAD_MASK_UP;
        remote_presses += pad_records[PAD_2].up == PAD_PRESSED;
        if (!second || frame % 10 != 1) return;
        headless_clock_advance(70'000);
        post_command(CMD_SCREENSHOT);
    });
    if (second) {
        write_scratch_file("second.ram", md_ram);
        // Leaves at once, so the child neither runs the remaining tests nor cleans up the scratch
        // folder that the parent still reads.
        _exit(0);
    }

    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(remote_presses, 20);
    // Two memories full of zeros would be equal as well; this shows that the cartridge really ran.
    EXPECT_NE(work_ram_long(0), 0u);
    EXPECT_TRUE(std::ranges::equal(read_bytes(scratch_dir() / "second.ram"), md_ram));
    // Screenshots fall in frames 1, 11, up to 51. That is six, numbered from 000, so 005 is the
    // last.
    EXPECT_TRUE(path_is_file(screenshot_dir / "Game_005.gif"));
}

} // namespace
