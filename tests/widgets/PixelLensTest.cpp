// The pixel lens: its block size rule, the name filter's parts, one atlas
// pixel a block painted over the whole block, repaints only on a change, and
// the main controller's lens switch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../core/CoreFixture.h"
#include "core/CMainController.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Texture2D.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CPixelLens.h"

namespace {

// A 64 × 64 atlas whose pixel (x, y) is (x, y, 0) / 255, one sprite over all of it.
std::shared_ptr<UIAtlas> LensAtlas() {
    // Each pixel's colour holds its own coordinates, so red and green times 255 read from the lens
    // tell which atlas pixel was sampled.
    auto texture = std::make_shared<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(x, y, engine::Color(static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 0, 1));
    texture->Apply();
    auto atlas = std::make_shared<UIAtlas>("lens");
    atlas->set_spriteMaterial(std::make_shared<engine::Material>());
    atlas->set_texture(texture);
    // Both names cover the same rectangle. Switching between them changes the name but no pixel,
    // so a repaint after it can only come from the name.
    for (const char* name : {"tree_big", "house_red"}) {
        UIAtlasSprite s;
        s.name = name;
        s.outer = engine::Rect(0, 0, 64, 64);
        s.inner = s.outer;
        atlas->spriteList().push_back(s);
    }
    return atlas;
}

}  // namespace

class PixelLensTest : public CoreFixture {
protected:
    void SetUp() override {
        engine::GameObject* parent = engine::GameObject::Create("Board");
        engine::GameObject* picture = engine::GameObject::Create("Picture");
        picture->transform()->SetParent(parent->transform(), false);
        sprite = picture->AddComponent<UISprite>();
        sprite->set_atlas(LensAtlas());
        sprite->set_spriteName("tree_big");
        engine::GameObject* go = engine::GameObject::Create("Lens");
        go->transform()->SetParent(parent->transform(), false);
        // The lens's top-left block lies on the atlas's bottom-left corner.
        go->transform()->set_localPosition({-248, -184, 0});
        // The frame child and the quad mesh bear the names the lens class declares, and both are
        // in place before the first frame runs.
        engine::GameObject* frame = engine::GameObject::Create(std::string(CPixelLens::kFrameChildName));
        frame->transform()->SetParent(go->transform(), false);
        frame->AddComponent<UISprite>();
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(
            std::make_shared<engine::Mesh>(std::string(CPixelLens::kQuadMeshName)));
        go->AddComponent<engine::MeshRenderer>()->set_material(std::make_shared<engine::Material>());
        lens = go->AddComponent<CPixelLens>();
        // Two by two blocks at the starting block size of 8 make the 16 × 16 output that the
        // painting test expects.
        lens->columns = 2;
        lens->rows = 2;
    }
    UISprite* sprite = nullptr;
    CPixelLens* lens = nullptr;
};

TEST_F(PixelLensTest, TheBlockSizeIsEvenAndAtLeastTwo) {
    struct Case {
        std::int32_t set, used;
    };
    // Odd sizes go up to the next even number (7 to 8, 9 to 10) and anything below 2 becomes 2. An
    // even size keeps half a block a whole number.
    const Case cases[] = {{7, 8}, {0, 2}, {-3, 2}, {1, 2}, {2, 2}, {9, 10}, {8, 8}};
    for (const Case& c : cases) {
        lens->blockSize = c.set;
        // Reading the size also corrects the field, so this call must come before the check of
        // blockSize below.
        EXPECT_EQ(lens->GetBlockSize(), c.used) << c.set;
        EXPECT_EQ(lens->blockSize, c.used) << "stored back";
        EXPECT_EQ(lens->GetHalfBlock(), c.used / 2);
    }
    // The reset brings back blocks of 8, and 64 columns by 48 rows of them cover 512 × 384.
    lens->ResetBlockSize();
    EXPECT_EQ(lens->GetScreenColumns(), 64);
    EXPECT_EQ(lens->GetScreenRows(), 48);
}

TEST_F(PixelLensTest, TheFilterTriesAtMost19Parts) {
    std::string filter;
    // Builds p1x|p2x|...|p25x. The closing x keeps the parts apart: without it p2 would be found
    // inside a_p20 and the limit would not show.
    for (int i = 1; i <= 25; ++i) filter += (i > 1 ? "|" : "") + std::string("p") + std::to_string(i) + "x";
    struct Case {
        std::string filter;
        std::string name;
        bool passes;
    };
    // Part 19 is still tried and part 20 is the first to be ignored, even though it stands in the
    // filter. An empty filter lets every name pass.
    const Case cases[] = {
        {"", "anything", true},           {"tree|house", "house_red", true}, {"tree|house", "well", false},
        {filter, "a_p19x", true},         {filter, "a_p20x", false},         {filter, "a_p25x", false},
        {"tree|", "well", true},  // an empty part is in every name
    };
    for (const Case& c : cases) EXPECT_EQ(CPixelLens::PassesFilter(c.filter, c.name), c.passes) << c.name;
}

