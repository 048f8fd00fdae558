#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

using namespace engine;

class UIPanelTest : public testing_support::WorldFixture {};

TEST_F(UIPanelTest, EachClipKindDrawsItsOwnPartOfTheClipRange) {
    // A panel moved to (1000, 0): the clip range is in its own units.
    UIPanel* panel = GameObject::Create("Panel")->AddComponent<UIPanel>();
    panel->transform()->set_position(Vector3(1000, 0, 0));
    struct Case {
        int clipping;
        Vector4 range;
        float parameter;
        Vector3 point;  // in the panel's units
        bool drawn;
    };
    const Vector4 box(0, 0, 200, 100);
    const Case cases[] = {
        {UIPanel::kNone, box, 0.5f, Vector3(500, 0, 0), true},
        {UIPanel::kHardClip, box, 0.5f, Vector3(99, 49, 0), true},
        {UIPanel::kAlphaClip, box, 0.5f, Vector3(101, 0, 0), false},
        {UIPanel::kSoftClip, box, 0.5f, Vector3(0, -51, 0), false},
        {UIPanel::kRangeClip, box, 0.5f, Vector3(-99, 0, 0), true},
        {UIPanel::kRangeClip, box, 0.5f, Vector3(-101, 0, 0), false},
        // The halves of a level cut.
        {UIPanel::kLowerHalfClip, box, 0.5f, Vector3(0, -10, 0), true},
        {UIPanel::kLowerHalfClip, box, 0.5f, Vector3(0, 10, 0), false},
        {UIPanel::kLowerHalfClip, box, 0.5f, Vector3(0, 0, 0), true},  // the line is the lower half's
        {UIPanel::kUpperHalfClip, box, 0.5f, Vector3(0, 10, 0), true},
        {UIPanel::kUpperHalfClip, box, 0.5f, Vector3(0, 0, 0), false},
        {UIPanel::kLowerHalfClip, box, 0.5f, Vector3(110, -10, 0), false},  // outside the range
        // At 0.75 the line falls from (-100, 25) to (100, -25).
        {UIPanel::kLowerHalfClip, box, 0.75f, Vector3(-50, 10, 0), true},
        {UIPanel::kUpperHalfClip, box, 0.75f, Vector3(-50, 10, 0), false},
        {UIPanel::kLowerHalfClip, box, 0.75f, Vector3(50, -5, 0), false},
        {UIPanel::kUpperHalfClip, box, 0.75f, Vector3(50, -5, 0), true},
        // A range the whole screen wide is cut level through its centre.
        {UIPanel::kLowerHalfClip, Vector4(0, 20, 0, 100), 0.75f, Vector3(3000, 15, 0), true},
        {UIPanel::kUpperHalfClip, Vector4(0, 20, 0, 100), 0.75f, Vector3(3000, 15, 0), false},
        {UIPanel::kUpperHalfClip, Vector4(0, 0, 0, 0), 0.5f, Vector3(-3000, 1, 0), true},
    };
    for (const Case& c : cases) {
        panel->set_clipping(c.clipping);
        panel->set_clipRange(c.range);
        panel->SetClipParameter(c.parameter);
        EXPECT_EQ(panel->IsVisible(panel->transform()->TransformPoint(c.point)), c.drawn)
            << "kind " << c.clipping << " parameter " << c.parameter << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(UIPanelTest, AHalfClipCullsTheWidgetsOfTheOtherHalf) {
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kUpperHalfClip);
    panel->set_clipRange(Vector4(0, 0, 200, 100));
    auto widgetAt = [&](const char* name, float x, float y) {
        GameObject* go = UITools::AddChild(panelGo);
        go->set_name(name);
        go->transform()->set_localPosition(Vector3(x, y, 0));
        go->transform()->set_localScale(Vector3(20, 20, 1));
        return go->AddComponent<UISprite>();
    };
    UISprite* above = widgetAt("Above", 0, 30);
    UISprite* below = widgetAt("Below", 0, -30);
    UISprite* across = widgetAt("Across", 60, -5);  // its corner (70, 5) is above the line
    Frame();
    EXPECT_TRUE(above->isVisible());
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(across->isVisible());

    panel->set_clipping(UIPanel::kLowerHalfClip);
    Frame();
    EXPECT_FALSE(above->isVisible());
    EXPECT_TRUE(below->isVisible());
    EXPECT_TRUE(across->isVisible());
    // Slanted so that the line passes above the whole widget.
    panel->SetClipParameter(0.0f);  // from (-100, -50) to (100, 50)
    panel->set_clipping(UIPanel::kUpperHalfClip);
    Frame();
    EXPECT_FALSE(across->isVisible());
}
