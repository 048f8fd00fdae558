// The scratch-off cover on a small CPU texture: a stroke lowers the alpha of
// the cover's own texture copy under the brush, only inside the cover's
// rectangle, and Restore returns the shared atlas and frees the copies.

#include <gtest/gtest.h>

#include <memory>

#include "core/AppGlobals.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "player/CScratchCover.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UISprite.h"

namespace {

using engine::Color;
using engine::GameObject;

// A 20 × 20 opaque white sheet whose cover entry is the 12 × 12 square at
// (4, 4) from the top-left; the brush is a 3 × 3 sheet of its own.
constexpr int kSheet = 20;
constexpr int kCoverX = 4;
constexpr int kCoverY = 4;
constexpr int kCoverSize = 12;
// Brush alpha by row (top-down) and column; asymmetric so that a flip shows.
constexpr float kBrush[3][3] = {{0.0f, 1.0f, 0.6f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.2f}};

class ScratchCoverTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        auto* mainCamera = GameObject::Create(std::string(AppGlobals::kMainCameraName))->AddComponent<engine::Camera>();
        GameObject* anchor = GameObject::Create(std::string(AppGlobals::kUIAnchorName));
        anchor->AddComponent<UIAnchor>();
        anchor->transform()->SetParent(mainCamera->transform(), false);
        uiCamera = GameObject::Create(std::string(CScratchCover::kUICameraName))->AddComponent<engine::Camera>();
        uiCamera->set_orthographic(true);

        sheet = std::make_shared<engine::Texture2D>(kSheet, kSheet);
        for (int y = 0; y < kSheet; ++y)
            for (int x = 0; x < kSheet; ++x) sheet->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, 1.0f));
        source = UIAtlas::FromDescription("cards", R"({"sprites": [{"name": "cover", "x": 4, "y": 4, "w": 12, "h": 12}]})",
                                          sheet);
        auto brushTexture = std::make_shared<engine::Texture2D>(3, 3);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) brushTexture->SetPixel(col, 2 - row, Color(1, 1, 1, kBrush[row][col]));
        brushAtlas = UIAtlas::FromDescription("brush", R"({"sprites": [{"name": "brush", "x": 0, "y": 0, "w": 3, "h": 3}]})",
                                              brushTexture);

        card = GameObject::Create("Card");
        AddSprite("Picture", source, "cover");
        AddSprite(std::string(CScratchCover::kBrushName), brushAtlas, "brush");
        coverSprite = AddSprite("Cover", source, "cover");
        cover = coverSprite->gameObject()->AddComponent<CScratchCover>();
        Frames(2);  // the collider, then the brush
    }

    UISprite* AddSprite(const std::string& name, std::shared_ptr<UIAtlas> atlas, std::string spriteName) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(card->transform(), false);
        auto* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(std::move(atlas));
        sprite->set_spriteName(std::move(spriteName));
        return sprite;
    }

    // Puts the mouse over the cover's pixel (x, y), counted from its top-left corner.
    void PointAt(int x, int y) {
        const float scale = CScratchCover::kScreenScale;
        const float height = static_cast<float>(engine::Screen::height());
        const engine::Vector3 centre = uiCamera->WorldToScreenPoint(coverSprite->transform()->position());
        const int cornerX = static_cast<int>(centre.x / scale - kCoverSize / 2);
        const int cornerY = static_cast<int>((height - centre.y) / scale - kCoverSize / 2);
        input.Move({(static_cast<float>(cornerX + x) + 0.5f) * scale,
                    height - (static_cast<float>(cornerY + y) + 0.5f) * scale});
        Frame();
    }

    void Press(bool down) {
        coverSprite->gameObject()->SendMessage("OnPress", engine::MessageArg(down));
    }

    // The edited texture's alpha at the cover's pixel (x, y) from its top-left corner.
    float CoverAlpha(int x, int y) const {
        return cover->GetTextureCopy()->GetPixel(kCoverX + x, kSheet - 1 - (kCoverY + y)).a;
    }

    // Every pixel of the edited texture outside the cover's square is as in the sheet.
    void ExpectOutsideUntouched() const {
        const engine::Texture2D& copy = *cover->GetTextureCopy();
        for (int y = 0; y < kSheet; ++y)
            for (int x = 0; x < kSheet; ++x) {
                const int top = kSheet - 1 - y;
                if (x >= kCoverX && x < kCoverX + kCoverSize && top >= kCoverY && top < kCoverY + kCoverSize)
                    continue;
                EXPECT_EQ(copy.GetPixel(x, y).a, 1.0f) << x << "," << y;
            }
    }

    testing_support::InputInjector input{*world};
    engine::Camera* uiCamera = nullptr;
    std::shared_ptr<engine::Texture2D> sheet;
    std::shared_ptr<UIAtlas> source;
    std::shared_ptr<UIAtlas> brushAtlas;
    GameObject* card = nullptr;
    UISprite* coverSprite = nullptr;
    CScratchCover* cover = nullptr;
};