TEST_F(PixelLensTest, EachBlockTakesTheAtlasPixelAtItsCentre) {
    Frame();
    engine::Texture2D* out = lens->GetOutput();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->width(), 16);
    ASSERT_EQ(out->height(), 16);
    // The quad is sized on x and z, with y left at 1: 2 blocks × 8 = 16 on both.
    EXPECT_EQ(lens->transform()->localScale(), engine::Vector3(16, 1, 16));
    struct Case {
        int px, py, ax, ay;
    };
    // A pixel belongs to block p / 8, rounded down, and takes the atlas pixel at 8 × block + 4.
    // Pixel (0, 9) is in block (0, 1) and so shows (4, 12). The tolerance of 0.6 is below one
    // colour step, so a neighbouring pixel would fail.
    const Case cases[] = {{0, 0, 4, 4}, {7, 7, 4, 4}, {8, 0, 12, 4}, {15, 15, 12, 12}, {0, 9, 4, 12}};
    for (const Case& c : cases) {
        const engine::Color color = out->GetPixel(c.px, c.py);
        EXPECT_NEAR(color.r * 255.0f, static_cast<float>(c.ax), 0.6f) << c.px << "," << c.py;
        EXPECT_NEAR(color.g * 255.0f, static_cast<float>(c.ay), 0.6f) << c.px << "," << c.py;
    }
}

TEST_F(PixelLensTest, ItRepaintsOnlyWhenSomethingChanged) {
    Frame();
    // The start may paint more than once, so the later checks count from here and not from a fixed
    // number.
    const std::int32_t first = lens->GetPaintCount();
    ASSERT_GT(first, 0);
    Frames(5);
    EXPECT_EQ(lens->GetPaintCount(), first) << "nothing changed";
    lens->transform()->set_localPosition({-247.75f, -184, 0});
    Frame();
    EXPECT_EQ(lens->GetPaintCount(), first + 1) << "a fraction of a unit";
    sprite->set_spriteName("house_red");
    Frame();
    EXPECT_EQ(lens->GetPaintCount(), first + 2);
    // Filtered out: sent behind, and nothing paints while hidden.
    lens->nameFilter = "tree";
    Frame();
    EXPECT_FALSE(lens->IsVisible());
    EXPECT_FLOAT_EQ(lens->transform()->localPosition().z, CPixelLens::kBackZ);
    // The lens is moved while hidden, with z kept at the back, to show that a move alone brings no
    // paint.
    lens->transform()->set_localPosition({-240, -184, CPixelLens::kBackZ});
    Frame();
    EXPECT_EQ(lens->GetPaintCount(), first + 2);
    lens->nameFilter = "house";
    Frame();
    EXPECT_FLOAT_EQ(lens->transform()->localPosition().z, CPixelLens::kFrontZ);
    // The move made while hidden and the return to the front together cost a single repaint.
    EXPECT_EQ(lens->GetPaintCount(), first + 3) << "back in front";
}

TEST_F(PixelLensTest, TheLensSwitchTogglesEveryLens) {
    CMainController* mc = MakeMainController();
    Frame();
    ASSERT_TRUE(lens->IsLensEnabled());
    mc->SetLensSwitch(false);
    // The switch reaches the lens inside the call, with no frame in between.
    EXPECT_FALSE(lens->IsLensEnabled());
    EXPECT_FALSE(lens->IsVisible()) << "the visible flag is inverted";
    const std::int32_t count = lens->GetPaintCount();
    // This also puts z at 0, so finding the lens at kBackZ after the frame shows that it was sent
    // back again.
    lens->transform()->set_localPosition({-200, -184, 0});
    Frame();
    // The filter's answer comes back, but a switched-off lens stays behind and paints nothing.
    EXPECT_TRUE(lens->IsVisible());
    EXPECT_FLOAT_EQ(lens->transform()->localPosition().z, CPixelLens::kBackZ);
    EXPECT_EQ(lens->GetPaintCount(), count);
    mc->SetLensSwitch(false);
    // The value was already false, so the lens isn't told. A second call would have inverted the
    // visible flag to false again.
    EXPECT_TRUE(lens->IsVisible()) << "no change, no call";
    mc->SetLensSwitch(true);
    EXPECT_TRUE(lens->IsLensEnabled());
    Frame();
    EXPECT_FLOAT_EQ(lens->transform()->localPosition().z, CPixelLens::kFrontZ);
    EXPECT_EQ(lens->GetPaintCount(), count + 1) << "back in front";
}
