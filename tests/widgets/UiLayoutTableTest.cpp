// Table 32 places the game scene's windows: rows at half offsets and layer
// depths, a hidden blocking row closed in the window registry, a prefab that
// is not loaded yet asked for (code 4) and placed when it arrives.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "toolkit/UIDragObject.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace {

class LayoutProbeWindow : public CWindowBase {
    ENGINE_COMPONENT(LayoutProbeWindow, CWindowBase)
};
ENGINE_REGISTER(LayoutProbeWindow);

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
        WritePrefabBundle(name, R"({"name": ")" + name + R"(", "transform": {"position": [7, 8, 0]}})");
    }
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
    window->Attach(engine::GameObject::Create("ProbeRoot"), false);
    AppGlobals::GetWindowRegistry()->RegisterObject(window, nullptr);
    ASSERT_TRUE(AppGlobals::GetWindowRegistry()->IsShown("LayoutProbeWindow"));

    table->SpawnAll();  // nothing is loaded: every plain name is asked for
    ASSERT_TRUE(FramesUntil([] { return Placed("PanelA") && Placed("PanelB") && Placed("FreeHidden") &&
                                        Placed("LayoutProbeWindow"); }));
    EXPECT_EQ(server.RequestCount(BundlePath("../Outside")), 0);

    engine::GameObject* a = Placed("PanelA");
    EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(2.0f, -1.0f, -9.0f));
    EXPECT_NE(a->GetComponent<UIDragObject>(), nullptr);  // blocking
    EXPECT_TRUE(a->activeSelf());
    // No offset: the prefab's own place is kept.
    EXPECT_EQ(Placed("PanelB")->transform()->localPosition().x, 7.0f);
    EXPECT_FALSE(Placed("FreeHidden")->activeSelf());
    EXPECT_FALSE(Placed("LayoutProbeWindow")->activeSelf());
    EXPECT_FALSE(AppGlobals::GetWindowRegistry()->IsShown("LayoutProbeWindow"));
    EXPECT_FALSE(window->IsShown());
}

TEST_F(UiLayoutTableTest, LayerDepthsAndPendingRows) {
    const std::pair<int, float> depths[] = {{1, 1.0f},  {2, -5.0f},   {3, -9.0f}, {4, -11.0f}, {5, -21.0f},
                                            {6, -58.0f}, {7, -23.0f}, {0, -5.0f}, {9, -5.0f}};
    for (const auto& [layer, depth] : depths) EXPECT_EQ(CUiLayoutTable::LayerDepth(layer), depth) << layer;

    WriteWindow("OnDemand");
    TUiLayoutRow row;
    row.name = "OnDemand";
    row.kind = 1;
    row.x = -7;
    row.layer = 1;
    EXPECT_TRUE(table->SpawnOrDefer(row));
    EXPECT_FALSE(table->SpawnOrDefer(row));  // already requested: refused, one pending row
    EXPECT_EQ(table->PendingCount(), 1u);
    ASSERT_TRUE(FramesUntil([] { return Placed("OnDemand") != nullptr; }));
    EXPECT_EQ(table->PendingCount(), 0u);
    EXPECT_EQ(Placed("OnDemand")->transform()->localPosition(), engine::Vector3(-3.0f, 0.0f, 1.0f));

    TUiLayoutRow missing;
    missing.name = "NotThere";
    server.SetStatus(BundlePath("NotThere"), 404);
    EXPECT_TRUE(table->SpawnOrDefer(missing));
    table->DropPending("NotThere");
    EXPECT_EQ(table->PendingCount(), 0u);
}

}  // namespace
