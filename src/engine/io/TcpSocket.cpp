/*
 * Wraps one IPv4 stream descriptor and turns failed system calls into SocketError. A connection
 * comes about in one of three ways: Connect waits for it, BeginConnect starts it for PollConnect
 * to follow up, or the listener passes in an accepted descriptor. Both connect paths resolve the
 * host first and walk through its addresses on the same descriptor, which is made non-blocking
 * only while a timed or begun connect runs. Failures that count against the connection go through
 * Fail, which clears the connected flag but leaves the descriptor open; Close or the destructor
 * releases it.
 */
#include "engine/io/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int errorCode) {
    return std::generic_category().message(errorCode);
}

// Gives at least one address or throws, so callers can count on a first entry. The lookup is made
// without a service name, which is why the port is filled in here.
std::vector<sockaddr_in> Resolve(const std::string& host, std::uint16_t port, const std::string& operation) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        // Only EAI_SYSTEM leaves its cause in errno; the other resolver codes are no errno values,
        // so they are reported as 0 with their own text.
        int errorCode = rc == EAI_SYSTEM ? errno : 0;
        throw SocketError(operation, errorCode, fmt::format("cannot resolve the host: {}", gai_strerror(rc)));
    }
    std::vector<sockaddr_in> addresses;
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in))
            continue;
        sockaddr_in address{};
        std::memcpy(&address, a->ai_addr, sizeof address);
        address.sin_port = htons(port);
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    if (addresses.empty())
        throw SocketError(operation, 0, "the host has no IPv4 address");
    return addresses;
}

std::string AddressText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

// Milliseconds left until the deadline for poll(): -1 without one, never
// negative with one.
int RemainingMs(const std::optional<Clock::time_point>& deadline) {
    if (!deadline)
        return -1;
    // Rounded up, so that 0.3 ms left becomes a wait of 1 ms; rounded down it would be 0 and end
    // the wait too early.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Waits for a connect in progress to finish; answers its errno (0 = connected).
int AwaitConnect(int fd, const std::optional<Clock::time_point>& deadline) {
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        int rc = ::poll(&p, 1, RemainingMs(deadline));
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Happens only with a deadline, since poll() waits without limit on -1.
        if (rc == 0)
            return ETIMEDOUT;
        // poll() reports the socket writable both when the connect succeeded and when it failed;
        // SO_ERROR tells which, with 0 for success.
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            return errno;
        return error;
    }
}

// Resets a socket whose connect in progress failed or timed out, so it can
// connect again: Linux keeps such a socket "connecting" (its next connect
// would only report the old failure) until a connect to AF_UNSPEC.
void Dissolve(int fd) {
    sockaddr unspecified{};
    unspecified.sa_family = AF_UNSPEC;
    (void)::connect(fd, &unspecified, sizeof unspecified);
}

// Answers 0 or an errno instead of throwing, so that Connect can go on to the next address.
// Without a deadline the system's blocking connect does the waiting; with one the socket turns
// non-blocking for the attempt and poll() does it.
int ConnectOne(int fd, const sockaddr_in& address, const std::optional<Clock::time_point>& deadline) {
    const auto* target = reinterpret_cast<const sockaddr*>(&address);
    if (!deadline) {
        if (::connect(fd, target, sizeof address) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
        // An interrupted blocking connect goes on in the background.
        int error = AwaitConnect(fd, deadline);
        if (error != 0)
            Dissolve(fd);
        return error;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return errno;
    int error = 0;
    if (::connect(fd, target, sizeof address) != 0) {
        error = errno;
        // Both mean that the attempt goes on in the background, so its outcome has to be waited
        // for.
        if (error == EINPROGRESS || error == EINTR) {
            error = AwaitConnect(fd, deadline);
            if (error != 0)
                Dissolve(fd);
        }
    }
    // The flags are put back after a failure too, because the next address and later blocking
    // reads use the same descriptor. An error from the connect itself takes precedence over one
    // from here.
    if (fcntl(fd, F_SETFL, flags) < 0 && error == 0)
        error = errno;
    return error;
}

}  // namespace

// A given detail replaces the system's text: "Receive" with "the socket is closed" reads "Receive
// failed: the socket is closed". The code is kept either way.
SocketError::SocketError(const std::string& operation, int errorCode, const std::string& detail)
    : IOError(fmt::format("{} failed: {}", operation, detail.empty() ? ErrnoText(errorCode) : detail)),
      errorCode_(errorCode) {}

TcpSocket::TcpSocket() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd_ < 0)
        throw SocketError("Create socket", errno);
}

