/*
 * Reads a one-sprite atlas description into a sprite, follows its rectangle from pixels to texture
 * coordinates and back, and checks that malformed descriptions throw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"

using namespace engine;

class UIAtlasTest : public testing_support::WorldFixture {};

TEST_F(UIAtlasTest, SpriteReadsItsRectangleAndPixelSizeFromTheAtlas) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto atlas = UIAtlas::FromDescription(
        "Main", R"({"texture":"main","sprites":[{"name":"btn","x":16,"y":8,"w":16,"h":8}]})", tex);
    ASSERT_EQ(atlas->spriteList().size(), 1u);
    UISprite* sprite = GameObject::Create("S")->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName("btn");
    ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
    const Rect uv = sprite->outerUV();  // texture coordinates, origin bottom-left
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    // The description measures y from the top, so the lower edge is 1 - (8 + 8) / 32 = 0.5, while
    // x is 16 / 64 = 0.25.
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);
    const Rect px = UIMath::ConvertToPixels(uv, 64, 32, true);
    EXPECT_FLOAT_EQ(px.x, 16);
    EXPECT_FLOAT_EQ(px.y, 8);
    // The scale becomes the sprite's size in pixels, 16 × 8, not that of the whole 64 × 32
    // texture.
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->transform()->localScale(), Vector3(16, 8, 1));
    EXPECT_EQ(sprite->mainTexture2D(), tex.get());
    sprite->set_fillAmount(1.5f);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 1.0f);
    sprite->set_alpha(-2.0f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
}

TEST_F(UIAtlasTest, MalformedDescriptionsAreRefusedWithAFormatError) {
    // The first two fail as a whole document, the others on a single field: its type, a missing
    // name or a negative width.
    for (const char* bad : {"{", "[]", R"({"sprites":{}})", R"({"sprites":[{"x":1}]})",
                            R"({"sprites":[{"name":"a","w":"wide"}]})", R"({"sprites":[{"name":"a","w":-1}]})"})
        EXPECT_THROW(UIAtlas::FromDescription("Bad", bad, nullptr), FormatError) << bad;
}
