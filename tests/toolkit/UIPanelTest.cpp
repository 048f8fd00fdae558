#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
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

TEST_F(UIPanelTest, WidgetsGoInDepthOrderKeepingTheirOrderWithinADepthAndAResortAllocatesNothing) {
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    std::vector<UISprite*> sprites;
    for (int depth : {2, 1, 2, 0, 1, 2}) {
        GameObject* go = GameObject::Create("w" + std::to_string(sprites.size()));
        go->transform()->SetParent(panelGo->transform(), false);
        sprites.push_back(go->AddComponent<UISprite>());
        sprites.back()->set_depth(depth);
    }
    const auto order = [&] {
        std::string names;
        for (const UIWidget* w : panel->widgets()) names += w->gameObject()->name() + " ";
        return names;
    };
    Frame();
    EXPECT_EQ(order(), "w3 w1 w4 w0 w2 w5 ");
    sprites[5]->set_depth(1);
    Frame();
    EXPECT_EQ(order(), "w3 w1 w4 w5 w0 w2 ") << "a widget that joins a depth goes after the ones there";

    if (!testing_support::CountsAllocations()) return;
    const long before = testing_support::HeapAllocations();
    for (int i = 0; i < 10; ++i) {
        sprites[0]->set_depth(i % 2 == 0 ? -1 : 2);
        Frame();
    }
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(order(), "w3 w1 w4 w5 w0 w2 ");
}