TEST_F(ScratchCoverTest, TheCoverGetsPrivateCopiesAndPressMessagesOnActivation) {
    ASSERT_NE(cover->GetAtlasCopy(), nullptr);
    EXPECT_EQ(coverSprite->atlasAsset(), cover->GetAtlasCopy());
    EXPECT_EQ(cover->GetSourceAtlas(), source.get());
    ASSERT_NE(cover->GetTextureCopy(), nullptr);
    EXPECT_NE(cover->GetTextureCopy().get(), sheet.get());
    EXPECT_EQ(coverSprite->mainTexture2D(), cover->GetTextureCopy().get());
    EXPECT_EQ(cover->GetMaterialCopy()->mainTexture(), cover->GetTextureCopy().get());
    EXPECT_EQ(source->spriteMaterial()->mainTexture(), sheet.get());
    EXPECT_NE(coverSprite->gameObject()->GetComponent(CScratchCover::kColliderType), nullptr);
    Press(true);
    EXPECT_TRUE(cover->IsPressed());
    Press(false);
    EXPECT_FALSE(cover->IsPressed());
}

TEST_F(ScratchCoverTest, AStrokeTakesTheBrushAlphaOffTheCopyUnderTheBrushOnly) {
    PointAt(5, 5);
    EXPECT_EQ(CoverAlpha(5, 5), 1.0f);  // not pressed yet
    Press(true);
    Frame();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(CoverAlpha(4 + col, 4 + row), kBrush[row][col], 0.01f) << row << "," << col;
    EXPECT_EQ(CoverAlpha(3, 4), 1.0f);
    EXPECT_EQ(CoverAlpha(7, 5), 1.0f);
    EXPECT_EQ(CoverAlpha(5, 7), 1.0f);
    EXPECT_EQ(sheet->GetPixel(kCoverX + 5, kSheet - 1 - (kCoverY + 5)).a, 1.0f);
    ExpectOutsideUntouched();

    // A resting pointer, and one moved 5 units or less, take no second stroke.
    Frames(3);
    PointAt(9, 5);
    EXPECT_NEAR(CoverAlpha(6, 4), kBrush[0][2], 0.01f);
    EXPECT_EQ(CoverAlpha(9, 5), 1.0f);
    PointAt(11, 5);
    EXPECT_NEAR(CoverAlpha(10, 5), 0.0f, 0.01f);
}

TEST_F(ScratchCoverTest, StrokesAtTheEdgesAreClippedToTheCover) {
    struct TCase {
        const char* name;
        int x, y;
        bool erases;
    };
    const TCase cases[] = {
        {"left edge", 0, 5, false},
        {"top edge", 5, 0, false},
        {"right of the cover", kCoverSize, 5, false},
        {"near the right edge", kCoverSize - 1, 5, true},
        {"near the bottom corner", kCoverSize - 1, kCoverSize - 1, true},
        {"near the top-left corner", 1, 1, true},
    };
    // In this order each stroke lies more than 5 units from the one before.
    Press(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(c.x, c.y);
        if (c.erases) {
            EXPECT_NEAR(CoverAlpha(c.x, c.y), 0.0f, 0.01f);
        }
        ExpectOutsideUntouched();
    }
    // The points on the edges erased nothing.
    EXPECT_EQ(CoverAlpha(0, 5), 1.0f);
    EXPECT_EQ(CoverAlpha(5, 0), 1.0f);
}

TEST_F(ScratchCoverTest, ABlackCoverIsNeverErased) {
    coverSprite->set_color(Color(0.0f, 0.0f, 0.0f, 1.0f));
    Press(true);
    PointAt(5, 5);
    EXPECT_EQ(CoverAlpha(5, 5), 1.0f);
    EXPECT_EQ(cover->GetTextureCopy()->applyCount(), 0);
}

TEST_F(ScratchCoverTest, RestoreReturnsTheSharedAtlasAndFreesEveryCopy) {
    // The owning window also begins the cover after its activation did: the
    // shared atlas stays the one to return to, and the first copies are freed.
    std::weak_ptr<engine::Material> firstMaterial = cover->GetMaterialCopy();
    std::weak_ptr<engine::Texture2D> firstTexture = cover->GetTextureCopy();
    cover->Begin();
    EXPECT_EQ(cover->GetSourceAtlas(), source.get());
    EXPECT_EQ(coverSprite->atlasAsset(), cover->GetAtlasCopy());
    EXPECT_TRUE(firstMaterial.expired());
    EXPECT_TRUE(firstTexture.expired());
    Press(true);
    PointAt(5, 5);
    std::weak_ptr<UIAtlas> atlasCopy = cover->GetAtlasCopy();
    std::weak_ptr<engine::Material> materialCopy = cover->GetMaterialCopy();
    std::weak_ptr<engine::Texture2D> textureCopy = cover->GetTextureCopy();
    engine::Ref<engine::Texture2D> textureHandle(textureCopy.lock().get());
    ASSERT_FALSE(textureCopy.expired());

    cover->Restore();
    EXPECT_EQ(coverSprite->atlasAsset(), source);
    EXPECT_EQ(coverSprite->mainTexture2D(), sheet.get());
    EXPECT_TRUE(atlasCopy.expired());
    EXPECT_TRUE(materialCopy.expired());
    EXPECT_TRUE(textureCopy.expired());
    EXPECT_FALSE(textureHandle);
    EXPECT_EQ(sheet->GetPixel(kCoverX + 5, kSheet - 1 - (kCoverY + 5)).a, 1.0f);
    Frame();
    EXPECT_EQ(coverSprite->gameObject()->GetComponent(CScratchCover::kColliderType), nullptr);
}

}  // namespace
