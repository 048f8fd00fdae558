// The small motion of a battle model: the height breathes, the body bobs or
// stays raised, a pause holds it where it is and a reset puts it back.

#include <gtest/gtest.h>

#include "battle/CModelMotion.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

// Sets up a model with one body child, so that scaling of the model and movement of the body can
// be measured apart.
class ModelMotionTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        model = GameObject::Create("Model");
        body = GameObject::Create(std::string(CModelMotion::kTargetName));
        body->transform()->SetParent(model->transform(), false);
        // The rest position is not zero, so a motion that wrote absolute values instead of offsets
        // from the start would show up.
        body->transform()->set_localPosition({5.0f, -20.0f, 1.0f});
        motion = model->AddComponent<CModelMotion>();
        Frame();
    }
    // Adds the resting y of -20 back, so a body at rest has a rise of 0.
    float Rise() const { return body->transform()->localPosition().y + 20.0f; }
    float Height() const { return model->transform()->localScale().y; }

    GameObject* model = nullptr;
    GameObject* body = nullptr;
    CModelMotion* motion = nullptr;
};

TEST_F(ModelMotionTest, EachStateMovesTheModelOrItsBodyAndTurnsAtBothEnds) {
    ASSERT_EQ(motion->GetTarget(), body) << "the body child is found at start";
    // State 1 shrinks the height by 0.0006 a frame, stops at 0.99 on frame 17 and has regained
    // 0.0018 three frames later. State 2 rises 0.1 a frame to 10, then falls: 130 frames give 10 -
    // 3 = 7. State 3 moves 1 a frame and turns at 15. State 4 is already at 10 after three frames.
    struct TCase {
        std::int32_t state;
        int frames;
        float rise;
        float height;
    };
    // Frames counted from rest; bobs turn at their top and come back down.
    const TCase cases[] = {
        {1, 10, 0.0f, 1.0f - 0.006f}, {1, 17, 0.0f, 0.99f},  {1, 20, 0.0f, 0.99f + 0.0018f},
        {2, 50, 5.0f, 1.0f},          {2, 100, 10.0f, 1.0f}, {2, 130, 7.0f, 1.0f},
        {3, 15, 15.0f, 1.0f},         {3, 20, 10.0f, 1.0f},  {3, 30, 0.0f, 1.0f},
        {4, 3, 10.0f, 1.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " after " << c.frames);
        // Consecutive rows often share a state, so the reset is what makes each frame count start
        // from rest.
        motion->Reset();
        motion->SetState(c.state);
        Frames(c.frames);
        EXPECT_NEAR(Rise(), c.rise, 1e-3f);
        EXPECT_NEAR(Height(), c.height, 1e-4f);
        EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 5.0f);
    }
}

TEST_F(ModelMotionTest, APauseHoldsTheMotionAndAnotherStateStartsFromRest) {
    motion->SetState(2);
    Frames(30);
    const float held = Rise();
    ASSERT_GT(held, 0.0f);
    motion->SetPaused(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Rise(), held);
    motion->SetPaused(false);
    Frames(1);
    // Thirty frames at 0.1 leave the body near 3, far below the turn at 10, so the next frame must
    // still go up.
    EXPECT_GT(Rise(), held);

    motion->SetState(1);
    EXPECT_FLOAT_EQ(Rise(), 0.0f) << "the body is back at its start";
    Frames(5);
    EXPECT_LT(Height(), 1.0f);
    // State 0 restores the height at once, before a frame has run, and the frames after it change
    // nothing.
    motion->SetState(0);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
    EXPECT_FLOAT_EQ(Rise(), 0.0f);
}

}  // namespace
