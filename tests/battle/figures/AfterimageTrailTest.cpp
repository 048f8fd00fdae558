// The trail a moving figure leaves: copies every 0.3 s under the container,
// fading a tenth a frame until faint, all gone at once when stopped.

#include <gtest/gtest.h>

#include "battle/figures/CAfterimageTrail.h"
#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIPanel.h"

namespace {

// Drives a trail on a figure in simulated frames and watches it through its copy count, its timer
// and the children of a separate container object. The constructor builds both objects but leaves
// the container unset, so each test that wants copies calls SetContainer before Start. The timer
// counts down by frame time while the fade goes by frames, so the step length decides how many
// copies overlap.
class AfterimageTrailTest : public CoreFixture {
protected:
    // A twentieth of the interval: a copy lives out its fade before the next comes.
    static constexpr double kStep = 0.015;

    AfterimageTrailTest() {
        container = engine::GameObject::Create("Trail container");
        figure = engine::GameObject::Create("Figure");
        figure->AddComponent<UIPanel>();
        trail = figure->AddComponent<CAfterimageTrail>();
    }

    int ContainerChildren() const { return container->transform()->childCount(); }

    engine::GameObject* container = nullptr;
    engine::GameObject* figure = nullptr;
    CAfterimageTrail* trail = nullptr;
};

TEST_F(AfterimageTrailTest, WithoutAContainerNothingChanges) {
    trail->Start();
    EXPECT_FALSE(trail->IsRunning());
    Frames(60, kStep);
    trail->Stop();
    trail->Stop();
    EXPECT_EQ(trail->CopyCount(), 0u);
    EXPECT_FLOAT_EQ(trail->GetTimer(), CAfterimageTrail::kInterval);
}

TEST_F(AfterimageTrailTest, TheEnginesFirstFrameDoesNotStartTheTrail) {
    trail->SetContainer(container->transform());
    // Sixty steps of 0.015 s span 0.9 s, three intervals, so a running trail would have left
    // copies by now.
    Frames(60, kStep);
    EXPECT_FALSE(trail->IsRunning());
    EXPECT_EQ(ContainerChildren(), 0);
}

TEST_F(AfterimageTrailTest, ACopyFadesOutInAFrameCountSetByTheFiguresAlpha) {
    struct TCase {
        float alpha;
        int lifeFrames;
    };
    // 0.9^15 is about 0.206 and 0.9^16 about 0.185; 0.5 * 0.9^8 is about
    // 0.215 and 0.5 * 0.9^9 about 0.194.
    for (const TCase c : {TCase{1.0f, 16}, TCase{0.5f, 9}}) {
        SCOPED_TRACE(c.alpha);
        trail->SetContainer(container->transform());
        figure->GetComponent<UIPanel>()->set_alpha(c.alpha);
        // Off the origin, so a copy that did not take over the figure's place fails the position
        // check below.
        figure->transform()->set_localPosition(engine::Vector3(7.0f, 3.0f, 0.0f));
        Frame(kStep);
        trail->Start();
        int frames = 0;
        while (trail->CopyCount() == 0 && frames < 100) {
            Frame(kStep);
            ++frames;
        }
        ASSERT_EQ(trail->CopyCount(), 1u);
        // Twenty steps of 0.015 s make 0.3 s; fewer than 19 would mean that the wait began with a
        // partly used timer.
        EXPECT_GE(frames, 19);
        engine::GameObject* copy = trail->GetCopy(0)->gameObject();
        EXPECT_EQ(copy->transform()->parent(), container->transform());
        EXPECT_EQ(copy->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(copy->transform()->position(), figure->transform()->position());
        // The copy's own trail makes no copies.
        EXPECT_FALSE(copy->GetComponent<CAfterimageTrail>()->IsRunning());
        // Starts at 1 because the frame that brought the copy counts as part of its life.
        int life = 1;
        while (trail->CopyCount() == 1 && life < 100) {
            Frame(kStep);
            ++life;
        }
        EXPECT_EQ(life, c.lifeFrames);
        EXPECT_EQ(trail->CopyCount(), 0u);
        Frame(kStep);
        EXPECT_EQ(ContainerChildren(), 0);
        // Resets the timer for the next case: Start keeps a running one, which would bring the
        // next copy too early.
        trail->Stop();
    }
}

TEST_F(AfterimageTrailTest, StoppingRemovesEveryCopyAndRestartsTheTimer) {
    trail->SetContainer(container->transform());
    trail->Start();
    Frame(0.1);
    trail->Start();
    EXPECT_NEAR(trail->GetTimer(), 0.2f, 1e-6f) << "starting again keeps the running timer";
    // With the first frame this makes 0.5 s: the copy due at 0.3 s has faded for a few frames only
    // and is still there.
    for (int i = 0; i < 4; ++i) Frame(0.1);
    ASSERT_GE(trail->CopyCount(), 1u);
    trail->Stop();
    EXPECT_EQ(trail->CopyCount(), 0u);
    EXPECT_FLOAT_EQ(trail->GetTimer(), CAfterimageTrail::kInterval);
    Frame(0.1);
    EXPECT_EQ(ContainerChildren(), 0);
    Frames(10, 0.1);
    EXPECT_EQ(ContainerChildren(), 0);
}

}  // namespace
