/*
 * Checks how CMarkerLayer turns text commands and direct Place calls into sprite markers keyed by
 * name. A command is split at semicolons into a name, a kind and optional x and y, and the tests
 * read the result back from the marker's transform, sprite and animation component. MakeLayer
 * builds the main controller before the hub and runs a frame, because placing depends on a
 * template that exists only after the layer has started. Weak references tell whether removed
 * markers were really destroyed, once another frame has run. The last test follows a value from
 * the layer into the event manager's runner.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/CMarkerLayer.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

class MarkerLayerTest : public CoreFixture {
protected:
    // The order matters: with no main controller before that first frame the template stays null
    // and every placement is refused, as WithoutTemplateNothingIsPlaced shows.
    CMarkerLayer* MakeLayer() {
        MakeMainController();
        CMarkerLayer* layer = MakeHub()->GetMarkerLayer();
        EXPECT_NE(layer, nullptr);
        Frame();  // the layer's start makes its prefab and finds the template
        return layer;
    }
    static std::string SpriteOf(engine::GameObject* marker) {
        UISprite* sprite = marker ? marker->GetComponent<UISprite>() : nullptr;
        return sprite ? sprite->spriteName() : std::string("<none>");
    }
};

TEST_F(MarkerLayerTest, TheTemplateIsFoundAndHidden) {
    CMarkerLayer* layer = MakeLayer();
    ASSERT_NE(layer->GetTemplate(), nullptr);
    // The template must stay inactive while a placed marker is active, so placing has to switch
    // the copy on.
    EXPECT_FALSE(layer->GetTemplate()->activeSelf());
}

TEST_F(MarkerLayerTest, CommandsPlaceTheMarkerAtTheirPosition) {
    struct Case {
        const char* command;
        float x, y;
        const char* sprite;
    };
    // Halving depends on both fields being there, not on both being valid: "x;7" gives 0 and 7 / 2
    // = 3. Truncation shows in 41;-21, where -10.5 becomes -10 and rounding down would give -11.
    // Minus signs do not cancel out: "--30" is -30, halved to -15, and "-4-" is -4, halved to -2.
    // Fields after y are ignored.
    const Case cases[] = {
        {"a;3", 0, 0, "marker_circle"},
        {"a;3;40", 40, 0, "marker_circle"},          // a lone x is not halved
        {"a;3;40;-20", 20, -10, "marker_circle"},    // both halved
        {"a;3;41;-21", 20, -10, "marker_circle"},    // halves truncate toward 0
        {"a;1;x;7", 0, 3, "marker_flag"},            // a bad number counts 0
        {"a;12;-x;8", 0, 4, "marker_anim_finger_1"},
        {"a;2;--30;-4-", -15, -2, "marker_arrow"},   // every sign marker goes
        {"a;3;40;20;extra", 20, 10, "marker_circle"},
    };
    CMarkerLayer* layer = MakeLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clears the marker of the previous row, so that each row tests a newly made one. A marker
        // that is merely moved keeps its old z and would not prove kMarkerDepth.
        layer->RemoveAll();
        layer->OnCommand(c.command);
        engine::GameObject* marker = layer->GetMarker("a");
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->activeSelf());
        // The marker is a sibling of the template, so its local position is measured in the same
        // space.
        EXPECT_EQ(marker->transform()->parent(), layer->GetTemplate()->transform()->parent());
        EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(c.x, c.y, CMarkerLayer::kMarkerDepth));
        EXPECT_EQ(SpriteOf(marker), c.sprite);
    }
}

TEST_F(MarkerLayerTest, CommandsThatPlaceNothing) {
    // The rows cover the name "null", an empty name, a missing separator, a kind just above 12, a
    // signed kind and a number too large for 32 bits. Nothing has been placed before, so a command
    // that is taken as a removal also leaves the count at 0.
    const char* commands[] = {"null;3;10;10", ";3", "a3", "a;13", "a;-3", "a;99999999999"};
    CMarkerLayer* layer = MakeLayer();
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        layer->OnCommand(command);
        EXPECT_EQ(layer->GetMarkerCount(), 0u);
    }
    // Place skips the command parsing, so the same limits on name and kind have to hold there too.
    // Kind 0 places nothing here, just as it does in a command.
    layer->Place("null", 3, 0, 0);
    layer->Place("", 3, 0, 0);
    layer->Place("a", 0, 0, 0);
    layer->Place("a", 13, 0, 0);
    EXPECT_EQ(layer->GetMarkerCount(), 0u);
}

TEST_F(MarkerLayerTest, KindZeroOrNotAllDigitsRemovesOnlyThatMarker) {
    CMarkerLayer* layer = MakeLayer();
    // "a;3x" shows that a leading digit is not enough: the kind is not read as 3, and the marker
    // goes. An empty kind after the separator removes as well, unlike "a3" above, which has no
    // separator at all.
    for (const char* removal : {"a;0", "a;x", "a;3x", "a;"}) {
        SCOPED_TRACE(removal);
        layer->OnCommand("a;3;10;10");
        layer->OnCommand("b;4;20;20");
        // The Ref turns false once its object is destroyed, so it can still be tested when a raw
        // pointer would dangle.
        engine::Ref<engine::GameObject> a(layer->GetMarker("a"));
        layer->OnCommand(removal);
        Frame();
        EXPECT_FALSE(a);
        EXPECT_EQ(layer->GetMarker("a"), nullptr);
        EXPECT_NE(layer->GetMarker("b"), nullptr);
    }
}

TEST_F(MarkerLayerTest, PlacingAgainMovesTheSameMarkerAndSwitchesItsAnimation) {
    CMarkerLayer* layer = MakeLayer();
    layer->OnCommand("a;3;10;10");
    engine::GameObject* marker = layer->GetMarker("a");
    ASSERT_NE(marker, nullptr);
    // Gives the marker a z of its own, which the later commands must leave alone while they
    // replace x and y.
    marker->transform()->set_localPosition({5, 5, -7});
    EXPECT_EQ(marker->GetComponent<CSpriteFrameAnim>(), nullptr);

    layer->OnCommand("a;9;40;60");  // still -> animated
    EXPECT_EQ(layer->GetMarker("a"), marker);
    EXPECT_EQ(layer->GetMarkerCount(), 1u);
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(20, 30, -7)) << "z kept";
    EXPECT_EQ(SpriteOf(marker), "marker_anim_ring_1");
    CSpriteFrameAnim* anim = marker->GetComponent<CSpriteFrameAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetNamePrefix(), "marker_anim_ring");
    EXPECT_EQ(anim->GetFramesPerSecond(), CMarkerLayer::kAnimationFramesPerSecond);
    EXPECT_TRUE(anim->GetRepeat());

    layer->Place("a", 10, 1, 2);  // animated -> animated: the same component, a new prefix
    // Comparing with the pointer from before proves that the component was kept and given new
    // settings, not removed and added again.
    EXPECT_EQ(marker->GetComponent<CSpriteFrameAnim>(), anim);
    EXPECT_EQ(anim->GetNamePrefix(), "marker_anim_arrow");

    // Missing coordinates count as 0, so the marker returns to the origin instead of staying where
    // Place put it. No frame runs before the next check, so the animation component must be gone
    // as soon as OnCommand returns.
    layer->OnCommand("a;5");  // animated -> still
    EXPECT_EQ(marker->GetComponent<CSpriteFrameAnim>(), nullptr);
    EXPECT_EQ(SpriteOf(marker), "marker_star");
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(0, 0, -7));
}

TEST_F(MarkerLayerTest, ANewAnimatedMarkerPlaysFromItsFirstFrame) {
    CMarkerLayer* layer = MakeLayer();
    // Place takes its coordinates as they are: 6 and -6 arrive unchanged, where the command
    // "a;8;6;-6" would give 3 and -3.
    layer->Place("a", 8, 6, -6);
    engine::GameObject* marker = layer->GetMarker("a");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(SpriteOf(marker), "marker_anim_pulse_1");
    ASSERT_NE(marker->GetComponent<CSpriteFrameAnim>(), nullptr);
    EXPECT_EQ(marker->GetComponent<CSpriteFrameAnim>()->GetNamePrefix(), "marker_anim_pulse");
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(6, -6, CMarkerLayer::kMarkerDepth));
    EXPECT_EQ(layer->GetTemplate()->GetComponent<CSpriteFrameAnim>(), nullptr) << "the template stays still";
}

TEST_F(MarkerLayerTest, RemoveAllDestroysEveryMarker) {
    CMarkerLayer* layer = MakeLayer();
    layer->OnCommand("a;1");
    layer->OnCommand("b;8");
    engine::Ref<engine::GameObject> a(layer->GetMarker("a"));
    engine::Ref<engine::GameObject> b(layer->GetMarker("b"));
    // Removing a name that was never placed must pass without effect.
    layer->Remove("unknown");
    layer->RemoveAll();
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(layer->GetMarkerCount(), 0u);
    ASSERT_NE(layer->GetTemplate(), nullptr) << "the template is not a marker";
}

TEST_F(MarkerLayerTest, WithoutTemplateNothingIsPlaced) {
    // The debug flag and the console are switched on so that the layer's message ends up in the
    // captured console lines searched below.
    AppGlobals::SetDebugFlag(1);
    CScreenLogger::SetConsoleEnabled(true);
    // No main controller: the layer's prefab cannot be made.
    CMarkerLayer* layer = MakeHub()->GetMarkerLayer();
    ASSERT_NE(layer, nullptr);
    Frame();
    EXPECT_EQ(layer->GetTemplate(), nullptr);
    layer->OnCommand("a;3;10;10");
    layer->Place("a", 3, 0, 0);
    EXPECT_EQ(layer->GetMarkerCount(), 0u);
    bool told = false;
    for (const std::string& line : console) told = told || line.find("no marker template") != std::string::npos;
    EXPECT_TRUE(told);
    AppGlobals::SetDebugFlag(0);
}

}  // namespace

namespace {

TEST_F(MarkerLayerTest, TheReportedValueReachesTheEventQueueAsAToken) {
    CMarkerLayer* layer = MakeLayer();
    auto* manager =
        engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    Frame();
    std::vector<TEventContent> rows(2);
    rows[0].Id = 42;
    rows[1].Id = 43;
    // The ids have to be installed before anything is reported, because a value is accepted only
    // if it matches one of them.
    manager->InstallEvents(2, &rows);
    layer->SetReportedValue(43);
    layer->ReportValue();
    ASSERT_NE(manager->GetRunner(), nullptr);
    // Passing false reads the value and leaves it in the queue, which is why 43 can be popped
    // again below.
    EXPECT_EQ(manager->GetRunner()->PopReportedEvent(false), 43);

    layer->SetReportedValue(7);  // not an event of the list: refused
    layer->ReportValue();
    // The first pop with true takes out 43. The 0 that follows means the queue is empty, so 7
    // never got in.
    EXPECT_EQ(manager->GetRunner()->PopReportedEvent(true), 43);
    EXPECT_EQ(manager->GetRunner()->PopReportedEvent(true), 0);
}

}  // namespace
