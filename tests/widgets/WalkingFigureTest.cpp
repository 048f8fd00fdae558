// The walking figure: its walk cycle while the walk-in tween runs, the side
// it comes from, and the pose it takes when the tween ends.

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CClipHeightTween.h"
#include "widgets/CWalkingFigure.h"

namespace {

using engine::Vector3;

// Each test attaches CWalkingFigure, through Create, to a hand-built root that has one child for
// the walk sprite and one for the pose sprite. Some tests then call NextFrame or Stop themselves,
// so they don't depend on the clock, while the timed test lets Seconds carry the walk to its end.
// Results are read from the two sprite names, the root's local position and the TweenPosition that
// Create leaves on the root.
class WalkingFigureTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        figure = engine::GameObject::Create("Figure");
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(figure->transform(), false);
        walk = body->AddComponent<UISprite>();
        engine::GameObject* pose = engine::GameObject::Create(std::string(CWalkingFigure::kPoseChildPath));
        pose->transform()->SetParent(figure->transform(), false);
        poseSprite = pose->AddComponent<UISprite>();
        // The same place that the tests pass to Create, so the figure starts where its walk is
        // meant to end.
        figure->transform()->set_localPosition(Vector3(40, 60, 0));
    }
    static std::string Walk(int frame) { return std::string(CWalkingFigure::kWalkPrefix) + std::to_string(frame); }
    engine::GameObject* figure = nullptr;
    UISprite* walk = nullptr;
    UISprite* poseSprite = nullptr;
};

TEST_F(WalkingFigureTest, AForwardFigureStepsOneToEightAndStaysOnEight) {
    CWalkingFigure* w = CWalkingFigure::Create(figure, 1, 0, true, 40, 60, 0);
    EXPECT_EQ(walk->spriteName(), Walk(1));
    // Create already shows step 1, so seven calls reach step 8, each moving on by exactly one.
    for (int frame = 2; frame <= 8; ++frame) {
        w->NextFrame();
        EXPECT_EQ(walk->spriteName(), Walk(frame));
    }
    // One call more than there are steps: it must neither wrap to 1 nor ask for a ninth sprite.
    w->NextFrame();
    EXPECT_EQ(walk->spriteName(), Walk(8));
    EXPECT_TRUE(w->IsInvoking(CWalkingFigure::kNextFrameMethod)) << "the cycle re-arms itself";
}

TEST_F(WalkingFigureTest, TheFirstStepComesAfterAnEighthOfASecondAndTheWalkEndsOnThePose) {
    CWalkingFigure::Create(figure, 2, 3, true, 40, 60, 0);
    // Forward, it walks in from 300 units to the right, 20 units nearer twice over.
    const TweenPosition* tween = figure->GetComponent<TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->from, Vector3(340, 60, -40));
    // Only x differs between the two ends, so the figure slides sideways at one height and one
    // depth.
    EXPECT_EQ(tween->to, Vector3(40, 60, -40));
    // 0.1 s is short of the 0.125 s step; the next 0.05 s makes 0.15 s, past the first step but
    // before the second at 0.25 s.
    Seconds(0.1);
    EXPECT_EQ(walk->spriteName(), Walk(1));
    Seconds(0.05);
    EXPECT_EQ(walk->spriteName(), Walk(2));
    Seconds(0.4);
    // Kind 2 stands 10 right and 15 up of its (lifted) spot, pushed back by its depth.
    EXPECT_EQ(figure->transform()->localPosition(), Vector3(50, 75, -23));
    EXPECT_EQ(poseSprite->spriteName(), std::string(CWalkingFigure::kPosePrefix) + "2");
    EXPECT_FALSE(figure->GetComponent<CWalkingFigure>()->IsInvoking(CWalkingFigure::kNextFrameMethod));
    // The step reached depends on how many fit into the walk, so the name is recorded here rather
    // than fixed.
    const std::string stopped = walk->spriteName();
    Seconds(0.5);
    EXPECT_EQ(walk->spriteName(), stopped) << "no step after the stop";
    const CClipHeightTween* clip = poseSprite->gameObject()->GetComponent<CClipHeightTween>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->fromHeight, 1.4f);
    EXPECT_EQ(clip->toHeight, 2.3f);
}

TEST_F(WalkingFigureTest, ABackwardFigureStartsOnEightFromTheOtherSide) {
    CWalkingFigure* w = CWalkingFigure::Create(figure, 1, 0, false, 40, 60, 0);
    EXPECT_EQ(walk->spriteName(), Walk(8));
    // The mirror of the forward case: 40 - 300 = -260.
    EXPECT_EQ(figure->GetComponent<TweenPosition>()->from, Vector3(-260, 60, -40));
    w->NextFrame();
    EXPECT_EQ(walk->spriteName(), Walk(7));
}

TEST_F(WalkingFigureTest, AnUnknownKindKeepsItsPlaceButStillTakesItsPoseSprite) {
    CWalkingFigure* w = CWalkingFigure::Create(figure, 6, 2, true, 40, 60, 0);
    // Moved away from the place given to Create, so the check below can tell a place left alone
    // from one that Stop put back.
    figure->transform()->set_localPosition(Vector3(1, 2, 3));
    w->Stop(nullptr);
    EXPECT_EQ(figure->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(poseSprite->spriteName(), std::string(CWalkingFigure::kPosePrefix) + "6");
}

}  // namespace
