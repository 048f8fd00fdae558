// The scale sequence plays a step toward its end scale and calls the step's
// callback with the tween and the index; style 0 once, other styles after
// every cycle with the index growing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/CoreFixture.h"
#include "toolkit/TweenScale.h"
#include "widgets/CScaleTweenSequence.h"

// The tests play scale steps on a sequence component and count the callbacks. Step() builds a step
// with its own target object, an end scale of 2 and a callback that logs the tween and index into
// `calls`. AddStep stores it, Play starts it by index, and simulated time has to pass before a
// step with a duration reports back.
class ScaleTweenSequenceTest : public CoreFixture {
protected:
    void SetUp() override { sequence = engine::GameObject::Create("Owner")->AddComponent<CScaleTweenSequence>(); }
    std::shared_ptr<CScaleTweenStep> Step(std::int32_t style, float duration = 0.5f) {
        auto step = std::make_shared<CScaleTweenStep>();
        step->target = engine::Ref<engine::GameObject>(engine::GameObject::Create("Target"));
        step->endScale = {2, 2, 2};
        step->duration = duration;
        step->style = style;
        step->onDone = [this](UITweener* tween, std::int32_t index) { calls.emplace_back(tween, index); };
        return step;
    }
    CScaleTweenSequence* sequence = nullptr;
    std::vector<std::pair<UITweener*, std::int32_t>> calls;
};

TEST_F(ScaleTweenSequenceTest, EachStyleCallsBackAsItCycles) {
    struct Case {
        std::int32_t style;
        std::size_t callsAfter;
        bool enabledAfter;
    };
    // At 0.5 s a cycle, 2.3 s holds four full cycles, ending at 0.5, 1.0, 1.5 and 2.0 s, with a
    // fifth under way. Styles 1 and 2 thus call back four times and keep running; style 0 calls
    // once and its tween switches off.
    const Case cases[] = {{0, 1, false}, {1, 4, true}, {2, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        calls.clear();
        // The sequence is shared by the cases, so the old step has to go for Play(0) to reach the
        // new one.
        sequence->Clear();
        auto step = Step(c.style);
        sequence->AddStep(step);
        sequence->Play(0);
        EXPECT_EQ(sequence->GetCurrent(), 0);
        Seconds(2.3);
        ASSERT_EQ(calls.size(), c.callsAfter);
        auto* tween = step->target->GetComponent<TweenScale>();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].first, tween);
            EXPECT_EQ(calls[i].second, static_cast<std::int32_t>(i)) << "the index grows past the list";
        }
        EXPECT_EQ(tween->enabled(), c.enabledAfter);
        // The current index moves on with each callback and is not held to the list: one step and
        // four cycles give 4.
        EXPECT_EQ(sequence->GetCurrent(), static_cast<std::int32_t>(c.callsAfter));
        tween->set_enabled(false);  // the owner stops a cycling step before the next case
    }
}

TEST_F(ScaleTweenSequenceTest, IndexesOutsideTheListAndStepsWithoutTargetAreRefused) {
    auto noTarget = Step(0);
    noTarget->target = nullptr;
    sequence->AddStep(noTarget);
    sequence->AddStep(nullptr);
    EXPECT_TRUE(sequence->GetSteps().empty());
    sequence->AddStep(Step(0));
    // 5 serves as a marker: a refused Play must leave it alone. With one step in the list, 1 is
    // the first index past the end.
    sequence->SetCurrent(5);
    for (const std::int32_t index : {1, 2, -1}) {
        sequence->Play(index);
        EXPECT_EQ(sequence->GetCurrent(), 5) << index;
    }
    // Twice the step's 0.5 s, so a step started by mistake would have called back by now.
    Seconds(1.0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScaleTweenSequenceTest, AStepOfNoDurationTakesItsEndScaleAtOnce) {
    auto step = Step(0, 0.0f);
    sequence->AddStep(step);
    sequence->Play(0);
    // No frame has passed since Play, so the end scale must be set within the call itself, with
    // the tween already off.
    EXPECT_EQ(step->target->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FALSE(step->target->GetComponent<TweenScale>()->enabled());
    sequence->Release();
    EXPECT_EQ(sequence->GetCurrent(), -1);
    EXPECT_TRUE(sequence->GetSteps().empty());
}