// Takes over a descriptor that is already connected, so no connect follows.
TcpSocket::TcpSocket(int acceptedFd, std::string address, std::uint16_t port) : fd_(acceptedFd) {
    SetRemote(std::move(address), port);
    connected_ = true;
}

TcpSocket::~TcpSocket() {
    Close();
}

// The source is left with descriptor -1, so its destructor closes nothing. A connect under way
// moves along with its address list, position and saved flags, and PollConnect can go on with the
// new object.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      connected_(other.connected_.exchange(false)),
      remoteAddress_(std::move(other.remoteAddress_)),
      remoteEndpoint_(std::move(other.remoteEndpoint_)),
      remotePort_(other.remotePort_),
      connecting_(std::exchange(other.connecting_, false)),
      pendingAddresses_(std::move(other.pendingAddresses_)),
      nextAddress_(other.nextAddress_),
      pendingPort_(other.pendingPort_),
      pendingOperation_(std::move(other.pendingOperation_)),
      savedFlags_(other.savedFlags_),
      lastConnectError_(other.lastConnectError_) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // Without this check, assigning a socket to itself would close it. For any other source, Close
    // releases the descriptor held so far before it is replaced.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        connected_ = other.connected_.exchange(false);
        remoteAddress_ = std::move(other.remoteAddress_);
        remoteEndpoint_ = std::move(other.remoteEndpoint_);
        remotePort_ = other.remotePort_;
        connecting_ = std::exchange(other.connecting_, false);
        pendingAddresses_ = std::move(other.pendingAddresses_);
        nextAddress_ = other.nextAddress_;
        pendingPort_ = other.pendingPort_;
        pendingOperation_ = std::move(other.pendingOperation_);
        savedFlags_ = other.savedFlags_;
        lastConnectError_ = other.lastConnectError_;
    }
    return *this;
}

void TcpSocket::RequireOpen(const char* operation) const {
    if (fd_ < 0)
        throw SocketError(operation, EBADF, "the socket is closed");
}

// For errors that end the connection's usable state. A mere time-out in Receive or Send throws
// SocketError directly instead, and so keeps the connected flag.
void TcpSocket::Fail(const std::string& operation, int errorCode) {
    connected_ = false;
    throw SocketError(operation, errorCode);
}

void TcpSocket::SetRemote(std::string address, std::uint16_t port) {
    // Formatted before the move below empties `address`.
    remoteEndpoint_ = fmt::format("{}:{}", address, port);
    remoteAddress_ = std::move(address);
    remotePort_ = port;
}

void TcpSocket::Connect(const std::string& host, std::uint16_t port) {
    Connect(host, port, -1);
}

void TcpSocket::Connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    const std::string operation = fmt::format("Connect to {}:{}", host, port);
    RequireOpen(operation.c_str());
    if (host.empty())
        throw ArgumentError("Connect: the host is empty");
    if (connected_)
        throw InvalidOperationError(operation + ": the socket is already connected");
    std::optional<Clock::time_point> deadline;
    // Set before the host is resolved, so the lookup uses up part of the time: of 3000 ms, a
    // lookup of 1000 ms leaves 2000 ms for the addresses.
    if (timeoutMs >= 0)
        deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    const std::vector<sockaddr_in> addresses = Resolve(host, port, operation);
    int error = 0;
    for (const sockaddr_in& address : addresses) {
        error = ConnectOne(fd_, address, deadline);
        if (error == 0) {
            SetRemote(AddressText(address), port);
            connected_ = true;
            return;
        }
        // The deadline is shared by all addresses, so once it has passed there is no time left for
        // the next one.
        if (error == ETIMEDOUT)
            break;
    }
    Fail(operation, error);
}

