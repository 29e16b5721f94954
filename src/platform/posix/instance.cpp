// The instance lock, a file lock that the system lifts when its holder ends, and the query socket, a local
// packet socket whose questions and answers are decimal text.
#include "platform/instance.h"

#include "platform/posix/descriptor.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

constexpr size_t MAX_CLIENTS = 16;
constexpr int64_t MALFORMED_QUERY = -1;

Descriptor lock_file;

Path socket_path;
Descriptor listener;
std::vector<Descriptor> clients;

// Anyone can create a name under /tmp, so the folder counts only when it is ours alone.
std::optional<Path> private_folder() {
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    const Path folder = runtime_dir && *runtime_dir ? Path(runtime_dir) / "vexa"
                                                    : Path("/tmp/vexa-" + std::to_string(geteuid()));
    mkdir(folder.c_str(), S_IRWXU);
    struct stat status;
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        status.st_mode & (S_IRWXG | S_IRWXO))
        return std::nullopt;
    return folder;
}

bool is_same_user(const Descriptor& client) {
    ucred peer;
    socklen_t size = sizeof peer;
    return getsockopt(client.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

void accept_client() {
    if (clients.size() == MAX_CLIENTS) return;
    Descriptor client(accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (client && is_same_user(client)) clients.push_back(std::move(client));
}

// Answers one waiting query. False when the client has gone.
bool serve_client(const Descriptor& client, QueryFn answer) {
    std::array<char, 64> packet;
    const ssize_t length = recv(client.get(), packet.data(), packet.size(), 0);
    if (length <= 0) return length < 0 && (errno == EAGAIN || errno == EINTR);

    std::istringstream query(std::string(packet.data(), length));
    int64_t group, item;
    const std::string reply =
        std::to_string(query >> group >> item ? answer(group, item) : MALFORMED_QUERY) + "\n";
    return send(client.get(), reply.data(), reply.size(), MSG_NOSIGNAL) > 0;
}

} // namespace

// Where no lock can be had at all, a player is better served by a second window than by none.
bool instance_lock(std::string_view name) {
    const auto folder = private_folder();
    if (!folder) return true;
    Descriptor file(open((*folder / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file && flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    lock_file = std::move(file);
    return true;
}

Path query_socket_open() {
    query_socket_close();
    const auto folder = private_folder();
    if (!folder) return {};
    const Path path = *folder / ("query-" + std::to_string(getpid()));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    if (path.native().size() >= sizeof address.sun_path) return {};
    path.native().copy(address.sun_path, sizeof address.sun_path);

    // A process that had this number before may have been killed and left its socket behind.
    unlink(path.c_str());
    Descriptor opened(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!opened || bind(opened.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(opened.get(), MAX_CLIENTS) != 0)
        return {};
    listener = std::move(opened);
    return socket_path = path;
}

void query_socket_close() {
    if (!listener) return;
    clients.clear();
    listener = Descriptor();
    unlink(socket_path.c_str());
}

void query_socket_serve(QueryFn answer) {
    if (!listener) return;
    accept_client();
    std::erase_if(clients, [&](const Descriptor& client) { return !serve_client(client, answer); });
}
