// The texture eraser's picture side: a picture shown from a fresh copy of
// its atlas texture, the sprite's block read and written back in the
// texture's own rows, the two looks and the dimming.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/CoreFixture.h"
#include "engine/io/Resources.h"
#include "engine/media/Texture2D.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CTextureEraser.h"

class TextureEraserTest : public CoreFixture {
protected:
    void SetUp() override {
        atlas = engine::Resources::Load<UIAtlas>("Atlases/CanvasPicture1");
        ASSERT_NE(atlas, nullptr) << "the sample picture";
        engine::GameObject* board = engine::GameObject::Create("Board");
        engine::GameObject* picture = engine::GameObject::Create("Picture");
        picture->transform()->SetParent(board->transform(), false);
        picture->AddComponent<UISprite>()->set_atlas(atlas);
        engine::GameObject* mask = engine::GameObject::Create("Mask");
        mask->transform()->SetParent(board->transform(), false);
        sprite = mask->AddComponent<UISprite>();
        sprite->set_spriteName("brush_white");
        eraser = mask->AddComponent<CTextureEraser>();
        eraser->UseAtlas("Picture");
    }
    // The sheet is 64 × 32: the white look on the left, the black look on the right.
    static constexpr std::size_t kMiddle = 16 * 32 + 16;
    std::shared_ptr<UIAtlas> atlas;
    UISprite* sprite = nullptr;
    CTextureEraser* eraser = nullptr;
};

TEST_F(TextureEraserTest, ThePictureIsAFreshCopyAndItsBlockIsTheSpritesOwn) {
    ASSERT_NE(eraser->GetTextureClone(), nullptr);
    EXPECT_NE(eraser->GetTextureClone(), atlas->texture());
    EXPECT_EQ(sprite->atlas(), eraser->GetAtlasClone());
    const engine::Texture2D* sheet = atlas->texture();
    // A sprite as high as its texture: the block starts at the texture's first row.
    struct Case {
        const char* look;
        int sheetX;
    };
    for (const Case& c : {Case{"brush_white", 16}, Case{"brush_black", 48}}) {
        eraser->SetSpriteName(c.look);
        const std::vector<engine::Color> block = eraser->ReadPixels();
        ASSERT_EQ(block.size(), 32u * 32u) << c.look;
        EXPECT_EQ(block[kMiddle], sheet->GetPixel(c.sheetX, 16)) << c.look;
        EXPECT_EQ(block[0].a, 0.0f) << "outside the disc";
    }
    std::vector<engine::Color> block = eraser->ReadPixels();
    block[kMiddle] = engine::Color(0, 0, 0, 0);
    eraser->WritePixels(block);
    EXPECT_EQ(eraser->ReadPixels()[kMiddle].a, 0.0f);
    EXPECT_EQ(sheet->GetPixel(48, 16).a, 1.0f) << "the shared sheet is untouched";
    eraser->WritePixels(std::vector<engine::Color>(31 * 32));
    EXPECT_EQ(eraser->ReadPixels()[0].a, 0.0f);
    EXPECT_EQ(eraser->ReadPixels()[kMiddle + 1].a, 1.0f) << "a block of another size is not written";
    // A new picture starts again from the sheet.
    eraser->UseAtlas("Picture");
    EXPECT_EQ(eraser->ReadPixels()[kMiddle].a, 1.0f);
}

TEST_F(TextureEraserTest, DimmingAndTheEraseSwitch) {
    sprite->set_color(engine::Color(1, 1, 1, 0.5f));
    eraser->SetDimmed(true);
    EXPECT_EQ(sprite->color(), engine::Color(0, 0, 0, 0.5f));
    eraser->SetDimmed(false);
    EXPECT_EQ(sprite->color(), engine::Color(1, 1, 1, 0.5f));
    struct Case {
        std::int32_t value;
        bool on;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        eraser->SetEraseEnabled(c.value);
        EXPECT_EQ(eraser->IsEraseEnabled(), c.on) << c.value;
    }
    EXPECT_FALSE(eraser->GetAlphaUnderPointer() != 0.0f) << "no camera host: nothing under the pointer";
}