// Resolves and starts, and leaves the outcome to PollConnect. The connect may also succeed at
// once; then Connecting() is already false and Connected() true on return.
void TcpSocket::BeginConnect(const std::string& host, std::uint16_t port) {
    const std::string operation = fmt::format("Connect to {}:{}", host, port);
    RequireOpen(operation.c_str());
    if (host.empty())
        throw ArgumentError("Connect: the host is empty");
    if (connected_ || connecting_)
        throw InvalidOperationError(operation + ": the socket is already connected or connecting");
    pendingAddresses_.clear();
    for (const sockaddr_in& address : Resolve(host, port, operation))
        pendingAddresses_.push_back(address.sin_addr.s_addr);
    nextAddress_ = 0;
    pendingPort_ = port;
    pendingOperation_ = operation;
    lastConnectError_ = 0;
    // Kept until EndConnecting, which restores them whichever way the connect ends.
    savedFlags_ = fcntl(fd_, F_GETFL);
    if (savedFlags_ < 0 || fcntl(fd_, F_SETFL, savedFlags_ | O_NONBLOCK) < 0)
        Fail(operation, errno);
    // Set before the first attempt, because one that succeeds at once clears it again through
    // EndConnecting.
    connecting_ = true;
    if (!StartNextAddress()) {
        // Comes before Fail, which throws and would leave the socket non-blocking and marked as
        // connecting.
        EndConnecting();
        Fail(operation, lastConnectError_);
    }
}

bool TcpSocket::StartNextAddress() {
    while (nextAddress_ < pendingAddresses_.size()) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(pendingPort_);
        // Already in network order, so it is not converted. The index moves on before the attempt;
        // an address that fails at once is thereby skipped on the next turn.
        address.sin_addr.s_addr = pendingAddresses_[nextAddress_++];
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            EndConnecting();
            SetRemote(AddressText(address), pendingPort_);
            connected_ = true;
            return true;
        }
        // Under way: the address at nextAddress_ - 1 is the one PollConnect follows.
        if (errno == EINPROGRESS || errno == EINTR)
            return true;
        lastConnectError_ = errno;
    }
    return false;
}

// Returns the descriptor to its earlier mode, which the blocking Receive and Send rely on. The
// address list stays as it is, for PollConnect reads its entry before calling this and
// StartNextAddress may still need the rest.
void TcpSocket::EndConnecting() noexcept {
    connecting_ = false;
    if (fd_ >= 0)
        (void)fcntl(fd_, F_SETFL, savedFlags_);
}

bool TcpSocket::PollConnect(int timeoutMs) {
    // Also covers a connect that BeginConnect completed at once, so callers need not treat that
    // case apart.
    if (connected_)
        return true;
    if (!connecting_)
        throw InvalidOperationError("PollConnect: no connect is under way");
    RequireOpen(pendingOperation_.c_str());
    for (;;) {
        pollfd p{fd_, POLLOUT, 0};
        int rc = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            EndConnecting();
            Fail(pendingOperation_, error);
        }
        if (rc == 0)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
        // The peer accepted. The index has already moved past the address in use, hence the entry
        // before it.
        if (error == 0) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = pendingAddresses_[nextAddress_ - 1];
            EndConnecting();
            SetRemote(AddressText(address), pendingPort_);
            connected_ = true;
            return true;
        }
        lastConnectError_ = error;
        // The descriptor is used again for the next address, so the failed attempt has to be
        // cleared first. With two addresses and the first refused, the index goes from 1 to 2, the
        // second connect starts, and this call returns false unless that one is finished already.
        Dissolve(fd_);
        if (!StartNextAddress()) {
            EndConnecting();
            Fail(pendingOperation_, lastConnectError_);
        }
        // The next address may have connected at once, in which case StartNextAddress has done all
        // the bookkeeping.
        if (connected_)
            return true;
        timeoutMs = 0;  // the next address gets looked at, not waited for
    }
}

