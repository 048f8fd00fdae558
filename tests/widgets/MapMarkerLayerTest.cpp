// The map marker layer on the hub: markers wait for their bundle from the
// loopback server, reuse a position, take their binding's id, hide by name,
// and refuse prefab names that are no plain asset names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WidgetsFixture.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "data/CTableLoader.h"
#include "data/CTableRegistry.h"
#include "engine/media/Camera.h"
#include "engine/platform/Screen.h"
#include "scenes/CHudLabel.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "widgets/CUiBinding.h"

namespace {

// Drives CHudLabel through whole frames: a Show call queues a request, the loopback server answers
// with a bundle, and the finished marker then appears in the layer's list. The tests read both
// ends of that path, the pending list and the marker list, and use the server's request count to
// tell a reused marker from a second fetch. The layer belongs to the hub, so the hub has to be
// made before the layer can be fetched. The second fixture adds a camera, a screen size and a text
// table, which the tests of a marker's label need.
class MapMarkerLayerTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        CManagerHub* hub = MakeHub();
        labels = hub->GetHudLabel();
        ASSERT_NE(labels, nullptr) << "the hub makes the layer";
        // These two prefabs carry no CImageButton, and LabelOf reads a label through that
        // component, so the label tests write a prefab of their own.
        for (const char* name : {"flag", "tower"})
            WritePrefabBundle(name, std::string(R"({"name": ")") + name +
                                        R"(", "components": [{"type": "CUiBinding"}]})");
    }
    // Waits until no request is pending.
    bool Arrived() {
        // With nothing pending the condition already holds, so a true result does not prove that a
        // bundle was fetched. Tests that care also look at the marker list or the request count.
        return FramesUntil([&] { return labels->GetPending().empty(); });
    }
    // Stands for "place the marker without a label". The label tests pass a table key such as
    // "field" instead.
    static const char* kNoLabel() { return CHudLabel::kNoLabelKey.data(); }
    CHudLabel* labels = nullptr;
};

TEST_F(MapMarkerLayerTest, AMarkerWaitsForItsBundleOnceAndIsPlacedAtTheHalvedPositionWithItsId) {
    labels->Show(" flag ", 101, 41, 7, kNoLabel());
    // Once trimmed, the name, position and id equal those of the request still waiting, so the
    // second call adds nothing to the pending list.
    labels->Show("flag", 101, 41, 7, kNoLabel());
    ASSERT_EQ(labels->GetPending().size(), 1u) << "one request for one position and id";
    EXPECT_EQ(labels->GetPending()[0].name, "flag") << "white space trimmed";
    ASSERT_TRUE(Arrived());
    EXPECT_EQ(server.RequestCount(BundlePath("flag")), 1);
    ASSERT_EQ(labels->GetMarkers().size(), 1u);
    engine::GameObject* marker = labels->GetMarkers()[0];
    // The halves are whole numbers: 101 gives 50 and 41 gives 20, with the remainder dropped. The
    // depth of -5 does not come from the arguments.
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(50, 20, -5));
    ASSERT_NE(marker->GetComponent<CUiBinding>(), nullptr);
    EXPECT_EQ(marker->GetComponent<CUiBinding>()->GetId(), 7);
}

TEST_F(MapMarkerLayerTest, AShowAtTheSameHalvedPositionReusesTheMarkerWhateverItsPrefab) {
    labels->Show("flag", 101, 41, 7, kNoLabel());
    ASSERT_TRUE(Arrived());
    engine::GameObject* marker = labels->GetMarkers()[0];
    // With false the marker is only switched off. It stays in the list, which is what lets the
    // next Show at its place bring it back.
    labels->HideByName(marker->name(), false);
    EXPECT_FALSE(marker->activeSelf());
    // 100 and 40 halve to 50 and 20, the same place as 101 and 41 above. The match is made on the
    // halved position, so neither the other prefab name nor the new id leads to a second marker.
    labels->Show("tower", 100, 40, 9, kNoLabel());
    EXPECT_TRUE(labels->GetPending().empty()) << "no request for the second prefab";
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(labels->GetMarkers().size(), 1u);
    EXPECT_EQ(server.RequestCount(BundlePath("tower")), 0);
}

