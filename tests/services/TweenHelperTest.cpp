#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "services/CTweenHelper.h"
#include "support/WorldFixture.h"
#include "tween/CTweenEngine.h"

using engine::GameObject;
using engine::Vector3;
using EaseKind = CTweenEasing::EaseKind;

namespace {

// Stands in for a window that drives a scale sequence: it notes each step's
// end and hands the id back, as the windows do.
class CScaleSequenceReceiver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScaleSequenceReceiver, engine::MonoBehaviour)
public:
    struct TStepEnd {
        std::int32_t id;
        double time;
        Vector3 scale;  // of the object the sequence scales
    };
    engine::ManualClock* clock = nullptr;
    engine::Ref<GameObject> watched;
    std::vector<TStepEnd> ends;

    void OnScaleSequenceStep(int id) {
        ends.push_back({id, clock->Now(), watched->transform()->localScale()});
        CTweenHelper::AdvanceScaleSequence(id);
    }
};
ENGINE_REGISTER(CScaleSequenceReceiver, ENGINE_METHOD(OnScaleSequenceStep));

class TweenHelperTest : public testing_support::WorldFixture {
protected:
    TweenHelperTest() { CTweenEngine::registry.clear(); }
    ~TweenHelperTest() override { CTweenEngine::registry.clear(); }

    CScaleSequenceReceiver* MakeReceiver(GameObject* watched) {
        auto* receiver = GameObject::Create("Window")->AddComponent<CScaleSequenceReceiver>();
        receiver->clock = &clock;
        receiver->watched = engine::Ref<GameObject>(watched);
        return receiver;
    }
};

constexpr float kFrameF = 1.0f / 60.0f;

TEST_F(TweenHelperTest, StepsRunInOrderWithTheirOwnTimeAndEaseThenTheSequenceEnds) {
    ASSERT_EQ(CTweenHelper::kScaleStepMessage, "OnScaleSequenceStep");
    const std::vector<TScaleStep> steps = {
        {Vector3(1.5f, 1.5f, 1.0f), 0.5f, static_cast<std::int32_t>(EaseKind::Linear)},
        {Vector3(0.5f, 0.5f, 1.0f), 1.0f, static_cast<std::int32_t>(EaseKind::ExpoIn)},
        {Vector3(1.0f, 2.0f, 1.0f), 0.75f, static_cast<std::int32_t>(EaseKind::QuadOut)},
    };
    GameObject* icon = GameObject::Create("Icon");
    auto* window = MakeReceiver(icon);
    const std::int32_t id = CTweenHelper::StartScaleSequence(icon, window->gameObject(), steps);

    struct TSample {
        double time;
        float x;
    };
    std::vector<TSample> samples;
    for (int i = 0; i < 4 * 60; ++i) {
        Frame();
        samples.push_back({clock.Now(), icon->transform()->localScale().x});
    }

    ASSERT_EQ(window->ends.size(), steps.size());
    double stepStart = 0.0;
    float startX = 1.0f;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(k);
        const TScaleStep& step = steps[k];
        const auto& end = window->ends[k];
        EXPECT_EQ(end.id, id);
        // Each step lands exactly on its scale.
        EXPECT_EQ(end.scale, step.scale);
        // A step takes its own time, give or take the frames a tween needs to start.
        EXPECT_NEAR(end.time - stepStart, step.time, 3 * kFrame);

        // Half-way through the step the scale follows the step's own curve;
        // the tween may lag the clock by a few frames, never lead it.
        const auto mid = std::min_element(samples.begin(), samples.end(), [&](const TSample& a, const TSample& b) {
            const double want = stepStart + step.time / 2;
            return std::abs(a.time - want) < std::abs(b.time - want);
        });
        const auto curve = CTweenEasing::CurveFor(static_cast<EaseKind>(step.ease));
        const float elapsed = static_cast<float>(mid->time - stepStart);
        const float a = curve(startX, step.scale.x, std::max(0.0f, (elapsed - 3 * kFrameF) / step.time));
        const float b = curve(startX, step.scale.x, elapsed / step.time);
        EXPECT_GE(mid->x, std::min(a, b) - 1e-4f);
        EXPECT_LE(mid->x, std::max(a, b) + 1e-4f);

        stepStart = end.time;
        startX = step.scale.x;
    }

    // The last step's end forgot the sequence: handing its id back again starts nothing.
    EXPECT_EQ(CTweenEngine::CountTweens(icon), 0);
    CTweenHelper::AdvanceScaleSequence(id);
    Seconds(1.0);
    EXPECT_EQ(CTweenEngine::CountTweens(icon), 0);
    EXPECT_EQ(window->ends.size(), steps.size());
    EXPECT_EQ(icon->transform()->localScale(), steps.back().scale);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenHelperTest, SequencesSharingAWindowKeepTheirOwnIds) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    auto* window = MakeReceiver(first);
    const auto linear = static_cast<std::int32_t>(EaseKind::Linear);
    const std::int32_t a = CTweenHelper::StartScaleSequence(
        first, window->gameObject(), {{Vector3(2, 2, 2), 0.5f, linear}, {Vector3(3, 3, 3), 0.5f, linear}});
    const std::int32_t b =
        CTweenHelper::StartScaleSequence(second, window->gameObject(), {{Vector3(4, 4, 4), 0.8f, linear}});
    EXPECT_NE(a, b);

    Seconds(2.0);
    std::vector<std::int32_t> order;
    for (const auto& end : window->ends) order.push_back(end.id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{a, b, a}));
    EXPECT_EQ(first->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(second->transform()->localScale(), Vector3(4, 4, 4));
}

TEST_F(TweenHelperTest, WithoutACallbackTargetTheScaledObjectGetsTheStepEnds) {
    GameObject* icon = GameObject::Create("Icon");
    auto* self = icon->AddComponent<CScaleSequenceReceiver>();
    self->clock = &clock;
    self->watched = engine::Ref<GameObject>(icon);
    const auto linear = static_cast<std::int32_t>(EaseKind::Linear);
    CTweenHelper::StartScaleSequence(icon, nullptr, {{Vector3(2, 2, 2), 0.3f, linear}, {Vector3(1, 1, 1), 0.3f, linear}});
    Seconds(1.0);
    EXPECT_EQ(self->ends.size(), 2u);
    EXPECT_EQ(icon->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenHelperTest, AnEmptyListOrAGoneTargetEndsTheSequenceQuietly) {
    GameObject* icon = GameObject::Create("Icon");
    auto* window = MakeReceiver(icon);
    CTweenHelper::StartScaleSequence(icon, window->gameObject(), {});
    Seconds(0.5);
    EXPECT_TRUE(window->ends.empty());
    EXPECT_EQ(icon->transform()->localScale(), Vector3(1, 1, 1));

    // The target goes away between two steps.
    GameObject* doomed = GameObject::Create("Doomed");
    const auto linear = static_cast<std::int32_t>(EaseKind::Linear);
    const std::int32_t id = CTweenHelper::StartScaleSequence(
        doomed, window->gameObject(), {{Vector3(2, 2, 2), 0.2f, linear}, {Vector3(3, 3, 3), 0.2f, linear}});
    engine::Object::DestroyImmediate(doomed);
    CTweenHelper::AdvanceScaleSequence(id);
    CTweenHelper::AdvanceScaleSequence(id);
    Seconds(0.5);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
