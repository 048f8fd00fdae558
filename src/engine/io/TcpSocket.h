#pragma once
// A TCP stream socket over IPv4 with the engine's socket semantics: blocking
// calls, polls that may use a zero time-out, and a connected flag that tells
// how the last operation went rather than probing the peer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Errors.h"

namespace engine {

// A failed socket operation; the message names the operation and the system's
// error text. ErrorCode() is the errno value, 0 when the failure has none (a
// host name that does not resolve).
class SocketError : public IOError {
public:
    SocketError(const std::string& operation, int errorCode, const std::string& detail = {});
    const char* TypeName() const noexcept override { return "SocketError"; }
    int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

enum class SelectMode { Read, Write, Error };
enum class SocketFlags { None, Peek };
enum class SocketShutdown { Receive, Send, Both };

struct LingerOption {
    bool enabled = false;
    int seconds = 0;
};

class TcpSocket {
public:
    // Creates the system socket at once, so options can be set before Connect.
    TcpSocket();
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolves the host and tries each of its IPv4 addresses in turn; blocks
    // until one answers or all have failed.
    void Connect(const std::string& host, std::uint16_t port);
    // The same with one deadline over all addresses; a negative time-out
    // blocks like the overload above. A timed-out socket can connect again.
    void Connect(const std::string& host, std::uint16_t port, int timeoutMs);

    // Starts a connect without waiting for the peer: resolves the host (an
    // address at once, a name in the resolver's time) and begins with its
    // first IPv4 address. PollConnect follows it up; Close abandons it.
    void BeginConnect(const std::string& host, std::uint16_t port);
    // Follows up a connect begun by BeginConnect, waiting up to `timeoutMs`
    // (0 = just look): true once connected, false while it is under way.
    // Throws SocketError once every address has failed.
    bool PollConnect(int timeoutMs = 0);
    bool Connecting() const noexcept { return connecting_; }

    // Waits up to `microseconds` (0 = just look, negative = no limit).
    // Read: data waiting, or the peer closed or failed. Write: sending would
    // not block. Error: a pending error or urgent data.
    bool Poll(std::int64_t microseconds, SelectMode mode);
    // Both Read and Write of Poll in one look, without waiting.
    struct TReadiness {
        bool readable = false;
        bool writable = false;
    };
    TReadiness PollNow();
    // Bytes that can be read without blocking.
    int Available();
    // Blocks until some bytes arrive; 0 means the peer closed its side.
    // Peek leaves the bytes in place for the next read.
    std::size_t Receive(char* buffer, std::size_t size, SocketFlags flags = SocketFlags::None);
    // Blocks until every byte has been handed to the system.
    std::size_t Send(const char* data, std::size_t size);
    std::size_t Send(std::string_view data) { return Send(data.data(), data.size()); }
    void Shutdown(SocketShutdown how);
    // Safe to call more than once.
    void Close() noexcept;

    void SetLinger(bool enabled, int seconds);
    LingerOption Linger();
    void SetReceiveBufferSize(int bytes);
    int ReceiveBufferSize();
    void SetSendBufferSize(int bytes);
    int SendBufferSize();
    void SetNoDelay(bool enabled);
    bool NoDelay();

    // True after a successful connect; false after a failed operation or Close.
    bool Connected() const noexcept { return connected_.load(std::memory_order_relaxed); }
    bool IsOpen() const noexcept { return fd_ >= 0; }
    // The system's handle, for waiting on the socket elsewhere; -1 once closed.
    int NativeHandle() const noexcept { return fd_; }
    // The address connected to, as "a.b.c.d:port"; empty before any connect.
    // Kept after the connection ends, as the engine does.
    const std::string& RemoteEndpoint() const noexcept { return remoteEndpoint_; }
    const std::string& RemoteAddress() const noexcept { return remoteAddress_; }
    std::uint16_t RemotePort() const noexcept { return remotePort_; }

private:
    friend class TcpListener;
    TcpSocket(int acceptedFd, std::string address, std::uint16_t port);

    void RequireOpen(const char* operation) const;
    [[noreturn]] void Fail(const std::string& operation, int errorCode);
    void SetIntOption(const char* operation, int level, int name, int value);
    int GetIntOption(const char* operation, int level, int name);
    void SetRemote(std::string address, std::uint16_t port);
    // Starts the non-blocking connect to the next address still to try;
    // true once one is under way or made, false when none is left.
    bool StartNextAddress();
    void EndConnecting() noexcept;

    int fd_ = -1;
    std::atomic<bool> connected_{false};
    std::string remoteAddress_;
    std::string remoteEndpoint_;
    std::uint16_t remotePort_ = 0;

    // A connect begun by BeginConnect: the addresses (IPv4, network order)
    // still to try, the socket's flags before it turned non-blocking.
    bool connecting_ = false;
    std::vector<std::uint32_t> pendingAddresses_;
    std::size_t nextAddress_ = 0;
    std::uint16_t pendingPort_ = 0;
    std::string pendingOperation_;
    int savedFlags_ = 0;
    int lastConnectError_ = 0;
};

}  // namespace engine
