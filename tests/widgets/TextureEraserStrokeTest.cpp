// The texture eraser's strokes on a real texture of two pictures, one above
// the other: a step needs erasing on, the eraser active, an undimmed picture
// and a pointer move of more than 5 units; the brush's alpha lowers the
// picture's, cut to the picture at its edges; the saved block holds the
// erasing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/CoreFixture.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UISprite.h"
#include "widgets/CTextureEraser.h"

namespace {

class TextureEraserStrokeTest : public CoreFixture {
protected:
    static constexpr int kSize = 16;  // each picture is 16 x 16
    // The texture keeps 8 bits a channel.
    static constexpr float kByteStep = 1.0f / 255.0f;

    void SetUp() override {
        engine::Screen::SetResolution(1024, 768);
        input = std::make_unique<testing_support::InputInjector>(*world);
        MakeUiCameraObject(std::string(CTextureEraser::kCameraHostName).c_str())->AddComponent<UICamera>();
        // Root (UI scale 1) / Panel / Board / Mask: the UI units are screen
        // pixels with y from the top.
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject* panel = Child(root, "Panel");
        engine::GameObject* board = Child(panel, "Board");
        // The sheet: "top" over "bottom", every pixel opaque.
        auto sheet = std::make_shared<engine::Texture2D>(kSize, 2 * kSize);
        sheet->set_name("Sheet");
        sheet->SetPixels(std::vector<engine::Color>(kSize * 2 * kSize, engine::Color(1, 1, 1, 1)));
        sheet->Apply();
        picture = Atlas("Pictures", sheet, {{"top", 0, 0, kSize, kSize}, {"bottom", 0, kSize, kSize, kSize}});
        Child(board, "Picture")->AddComponent<UISprite>()->set_atlas(picture);
        // The brush: 4 x 4 of alpha 0.3 but its left column, which keeps.
        auto brushTexture = std::make_shared<engine::Texture2D>(4, 4);
        std::vector<engine::Color> brushPixels(16, engine::Color(1, 1, 1, 0.3f));
        for (int row = 0; row < 4; ++row) brushPixels[static_cast<std::size_t>(row * 4)].a = 1.0f;
        brushTexture->SetPixels(brushPixels);
        brushTexture->Apply();
        auto* brush = Child(board, std::string(CTextureEraser::kBrushName))->AddComponent<UISprite>();
        brush->set_atlas(Atlas("Brush", brushTexture, {{"brush", 0, 0, 4, 4}}));
        brush->set_spriteName("brush");
        engine::GameObject* mask = Child(board, "Mask");
        sprite = mask->AddComponent<UISprite>();
        sprite->set_spriteName("top");
        eraser = mask->AddComponent<CTextureEraser>();
        Frame();
        eraser->UseAtlas("Picture");
        Frame();  // the brush is found
        ASSERT_NE(eraser->GetBrushSprite(), nullptr);
        eraser->SetActive(true);
        eraser->SetEraseEnabled(1);
    }
    struct TSprite {
        const char* name;
        float x, y, w, h;
    };
    static std::shared_ptr<UIAtlas> Atlas(const char* name, std::shared_ptr<engine::Texture2D> texture,
                                          std::initializer_list<TSprite> sprites) {
        auto atlas = std::make_shared<UIAtlas>(name);
        atlas->set_texture(std::move(texture));
        for (const TSprite& s : sprites)
            atlas->spriteList().push_back(UIAtlasSprite{s.name, {s.x, s.y, s.w, s.h}, {s.x, s.y, s.w, s.h}});
        return atlas;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // The pointer at the picture's pixel (x, y), counted from its top-left
    // corner: the picture's centre is the screen's.
    void PointAt(float x, float y) {
        input->Move(engine::Vector2(512 - kSize / 2 + x, 768 - (384 - kSize / 2 + y)));
        Frame();
    }
    // The edited texture's alpha at the picture's pixel (x, y), top-down,
    // in the picture the sprite shows.
    float Alpha(int x, int y) const {
        const int pictureTop = sprite->spriteName() == "top" ? 0 : kSize;
        const engine::Texture2D* texture = eraser->GetTextureClone();
        return texture->GetPixel(x, texture->height() - 1 - (pictureTop + y)).a;
    }

    std::unique_ptr<testing_support::InputInjector> input;
    std::shared_ptr<UIAtlas> picture;
    UISprite* sprite = nullptr;
    CTextureEraser* eraser = nullptr;
};

TEST_F(TextureEraserStrokeTest, AStepNeedsErasingOnActiveUndimmedAndAMoveOfMoreThanFive) {
    struct TCase {
        const char* what;
        std::int32_t enabled;
        bool active, dimmed;
    };
    const TCase refused[] = {
        {"erasing set to 2", 2, true, false},
        {"not active", 1, false, false},
        {"dimmed", 1, true, true},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.what);
        eraser->SetEraseEnabled(c.enabled);
        eraser->SetActive(c.active);
        eraser->SetDimmed(c.dimmed);
        PointAt(8, 8);
        EXPECT_EQ(Alpha(8, 8), 1.0f);
    }
    eraser->SetEraseEnabled(1);
    eraser->SetActive(true);
    eraser->SetDimmed(false);
    PointAt(8, 8);
    EXPECT_NEAR(Alpha(8, 8), 0.3f, kByteStep);
    // Exactly 5 units in both directions is no step; the pixel 5 away stays.
    PointAt(13, 13);
    EXPECT_EQ(Alpha(13, 13), 1.0f);
    EXPECT_NEAR(Alpha(8, 8), 0.3f, kByteStep);
}

TEST_F(TextureEraserStrokeTest, TheBrushLowersTheAlphaToZeroAtMostAndIsCutAtTheLeftEdge) {
    // Brush 4 wide, centred: a touch at x 8 covers x 6 to 9 (its left column keeps).
    PointAt(8, 8);
    EXPECT_EQ(Alpha(6, 8), 1.0f) << "the brush's left column";
    EXPECT_NEAR(Alpha(7, 8), 0.3f, kByteStep);
    PointAt(2, 2);  // away, and back again
    PointAt(8, 8);
    EXPECT_EQ(Alpha(7, 8), 0.0f) << "never below zero";

    // Over the left edge by one column: x 0 to 2 take the brush's right
    // part (0.3), not its left column, which would keep x 0.
    PointAt(1, 12);
    EXPECT_NEAR(Alpha(0, 12), 0.3f, kByteStep);
    EXPECT_NEAR(Alpha(2, 12), 0.3f, kByteStep);
    EXPECT_EQ(Alpha(3, 12), 1.0f);
}

TEST_F(TextureEraserStrokeTest, TheSavedBlockOfEitherPictureHoldsItsErasingAndIsWrittenBack) {
    for (const char* name : {"top", "bottom"}) {
        SCOPED_TRACE(name);
        eraser->UseAtlas("Picture");
        eraser->SetSpriteName(name);
        PointAt(2, 2);
        PointAt(10, 10);
        EXPECT_NEAR(Alpha(10, 10), 0.3f, kByteStep);
        std::vector<engine::Color> saved = eraser->ReadPixels();
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(kSize * kSize));
        // The block's rows count from its bottom.
        EXPECT_NEAR(saved[static_cast<std::size_t>((kSize - 1 - 10) * kSize + 10)].a, 0.3f, kByteStep) << "saved with the page";
        eraser->UseAtlas("Picture");
        eraser->SetSpriteName(name);
        EXPECT_EQ(Alpha(10, 10), 1.0f) << "a fresh copy";
        eraser->WritePixels(saved);
        EXPECT_NEAR(Alpha(10, 10), 0.3f, kByteStep) << "restored";
        EXPECT_EQ(Alpha(4, 4), 1.0f);
    }
}

}  // namespace
