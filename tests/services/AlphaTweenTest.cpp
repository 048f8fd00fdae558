/*
 * Runs alpha fades on a sprite in simulated time and checks the final alpha, the finish callback
 * and that repeated fades share one tween component.
 */
#include <gtest/gtest.h>

#include "services/CTweenHelper.h"
#include "services/CUITweenUtil.h"
#include "support/WorldFixture.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UISprite.h"

using engine::GameObject;

namespace {

class AlphaTweenTest : public testing_support::WorldFixture {};

TEST_F(AlphaTweenTest, AlphaTweensFadeWidgets) {
    auto* sprite = GameObject::Create("banner")->AddComponent<UISprite>();
    CTweenHelper::FadeOut(sprite->gameObject(), 0.2f);
    // Longer than the fade of 0.2 seconds, so the tween has reached its end value.
    Seconds(0.3);
    EXPECT_NEAR(sprite->alpha(), 0.0f, 1e-5f);
    CTweenHelper::FadeIn(sprite->gameObject(), 0.2f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);

    bool finished = false;
    CUITweenUtil::BeginAlphaTween(sprite->gameObject(), [&](UITweener*) { finished = true; }, 0.1f, 1.0f, 0.25f);
    Seconds(0.2);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
    // Three fades have run on this object, yet one component remains.
    EXPECT_EQ(sprite->gameObject()->GetComponents<TweenAlpha>().size(), 1u);
}

}  // namespace
