// The steady frame of running tweens must not touch the heap: this suite
// counts every allocation made through the global operator new.

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "support/AllocationCounter.h"

using K = CTweenArgs;
using E = CTweenEngine;

TEST_F(TweenTest, FiveHundredRunningTweensStepWithoutAllocating) {
    if (!testing_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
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
    const long before = testing_support::HeapAllocations();
    Frames(10);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
}
