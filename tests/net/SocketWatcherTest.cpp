#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <thread>

#include "net/CSocketWatcher.h"

namespace {

// A connected pair of stream sockets: the watched end and the peer's.
struct TSocketPair {
    TSocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds.data()), 0); }
    ~TSocketPair() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    int watched() const { return fds[0]; }
    void PeerSends(std::size_t count) {
        const std::string bytes(count, 'x');
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void PeerCloses() {
        ::close(fds[1]);
        fds[1] = -1;
    }
    std::array<int, 2> fds{-1, -1};
};

// What the watcher reports within the wait (0 when nothing came).
std::uint8_t TakeWithin(CSocketWatcher& watcher, std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (const std::uint8_t seen = watcher.Take()) return seen;
        if (std::chrono::steady_clock::now() >= end) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

TEST(SocketWatcher, ReportsEachChangeOnceAndNotBytesLeftWaiting) {
    TSocketPair pair;
    CSocketWatcher watcher;
    ASSERT_TRUE(watcher.Watch(pair.watched()));
    EXPECT_TRUE(watcher.watching());
    EXPECT_EQ(TakeWithin(watcher, std::chrono::milliseconds(20)), 0);

    pair.PeerSends(3);
    EXPECT_EQ(TakeWithin(watcher), CSocketWatcher::kReadable);
    // Nobody reads: the bytes still waiting raise nothing more.
    EXPECT_EQ(TakeWithin(watcher, std::chrono::milliseconds(30)), 0);
    // More bytes are a change of their own, read or not.
    pair.PeerSends(1);
    EXPECT_EQ(TakeWithin(watcher), CSocketWatcher::kReadable);
    char drained[8];
    ASSERT_EQ(::read(pair.watched(), drained, sizeof drained), 4);
    pair.PeerSends(2);
    EXPECT_EQ(TakeWithin(watcher), CSocketWatcher::kReadable);

    pair.PeerCloses();
    EXPECT_NE(TakeWithin(watcher) & CSocketWatcher::kHungUp, 0);
    EXPECT_EQ(TakeWithin(watcher, std::chrono::milliseconds(20)), 0);
    watcher.Stop();
    EXPECT_FALSE(watcher.watching());
    EXPECT_EQ(watcher.Take(), 0);
}

TEST(SocketWatcher, AWatchEndsCleanlyAndAnotherSocketCanBeWatched) {
    TSocketPair first;
    TSocketPair second;
    {
        CSocketWatcher watcher;
        ASSERT_TRUE(watcher.Watch(first.watched()));
        first.PeerSends(1);
        EXPECT_EQ(TakeWithin(watcher), CSocketWatcher::kReadable);
        // Watching another socket ends the first watch: its changes no longer show.
        ASSERT_TRUE(watcher.Watch(second.watched()));
        first.PeerSends(1);
        EXPECT_EQ(TakeWithin(watcher, std::chrono::milliseconds(20)), 0);
        second.PeerSends(1);
        EXPECT_EQ(TakeWithin(watcher), CSocketWatcher::kReadable);
        // Left watching: the destructor wakes and joins the thread.
    }
    CSocketWatcher refused;
    EXPECT_FALSE(refused.Watch(-1));
    EXPECT_FALSE(refused.watching());
    refused.Stop();  // nothing to stop
}

}  // namespace
