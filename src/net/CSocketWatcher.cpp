#include "net/CSocketWatcher.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace {

// The epoll data of the wake-up handle; the socket's is 0.
constexpr std::uint64_t kWakeTag = 1;

}  // namespace

bool CSocketWatcher::Watch(int fd) noexcept {
    Stop();
    if (fd < 0) return false;
    poller_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (poller_ < 0 || wake_ < 0) {
        CloseHandles();
        return false;
    }
    // Edge-triggered: bytes left unread raise nothing more, so the thread
    // waits again at once instead of spinning until the reader has caught up.
    epoll_event socketEvent{};
    socketEvent.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    socketEvent.data.u64 = 0;
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.u64 = kWakeTag;
    if (epoll_ctl(poller_, EPOLL_CTL_ADD, fd, &socketEvent) != 0 ||
        epoll_ctl(poller_, EPOLL_CTL_ADD, wake_, &wakeEvent) != 0) {
        CloseHandles();
        return false;
    }
    seen_.store(0, std::memory_order_relaxed);
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        CloseHandles();
        return false;
    }
    return true;
}

void CSocketWatcher::Run() noexcept {
    epoll_event events[2];
    for (;;) {
        const int n = epoll_wait(poller_, events, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            seen_.fetch_or(kStopped, std::memory_order_acq_rel);
            return;
        }
        std::uint8_t seen = 0;
        for (int i = 0; i < n; ++i) {
            if (events[i].data.u64 == kWakeTag) return;
            const std::uint32_t what = events[i].events;
            if (what & EPOLLIN) seen |= kReadable;
            if (what & (EPOLLRDHUP | EPOLLHUP)) seen |= kHungUp;
            if (what & EPOLLERR) seen |= kFailed;
        }
        if (seen != 0) seen_.fetch_or(seen, std::memory_order_acq_rel);
    }
}

void CSocketWatcher::Stop() noexcept {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        // A full counter (never reached: one write per watch) would still
        // leave the handle readable, which is all the thread looks for.
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    CloseHandles();
    seen_.store(0, std::memory_order_relaxed);
}

void CSocketWatcher::CloseHandles() noexcept {
    if (poller_ >= 0) ::close(poller_);
    if (wake_ >= 0) ::close(wake_);
    poller_ = wake_ = -1;
}
