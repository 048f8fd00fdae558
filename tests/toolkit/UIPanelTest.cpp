/*
 * Checks how a panel clips, orders and refreshes its widgets. Most tests build a small tree of
 * panels and sprites, change something, run a frame and then read the visibility flag stored in
 * each widget or the panel's widget list. Because the flag is stored, a test can set it by hand
 * with SetVisibleByPanel and see from its value whether the panel has culled since. The case
 * tables that hold changes run on one shared scene, so each case starts from the state the one
 * before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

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
    // The range holds centre x, centre y, width and height, so this box reaches from -100 to 100
    // across and from -50 to 50 up.
    const Vector4 box(0, 0, 200, 100);
    // In the cases at 0.75 the line stands at y = 12.5 where x = -50, so a point at 10 lies in the
    // lower half. Where x = 50 it stands at -12.5, so a point at -5 lies in the upper half.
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
        // IsVisible takes a world position: the point (99, 49) is asked for as (1099, 49). A panel
        // that compared world units with its clip range would fail here.
        EXPECT_EQ(panel->IsVisible(panel->transform()->TransformPoint(c.point)), c.drawn)
            << "kind " << c.clipping << " parameter " << c.parameter << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(UIPanelTest, AHalfClipCullsTheWidgetsOfTheOtherHalf) {
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kUpperHalfClip);
    panel->set_clipRange(Vector4(0, 0, 200, 100));
    // A sprite is centred on its position, so a scale of 20 makes it reach 10 units to each side.
    auto widgetAt = [&](const char* name, float x, float y) {
        GameObject* go = UITools::AddChild(panelGo);
        go->set_name(name);
        go->transform()->set_localPosition(Vector3(x, y, 0));
        go->transform()->set_localScale(Vector3(20, 20, 1));
        return go->AddComponent<UISprite>();
    };
    // The line is level at y = 0. This widget spans y from 20 to 40 and the next one from -40 to
    // -20, so neither touches it.
    UISprite* above = widgetAt("Above", 0, 30);
    UISprite* below = widgetAt("Below", 0, -30);
    UISprite* across = widgetAt("Across", 60, -5);  // its corner (70, 5) is above the line
    Frame();
    EXPECT_TRUE(above->isVisible());
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(across->isVisible());

    // The third widget spans y from -15 to 5 and so has a part in both halves. It must stay
    // visible whichever half is drawn.
    panel->set_clipping(UIPanel::kLowerHalfClip);
    Frame();
    EXPECT_FALSE(above->isVisible());
    EXPECT_TRUE(below->isVisible());
    EXPECT_TRUE(across->isVisible());
    // Slanted so that the line passes above the whole widget.
    panel->SetClipParameter(0.0f);  // from (-100, -50) to (100, 50)
    // Over the widget's span, x from 50 to 70, the line climbs from y = 25 to 35, while the
    // widget's top is at 5. No corner reaches the upper half.
    panel->set_clipping(UIPanel::kUpperHalfClip);
    Frame();
    EXPECT_FALSE(across->isVisible());
}

TEST_F(UIPanelTest, WidgetsGoInDepthOrderKeepingTheirOrderWithinADepthAndAResortAllocatesNothing) {
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    std::vector<UISprite*> sprites;
    // The names count up in the order of creation, which gives w3 depth 0, w1 and w4 depth 1, and
    // w0, w2 and w5 depth 2. Within a depth the expected order is that of creation.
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

    // Where the build does not count allocations, the test ends here and the loop below is not
    // run.
    if (!testing_support::CountsAllocations()) return;
    const long before = testing_support::HeapAllocations();
    // w0 swings between the front and depth 2. The last pass, i = 9, puts it back at 2, so the
    // list must end as it was before the loop. Coming from the front, w0 lands ahead of w2.
    for (int i = 0; i < 10; ++i) {
        sprites[0]->set_depth(i % 2 == 0 ? -1 : 2);
        Frame();
    }
    // The count is read before order() runs again, because order() builds a string and may
    // allocate itself.
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(order(), "w3 w1 w4 w5 w0 w2 ");
}

TEST_F(UIPanelTest, CullingFollowsEveryMoveAboveAndBelowThePanelAndAStillPanelCullsNoMore) {
    // A stage holding a clipped panel, which holds a row holding widgets.
    GameObject* stage = GameObject::Create("Stage");
    GameObject* panelGo = UITools::AddChild(stage);
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kHardClip);
    panel->set_clipRange(Vector4(0, 0, 200, 100));
    // The row stands between panel and widgets, so a move of the row changes where the widgets are
    // without changing their own local positions.
    GameObject* row = UITools::AddChild(panelGo);
    std::vector<UISprite*> sprites;
    for (float x : {-60.0f, 0.0f, 60.0f}) {
        GameObject* go = UITools::AddChild(row);
        go->transform()->set_localPosition(Vector3(x, 0, 0));
        go->transform()->set_localScale(Vector3(10, 10, 1));
        sprites.push_back(go->AddComponent<UISprite>());
    }
    GameObject* other = UITools::AddChild(stage);
    UIPanel* otherPanel = other->AddComponent<UIPanel>();
    otherPanel->set_clipping(UIPanel::kHardClip);
    // This clip spans x from 475 to 525, so a widget hung here at its local origin is culled until
    // it moves to x = 500.
    otherPanel->set_clipRange(Vector4(500, 0, 50, 50));
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<bool> shown;
    };
    // The changes add up, so the order of the cases matters. With the row at 130 the widgets stand
    // at 70, 130 and 190, and only the first is within the clip's 100. Moved to -100 in the row,
    // the third stands at 30 and shows. Narrowed to a quarter, the row has them at 115, 130 and
    // 105, all outside.
    const Case cases[] = {
        {"at the start", [] {}, {true, true, true}},
        {"the row moves right", [&] { row->transform()->set_localPosition(Vector3(130, 0, 0)); },
         {true, false, false}},
        {"a widget moves back in", [&] { sprites[2]->transform()->set_localPosition(Vector3(-100, 0, 0)); },
         {true, false, true}},
        {"the row narrows", [&] { row->transform()->set_localScale(Vector3(0.25f, 1, 1)); }, {false, false, false}},
        {"the row moves and turns",
         [&] {
             // Turned by 90 degrees, the row lays the narrowed offsets -15, 0 and -25 along y, at
             // x = 40. All of them are within 50 of the clip's centre.
             row->transform()->set_localPosition(Vector3(40, 0, 0));
             row->transform()->set_localEulerAngles(Vector3(0, 0, 90));
         },
         {true, true, true}},
        {"the stage moves: all move together", [&] { stage->transform()->set_localPosition(Vector3(0, 400, 0)); },
         {true, true, true}},
        {"the panel moves without its clip", [&] { panelGo->transform()->set_localPosition(Vector3(0, 200, 0)); },
         {true, true, true}},
        {"the row turns back out of the clip's height",
         [&] {
             // Level again at y = 70, the widgets reach down to 65, above the clip's edge at 50.
             // The later clip centred on 70 spans 20 to 120 and takes them in.
             row->transform()->set_localEulerAngles(Vector3(0, 0, 0));
             row->transform()->set_localPosition(Vector3(0, 70, 0));
         },
         {false, false, false}},
        {"the clip follows", [&] { panel->set_clipRange(Vector4(0, 70, 200, 100)); }, {true, true, true}},
        {"a widget goes to the other panel", [&] { sprites[1]->transform()->SetParent(other->transform(), false); },
         {true, false, true}},
        {"it moves inside that panel's clip", [&] { sprites[1]->transform()->set_localPosition(Vector3(500, 0, 0)); },
         {true, true, true}},
    };
    for (const Case& c : cases) {
        c.change();
        for (UISprite* s : sprites) s->CheckParent();
        Frame();
        // The stored flag is compared with the table and then with a cull computed on the spot.
        // The widget is asked for its panel each time, since one of them changes panels in the
        // later cases.
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_EQ(sprites[i]->isVisible(), static_cast<bool>(c.shown[i])) << c.what << ": widget " << i;
            EXPECT_EQ(sprites[i]->isVisible(), sprites[i]->panel()->IsVisible(sprites[i]))
                << c.what << ": widget " << i << " against a cull made afresh";
        }
    }
    // Nothing moved and nothing changed: no panel looks at its widgets again.
    for (UISprite* s : sprites) s->SetVisibleByPanel(false);
    // All three widgets lie inside their clips, so a cull would turn the flags back to true. That
    // they stay false shows that none took place.
    Frames(3);
    for (UISprite* s : sprites) EXPECT_FALSE(s->isVisible());
    // The widget was inside its clip before this small step and still is, so its flag can only
    // come back through a new cull.
    sprites[0]->transform()->set_localPosition(Vector3(-59, 0, 0));
    Frame();
    EXPECT_TRUE(sprites[0]->isVisible()) << "a move culls its panel again";
    EXPECT_TRUE(sprites[2]->isVisible()) << "all of it";
    EXPECT_FALSE(sprites[1]->isVisible()) << "and only its panel";
}

TEST_F(UIPanelTest, WidgetsDroppedTogetherLeaveTheOthersInTheirOrderAndComeBackLast) {
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    std::vector<UISprite*> sprites;
    // No depth is set, so the list keeps the order in which the widgets joined.
    for (int i = 0; i < 6; ++i) {
        GameObject* go = UITools::AddChild(panelGo);
        go->set_name("w" + std::to_string(i));
        sprites.push_back(go->AddComponent<UISprite>());
    }
    const auto order = [&] {
        std::string names;
        for (const UIWidget* w : panel->widgets()) names += w->gameObject()->name() + " ";
        return names;
    };
    Frame();
    for (int i : {1, 2, 4}) sprites[i]->gameObject()->SetActive(false);
    EXPECT_EQ(order(), "w0 w3 w5 ") << "read before the next refresh";
    Frame();
    // w2 comes back before w1, so the expected tail "w2 w1" follows the order of return and not
    // that of creation or of the names.
    sprites[2]->gameObject()->SetActive(true);
    sprites[1]->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(order(), "w0 w3 w5 w2 w1 ");
    // The object is gone at once, and sprites[3] must not be used after this line.
    Object::DestroyImmediate(sprites[3]->gameObject());
    Frame();
    EXPECT_EQ(order(), "w0 w5 w2 w1 ");
    for (const UIWidget* w : panel->widgets()) EXPECT_EQ(w->panel(), panel);
}

namespace {

// Runs what it is given once, in its Update: a change made there must show
// in the same frame.
class UpdateAction : public MonoBehaviour {
    ENGINE_COMPONENT(UpdateAction, MonoBehaviour)
public:
    // Empty when there is nothing to do; Update then passes over it.
    std::function<void()> once;

protected:
    void Update() override {
        // The member is emptied before the call, so the change runs in one frame only, and an
        // action that sets once again from inside the call keeps its new value.
        if (auto run = std::exchange(once, nullptr)) run();
    }
};
ENGINE_REGISTER(UpdateAction);

}  // namespace

TEST_F(UIPanelTest, AnIdlePanelSleepsAndEachChangeRefreshesItInTheFrameOfTheChange) {
    // Makes a sprite 10 units wide and high at x under the parent.
    const auto sprite = [](GameObject* parent, float x) {
        GameObject* go = UITools::AddChild(parent);
        go->transform()->set_localPosition(Vector3(x, 0, 0));
        go->transform()->set_localScale(Vector3(10, 10, 1));
        return go->AddComponent<UISprite>();
    };
    // An open panel with two widgets; a clipped one with a row holding a widget in its clip.
    GameObject* openGo = GameObject::Create("Open");
    UIPanel* open = openGo->AddComponent<UIPanel>();
    UISprite* a = sprite(openGo, 0);
    UISprite* b = sprite(openGo, 20);
    // Filled in by the case where a widget joins and read by the cases after it, which therefore
    // cannot run before that one. The lambdas capture it by reference for this reason.
    UISprite* added = nullptr;
    GameObject* clippedGo = GameObject::Create("Clipped");
    UIPanel* clipped = clippedGo->AddComponent<UIPanel>();
    clipped->set_clipping(UIPanel::kHardClip);
    clipped->set_clipRange(Vector4(0, 0, 100, 100));
    GameObject* row = UITools::AddChild(clippedGo);
    UISprite* c = sprite(row, 0);
    auto* action = GameObject::Create("Action")->AddComponent<UpdateAction>();
    const auto order = [&] {
        std::vector<UIWidget*> widgets(open->widgets().begin(), open->widgets().end());
        return widgets;
    };
    struct Case {
        const char* what;
        UIPanel* panel;
        std::function<void()> change;
        // Looks for a trace that only a refresh leaves: a cleared change mark, a new visibility
        // flag or a new order of the list.
        std::function<bool()> refreshed;
        int frames = 1;  // a change of depth sorts in the frame after its refresh
    };
    // The clipped cases trace as follows. The row at x = 200 is outside the clip's 50, then the
    // clip centred on 200 spans 150 to 250 and shows the widget, and the widget's own offset of
    // -200 takes it back to x = 0, outside again.
    const Case cases[] = {
        {"a widget is marked", open, [&] { a->set_color(engine::Color::red); }, [&] { return !a->isChanged(); }},
        {"the panel fades",
         open,
         [&] {
             // The flag is lowered first because the widget is already visible; otherwise the
             // check would pass without any refresh.
             a->SetVisibleByPanel(false);
             open->set_alpha(0.5f);
         },
         [&] { return a->isVisible(); }},
        {"a widget joins", open, [&] { added = sprite(openGo, 40); }, [&] { return !added->isChanged(); }},
        {"a widget's depth changes", open, [&] { b->set_depth(-1); },
         [&] { return order() == std::vector<UIWidget*>{b, a, added}; }, 2},
        {"a widget leaves", open, [&] { added->gameObject()->SetActive(false); },
         [&] { return order() == std::vector<UIWidget*>{b, a}; }},
        {"the row moves out of the clip", clipped, [&] { row->transform()->set_localPosition(Vector3(200, 0, 0)); },
         [&] { return !c->isVisible(); }},
        {"the clip follows it", clipped, [&] { clipped->set_clipRange(Vector4(200, 0, 100, 100)); },
         [&] { return c->isVisible(); }},
        {"the widget moves out under the row", clipped,
         [&] { c->transform()->set_localPosition(Vector3(-200, 0, 0)); }, [&] { return !c->isVisible(); }},
    };
    // Lets the work caused by building the scene finish, so that both panels are asleep when the
    // first case begins.
    Frames(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both panels must sleep before each change. Otherwise a refresh could come from work left
        // over and not from the change being tested.
        EXPECT_TRUE(open->lateUpdateAsleep());
        EXPECT_TRUE(clipped->lateUpdateAsleep());
        // The change is not made here but inside the next frame, during Update. The panel has to
        // wake and refresh later in that same frame for the check to hold.
        action->once = k.change;
        Frames(k.frames);
        EXPECT_TRUE(k.refreshed());
        // One frame without a change must be enough for the panel to fall asleep again.
        Frame();
        EXPECT_TRUE(k.panel->lateUpdateAsleep()) << "idle again";
    }
    // An open panel need not look at a move: it shows everything.
    a->SetVisibleByPanel(false);
    row->transform()->set_localPosition(Vector3(0, 0, 0));
    Frame();
    // The flag was lowered by hand on a widget that the open panel would show, so finding it still
    // false means that this panel did not refresh.
    EXPECT_TRUE(open->lateUpdateAsleep());
    EXPECT_FALSE(a->isVisible());
}
