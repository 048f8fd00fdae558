// The canvas window: the pictures it finds by their prefix, browsing with
// wrap-around, saved drawings coming back, the tool switch and the cursor
// over the picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/CoreFixture.h"
#include "engine/bundles/Prefab.h"
#include "engine/media/Camera.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/Screen.h"
#include "screens/canvas/CCanvasWindow.h"
#include "support/InputInjector.h"
#include "toolkit/UICamera.h"
#include "toolkit/UISprite.h"
#include "widgets/CTextureEraser.h"

// The window component sits on an object of its own and is handed the instantiated prefab as its
// root. The tests add their extra pictures before the first Frame and read the picture count after
// it.
class CanvasWindowTest : public CoreFixture {
protected:
    void SetUp() override {
        std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadPrefab("CCanvasWindow");
        ASSERT_NE(prefab, nullptr) << "the sample window";
        root = prefab->Instantiate();
        window = engine::GameObject::Create("Canvas window")->AddComponent<CCanvasWindow>();
        window->SetRoot(root);
    }
    engine::Transform* CanvasGroup() const { return root->transform()->Find(CCanvasWindow::kCanvasName); }
    // A picture like the sample's second, named `name`.
    void AddPicture(const std::string& name) {
        // The new sprite borrows its atlas from CanvasPicture_2, so the sample prefab must keep a
        // picture of that name.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(CanvasGroup(), false);
        auto* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(CanvasGroup()->Find("CanvasPicture_2")->gameObject()->GetComponent<UISprite>()->atlasAsset());
    }
    // A stroke: the mask's edited texture gets a pale pixel in the disc's middle.
    static constexpr std::size_t kMiddle = 16 * 32 + 16;
    // Index 528 is row 16, column 16 of the 32 × 32 mask. The size check comes first because the
    // index is only valid for that size. Alpha 0.25 is far enough from the 1.0 of a fresh mask to
    // tell a drawing from none.
    void Draw() {
        std::vector<engine::Color> pixels = window->GetMask()->ReadPixels();
        ASSERT_EQ(pixels.size(), 32u * 32u);
        pixels[kMiddle] = engine::Color(1, 1, 1, 0.25f);
        window->GetMask()->WritePixels(pixels);
    }
    float MiddleAlpha() { return window->GetMask()->ReadPixels().at(kMiddle).a; }

    engine::GameObject* root = nullptr;
    CCanvasWindow* window = nullptr;
};

TEST_F(CanvasWindowTest, PicturesAreTheChildrenWhoseFirst14CharactersArePrefix) {
    AddPicture("CanvasPicture_");     // the prefix alone
    AddPicture("CanvasPicture_3b");   // anything after it
    AddPicture("CanvasPict");         // shorter: compared whole
    AddPicture("canvasPicture_4");    // another case
    Frame();
    // The sample's two pictures plus "CanvasPicture_" and "CanvasPicture_3b". "CanvasPict" is
    // shorter than the prefix and so differs from it, and the lower-case "c" rules out the last
    // one.
    EXPECT_EQ(window->GetPictureCount(), 4u);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().z, CCanvasWindow::kRootZ);
    EXPECT_FALSE(window->IsCanvasShown()) << "hidden until opened";
    EXPECT_FALSE(window->IsPanelShown());
}

TEST_F(CanvasWindowTest, BrowsingWrapsAroundBothEnds) {
    for (const char* name : {"CanvasPicture_3", "CanvasPicture_4", "CanvasPicture_5"}) AddPicture(name);
    Frame();
    window->RequestOpen();
    ASSERT_TRUE(window->IsCanvasShown());
    ASSERT_EQ(window->GetPictureCount(), 5u);
    struct Step {
        bool next;
        std::int32_t expected;
    };
    // From picture 0 of five, the steps run 4, 0, 1, 0, 4, 0, so both ends are crossed twice.
    const Step steps[] = {{false, 4}, {true, 0}, {true, 1}, {false, 0}, {false, 4}, {true, 0}};
    for (const Step& s : steps) {
        if (s.next) window->OnNext(nullptr);
        else window->OnPrevious(nullptr);
        EXPECT_EQ(window->GetCurrent(), s.expected);
    }
}

