// Table 32 places the game scene's windows: rows at half offsets and layer
// depths, a hidden blocking row closed in the window registry, a prefab that
// is not loaded yet asked for (code 4) and placed when it arrives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WidgetsFixture.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "feedback/CWaitIndicator.h"
#include "features/module17/CModule17Controller.h"
#include "player/CItemIconList.h"
#include "screens/module17/CModule17ResultWindow.h"
#include "screens/module17/CModule17RevealWindow.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "toolkit/UIDragObject.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace {

// A window that adds nothing to CWindowBase, for tests that need some window but none of a real
// one's behaviour. Its class name also serves as a row name and as the key looked up in the window
// registry.
class LayoutProbeWindow : public CWindowBase {
    ENGINE_COMPONENT(LayoutProbeWindow, CWindowBase)
};
// Registration lets a prefab's "components" entry create the class by its name, which
// WriteProbeWindow relies on.
ENGINE_REGISTER(LayoutProbeWindow);

// Writes prefab bundles and table text, has rows placed by the table, the hub or the module 17
// controller, and runs frames until the instances show up in the world. Bundles are written before
// anything asks for them, and a table is loaded before MakeHub where the hub's start is to place
// its rows. The server's request counts show whether a bundle was asked for once, or not at all.
class UiLayoutTableTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        Frame();
        table = CUiLayoutTable::Find();
        ASSERT_NE(table, nullptr);
    }
    void WriteWindow(const std::string& name) {
        // The position (7, 8) matches no offset used in the tables, so a test can tell a kept
        // prefab place from one computed from a row.
        WritePrefabBundle(name, R"({"name": ")" + name + R"(", "transform": {"position": [7, 8, 0]}})");
    }
    // A prefab whose root carries a window.
    void WriteProbeWindow(std::string_view name, std::string_view type = "LayoutProbeWindow") {
        const std::string n(name);
        WritePrefabBundle(n, R"({"name": ")" + n + R"(", "components": [{"type": ")" + std::string(type) +
                                 R"(", "fields": {}}]})");
    }
    void WriteRevealWindow(std::string_view name) {
        const std::string n(name);
        // The window component stands alone, without the parts it steps with. That is enough for a
        // test that only looks at how the window is placed and handed to the hub.
        WritePrefabBundle(n, R"({"name": ")" + n + R"(", "components": [{"type": "CModule17RevealWindow", "fields": {}}]})");
    }
    // The sample content's reveal window, with every part it steps with,
    // and the item slot template whose bundle it waits for.
    void WriteWholeRevealWindow(std::string_view name) {
        // CLIENT_CONTENT_DIR must be set, because a path cannot be made from the null that getenv
        // returns otherwise. If the file cannot be read, the text stays empty and so does the
        // prefab written below.
        std::ifstream in(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "bundles" / "Module17Window" /
                         "Module17Window.prefab");
        std::ostringstream text;
        text << in.rdbuf();
        WritePrefabBundle(std::string(name), text.str());
        const std::string slot(CItemIconList::kTemplateBundle);
        WritePrefabBundle(slot, R"({"name": ")" + slot + R"("})");
    }
    // One complete record of an item of the fixture's table in the
    // controller's current state.
    static void CompleteRecord(CModule17Controller& controller) {
        // The string is built from single chars because it holds zero bytes, which would end a
        // string literal early. With the 20 zeros and the last one added below it is 30 bytes
        // long. The 101 is the item id the reveal window shows later.
        std::string slot{char(17), char(1), char(1), char(3), char(0), char(101), char(0), char(1), char(1)};
        slot += std::string(4 + 16, char(0));
        slot += char(0);
        controller.HandleMessage(slot);
        // This second message completes the record, so it has to follow the one that carries the
        // slot.
        controller.HandleMessage(std::string{char(17), char(1), char(3)});
    }
    static std::string Row(std::string_view name) {
        // The defaults describe a visible, non-blocking window without an offset on layer 2. The
        // name goes into the JSON unescaped, so it must hold no quotes or backslashes.
        return R"({"name":")" + std::string(name) + R"(","kind":1,"hidden":0,"x":0,"y":0,"layer":2,"blocking":0})";
    }
    static int LocalWaits() { return AppGlobals::GetWaitIndicator()->GetLocalWaitCount(); }
    // The placed instance of the prefab (active or not).
    static engine::GameObject* Placed(const std::string& name) {
        for (const auto& go : engine::World::Current()->objects())
            if (go && !go->IsDestroyed() && go->name().starts_with(name)) return go.get();
        return nullptr;
    }

    CUiLayoutTable* table = nullptr;
};