bool TcpSocket::Poll(std::int64_t microseconds, SelectMode mode) {
    RequireOpen("Poll");
    // POLLERR is not asked for, because the system reports it in any case.
    short events = mode == SelectMode::Read ? POLLIN : mode == SelectMode::Write ? POLLOUT : POLLPRI;
    std::optional<Clock::time_point> deadline;
    if (microseconds >= 0)
        deadline = Clock::now() + std::chrono::microseconds(microseconds);
    for (;;) {
        pollfd p{fd_, events, 0};
        timespec wait{};
        timespec* waitPtr = nullptr;
        // Worked out anew on each turn, so that a signal does not lengthen the wait. ppoll() is
        // used for its nanosecond resolution: 1,500,000 microseconds become 1 s and up to
        // 500,000,000 ns, where poll() knows only whole milliseconds. A null pointer means no
        // limit.
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now()).count();
            if (left < 0)
                left = 0;
            wait.tv_sec = static_cast<time_t>(left / 1'000'000'000);
            wait.tv_nsec = static_cast<long>(left % 1'000'000'000);
            waitPtr = &wait;
        }
        int rc = ::ppoll(&p, 1, waitPtr, nullptr);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            Fail("Poll", errno);
        }
        if (rc == 0)
            return false;
        if (p.revents & POLLNVAL)
            Fail("Poll", EBADF);
        switch (mode) {
        case SelectMode::Read:
            // A hang-up or error counts as readable, since a read then returns at once instead of
            // blocking.
            return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        case SelectMode::Write:
            return (p.revents & POLLOUT) != 0;
        case SelectMode::Error:
            return (p.revents & (POLLERR | POLLPRI)) != 0;
        }
        return false;
    }
}

// Asks for both directions in one system call, with the same reading of the event bits as Poll.
// Nothing ready gives two false values.
TcpSocket::TReadiness TcpSocket::PollNow() {
    RequireOpen("Poll");
    for (;;) {
        pollfd p{fd_, POLLIN | POLLOUT, 0};
        int rc = ::poll(&p, 1, 0);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            Fail("Poll", errno);
        }
        if (rc == 0)
            return {};
        if (p.revents & POLLNVAL)
            Fail("Poll", EBADF);
        return {(p.revents & (POLLIN | POLLHUP | POLLERR)) != 0, (p.revents & POLLOUT) != 0};
    }
}

// Gives 0 both while nothing has arrived and after the peer has closed; Poll with Read returns
// true in the second case.
int TcpSocket::Available() {
    RequireOpen("Available");
    int count = 0;
    if (ioctl(fd_, FIONREAD, &count) != 0)
        Fail("Available", errno);
    return count;
}

std::size_t TcpSocket::Receive(char* buffer, std::size_t size, SocketFlags flags) {
    RequireOpen("Receive");
    int systemFlags = flags == SocketFlags::Peek ? MSG_PEEK : 0;
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, size, systemFlags);
        // A result of 0 for a non-empty buffer is the peer's orderly close. The connected flag
        // stays set then, so callers have to look at the count.
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno == EINTR)
            continue;
        // A receive time-out is not a broken connection.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throw SocketError("Receive", errno);
        Fail("Receive", errno);
    }
}

