#pragma once
// Watches one connected socket from a thread of its own, so that a frame
// learns whether bytes came or the peer went by reading a flag, not by
// asking the system every frame. The thread only waits and records: the
// socket is read, and the game told, on the main thread as before.

#include <atomic>
#include <cstdint>
#include <thread>

class CSocketWatcher {
public:
    // What the thread has seen since the last Take.
    static constexpr std::uint8_t kReadable = 1;  // bytes came
    static constexpr std::uint8_t kHungUp = 2;    // the peer closed its side or the connection
    static constexpr std::uint8_t kFailed = 4;    // the socket has an error pending
    static constexpr std::uint8_t kStopped = 8;   // the thread could not wait any more and ended

    CSocketWatcher() = default;
    ~CSocketWatcher() { Stop(); }
    CSocketWatcher(const CSocketWatcher&) = delete;
    CSocketWatcher& operator=(const CSocketWatcher&) = delete;

    // Starts watching `fd`, ending any earlier watch. The thread is woken
    // by each change (new bytes, a hang-up, an error), never by bytes that
    // are merely still waiting, so it sleeps until the next change however
    // long the reader takes. False when the system refused a part; nothing
    // runs then.
    bool Watch(int fd) noexcept;
    // Wakes the thread and joins it; safe when not watching. Call it before
    // the watched socket is closed.
    void Stop() noexcept;
    bool watching() const noexcept { return thread_.joinable(); }

    // What was seen since the last Take, forgotten as it is taken. A change
    // that comes after a Take shows in the next one. An idle call only
    // reads the flag.
    std::uint8_t Take() noexcept {
        if (seen_.load(std::memory_order_acquire) == 0) return 0;
        return seen_.exchange(0, std::memory_order_acq_rel);
    }

private:
    void Run() noexcept;
    void CloseHandles() noexcept;

    int poller_ = -1;  // the epoll set: the socket, edge-triggered, and wake_
    int wake_ = -1;    // an eventfd: a count written to it ends the thread
    std::atomic<std::uint8_t> seen_{0};
    std::thread thread_;
};
