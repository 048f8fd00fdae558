// The module 2/46 window on its prefab: seven slots from table 34 (a table
// 01 unit counted in its unit value, an item, a missing row), the marker on
// the server's slot, and a press that answers 2/46 and closes it, or only
// closes it over the module 29 sub-window.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable34.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "features/FeatureFixture.h"
#include "features/module2/CModule2Cmd46Trigger.h"
#include "screens/module2/CModule2Sub46Window.h"
#include "screens/module29/CModule29SubWindow.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"

namespace module2_sub46_window_test {

using W = CModule2Sub46Window;

// Slot 1: unit 7 of sub-kind 6 worth 25 each, 4 of them; slot 2: unit 8 of
// sub-kind 2, 3 of them; slot 3: an item, 9 of them; slots 4 to 7: no row.
constexpr const char* kTable34 = R"(3
[{"key":1,"byte2":1,"word3":7,"int4":4},{"key":2,"byte2":1,"word3":8,"int4":3},
 {"key":3,"byte2":2,"word3":5,"int4":9}])";
// Both units are worth 25, so only byte5 decides the count: 6 multiplies, giving 4 * 25 = 100,
// while 2 leaves the 3 as it is.
constexpr const char* kTable01 = R"(2
[{"name":"Gem","id":7,"byte5":6,"unitValue":25},{"name":"Coin","id":8,"byte5":2,"unitValue":25}])";

class Module2Sub46WindowTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The tables and the text must be loaded before Open, because the slots take their amounts
        // from them. CLIENT_CONTENT_DIR has to be set, since a path cannot be built from a null
        // pointer.
        LoadTable<CDataTable34>(34, kTable34);
        LoadTable<CDataTable01>(1, kTable01);
        LoadTexts({{W::kAmountText, "x"}});
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        window = engine::GameObject::Create("Module2Sub46")->AddComponent<W>();
    }
    // Opens the window as the server would prompt it. The message comes first because it carries
    // the slot the marker will stand on. Every call instantiates a new root, since closing
    // releases the old one, and root then points to the newest.
    void Open(std::uint8_t current) {
        mc->GetModule2Cmd46Trigger()->OnMessage(std::string{char(2), char(46), static_cast<char>(current)});
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule2Sub46Window");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        root->SetActive(false);
        window->Attach(root, true);
        window->Init();
        window->Show();
    }
    // Takes the slot number counted from 1, as in the table keys and slot names, and turns it into
    // a list index.
    std::string Amount(int j) const {
        return engine::At(window->GetSlots(), j - 1, "slots")->transform()->Find("Amount")->gameObject()->GetComponent<UILabel>()->text();
    }
    // Press and release get a frame each, so the input code sees the button go down and then up
    // instead of both at once.
    void PressAnywhere() {
        input.Press({480, 320});
        Frames(1);
        input.Release({480, 320});
        Frames(1);
    }

    W* window = nullptr;
    engine::GameObject* root = nullptr;
    // This initialiser runs while the fixture is constructed, before SetUp, so the base class must
    // already have made world by then.
    testing_support::InputInjector input{*world};
};

TEST_F(Module2Sub46WindowTest, SevenSlotsShowTheirCountsAndTheMarkerStandsOnTheServersSlot) {
    Open(7);
    ASSERT_EQ(window->GetSlots().size(), 7u);
    EXPECT_EQ(Amount(1), "x100") << "4 units worth 25";
    EXPECT_EQ(Amount(2), "x3") << "a sub-kind counted as it is";
    EXPECT_EQ(Amount(3), "x9");
    EXPECT_EQ(Amount(4), "x") << "no row";
    for (int j = 1; j <= 7; ++j) {
        engine::GameObject* slot = window->GetSlots()[static_cast<std::size_t>(j - 1)].get();
        EXPECT_EQ(slot->name(), "Slot" + std::to_string(j));
        EXPECT_EQ(slot->transform()->localPosition().x, -180.0f + 60.0f * static_cast<float>(j - 1));
    }
    // The marker shares the slots' spacing: slot 7 is at -180 + 6 * 60 = 180.
    EXPECT_EQ(window->GetMarker()->transform()->localPosition().x, 180.0f);
    EXPECT_TRUE(window->GetMarker()->activeSelf());
    EXPECT_FALSE(window->GetOverlay()->activeSelf());
}

TEST_F(Module2Sub46WindowTest, APressAnswersOnceAndClosesAndTheNextOpeningBuildsFreshSlots) {
    Open(1);
    EXPECT_EQ(window->GetMarker()->transform()->localPosition().x, -180.0f);
    PressAnywhere();
    // Asserted rather than expected, because the next line reads the first packet. The answer is
    // just the two command bytes, 2 and 0x2E (46), without the slot number.
    ASSERT_TRUE(SentCount(2, 1));
    EXPECT_EQ(Sent(2)[0], std::string("\x02\x2E", 2));
    EXPECT_FALSE(window->GetRoot()) << "released on close";
    EXPECT_TRUE(window->GetSlots().empty());
    Frames(1);
    Open(2);
    EXPECT_EQ(window->GetSlots().size(), 7u);
    // Counted on the new root, so exactly seven children means the slots were built there once,
    // with none carried over from the first opening.
    EXPECT_EQ(root->transform()->Find("Slots")->childCount(), 7);
}

TEST_F(Module2Sub46WindowTest, OverTheModule29SubWindowItShowsItsOverlayAndAPressSendsNothing) {
    CModule29SubWindow* sub = hub->GetModule29SubWindow();
    ASSERT_NE(sub, nullptr);
    sub->Attach(engine::GameObject::Create("SubRoot"), false);
    // The sub-window has to be shown before Open, because the checks right after opening already
    // expect the overlay in place of the marker.
    sub->SetShown(true);
    Open(3);
    EXPECT_TRUE(window->GetOverlay()->activeSelf());
    EXPECT_FALSE(window->GetMarker()->activeSelf());
    EXPECT_EQ(root->transform()->localPosition().z, W::kOverlayZ);
    PressAnywhere();
    EXPECT_FALSE(window->GetRoot());
    // A probe of module 2 the server sees after anything sent before it.
    connection->SendPacket(std::string{char(2), char(99)}, true);
    // A count of 1 with the probe's 0x63 (99) in first place proves the press sent nothing. An
    // answer would have arrived ahead of the probe, so the test needs no arbitrary wait to show
    // silence.
    ASSERT_TRUE(SentCount(2, 1));
    EXPECT_EQ(Sent(2)[0], std::string("\x02\x63", 2));
}

}  // namespace module2_sub46_window_test