// Loops because the system may take only part: of 10,000 bytes it may accept 4,000, and the next
// turn offers the remaining 6,000. After an exception some of the data may already have gone out.
// An empty send returns 0 without a system call.
std::size_t TcpSocket::Send(const char* data, std::size_t size) {
    RequireOpen("Send");
    std::size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL: a peer that has gone must give an error, not SIGPIPE.
        ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
        if (n >= 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            throw SocketError("Send", errno);
        Fail("Send", errno);
    }
    return sent;
}

// Ends one or both directions but keeps the descriptor and the connected flag; Close is still
// needed to release the socket.
void TcpSocket::Shutdown(SocketShutdown how) {
    RequireOpen("Shutdown");
    int systemHow = how == SocketShutdown::Receive ? SHUT_RD : how == SocketShutdown::Send ? SHUT_WR : SHUT_RDWR;
    if (::shutdown(fd_, systemHow) != 0)
        Fail("Shutdown", errno);
}

// Also abandons a connect under way. The remote address is left alone, so it can still be read
// afterwards.
void TcpSocket::Close() noexcept {
    connected_ = false;
    connecting_ = false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Shared by the integer-valued options. A refused option goes through Fail and so clears the
// connected flag as well.
void TcpSocket::SetIntOption(const char* operation, int level, int name, int value) {
    RequireOpen(operation);
    if (setsockopt(fd_, level, name, &value, sizeof value) != 0)
        Fail(operation, errno);
}

int TcpSocket::GetIntOption(const char* operation, int level, int name) {
    RequireOpen(operation);
    int value = 0;
    socklen_t length = sizeof value;
    if (getsockopt(fd_, level, name, &value, &length) != 0)
        Fail(operation, errno);
    return value;
}

void TcpSocket::SetLinger(bool enabled, int seconds) {
    RequireOpen("Set linger");
    if (seconds < 0)
        throw ArgumentError("SetLinger: negative seconds");
    // Enabled with 0 seconds makes a later close drop unsent data and reset the connection instead
    // of ending it in order.
    linger value{enabled ? 1 : 0, seconds};
    if (setsockopt(fd_, SOL_SOCKET, SO_LINGER, &value, sizeof value) != 0)
        Fail("Set linger", errno);
}

LingerOption TcpSocket::Linger() {
    RequireOpen("Get linger");
    linger value{};
    socklen_t length = sizeof value;
    if (getsockopt(fd_, SOL_SOCKET, SO_LINGER, &value, &length) != 0)
        Fail("Get linger", errno);
    return {value.l_onoff != 0, value.l_linger};
}

void TcpSocket::SetReceiveBufferSize(int bytes) {
    // Checked before the socket itself, so a bad size gives ArgumentError even on a closed socket.
    if (bytes <= 0)
        throw ArgumentError("SetReceiveBufferSize: size must be positive");
    SetIntOption("Set receive buffer size", SOL_SOCKET, SO_RCVBUF, bytes);
}

// Reports what the system set up, which need not equal the size asked for: Linux doubles the
// value, so 8192 reads back as 16384 if its limits allow.
int TcpSocket::ReceiveBufferSize() {
    return GetIntOption("Get receive buffer size", SOL_SOCKET, SO_RCVBUF);
}

void TcpSocket::SetSendBufferSize(int bytes) {
    if (bytes <= 0)
        throw ArgumentError("SetSendBufferSize: size must be positive");
    SetIntOption("Set send buffer size", SOL_SOCKET, SO_SNDBUF, bytes);
}

int TcpSocket::SendBufferSize() {
    return GetIntOption("Get send buffer size", SOL_SOCKET, SO_SNDBUF);
}

// Turning it on switches off Nagle's algorithm, so small writes go out without waiting for earlier
// data to be acknowledged.
void TcpSocket::SetNoDelay(bool enabled) {
    SetIntOption("Set no-delay", IPPROTO_TCP, TCP_NODELAY, enabled ? 1 : 0);
}

bool TcpSocket::NoDelay() {
    return GetIntOption("Get no-delay", IPPROTO_TCP, TCP_NODELAY) != 0;
}

}  // namespace engine
