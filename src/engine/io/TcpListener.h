#pragma once
// A listening TCP socket on the loopback address, for local servers and
// tests; it never listens on an outside interface.

#include <cstdint>
#include <optional>

#include "engine/io/TcpSocket.h"

namespace engine {

class TcpListener {
public:
    // Binds 127.0.0.1 on `port` (0 = any free port, address reuse on) and
    // starts listening; a backlog of 0 holds a single unaccepted client.
    explicit TcpListener(std::uint16_t port = 0, int backlog = 16);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    std::uint16_t LocalPort() const noexcept { return port_; }
    // Waits up to `timeoutMs` (0 = just look, negative = no limit) for a
    // client; empty when none came in time.
    std::optional<TcpSocket> Accept(int timeoutMs);
    void Close() noexcept;

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace engine
