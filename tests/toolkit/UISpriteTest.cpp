/*
 * Checks sprite settings against a small atlas described in JSON and against a bar copied with
 * Instantiate. The sliced sprite takes its border from the named atlas entry, and MakePixelPerfect
 * then uses that border as the least size. The filled sprite must carry its fill settings into a
 * copy and raise its changed flag only when the clamped amount differs.
 */
#include <gtest/gtest.h>

#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UISlicedSprite.h"

using namespace engine;

class UISpriteTest : public testing_support::WorldFixture {};

TEST_F(UISpriteTest, ASlicedSpriteKeepsItsBorderAndIsNeverMadeSmallerThanIt) {
    // Entries of 32 × 16 pixels; "frame" has borders left 4, right 6, top 3, bottom 5.
    auto atlas = UIAtlas::FromDescription(
        "Main",
        R"({"texture":"main","pixelSize":2,"sprites":[
            {"name":"frame","x":0,"y":0,"w":32,"h":16,"borderLeft":4,"borderRight":6,"borderTop":3,"borderBottom":5},
            {"name":"plain","x":0,"y":16,"w":32,"h":16}]})",
        std::make_shared<Texture2D>(64, 64));
    UISlicedSprite* sprite = GameObject::Create("Frame")->AddComponent<UISlicedSprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName("frame");
    // The vector's order is left, bottom, right, top, unlike the order of the keys in the
    // description.
    EXPECT_EQ(sprite->border(), Vector4(4, 5, 6, 3));

    struct Case {
        Vector3 size;
        Vector3 expected;  // the border in units is (4 + 6) × 2 wide, (5 + 3) × 2 high
    };
    // Sizes are rounded to whole units and held at 20 × 16 or more: 40.6 becomes 41, while 3 × 3
    // grows to the full minimum. Each axis is held on its own, so 19.6 × 50 keeps its height.
    const Case cases[] = {
        {Vector3(100.4f, 40.6f, 1), Vector3(100, 41, 1)},
        {Vector3(3, 3, 1), Vector3(20, 16, 1)},
        {Vector3(19.6f, 50, 1), Vector3(20, 50, 1)},
    };
    for (const Case& c : cases) {
        sprite->transform()->set_localScale(c.size);
        sprite->MakePixelPerfect();
        EXPECT_EQ(sprite->transform()->localScale(), c.expected) << c.size.x << " × " << c.size.y;
    }

    // An entry without border keys has a zero border, and so does a name the atlas lacks.
    sprite->set_spriteName("plain");
    EXPECT_EQ(sprite->border(), Vector4());
    sprite->set_spriteName("missing");
    EXPECT_EQ(sprite->border(), Vector4());
}

TEST_F(UISpriteTest, ACopiedBarKeepsItsFillAndTellsItsPanelOfANewAmount) {
    UIFilledSprite* bar = GameObject::Create("Bar")->AddComponent<UIFilledSprite>();
    EXPECT_EQ(bar->type(), UISprite::Type::Filled);
    bar->set_fillDirection(UISprite::FillDirection::Horizontal);
    bar->set_invert(true);
    bar->set_fillAmount(0.25f);

    GameObject* copy = Object::Instantiate(bar->gameObject());
    UIFilledSprite* copied = copy->GetComponent<UIFilledSprite>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->type(), UISprite::Type::Filled);
    EXPECT_EQ(copied->fillDirection(), UISprite::FillDirection::Horizontal);
    EXPECT_TRUE(copied->invert());
    EXPECT_FLOAT_EQ(copied->fillAmount(), 0.25f);

    // The flag is cleared first so that it can only tell of the setter calls below.
    copied->ClearChanged();
    copied->set_fillAmount(0.25f);
    EXPECT_FALSE(copied->isChanged());  // the same amount draws nothing new
    // -1 is clamped to 0, which still differs from 0.25 and therefore counts as a change.
    copied->set_fillAmount(-1.0f);
    EXPECT_TRUE(copied->isChanged());
    EXPECT_FLOAT_EQ(copied->fillAmount(), 0.0f);
}
