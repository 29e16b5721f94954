// The instance lock, the query socket and the start of other programs, against the real system.
#include "platform/instance.h"
#include "platform/posix/descriptor.h"
#include "platform/process.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

using std::filesystem::perms;

struct Instance : testing::Test {
    // Keeps the tests away from the runtime folder of the user's own session.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", scratch_dir().c_str(), 1); }
};

// The child's exit code carries the answer. A lock that it gets ends with it, so the parent can
// take the lock afterwards.
bool another_process_gets_the_lock() {
    const pid_t child = fork();
    // _exit leaves at once, so the child does not run the exit handlers or flush the output it has
    // copied from the test program.
    if (child == 0) _exit(instance_lock("LOCK") ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    return status == 0;
}

Descriptor connect_to(const Path& path) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte less than the field holds, so that a terminating zero remains from the
    // initialization.
    path.native().copy(address.sun_path, sizeof address.sun_path - 1);
    // SOCK_SEQPACKET keeps the bounds of messages: each send is one query.
    Descriptor client(socket(AF_UNIX, SOCK_SEQPACKET, 0));
    EXPECT_EQ(connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return client;
}

void serve() {
    // Puts both numbers into the answer at separate digits, so that a swapped or lost one shows: 3
    // and 2 give 30,000,000,002.
    query_socket_serve([](int64_t group, int64_t item) { return group * 10'000'000'000 + item; });
}

std::string ask(const Descriptor& client, std::string_view query) {
    send(client.get(), query.data(), query.size(), MSG_NOSIGNAL);
    serve();
    char reply[64];
    // Everything runs in one thread, so the reply must be there once serve() returns. Without one
    // recv gives -1, which becomes an empty string and not a wait without end.
    return std::string(reply, std::max<ssize_t>(recv(client.get(), reply, sizeof reply, MSG_DONTWAIT), 0));
}

TEST_F(Instance, LockKeepsOthersOutAndEndsWithItsProcess) {
    // Comes first, since it also shows that the lock of a process that has ended is free again.
    EXPECT_TRUE(another_process_gets_the_lock());
    EXPECT_TRUE(instance_lock("LOCK"));
    EXPECT_FALSE(another_process_gets_the_lock());
}

TEST_F(Instance, SocketAnswersQueriesAndOutlivesItsClients) {
    const Path path = query_socket_open();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(status(path.parent_path()).permissions(), perms::owner_all);

    for (int i = 0; i < 40; i++) {
        // The descriptor is a temporary and closes at the end of this statement, so the server
        // finds a query whose sender has already gone.
        send(connect_to(path).get(), "1 1", 3, 0);
        serve();
    }
    const Descriptor client = connect_to(path);
    EXPECT_EQ(ask(client, "3 2\n"), "30000000002\n");
    EXPECT_EQ(ask(client, "three"), "-1\n");
    // Neither text, nor a number far too long for 64 bits, may end the service; both get -1.
    EXPECT_EQ(ask(client, std::string(500, '9')), "-1\n");

    query_socket_close();
    EXPECT_FALSE(exists(path));
}

TEST_F(Instance, SocketIsNotOpenedInAFolderThatOthersCanEnter) {
    create_directory(scratch_dir() / "vexa");
    // The folder exists already, and with open permissions, so anyone could replace the socket in
    // it.
    permissions(scratch_dir() / "vexa", perms::all);
    EXPECT_TRUE(query_socket_open().empty());
}

TEST(Process, ArgumentsReachTheProgramWithoutAShell) {
    // A shell would split this name at the space, end the command at the semicolon and run what is
    // in the brackets.
    const Path target = scratch_dir() / "a b; $(c)";
    ASSERT_TRUE(process_start({"touch", target}));
    // process_start does not wait for the program, so the file gets up to 30 seconds to appear:
    // 3000 times 10 ms.
    for (int i = 0; i < 3000 && !exists(target); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(exists(target));
    EXPECT_FALSE(process_start({scratch_dir() / "missing"}));
}

} // namespace
