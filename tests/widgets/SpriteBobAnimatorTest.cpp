// The bob animator moves the first sprite below it up and back (or squashes
// its own object) frame by frame, and a mode change resets the motion.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/UISprite.h"
#include "widgets/CSpriteBobAnimator.h"

namespace {

class SpriteBobAnimatorTest : public CoreFixture {
protected:
    CSpriteBobAnimator* Make(bool withSprite) {
        engine::GameObject* root = engine::GameObject::Create("Member");
        if (withSprite) {
            engine::GameObject* s = engine::GameObject::Create("Picture");
            s->transform()->SetParent(root->transform(), false);
            s->transform()->set_localPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
            s->AddComponent<UISprite>();
            sprite = s;
        }
        auto* bob = root->AddComponent<CSpriteBobAnimator>();
        Frame();
        return bob;
    }
    float Y() const { return sprite->transform()->localPosition().y; }
    engine::GameObject* sprite = nullptr;
};

TEST_F(SpriteBobAnimatorTest, TheFastBobRisesFifteenAndComesBack) {
    CSpriteBobAnimator* bob = Make(true);
    bob->SetMode(3);
    Frames(15);
    EXPECT_FLOAT_EQ(Y(), 17.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(Y(), 12.0f);  // on its way back
    bob->SetMode(3);             // the same mode: no reset
    EXPECT_FLOAT_EQ(Y(), 12.0f);
    bob->SetPaused(true);
    Frames(3);
    EXPECT_FLOAT_EQ(Y(), 12.0f);
    bob->SetPaused(false);
    bob->SetMode(2);  // a change first puts the sprite back
    EXPECT_FLOAT_EQ(Y(), 2.0f);
    Frame();
    EXPECT_NEAR(Y(), 2.1f, 1e-5);
    bob->SetMode(4);
    Frame();
    EXPECT_FLOAT_EQ(Y(), 12.0f);
}

TEST_F(SpriteBobAnimatorTest, TheSquashMovesTheOwnScaleAndNoSpriteMeansNoBob) {
    CSpriteBobAnimator* bob = Make(false);
    bob->SetMode(2);
    Frames(3);
    EXPECT_EQ(bob->GetTarget(), nullptr);
    bob->SetMode(1);
    Frames(10);
    EXPECT_NEAR(bob->transform()->localScale().y, 1.0f - 10 * 0.0006f, 1e-5);
    bob->Reset();
    EXPECT_EQ(bob->GetMode(), 0);
    EXPECT_EQ(bob->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace
