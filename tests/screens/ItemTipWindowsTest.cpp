// The table 01 tip wraps a row's description into lines of at most 24
// code-page bytes and the hub places it beside an object; the table 33 preview shows one row's prefab with its
// numbered parts hidden and lets go of bundles it does not show.

#include <gtest/gtest.h>

#include <string>

#include "core/CManagerHub.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "player/PlayerFixture.h"
#include "screens/items/CTable01TipWindow.h"
#include "screens/items/CTable33PreviewWindow.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace {

class ItemTipWindowsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        tip = hub->GetTable01TipWindow();
        preview = hub->GetTable33PreviewWindow();
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(preview, nullptr);
    }

    template <class T>
    void LoadTable(T* table, const std::string& text) {
        ASSERT_NE(table, nullptr);
        const std::string bundle = std::string(table->GetTableName()) + "_rows";
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), bundle,
                                            {{table->GetTableName(), text}});
        ASSERT_TRUE(table->Load());
        mc->GetTableRegistry()->BundleTextStore()->Remove(bundle);
    }

    std::string Description() const { return tip->GetDescriptionLabel()->text(); }

    CManagerHub* hub = nullptr;
    CTable01TipWindow* tip = nullptr;
    CTable33PreviewWindow* preview = nullptr;
};

TEST_F(ItemTipWindowsTest, TheDescriptionWrapsAt24CodePageBytes) {
    LoadTable(CTableRegistry::GetTable01(), R"(1
{"name":"Lamp","id":7,"int8":42,"text2":"abcdefghijklmnopqrstuvwxyz0123"})");
    tip->ShowAt(7, 10.0f, 20.0f);
    ASSERT_NE(tip->GetRoot(), nullptr);
    EXPECT_EQ(Description(), "abcdefghijklmnopqrstuvwx\nyz0123\n") << "30 single-byte characters: 24, then 6";
    EXPECT_EQ(tip->GetRoot()->transform()->Find("NumberLabel")->gameObject()->GetComponent<UILabel>()->text(), "42");
    EXPECT_FLOAT_EQ(tip->GetRoot()->transform()->localPosition().x, 10.0f);

    struct Case {
        const char* what;
        std::string text;
        std::string lines;
    };
    // U+4E2D (two code-page bytes each): 12 characters a line.
    std::string doubleByte;
    for (int i = 0; i < 14; ++i) doubleByte += "\xE4\xB8\xAD";
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xE4\xB8\xAD";
    const std::vector<Case> cases = {
        {"an empty description leaves the label empty", "", ""},
        {"double-byte characters: 12 a line", doubleByte, twelve + "\n" + "\xE4\xB8\xAD\xE4\xB8\xAD\n"},
        {"a double-byte character is never split", "abcdefghijklmnopqrstuvw\xE4\xB8\xAD",
         "abcdefghijklmnopqrstuvw\n\xE4\xB8\xAD\n"},
    };
    for (const Case& c : cases) {
        tip->SetDescription(c.text);
        EXPECT_EQ(Description(), c.lines) << c.what;
    }
}

TEST_F(ItemTipWindowsTest, AnIdWithoutARowClosesTheTip) {
    LoadTable(CTableRegistry::GetTable01(), R"(1
{"name":"Lamp","id":7,"text2":"x"})");
    tip->ShowItem(7);
    ASSERT_NE(tip->GetRoot(), nullptr);
    tip->ShowItem(8);
    EXPECT_TRUE(tip->GetRoot() == nullptr || !tip->GetRoot()->activeSelf());
}

// The hub puts the tip 140 right of the object and 53 down, 100 in front;
// to its left when it would pass the right edge, raised to the bottom edge
// when it would pass that. Screen 1024 x 768, one UI unit a pixel, the UI
// root's origin at the screen's centre; the tip is 240 x 120.
TEST_F(ItemTipWindowsTest, TheHubPlacesTheTipBesideTheObjectInsideTheScreen) {
    LoadTable(CTableRegistry::GetTable01(), R"(1
{"name":"Lamp","id":7,"int8":42,"text2":"x"})");
    engine::Screen::SetResolution(1024, 768);
    MakeUiCameraObject()->AddComponent<UICamera>();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->transform()->SetParent(engine::GameObject::Find("UI Root")->transform(), false);
    panel->transform()->set_localPosition({100.0f, 50.0f, 0.0f});
    engine::GameObject* slot = engine::GameObject::Create("Slot");
    slot->transform()->SetParent(panel->transform(), false);

    struct Case {
        const char* what;
        engine::Vector3 slotAt;  // under the panel
        engine::Vector3 tipAt;
    } cases[] = {
        // First, while the tip is not made yet: its width still counts.
        {"past the right edge: to the left by width and margin", {200.0f, 0.0f, -4.0f}, {50.0f, -3.0f, -104.0f}},
        {"inside the screen", {0.0f, 0.0f, -4.0f}, {240.0f, -3.0f, -104.0f}},
        {"past the bottom: raised to the bottom edge", {0.0f, -350.0f, -4.0f}, {240.0f, -264.0f, -104.0f}},
        {"past both", {200.0f, -350.0f, 6.0f}, {50.0f, -264.0f, -94.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slot->transform()->set_localPosition(c.slotAt);
        hub->ShowTable01Tip(slot, 7);
        ASSERT_NE(tip->GetRoot(), nullptr);
        const engine::Vector3 at = tip->GetRoot()->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, c.tipAt.x);
        EXPECT_FLOAT_EQ(at.y, c.tipAt.y);
        EXPECT_FLOAT_EQ(at.z, c.tipAt.z);
        EXPECT_EQ(tip->GetRoot()->transform()->Find("NameLabel")->gameObject()->GetComponent<UILabel>()->text(), "Lamp");
    }
}

TEST_F(ItemTipWindowsTest, ThePreviewHidesPartsOneToTheRowsCount) {
    LoadTable(CTableRegistry::GetTable33(), R"(2
[{"key":3,"text2":"Garden","bundleName":"Table33Sample","maximum":3},
 {"key":4,"text2":"Yard","bundleName":"Table33Sample","maximum":0}])");
    preview->OpenForKey(9);
    EXPECT_EQ(preview->GetRoot(), nullptr) << "a key without a row opens nothing";

    struct Case {
        int key;
        std::vector<bool> partsShown;  // parts 1 to 4
    };
    for (const Case& c : {Case{3, {false, false, false, true}}, Case{4, {true, true, true, true}}}) {
        preview->OpenForKey(c.key);
        ASSERT_NE(preview->GetRoot(), nullptr) << c.key;
        engine::GameObject* made = preview->GetPreview();
        ASSERT_NE(made, nullptr);
        std::vector<bool> shown;
        for (int i = 1; i <= 4; ++i)
            shown.push_back(made->transform()->Find("Part" + std::to_string(i))->gameObject()->activeSelf());
        EXPECT_EQ(shown, c.partsShown) << c.key;
        preview->OnClose();
        EXPECT_EQ(preview->GetRow(), nullptr);
    }
}

}  // namespace