TEST_F(UiLayoutTableTest, RowsArePlacedAtHalfOffsetsAndLayerDepthsWhenTheirBundlesArrive) {
    WriteWindow("PanelA");
    WriteWindow("PanelB");
    WriteWindow("FreeHidden");
    WriteWindow("LayoutProbeWindow");
    // The 5 ahead of the array is the number of rows and has to follow it when a row is added or
    // removed.
    LoadTableText(std::string(CUiLayoutTable::kTableName), R"(5
[{"name":"PanelA","kind":1,"hidden":0,"x":5,"y":-3,"layer":3,"blocking":1},
 {"name":"PanelB","kind":2,"hidden":0,"x":0,"y":0,"layer":9,"blocking":0},
 {"name":"FreeHidden","kind":1,"hidden":1,"x":2,"y":2,"layer":1,"blocking":0},
 {"name":"LayoutProbeWindow","kind":1,"hidden":1,"x":0,"y":0,"layer":7,"blocking":1},
 {"name":"../Outside","kind":1,"hidden":0,"x":0,"y":0,"layer":1,"blocking":0}])");
    ASSERT_TRUE(table->Load());
    ASSERT_EQ(table->GetRows().size(), 5u);

    // A window of the hidden blocking row, open in the registry.
    auto* window = engine::GameObject::Create("ProbeHost")->AddComponent<LayoutProbeWindow>();
    // The host and root are called "ProbeHost" and "ProbeRoot", so Placed("LayoutProbeWindow")
    // cannot take them for the placed prefab.
    window->Attach(engine::GameObject::Create("ProbeRoot"), false);
    AppGlobals::GetWindowRegistry()->RegisterObject(window, nullptr);
    ASSERT_TRUE(AppGlobals::GetWindowRegistry()->IsShown("LayoutProbeWindow"));

    table->SpawnAll();  // nothing is loaded: every plain name is asked for
    ASSERT_TRUE(FramesUntil([] { return Placed("PanelA") && Placed("PanelB") && Placed("FreeHidden") &&
                                        Placed("LayoutProbeWindow"); }));
    // The row with the path in its name is loaded, as the five rows show, but its bundle is never
    // requested.
    EXPECT_EQ(server.RequestCount(BundlePath("../Outside")), 0);

    engine::GameObject* a = Placed("PanelA");
    // Offsets are halved toward zero: 5 gives 2 and -3 gives -1. Layer 3 gives the depth -9, and
    // nothing of the prefab's (7, 8, 0) is left.
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(2.0f, -1.0f, -9.0f));
    EXPECT_NE(a->GetComponent<UIDragObject>(), nullptr);  // blocking
    EXPECT_TRUE(a->activeSelf());
    // No offset: the prefab's own place is kept.
    EXPECT_EQ(Placed("PanelB")->transform()->localPosition().x, 7.0f);
    EXPECT_FALSE(Placed("FreeHidden")->activeSelf());
    EXPECT_FALSE(Placed("LayoutProbeWindow")->activeSelf());
    // The window opened above is a separate object from the placed prefab. It is closed because
    // the hidden blocking row has its name.
    EXPECT_FALSE(AppGlobals::GetWindowRegistry()->IsShown("LayoutProbeWindow"));
    EXPECT_FALSE(window->IsShown());
}

TEST_F(UiLayoutTableTest, LayerDepthsAndPendingRows) {
    // The layers 1 to 7 have depths of their own, which do not fall steadily: 6 lies at -58 but 7
    // at -23. Values outside them, here 0 and 9, get -5 like layer 2.
    const std::pair<int, float> depths[] = {{1, 1.0f},  {2, -5.0f},   {3, -9.0f}, {4, -11.0f}, {5, -21.0f},
                                            {6, -58.0f}, {7, -23.0f}, {0, -5.0f}, {9, -5.0f}};
    for (const auto& [layer, depth] : depths) EXPECT_EQ(CUiLayoutTable::LayerDepth(layer), depth) << layer;

    WriteWindow("OnDemand");
    TUiLayoutRow row;
    row.name = "OnDemand";
    row.kind = 1;
    row.x = -7;
    row.layer = 1;
    // True means the row was taken and its bundle requested. The row then waits in the table until
    // the bundle arrives.
    EXPECT_TRUE(table->SpawnOrDefer(row));
    EXPECT_FALSE(table->SpawnOrDefer(row));  // already requested: refused, one pending row
    EXPECT_EQ(table->PendingCount(), 1u);
    ASSERT_TRUE(FramesUntil([] { return Placed("OnDemand") != nullptr; }));
    EXPECT_EQ(table->PendingCount(), 0u);
    // -7 is halved to -3. The y offset is 0, yet the prefab's 8 is gone: an offset on one axis is
    // enough to replace both. Layer 1 gives the depth 1.
    EXPECT_EQ(Placed("OnDemand")->transform()->localPosition(), engine::Vector3(-3.0f, 0.0f, 1.0f));

    TUiLayoutRow missing;
    missing.name = "NotThere";
    // The 404 is set before the row asks for its bundle, so the row cannot be placed and only
    // DropPending takes it out.
    server.SetStatus(BundlePath("NotThere"), 404);
    EXPECT_TRUE(table->SpawnOrDefer(missing));
    table->DropPending("NotThere");
    EXPECT_EQ(table->PendingCount(), 0u);
}

