/*
 * Checks the text drawing of CDrawHelper and the scale that CScreenScale derives from the
 * resolution. The Overlay component makes the draw calls from its OnGUI, Frame runs the GUI
 * passes, and GUI::DrawnThisFrame returns what was drawn in drawing order, so an index in that
 * list also says what lies beneath what. The overlay's settings must be made before the frame that
 * draws it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Input.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "services/CDrawHelper.h"
#include "services/CScreenScale.h"
#include "support/WorldFixture.h"

using engine::Color;
using engine::Rect;

namespace {

class Overlay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Overlay, engine::MonoBehaviour)
public:
    int passes = 0;
    // Chooses between the single outlined label and the pair of coloured and shadowed texts, so
    // each test knows how many entries to expect.
    bool outlined = false;

protected:
    void OnGUI() override {
        ++passes;
        if (outlined) {
            CDrawHelper::DrawOutlinedLabel("12 fps", engine::TextAnchor::MiddleCenter, true, 18, nullptr, 2,
                                           Color(1, 1, 0, 0.5f), Rect(10, 20, 100, 30), engine::Vector2(5, 0));
            return;
        }
        CDrawHelper::DrawColoredText("step 12", 5, 4, 6);
        CDrawHelper::DrawShadowedText("goal 3", 200, 40, 4);
    }
};
ENGINE_REGISTER(Overlay);

class DrawHelperTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        engine::Input::Attach(*world);  // the input source also drives the GUI
        engine::Screen::SetResolution(1024, 768);
    }
};

TEST_F(DrawHelperTest, TextIsDrawnOnceOnRepaintInItsColour) {
    auto* overlay = engine::GameObject::Create("overlay")->AddComponent<Overlay>();
    Frame();
    ASSERT_GE(overlay->passes, 2);  // layout and repaint, but only repaint draws
    const auto drawn = engine::GUI::DrawnThisFrame();
    // One entry for the coloured text and two for the shadowed one. As OnGUI ran at least twice, a
    // helper that drew in every pass would leave six or more.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "step 12");
    EXPECT_EQ(drawn[0].textColor, CDrawHelper::ColourOf(5));
    EXPECT_EQ(drawn[0].rect.x, 4);
    EXPECT_EQ(drawn[0].rect.y, 6);
    // The shadow first, one unit down and right, in colour 2.
    EXPECT_EQ(drawn[1].textColor, CDrawHelper::ColourOf(2));
    EXPECT_EQ(drawn[1].rect.x, 201);
    EXPECT_EQ(drawn[1].rect.y, 41);
    EXPECT_EQ(drawn[2].textColor, CDrawHelper::ColourOf(4));
    EXPECT_EQ(drawn[2].rect.x, 200);
}

TEST_F(DrawHelperTest, OutlinedLabelDrawsThreeBlackCopiesFirst) {
    auto* overlay = engine::GameObject::Create("overlay")->AddComponent<Overlay>();
    overlay->outlined = true;
    Frame();
    const auto drawn = engine::GUI::DrawnThisFrame();
    ASSERT_EQ(drawn.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The copies are black but keep the label's own alpha of 0.5.
        EXPECT_EQ(drawn[k].textColor, Color(0, 0, 0, 0.5f));
        // The offset (5, 0) turns x = 10 into 15, then copy k moves k units right and down: (15,
        // 20), (16, 21), (17, 22). The first lies exactly under the label.
        EXPECT_EQ(drawn[k].rect, Rect(15.0f + k, 20.0f + k, 100, 30));
    }
    EXPECT_EQ(drawn[3].textColor, Color(1, 1, 0, 0.5f));
    EXPECT_EQ(drawn[3].rect, Rect(15, 20, 100, 30));
    EXPECT_EQ(drawn[3].fontSize, 18);
    EXPECT_EQ(drawn[3].alignment, engine::TextAnchor::MiddleCenter);
}

TEST(DrawHelper, ColourCodesOutsideOneToSixDrawInColourOne) {
    EXPECT_EQ(CDrawHelper::ColourOf(0), CDrawHelper::ColourOf(1));
    EXPECT_EQ(CDrawHelper::ColourOf(7), CDrawHelper::ColourOf(1));
    EXPECT_NE(CDrawHelper::ColourOf(1), CDrawHelper::ColourOf(2));
    // Outside OnGUI nothing is drawn and nothing throws.
    CDrawHelper::DrawColoredText("x", 1, 0, 0);
}

TEST_F(DrawHelperTest, ScreenScaleKeepsTheVirtualScreenInView) {
    engine::Screen::SetResolution(1024, 768);
    // The scale is the smaller of width / 512 and height / 384. Here both give 2; at 1136 x 640
    // they give 2.22 and 1.67, and at 512 x 768 they give 1 and 2.
    EXPECT_FLOAT_EQ(CScreenScale::GetScale(), 2.0f);
    engine::Screen::SetResolution(1136, 640);  // wide: the height decides
    EXPECT_FLOAT_EQ(CScreenScale::GetScale(), 640.0f / 384.0f);
    engine::Screen::SetResolution(512, 768);  // tall: the width decides
    EXPECT_FLOAT_EQ(CScreenScale::GetScale(), 1.0f);
}

}  // namespace
