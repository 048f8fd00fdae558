#pragma once
// The far end of a test's TCP connection: listens on 127.0.0.1 at a free
// port, takes one client on a background thread, records every byte it
// receives, and sends and closes when the test says so.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/io/TcpListener.h"
#include "engine/io/TcpSocket.h"

namespace testing_support {

class LoopbackPeer {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::uint16_t Port() const { return listener_.LocalPort(); }

    // True once a client has been accepted within the wait.
    bool WaitForClient(std::chrono::milliseconds wait = kDefaultWait);
    // True once at least `count` bytes have arrived within the wait.
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds wait = kDefaultWait);
    // True once the incoming side has ended within the wait: the client
    // closed or reset it, or CloseClient ended it.
    bool WaitForClientClose(std::chrono::milliseconds wait = kDefaultWait);
    // Everything received so far.
    std::string Received() const;

    // Sends to the accepted client (waiting for it first); throws when none came.
    void Send(std::string_view bytes);
    // An orderly close of the connection: the client reads the end of the stream.
    void CloseClient();

private:
    void Run();
    engine::TcpSocket& Client();

    engine::TcpListener listener_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<engine::TcpSocket> client_;
    std::string received_;
    bool clientClosed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testing_support