TEST_F(MapMarkerLayerTest, HidingWithDestroyRemovesEveryMarkerOfThatNameAlsoAdjacentOnes) {
    // The halved positions 5, 10, 15 and 20 all differ, so none of these calls reuses a marker of
    // an earlier one.
    labels->Show("flag", 10, 10, 1, kNoLabel());
    labels->Show("flag", 20, 20, 2, kNoLabel());
    labels->Show("tower", 30, 30, 3, kNoLabel());
    labels->Show("flag", 40, 40, 4, kNoLabel());
    ASSERT_TRUE(Arrived());
    ASSERT_EQ(labels->GetMarkers().size(), 4u);
    // The two bundles arrive in either order: the flag's marker by its name.
    std::string flagName;
    // Only the start of the name is compared, because a marker's name may go on after the prefab's
    // name. The full name found here is what HideByName is given below.
    for (const auto& marker : labels->GetMarkers())
        if (marker && marker->name().rfind("flag", 0) == 0) flagName = marker->name();
    ASSERT_FALSE(flagName.empty());
    labels->HideByName(flagName, true);
    // Three markers share the name and at least two of them are neighbours in the list. A removal
    // loop that moved on after erasing an entry would skip the neighbour and leave more than one
    // marker here.
    ASSERT_EQ(labels->GetMarkers().size(), 1u);
    // The survivor is the tower, shown at 30, 30 and so placed at 15, 15.
    EXPECT_EQ(labels->GetMarkers()[0]->transform()->localPosition(), engine::Vector3(15, 15, -5));
}

TEST_F(MapMarkerLayerTest, PrefabNamesThatAreNoPlainAssetNamesNeverReachARequest) {
    // The explicit length of 5 keeps the zero character inside the string; without it the name
    // would end after "fl" and the case would test something else.
    const std::string names[] = {"../flag", "maps/flag", "maps\\flag", std::string("fl\0ag", 5), ".."};
    for (const std::string& name : names) {
        labels->Show(name, 2, 2, 1, kNoLabel());
        EXPECT_TRUE(labels->GetPending().empty()) << name;
        EXPECT_TRUE(labels->GetMarkers().empty()) << name;
    }
    // A request sent late would need some frames to reach the server, so the count is read only
    // after a few have passed.
    Frames(5);
    EXPECT_EQ(server.RequestCount(BundlePath("flag")), 0);
    EXPECT_TRUE(HasLine("refused the prefab name"));
}

TEST_F(MapMarkerLayerTest, ClearingDropsMarkersAndPendingRequests) {
    labels->Show("flag", 10, 10, 1, kNoLabel());
    ASSERT_TRUE(Arrived());
    // The reference turns null once its object is destroyed, so it can tell a destroyed marker
    // from one that was merely dropped from the list.
    const engine::Ref<engine::GameObject> marker = labels->GetMarkers()[0];
    // This request is deliberately left unanswered, so that ClearAll meets a placed marker and a
    // pending request at the same time.
    labels->Show("tower", 60, 60, 2, kNoLabel());
    labels->ClearAll();
    Frame();
    EXPECT_TRUE(labels->GetMarkers().empty());
    EXPECT_TRUE(labels->GetPending().empty());
    EXPECT_EQ(marker.get(), nullptr) << "the marker is destroyed";
}

TEST_F(MapMarkerLayerTest, ARouteChangeRemovesEveryMarker) {
    labels->Show("flag", 10, 10, 1, kNoLabel());
    ASSERT_TRUE(Arrived());
    const engine::Ref<engine::GameObject> marker = labels->GetMarkers()[0];
    auto* route = engine::GameObject::Create("Town")->AddComponent<CLoadingRoute>();
    route->SetName("town");
    // The layer itself is not called here. Setting a route on the loading controller has to be
    // enough to empty it.
    AppGlobals::GetHub()->GetLoadingController()->SetRoute(route);
    Frame();
    EXPECT_TRUE(labels->GetMarkers().empty());
    EXPECT_EQ(marker.get(), nullptr);
}

