// TCP through POSIX sockets, which never block: all waiting is done in short polls.
#include "platform/tcp.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>

namespace {

// Connecting, sending and receiving all wait in wait_for, which polls in slices of this length and
// asks give_up between them, so that a wait can be cancelled. A connection must be opened before
// it is connected, and connected before data can pass. The methods that return a number give 0 or
// an errno value, whereas tcp_resolve returns the codes of getaddrinfo and does not consult
// give_up.
constexpr int POLL_MS = 20;

bool worth_retrying(int error) {
    return error == EAGAIN || error == EINTR;
}

} // namespace

int TcpConnection::open() {
    const int number = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (number < 0) return errno;
    socket_ = Descriptor(number);
    return 0;
}

int TcpConnection::connect(uint32_t address, uint16_t port) {
    const sockaddr_in peer = {AF_INET, htons(port), {htonl(address)}, {}};
    if (::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 &&
        errno != EINPROGRESS)
        return errno;
    // Becoming writable only means that the attempt has ended. SO_ERROR then tells how, replacing
    // the 0 in error.
    int error = wait_for(POLLOUT);
    socklen_t size = sizeof error;
    if (!error && getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

int TcpConnection::send(ByteView bytes) {
    while (!bytes.empty()) {
        if (const int error = wait_for(POLLOUT)) return error;
        const ssize_t count = ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0)
            bytes = bytes.subspan(count);
        else if (!worth_retrying(errno))
            return errno;
    }
    return 0;
}

// Appends the first piece to arrive, at most limit bytes, to what is already there. The limit must
// be above 0, because an empty buffer would read as a closed connection.
int TcpConnection::receive(Bytes& bytes, size_t limit) {
    Bytes piece(limit);
    for (;;) {
        if (const int error = wait_for(POLLIN)) return error;
        const ssize_t count = recv(socket_.get(), piece.data(), piece.size(), 0);
        if (count > 0) {
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + count);
            return 0;
        }
        // An orderly close by the peer counts as an error too, so a result of 0 means that bytes
        // has grown.
        if (count == 0) return ECONNRESET;
        if (!worth_retrying(errno)) return errno;
    }
}

std::string TcpConnection::local_address() const {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&own), &size);
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &own.sin_addr, text, sizeof text);
}

int TcpConnection::wait_for(short events) {
    pollfd watched = {socket_.get(), events, 0};
    while (!give_up()) {
        const int ready = poll(&watched, 1, POLL_MS);
        // Errors and hang-ups also count as ready; the caller's next socket call reports them.
        if (ready > 0) return 0;
        if (ready < 0 && !worth_retrying(errno)) return errno;
    }
    return ECANCELED;
}

int tcp_resolve(const std::string& host, uint32_t& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found)) return error;
    // The first address found, in host byte order as connect expects it.
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return 0;
}
