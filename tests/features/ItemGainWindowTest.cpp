// The item gain popup shows the queue's first gain, claims it once with
// 3/63 sub-command 1 (or, with the module 3/69 list full, explains it in the
// text popup), moves on when the server's 3/63 names the key with view 1,
// and closes when the queue runs empty; in auto mode the claim presses
// itself a second after a gain shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Module17Fixture.h"
#include "assets/CAccountSettings.h"
#include "data/tables/CDataTable01.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module3/CModule3EntryStore.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "toolkit/UILabel.h"
#include "ui/CTextPopup.h"

namespace {

// Gains enter through the queue and the popup is found as the entry store started it; nothing here
// builds the popup by hand. The server's side is played in two ways: tests about sending connect,
// pump frames and read the requests back from the scripted server, while the answer test hands
// bytes straight to the entry store. Connect comes before a claim can go out, and a check that
// nothing was sent first lets enough frames or seconds pass for a claim to show up.
class ItemGainWindowTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        // The 2 ahead of the array matches its two rows. The ids 300 and 301 are the item ids the
        // tests' gains carry, so the labels can be checked against these names and texts.
        LoadTable<CDataTable01>(1, R"(2
[{"name":"Gold Coin","id":300,"text2":"Shiny"},{"name":"Gem","id":301,"text2":"Rare"}])");
        list = mc->GetModule3Cmd69List();
        ASSERT_NE(list, nullptr);
    }
    // The queue's gains shown in the popup, as the entry store starts it.
    CModule3SubListWindow* Open(std::initializer_list<CItemGain> gains) {
        // The braces and Add take the values in different orders: {7, 300, 2} is key 7, item 300,
        // amount 2, and goes in as Add(300, 2, 7).
        for (const CItemGain& g : gains) queue->Add(g.ItemId, g.Amount, g.GainId);
        queue->Begin(0);
        return CModule3SubListWindow::Find();
    }
    // The length is tested before the bytes are read, and both directions share the number 3/63,
    // so only what the server received is searched.
    std::vector<std::string> Claims() const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (m.payload.size() >= 3 && m.payload[0] == char(3) && m.payload[1] == char(63)) out.push_back(m.payload);
        return out;
    }
    // Makes seven bytes: the two command bytes, the key in four, then the view.
    static std::string Taken(std::int32_t key, std::uint8_t view) {
        std::string m{char(3), char(63)};
        CPacketCodec::AppendInt32(m, key);
        m += char(view);
        return m;
    }

    CModule3Cmd69List* list = nullptr;
};

TEST_F(ItemGainWindowTest, TheFirstGainShowsAndItsClaimGoesOutOnceAsTenBytes) {
    Connect();
    CModule3SubListWindow* popup = Open({{7, 300, 2}, {8, 301, 1}});
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetRoot(), nullptr);
    EXPECT_EQ(popup->GetReference(), 7);
    EXPECT_EQ(popup->GetNameLabel()->text(), "Gold Coin");
    EXPECT_EQ(popup->GetDescriptionLabel()->text(), "Shiny");
    EXPECT_EQ(popup->GetAmountLabel()->text(), "2");
    EXPECT_TRUE(context->IsBlocked()) << "the shown gain keeps the player busy";

    popup->Claim();
    popup->Claim();
    ASSERT_TRUE(FramesUntil([&] { return !Claims().empty(); }, 0));
    // The wait above ends at the first claim; these frames give a wrong second one time to arrive
    // before the list is compared.
    Frames(5);
    // The key 7 and the item id go out low byte first: 0x2C, 1 is 44 + 256 = 300.
    const std::string expected{char(3), char(63), char(1), char(7), char(0), char(0), char(0), char(1), char(0x2C), char(1)};
    EXPECT_EQ(Claims(), std::vector<std::string>{expected}) << "a second press before the answer sends nothing";
}

TEST_F(ItemGainWindowTest, TheServersAnswerForTheKeyMovesOnAndTheLastClosesThePopup) {
    CModule3EntryStore* store = mc->GetModule3EntryStore();
    CModule3SubListWindow* popup = Open({{7, 300, 2}, {8, 301, 1}});
    ASSERT_NE(popup, nullptr);
    // No claim was pressed in this test: the answer's key alone moves the popup on.
    store->HandleMessage(Taken(7, 1));
    EXPECT_EQ(popup->GetReference(), 8);
    EXPECT_EQ(popup->GetNameLabel()->text(), "Gem");
    EXPECT_FALSE(popup->IsClaimSent());
    store->HandleMessage(Taken(8, 0));
    EXPECT_NE(popup->GetRoot(), nullptr) << "view 0 leaves the popup where it is";
    store->HandleMessage(Taken(8, 1));
    EXPECT_EQ(popup->GetRoot(), nullptr);
    EXPECT_FALSE(queue->IsShowing());
    EXPECT_EQ(popup->GetReference(), 0);
}

TEST_F(ItemGainWindowTest, AFullListShowsTheTextPopupInsteadAndItsCloseShowsTheGainAgain) {
    Connect();
    // The counter is a uint8_t, so the loop ends only while kMaxSlots stays below 255.
    for (std::uint8_t slot = 1; slot <= CModule3Cmd69List::kMaxSlots; ++slot)
        list->Entries().push_back({slot, 300, 1, 0});
    CModule3SubListWindow* popup = Open({{7, 300, 2}});
    ASSERT_NE(popup, nullptr);
    popup->Claim();
    CTextPopup* text = hub->GetTextPopup();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->IsShown());
    std::string expected;
    // The texts are joined in the array's order with nothing between them.
    for (std::int32_t id : CModule3SubListWindow::kFullListTexts) expected += AppGlobals::GetText(id);
    EXPECT_EQ(text->GetText(), expected);
    Frames(10);
    EXPECT_TRUE(Claims().empty());
    EXPECT_FALSE(popup->IsClaimSent());
    text->Press();
    EXPECT_EQ(popup->GetReference(), 7) << "still the same gain";
}

TEST_F(ItemGainWindowTest, InAutoModeTheClaimGoesOutASecondAfterTheGainShows) {
    Connect();
    CAccountSettings* settings = AppGlobals::GetAccountSettings();
    ASSERT_NE(settings, nullptr);
    // The mode is set before the gain shows, since the delay runs from that moment.
    settings->SetAutoMode(true, false);
    CModule3SubListWindow* popup = Open({{7, 300, 2}});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsAutoMode());
    // The two waits bracket the delay: nothing at 0.9 s, pressed by 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(popup->IsClaimSent());
    Seconds(0.2);
    EXPECT_TRUE(popup->IsClaimSent());
    ASSERT_TRUE(FramesUntil([&] { return Claims().size() == 1; }, 0));
}

TEST_F(ItemGainWindowTest, AClosedPopupSendsNoScheduledClaim) {
    Connect();
    AppGlobals::GetAccountSettings()->SetAutoMode(true, false);
    CModule3SubListWindow* popup = Open({{7, 300, 2}});
    ASSERT_NE(popup, nullptr);
    // Closed before the second is up; the two seconds after it run well past the moment the claim
    // was due.
    popup->RequestClose();
    Seconds(2.0);
    Frames(5);
    EXPECT_TRUE(Claims().empty());
}

}  // namespace