// A main camera over a 512 × 384 screen, one unit a pixel, world (0, 0) at
// the screen's centre, and the sample design table 06.
class MapMarkerLabelTest : public MapMarkerLayerTest {
protected:
    void SetUp() override {
        MapMarkerLayerTest::SetUp();
        engine::Screen::SetResolution(512, 384);
        engine::GameObject* go = engine::GameObject::Create(std::string(AppGlobals::kMainCameraName));
        go->transform()->set_position(engine::Vector3(0, 0, -100));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->set_orthographic(true);
        // The orthographic size is half the visible height: 192 is half of 384, which makes one
        // unit one pixel. World x then runs from -256 to 256 across the 512 pixels, and screen x
        // is world x plus 256.
        cam->set_orthographicSize(192.0f);
        cam->set_nearClipPlane(0.1f);
        cam->set_farClipPlane(1000.0f);
        // The variable overrides the content folder; otherwise "content" is looked up from the
        // working directory. A file that cannot be opened gives an empty text here and no error at
        // this point.
        const char* content = std::getenv("CLIENT_CONTENT_DIR");
        const std::filesystem::path dir = content ? std::filesystem::path(content) : std::filesystem::path("content");
        std::ifstream in(dir / "bundles" / "tables" / "design06.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LoadTableText("design06", text.str());
        // The loader is fetched by the table's number, 6 for design06. The cast gives null when
        // that place holds another kind of loader, which the next check reports.
        auto* loader = dynamic_cast<CTableLoader*>(mc->GetTableRegistry()->GetLoaderAt(6));
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(loader->Load());
    }
    // A marker keeps its label as the user object of its image button. The result is null when the
    // marker has no button, or when the button holds no game object.
    engine::GameObject* LabelOf(engine::GameObject* marker) {
        auto* button = marker->GetComponent<CImageButton>();
        return button ? dynamic_cast<engine::GameObject*>(button->GetUserObject()) : nullptr;
    }
};

TEST_F(MapMarkerLabelTest, TheLabelShowsTheTablesTextAboveTheMarkerAndStaysOnScreen) {
    WritePrefabBundle("post", R"({"name": "post", "components": [{"type": "CUiBinding"}, {"type": "CImageButton"}]})");
    struct Case {
        const char* what;
        std::int32_t a;
        float labelX;
    };
    // The label's back is 120 wide: at marker x -206 its left edge lies at
    // screen x -10 and moves right by 14; at x 186 its right edge lies at
    // screen 502, inside.
    const Case cases[] = {{"off the left edge", -412, -192.0f}, {"inside", 372, 186.0f}};
    for (const Case& c : cases) {
        labels->Show("post", c.a, 100, 5, "field");
        ASSERT_TRUE(Arrived()) << c.what;
        // The two cases lie at different positions, so the second adds a marker and the newest one
        // is the last in the list.
        engine::GameObject* marker = labels->GetMarkers().back();
        engine::GameObject* label = LabelOf(marker);
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->name(), CHudLabel::kLabelName);
        EXPECT_NEAR(label->transform()->localPosition().x, c.labelX, 0.01f) << c.what;
        // The y argument of 100 halves to 50, and the label sits a fixed rise above that. Only x
        // is corrected for the screen's edges in these cases.
        EXPECT_NEAR(label->transform()->localPosition().y, 50.0f + CHudLabel::kLabelRise, 0.01f) << c.what;
        auto* text = label->transform()->Find(CHudLabel::kLabelTextChild)->gameObject()->GetComponent<UILabel>();
        EXPECT_EQ(text->text(), "Field");
    }
    const engine::Ref<engine::GameObject> first = LabelOf(labels->GetMarkers()[0]);
    labels->ClearAll();
    Frame();
    EXPECT_EQ(first.get(), nullptr) << "the label goes with its marker";
}

TEST_F(MapMarkerLabelTest, ALabelWiderThanTheScreenGetsBothCorrections) {
    WritePrefabBundle("post", R"({"name": "post", "components": [{"type": "CUiBinding"}, {"type": "CImageButton"}]})");
    // A screen 100 pixels wide: the label's back of 120 centred at the marker
    // x 0 (screen x 50) spans -10 to 110: right by 14, then left by 6.
    engine::Screen::SetResolution(100, 384);
    labels->Show("post", 0, 100, 5, "field");
    ASSERT_TRUE(Arrived());
    engine::GameObject* label = LabelOf(labels->GetMarkers().back());
    ASSERT_NE(label, nullptr);
    // Both corrections are measured from the uncorrected edges, so they simply add up: 14 to the
    // right and 6 to the left leave 8. Measuring the right edge after the first move would find it
    // at 124 and give another result.
    EXPECT_NEAR(label->transform()->localPosition().x, 8.0f, 0.01f);
}

TEST_F(MapMarkerLabelTest, TheNoLabelKeyPlacesTheMarkerAlone) {
    WritePrefabBundle("post", R"({"name": "post", "components": [{"type": "CUiBinding"}, {"type": "CImageButton"}]})");
    labels->Show("post", 10, 10, 5, kNoLabel());
    ASSERT_TRUE(Arrived());
    // The prefab does have an image button, so a null here comes from the key and not from a
    // missing place to keep the label.
    EXPECT_EQ(LabelOf(labels->GetMarkers()[0]), nullptr);
}

}  // namespace
