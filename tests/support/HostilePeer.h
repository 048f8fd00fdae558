#pragma once
// A game server on a loopback port that misbehaves on purpose: one that
// never answers a connect (its backlog is full and it never accepts), or
// one that accepts a client and floods it with the same bytes until the
// client goes. Garbage, trickles, huge lengths and closes mid-frame are
// what LoopbackPeer sends when told.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/TcpListener.h"
#include "engine/io/TcpSocket.h"

namespace testing_support {

class HostilePeer {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    // A connect to Port() gets no answer at all while the peer lives.
    static HostilePeer NeverAccepts();
    // Accepts one client and sends `bytes` over and over (after `first`, once).
    static HostilePeer Floods(std::string bytes, std::string first = {});
    // Accepts one client, sends `bytes` once and then holds the connection
    // open in silence while the peer lives.
    static HostilePeer SendsThenHolds(std::string bytes);

    HostilePeer(HostilePeer&& other) noexcept;
    ~HostilePeer();
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;
    HostilePeer& operator=(HostilePeer&&) = delete;

    std::uint16_t Port() const { return state_->listener.LocalPort(); }
    bool WaitForClient(std::chrono::milliseconds wait = kDefaultWait);
    // Bytes sent to the client so far.
    std::size_t BytesSent() const { return state_->sent.load(); }

private:
    struct TState {
        explicit TState(int backlog) : listener(0, backlog) {}
        engine::TcpListener listener;
        std::vector<engine::TcpSocket> fillers;  // hold the backlog full
        std::string firstBytes;
        std::string floodBytes;  // empty: silence after firstBytes
        std::mutex mutex;
        std::condition_variable changed;
        bool accepted = false;
        std::atomic<bool> stopping{false};
        std::atomic<std::size_t> sent{0};
        std::thread thread;
    };
    explicit HostilePeer(std::unique_ptr<TState> state) : state_(std::move(state)) {}
    static void Flood(TState& state);

    std::unique_ptr<TState> state_;
};

}  // namespace testing_support
