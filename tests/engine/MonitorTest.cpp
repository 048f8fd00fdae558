/*
 * Checks that a Monitor may be entered repeatedly by the thread holding it while other threads
 * stay out, both through Scope and as a standard lock.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/objects/Errors.h"
#include "engine/lib/Monitor.h"

namespace engine {
namespace {

TEST(Monitor, IsReentrantForItsHolder) {
    Monitor monitor;
    {
        Monitor::Scope outer(monitor);
        Monitor::Scope inner(monitor);
        EXPECT_TRUE(monitor.IsHeldByCurrentThread());
        bool otherGotIt = true;
        // Tried from a second thread because the holder itself could enter again.
        std::thread other([&] { otherGotIt = monitor.TryEnter(); });
        other.join();
        EXPECT_FALSE(otherGotIt);
    }
    EXPECT_FALSE(monitor.IsHeldByCurrentThread());
    EXPECT_THROW(monitor.Exit(), InvalidOperationError);
}

TEST(Monitor, KeepsOutOtherThreads) {
    Monitor monitor;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                std::scoped_lock lock(monitor);
                // Enters a monitor the scoped_lock already holds; only the outer release may let
                // others in.
                monitor.Enter();
                ++counter;
                monitor.Exit();
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 40000);
}

}  // namespace
}  // namespace engine