// Drawings are saved under the picture's name when the panel is hidden or the window closes.
// Changing pictures only loads: the saved drawing if there is one, else a fresh mask.
TEST_F(CanvasWindowTest, ASavedDrawingComesBackAndAnUnsavedOneIsLost) {
    Frame();
    window->RequestOpen();
    window->OnShowPanel(nullptr);
    // Erasing follows the panel in the window's next frame, so a frame has to pass before the mask
    // is asked.
    Frame();
    EXPECT_TRUE(window->GetMask()->IsEraseEnabled()) << "drawing while the panel is open";
    Draw();
    window->OnHidePanel(nullptr);
    EXPECT_TRUE(window->HasSaved("CanvasPicture_1"));
    window->OnNext(nullptr);
    EXPECT_FLOAT_EQ(MiddleAlpha(), 1.0f) << "the second picture, fresh";
    Draw();  // not saved: previous and next do not save
    window->OnPrevious(nullptr);
    // The tolerance leaves room for rounding on the pixel's way through the texture.
    EXPECT_NEAR(MiddleAlpha(), 0.25f, 0.01f) << "the first picture's drawing restored";
    // Back on the second picture, its stroke is gone, because leaving it did not save.
    window->OnNext(nullptr);
    EXPECT_FLOAT_EQ(MiddleAlpha(), 1.0f);
    Frame();
    window->OnHidePanel(nullptr);
    Frame();
    EXPECT_FALSE(window->GetMask()->IsEraseEnabled());

    // Closing saves, and the next opening starts at picture 0 with its drawing.
    window->RequestClose();
    EXPECT_FALSE(window->IsCanvasShown());
    EXPECT_TRUE(window->HasSaved("CanvasPicture_2"));
    window->RequestOpen();
    // The second picture was current at closing, so 0 shows that opening starts over and does not
    // resume.
    EXPECT_EQ(window->GetCurrent(), 0);
    EXPECT_NEAR(MiddleAlpha(), 0.25f, 0.01f);
}

TEST_F(CanvasWindowTest, TheToolSwitchResetsThePictureAndTogglesLookAndTint) {
    Frame();
    window->RequestOpen();
    Draw();
    // Saved first, so that the switch has a stored drawing to remove. Without this the HasSaved
    // check below would hold even if the switch forgot nothing.
    window->SaveCurrent();
    UISprite* maskSprite = window->GetMask()->GetTargetSprite();
    window->OnSwitchTool(nullptr);
    EXPECT_EQ(window->GetToolName(), CCanvasWindow::kToolB);
    EXPECT_EQ(maskSprite->spriteName(), CCanvasWindow::kToolB);
    // The second tool tints the mask sprite opaque black; switching back must restore white, or
    // the picture would stay dark.
    EXPECT_EQ(maskSprite->color(), engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(window->HasSaved("CanvasPicture_1"));
    EXPECT_FLOAT_EQ(MiddleAlpha(), 1.0f);
    window->OnSwitchTool(nullptr);
    EXPECT_EQ(window->GetToolName(), CCanvasWindow::kToolA);
    EXPECT_EQ(maskSprite->color(), engine::Color(1, 1, 1, 1));
    // Pixels of another size are not written back.
    window->GetMask()->WritePixels(std::vector<engine::Color>(10, engine::Color(0, 0, 0, 0)));
    EXPECT_FLOAT_EQ(MiddleAlpha(), 1.0f);
}

TEST_F(CanvasWindowTest, TheCursorShowsWhetherThePointerIsOverThePicture) {
    engine::Screen::SetResolution(1024, 768);
    // The camera's object takes the name that CTextureEraser declares for its camera host.
    engine::GameObject* cameraObject = MakeUiCameraObject(CTextureEraser::kCameraHostName.data());
    cameraObject->AddComponent<UICamera>();
    Frame();
    window->RequestOpen();
    testing_support::InputInjector input(*world);
    struct Case {
        float x, y;
        std::string_view sprite;
    };
    // The camera shows the screen one unit a pixel around the origin: the
    // 32 × 32 picture sits at the screen's centre.
    const float cx = 512.0f;
    const float cy = 384.0f;
    // The picture reaches 16 units from the centre each way, so 40 is outside it. At (15, 15) the
    // pointer is inside the square but about 21 from the centre, past the disc's edge, so
    // transparency decides and not the rectangle. At (-3, 3) it is about 4 away, on the disc.
    const Case cases[] = {{cx, cy, CCanvasWindow::kCursorOver},
                          {cx + 40, cy, CCanvasWindow::kCursorIdle},
                          {cx + 15, cy + 15, CCanvasWindow::kCursorIdle},  // the disc's transparent corner
                          {cx - 3, cy + 3, CCanvasWindow::kCursorOver}};
    for (const Case& c : cases) {
        input.Move({c.x, c.y});
        // The cursor takes the new pointer position during a frame, so each move needs one before
        // the sprite is read.
        Frame();
        EXPECT_EQ(window->GetCursor()->spriteName(), c.sprite) << c.x << "," << c.y;
    }
    // This relies on the last case leaving the pointer at x = 509. Measured from the screen's
    // centre that is 509 - 512 = -3, so a case added at the end changes the expected value.
    EXPECT_FLOAT_EQ(window->GetCursor()->transform()->localPosition().x, cx - 3 - 512.0f);
}
