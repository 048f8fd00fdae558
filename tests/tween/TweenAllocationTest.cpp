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

// Tables come and go with every launched tween: one let go is kept for the
// next, whose entries, up to the table's own room, take no heap either. A
// table past that room still finds, replaces and removes every entry.
TEST_F(TweenTest, ArgumentTablesLetGoAreKeptAndFillWithoutAllocating) {
    const auto fill = [](CTweenArgs& table, int count) {
        for (int i = 0; i < count; ++i) table.Set("key" + std::to_string(i), static_cast<float>(i));
    };
    {
        TweenArgsRef first = K::Make();
        TweenArgsRef second = K::Make();
        fill(*first, static_cast<int>(K::kInlineEntries));
    }
    if (testing_support::CountsAllocations()) {
        const long before = testing_support::HeapAllocations();
        TweenArgsRef table = K::Make(K::kInlineEntries);
        table->Set(K::kPosition, engine::Vector3(1, 2, 3));
        table->Add(K::kDuration, 2.0f);
        table->Set(K::kIsLocal, true);
        table->Set(K::kPosition, engine::Vector3(4, 5, 6));
        // The message receivers' and parameters' keys are the longest.
        table->Set(K::kCompleteMessage, "Done");
        table->Set(K::kCompleteMessageTarget, true);
        table->Set(K::kCompleteMessageParam, 0.5f);
        TweenArgsRef lowered = E::NormalizeArgs(table);
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
        EXPECT_EQ(*lowered->Get<engine::Vector3>(K::kPosition), engine::Vector3(4, 5, 6));
        EXPECT_EQ(*lowered->Get<float>(K::kCompleteMessageParam), 0.5f);
        EXPECT_EQ(*lowered->Get<bool>(K::kCompleteMessageTarget), true);
    }
    TweenArgsRef big = K::Make();
    fill(*big, 40);
    big->Set("key39", 1.5f);
    EXPECT_TRUE(big->Remove("key7"));
    EXPECT_FALSE(big->Remove("key7"));
    EXPECT_EQ(big->size(), 39u);
    EXPECT_EQ(*big->Get<float>("key39"), 1.5f);
    EXPECT_EQ(*big->Get<float>("key8"), 8.0f);
    EXPECT_EQ(big->Find("key7"), nullptr);
    EXPECT_THROW(big->Add("key8", 1.0f), engine::ArgumentError);
    TweenArgsRef copy = K::MakeCopy(*big);
    big->Set("key8", 0.0f);
    EXPECT_EQ(*copy->Get<float>("key8"), 8.0f);
}

// A tween is a component made for one run: once earlier tweens of the same
// shapes have finished, the next ones, on an object whose name is too long to be kept inline,
// take their component, its name and their value lists (a path's curve
// among them) from what the finished ones left, and still run as before.
TEST_F(TweenTest, TweensLaunchedAfterFinishedOnesTakeNothingFromTheHeap) {
    engine::GameObject* go = Make("AFigureWithALongSceneName");
    const TweenArgsRef shape = E::MakeArgs(K::kPath, std::vector<engine::Vector3>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
                                           K::kDuration, 0.5f, K::kEase, "linear");
    const auto run = [&] {
        E::TweenPositionTo(go, K::MakeCopy(*shape));
        E::TweenPunchScale(go, engine::Vector3(1, 1, 1), 0.25f);
        E::TweenShakeRotation(go, engine::Vector3(0, 0, 10), 0.25f);
        Frames(60);
    };
    // The kept lists grow to the sizes these tweens need within a few runs.
    for (int i = 0; i < 5; ++i) run();
    const long before = testing_support::HeapAllocations();
    run();
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    EXPECT_EQ(E::CountTweens(), 0);
    EXPECT_EQ(go->GetComponent<CTweenEngine>(), nullptr);
    EXPECT_LT((go->transform()->position() - engine::Vector3(4, 4, 0)).magnitude(), 1e-3f);
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, 1, 1));
}