TEST_F(UiLayoutTableTest, TheHubsStartPlacesTheTablesRows) {
    WriteWindow("StartPanel");
    LoadTableText(std::string(CUiLayoutTable::kTableName), R"(2
[{"name":"StartPanel","kind":1,"hidden":0,"x":4,"y":4,"layer":2,"blocking":0},
 {"name":"","kind":1,"hidden":0,"x":0,"y":0,"layer":2,"blocking":0}])");
    // The table has to be loaded before MakeHub, since it is the hub's start that places the rows.
    // The row with the empty name counts as loaded but must not keep the other one from being
    // placed.
    ASSERT_TRUE(table->Load());
    MakeHub();
    ASSERT_TRUE(FramesUntil([] { return Placed("StartPanel") != nullptr; }));
    EXPECT_EQ(Placed("StartPanel")->transform()->localPosition(), engine::Vector3(2.0f, 2.0f, -5.0f));
    EXPECT_EQ(server.RequestCount(BundlePath("StartPanel")), 1);
}

TEST_F(UiLayoutTableTest, ThePlacedLoadingScreenAndTheBindNamesReachTheHub) {
    const auto& names = CUiLayoutTable::kBindNames;
    WriteWindow(std::string(CUiLayoutTable::kLoadingScreenName));
    for (std::size_t i : {1, 2, 3, 5}) WriteProbeWindow(names[i]);
    // The item gain popup and the module 17 result window are bound by their own classes.
    WriteProbeWindow(names[4], "CModule3SubListWindow");
    WriteProbeWindow(names[7], "CModule17ResultWindow");
    // The loop has already written names[2] with the probe type. This call writes the same name
    // with COptionsWindow, so it must stay after the loop.
    WriteProbeWindow(names[2], "COptionsWindow");
    // The 7 counts the loading screen and the six names added by the loop below, so it changes
    // together with that index list.
    std::string rows = "7\n[" + Row(CUiLayoutTable::kLoadingScreenName);
    for (std::size_t i : {1, 2, 3, 4, 5, 7}) rows += "," + Row(names[i]);
    LoadTableText(std::string(CUiLayoutTable::kTableName), rows + "]");
    ASSERT_TRUE(table->Load());
    CManagerHub* hub = MakeHub();
    // Each window arrives with its own download, in no fixed order.
    ASSERT_TRUE(FramesUntil([&] {
        for (std::size_t i : {1, 2, 3, 4, 5, 7})
            if (!Placed(std::string(names[i]))) return false;
        return Placed(std::string(CUiLayoutTable::kLoadingScreenName)) != nullptr;
    }));

    ASSERT_NE(hub->GetLoadingController(), nullptr);
    EXPECT_EQ(hub->GetLoadingController()->GetScreen(), Placed(std::string(CUiLayoutTable::kLoadingScreenName)));
    // Each pair ties an index in kBindNames to the hub slot its window must end up in. Index 5 is
    // placed too but has no slot here.
    const std::pair<std::size_t, CManagerHub::ESlot> bound[] = {
        {1, CManagerHub::ESlot::StatusWindow}, {2, CManagerHub::ESlot::OptionsWindow},
        {3, CManagerHub::ESlot::RewardWindow}, {4, CManagerHub::ESlot::ItemGainWindow},
        {7, CManagerHub::ESlot::Module17ResultWindow}};
    for (const auto& [index, slot] : bound) {
        CWindowBase* window = hub->GetLayoutWindow(slot);
        ASSERT_NE(window, nullptr) << names[index];
        EXPECT_EQ(window->gameObject(), Placed(std::string(names[index])));
    }
    // The sixth name keeps no reference.
    const CWindowBase* sixth = Placed(std::string(names[5]))->GetComponent<LayoutProbeWindow>();
    // The window was placed like the others, so a missing reference comes from how its name is
    // treated and not from a failed download.
    for (const auto& [index, slot] : bound) EXPECT_NE(hub->GetLayoutWindow(slot), sixth);
    EXPECT_EQ(hub->GetModule17ResultWindow(), Placed(std::string(names[7]))->GetComponent<CModule17ResultWindow>());
    EXPECT_NE(hub->GetLayoutWindow(CManagerHub::ESlot::ItemGainWindow)->GetComponent<CModule3SubListWindow>(), nullptr);
    // Find only looks and asks for nothing. The table has no row for the reveal window, so there
    // is none to be found.
    EXPECT_EQ(hub->FindModule17RevealWindow(), nullptr);
}

