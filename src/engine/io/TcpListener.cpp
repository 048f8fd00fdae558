/*
 * Opens a loopback-only listening socket in the constructor and hands out each accepted client as
 * a connected TcpSocket. The descriptor decides the state: it is valid from construction until
 * Close, after which Accept throws. Accept polls before it accepts, which is how its time-out is
 * kept.
 */
#include "engine/io/TcpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

namespace engine {

TcpListener::TcpListener(std::uint16_t port, int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0)
        throw SocketError("Create listener", errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // A port whose last connection still lingers in TIME_WAIT can be taken
    // again at once; a port another socket listens on stays refused.
    int reuse = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, backlog) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved first, since closing may overwrite errno. Close is called by hand because a
        // constructor that throws gets no destructor call.
        int error = errno;
        Close();
        throw SocketError(fmt::format("Listen on 127.0.0.1:{}", port), error);
    }
    // Read back from the system: with port 0 asked for, this is the port it picked.
    port_ = ntohs(address.sin_port);
}

TcpListener::~TcpListener() {
    Close();
}

std::optional<TcpSocket> TcpListener::Accept(int timeoutMs) {
    if (fd_ < 0)
        throw SocketError("Accept", EBADF, "the listener is closed");
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        int rc = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            throw SocketError("Accept", errno);
        }
        if (rc == 0)
            return std::nullopt;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        // Close-on-exec is asked for again, as an accepted socket does not inherit it from the
        // listener.
        int client = ::accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (client < 0) {
            // The client may have gone between the poll and the accept.
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED)
                return std::nullopt;
            throw SocketError("Accept", errno);
        }
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        // The new TcpSocket owns the descriptor from here on and closes it.
        return TcpSocket(client, text, ntohs(peer.sin_port));
    }
}

void TcpListener::Close() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
