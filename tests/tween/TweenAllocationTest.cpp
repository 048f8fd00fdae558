// The steady frame of running tweens must not touch the heap: this suite
// counts every allocation made through the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using K = CTweenArgs;
using E = CTweenEngine;

TEST_F(TweenTest, FiveHundredRunningTweensStepWithoutAllocating) {
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = Make();
        switch (i % 5) {
            case 0:
                E::TweenPositionTo(go, engine::Vector3(static_cast<float>(i), 1, 0), 100.0f);
                break;
            case 1:
                E::TweenScaleBy(go, engine::Vector3(2, 2, 2), 100.0f);
                break;
            case 2:
                E::TweenRotationAdd(go, engine::Vector3(0, 90, 0), 100.0f);
                break;
            case 3:
                E::TweenPositionTo(go, E::MakeArgs(K::kPosition, engine::Vector3(1, 2, 3), K::kDuration, 100.0f,
                                                   K::kLookTarget, engine::Vector3(0, 0, 10)));
                break;
            default:
                E::TweenPositionTo(go, E::MakeArgs(K::kPath,
                                                   std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                                                   K::kDuration, 100.0f, K::kUpdateMessage, "NobodyListens"));
                break;
        }
    }
    Frames(3);
    ASSERT_EQ(E::CountTweens(), 500);
    const long before = g_allocations.load();
    Frames(10);
    EXPECT_EQ(g_allocations.load() - before, 0);
}