TEST_F(UiLayoutTableTest, ADroppedModule17WindowRowFinishesTheController) {
    const std::string name(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
    MakeHub();
    CModule17Controller* controller = mc->GetModule17Controller();
    ASSERT_NE(controller, nullptr);
    int calls = 0;

    // Outside the complete phase the presentation finishes at once and the
    // callback goes on.
    controller->Begin([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(controller->GetActiveValue());
    EXPECT_EQ(table->PendingCount(), 0u);

    // The window's bundle never comes: the row waits, then is dropped.
    server.SetStatus(BundlePath(name), 404);
    // A complete record brings the controller to the phase in which Begin asks for the window.
    // Without it Begin would finish at once, as it did above.
    CompleteRecord(*controller);
    controller->Begin([&] { ++calls; });
    EXPECT_TRUE(controller->GetActiveValue());
    EXPECT_TRUE(table->IsPending(name));
    EXPECT_EQ(LocalWaits(), 1);
    // The 100 makes a wrongly accepted callback stand out: the count at the end would be above 100
    // instead of 2.
    controller->Begin([&] { calls += 100; });  // busy: ignored
    // Dropping the row ends the presentation that waited for it. The waiting callback runs, taking
    // the count from 1 to 2, the local wait is released and the phase returns to 0.
    table->DropPending(name);
    EXPECT_FALSE(table->IsPending(name));
    EXPECT_FALSE(controller->GetActiveValue());
    EXPECT_EQ(controller->GetStatePhase(), 0);
    EXPECT_EQ(LocalWaits(), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(UiLayoutTableTest, TheModule17ControllerPlacesItsRevealWindowOnDemand) {
    const std::string name(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
    WriteWholeRevealWindow(name);
    CManagerHub* hub = MakeHub();
    CModule17Controller* controller = mc->GetModule17Controller();
    CompleteRecord(*controller);
    // A presentation may run without a callback, and Finish below has none to call.
    controller->Begin(nullptr);
    EXPECT_TRUE(table->IsPending(name));
    EXPECT_EQ(LocalWaits(), 1);
    // The window arrives: it becomes the hub's, the wait ends and, once up
    // with the item slot template, it shows the first record.
    ASSERT_TRUE(FramesUntil([&] { return hub->FindModule17RevealWindow() != nullptr; }));
    CModule17RevealWindow* window = hub->FindModule17RevealWindow();
    EXPECT_EQ(window->gameObject(), Placed(name));
    EXPECT_NE(window->GetComponent<UIDragObject>(), nullptr);  // blocking
    EXPECT_EQ(LocalWaits(), 0);
    EXPECT_TRUE(controller->GetActiveValue());
    // The window can arrive frames before the item slot template, so the first step is waited for
    // separately.
    ASSERT_TRUE(FramesUntil([&] { return controller->GetStep() == 1; }));
    // 101 is the item id that CompleteRecord put into its message.
    EXPECT_EQ(window->GetShownItemId(), 101);
    controller->Finish();
    // Finishing only hides the window. The object lives on, which is why the test destroys it
    // itself before the second round.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FALSE(controller->GetActiveValue());

    // With its bundle loaded the window is placed at once and the
    // presentation goes on without a wait.
    engine::Object::DestroyImmediate(window->gameObject());
    // The first presentation has finished, so a new complete record is needed before Begin will
    // show anything.
    CompleteRecord(*controller);
    controller->Begin(nullptr);
    EXPECT_FALSE(table->IsPending(name));
    EXPECT_EQ(LocalWaits(), 0);
    EXPECT_TRUE(controller->GetActiveValue());
    ASSERT_NE(hub->FindModule17RevealWindow(), nullptr);
    // The second window came from the bundle already loaded, so the count stays at 1 over both
    // rounds.
    EXPECT_EQ(server.RequestCount(BundlePath(name)), 1);
}

TEST_F(UiLayoutTableTest, TheHubMakesTheModule17RevealWindowOnDemand) {
    const std::string name(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
    WriteRevealWindow(name);
    CManagerHub* hub = MakeHub();
    EXPECT_EQ(hub->GetModule17RevealWindow(), nullptr);  // asked for
    EXPECT_TRUE(table->IsPending(name));
    // Asking again while the row is pending still gives null. It sends no second request either,
    // as the count of 1 at the end shows.
    EXPECT_EQ(hub->GetModule17RevealWindow(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return hub->FindModule17RevealWindow() != nullptr; }));
    EXPECT_EQ(hub->GetModule17RevealWindow()->gameObject(), Placed(name));
    EXPECT_EQ(server.RequestCount(BundlePath(name)), 1);
}

}  // namespace
