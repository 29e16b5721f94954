// A TCP client connection over IPv4. Its calls wait for the peer as long as their caller wants to, and
// report failure as the system's error number, or 0 for success.
#pragma once

#include "base/bytes.h"
#include "platform/posix/descriptor.h"

#include <functional>
#include <string>

class TcpConnection {
public:
    // Asked before each step and a few times a second during a wait. True fails the call with ECANCELED.
    std::function<bool()> give_up = [] { return false; };

    int open();
    int connect(uint32_t address, uint16_t port);
    int send(ByteView bytes);

    // Waits for some bytes and appends at most `limit`. A peer that has hung up gives ECONNRESET.
    int receive(Bytes& bytes, size_t limit);

    // This end's address, as dotted text.
    std::string local_address() const;

private:
    int wait_for(short events);

    Descriptor socket_;
};

// The host's first address. A failure gives the resolver's error number.
int tcp_resolve(const std::string& host, uint32_t& address);
