// The pop and fly effect: the squash-and-stretch timing on the manual clock,
// the flight's control point and the end callbacks.

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "widgets/CPopFlyEffect.h"

// Drives the effect on a slot object by the clock and watches its scale, position and callbacks.
// Pop stretches the width and squashes the height, then brings both back; PopAndFly adds a flight
// along a bent path, and Fly runs the flight alone. Init comes first, and Reset returns the object
// to its place between runs. The parent carries the name kArrivalParentA, because the arrival
// callback depends on the parent. The resting scale is 2, so a pop that fell back to 1 would be
// noticed.
class PopFlyEffectTest : public CoreFixture {
protected:
    void SetUp() override {
        parent = engine::GameObject::Create(std::string(CPopFlyEffect::kArrivalParentA));
        engine::GameObject* go = engine::GameObject::Create("Slot");
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->set_localScale({2, 2, 1});
        effect = go->AddComponent<CPopFlyEffect>();
        effect->Init();
    }
    engine::Vector3 Scale() const { return effect->transform()->localScale(); }

    engine::GameObject* parent = nullptr;
    CPopFlyEffect* effect = nullptr;
};

TEST_F(PopFlyEffectTest, TheControlPointBendsEachKindOfMove) {
    struct Case {
        engine::Vector3 from, to, control;
    };
    // In the first two cases the control point is the middle of the line moved sideways by half
    // its length: a move of 112 to the left has its middle at (-56, 0) and is lifted by 56.
    const Case cases[] = {
        {{0, 0, 0}, {-112, 0, 0}, {-56, 56, 0}},    // horizontal: above the middle
        {{0, 0, 0}, {0, -100, 0}, {-50, -50, 0}},   // vertical: left of the middle
        {{0, 0, 0}, {-60, -80, 0}, {-70, -70, 0}},   // slope 4/3: r 50, v 40 along the normal
    };
    for (const Case& c : cases) {
        const engine::Vector3 p = CPopFlyEffect::ControlPoint(c.from, c.to);
        EXPECT_NEAR(p.x, c.control.x, 1e-3f);
        EXPECT_NEAR(p.y, c.control.y, 1e-3f);
    }
}

TEST_F(PopFlyEffectTest, ThePopStretchesThenTheHeightSnapsBackAndTheWidthFollows) {
    int finished = 0;
    effect->SetFinishedCallback([&] { ++finished; });
    effect->Pop();
    Seconds(0.05);
    EXPECT_GT(Scale().x, 2.0f);
    EXPECT_LT(Scale().y, 2.0f);
    // At 0.1 s the height is back at once and the width starts its return.
    Seconds(0.06);
    EXPECT_FLOAT_EQ(Scale().y, 2.0f);
    EXPECT_GT(Scale().x, 2.0f);
    EXPECT_TRUE(effect->GetStageMarker(0));
    EXPECT_EQ(finished, 0);
    // The total is now 0.23 s. The width is back as well, and only then is the finished callback
    // heard, once.
    Seconds(0.12);
    EXPECT_NEAR(Scale().x, 2.0f, 1e-4f);
    EXPECT_EQ(finished, 1);
}

TEST_F(PopFlyEffectTest, PopAndFlyEndsAtThePathsEndAndTellsTheArrivalOnce) {
    int arrived = 0;
    int finished = 0;
    effect->SetArrivalCallback([&] { ++arrived; });
    effect->SetFinishedCallback([&] { ++finished; });
    effect->PopAndFly();
    Seconds(0.25);
    // The pop is over by now, and the flag is cleared as the flight takes over.
    EXPECT_FALSE(effect->GetFlyAfterPop());
    Seconds(0.25);
    EXPECT_EQ(arrived, 1);
    // A pop that leads into a flight reports the arrival and not the finish.
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(effect->transform()->localPosition().x, -112.0f, 1e-3f);
    EXPECT_NEAR(effect->path[1].x, -56.0f, 1e-3f);
    EXPECT_NEAR(effect->path[1].y, 56.0f, 1e-3f);
    effect->Reset();
    EXPECT_EQ(effect->transform()->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(PopFlyEffectTest, SwitchedOffStagesStopTheChain) {
    struct Case {
        int stage;
        bool moved;
        bool scaled;
    };
    const Case cases[] = {{0, false, false}, {2, false, true}};
    // The effect keeps its callbacks after a case: what they count outlives the cases.
    int called = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        effect->Reset();
        // All stages are switched on again first, so each case has exactly one switched off.
        effect->stageEnabled = {true, true, true};
        effect->stageEnabled[static_cast<std::size_t>(c.stage)] = false;
        called = 0;
        effect->SetFinishedCallback([&] { ++called; });
        effect->SetArrivalCallback([&] { ++called; });
        effect->PopAndFly();
        // With stage 0 off the wish to fly stays pending, as the pop that would clear it doesn't
        // run. With stage 2 off either answer is accepted.
        EXPECT_TRUE(effect->GetFlyAfterPop() || c.stage == 2);
        Seconds(0.05);
        EXPECT_EQ(Scale().x != 2.0f, c.scaled);
        Seconds(0.6);
        EXPECT_EQ(called, 0);
        EXPECT_EQ(effect->transform()->localPosition().x != 0.0f, c.moved);
    }
    // With the pop off, only the flight moves the object.
    effect->Fly();
    Seconds(0.3);
    EXPECT_NEAR(effect->transform()->localPosition().x, -112.0f, 1e-3f);
}

TEST_F(PopFlyEffectTest, AnotherParentHearsNoArrival) {
    engine::GameObject* other = engine::GameObject::Create("Elsewhere");
    // The flight itself is the same as before; only the parent's name differs, and that alone
    // silences the arrival.
    effect->transform()->SetParent(other->transform(), false);
    int arrived = 0;
    effect->SetArrivalCallback([&] { ++arrived; });
    effect->Fly();
    Seconds(0.3);
    EXPECT_EQ(arrived, 0);
    (void)parent;
}
