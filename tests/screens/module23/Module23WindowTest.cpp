// The profile window (module 23) through the scripted server: the view
// modes, the pages and their labels, the point pages, every request it
// sends with its checks, the replies, and the bag grid's pages, cells and
// swipes.

#include <gtest/gtest.h>

#include <utility>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/CWordFilterTable.h"
#include "data/tables/CDataTable01.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "features/FeatureFixture.h"
#include "features/Module24Wire.h"
#include "features/module24/CModule24Controller.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemSlot.h"

namespace module23_window_test {

using W = CModule23Window;
using module24_wire::Message;

constexpr std::int32_t kLocalId = 500;

class Module23WindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{100014, "refused"}, {100016, "taken"}, {100017, "too long"}, {100019, "refused 4"},
                   {100267, "now {0}"}, {2600025, "top level"}, {1000002, " to go"}, {1000003, "["},
                   {1000004, "]"}, {1100008, "none"}, {1300001, "(no text)"}, {100208, "Remove "},
                   {100209, "?"}});
        // Items: the default figure, two figure items (sixth field 1 and 2), a plain item.
        LoadItems(R"(4
[{"id":10000,"name":"Face","prefabSpec":"model_0,Default"},{"id":201,"name":"Cape","mode":1},
 {"id":202,"name":"Mask","mode":2,"useType":4},{"id":203,"name":"Stone","mode":4}])");
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        Session().playerId = kLocalId;
        Session().SetName("Ada");
        window = hub->GetModule23Window();
        ASSERT_NE(window, nullptr);
    }
    engine::GameObject* Child(std::string_view name) const {
        auto* t = CCommonUtil::FindChildComponent<engine::Transform>(window->GetRoot(), name);
        return t ? t->gameObject() : nullptr;
    }
    bool Active(std::string_view name) const {
        engine::GameObject* go = Child(name);
        return go && go->activeSelf();
    }
    std::string Text(std::string_view name) const {
        UILabel* label = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), name);
        return label ? label->text() : "(none)";
    }
    UIInput* Input(std::string_view name) const {
        return CCommonUtil::FindChildComponent<UIInput>(window->GetRoot(), name);
    }
    CImageButton* Button(std::string_view name) const {
        return CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), name);
    }
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    // The module 3/69 list holding `count` of the item in slot 1.
    void HoldItem(std::uint16_t itemId, std::int32_t count) {
        std::string m{char(3), char(69), char(2), char(0), char(0), char(1)};
        CPacketCodec::AppendUInt16(m, itemId);
        CPacketCodec::AppendInt32(m, count);
        m += char(0);
        Deliver(m);
    }

    W* window = nullptr;
};

TEST_F(Module23WindowTest, TheOwnViewShowsTheRecordAndHidesTheActionButtons) {
    Session().SetLevel(150);
    Open();
    EXPECT_EQ(window->GetPage(), W::kInfoPage);
    EXPECT_EQ(Text(W::kNameLabel), "Ada");
    EXPECT_EQ(Text(W::kFramedNameLabel), "[Ada]");
    EXPECT_EQ(Text(W::kExpLabel), "top level");
    EXPECT_EQ(Text(W::kProfileNumberLabel), "none");
    EXPECT_EQ(Text(W::kProfileTextLabel), "(no text)");
    EXPECT_TRUE(Active(W::kProgressPanel));
    for (std::string_view b : {W::kModule40Button, W::kLeaveButton, W::kRemoveButton, W::kReturnButton,
                               W::kAcceptButton, W::kAddButton, W::kRejectButton})
        EXPECT_FALSE(Active(b)) << b;
    EXPECT_FALSE(Active(W::kRenameEntry)) << "no rename item";
    // The figure of item 10000 (the record's 0) from its row's name.
    EXPECT_EQ(window->GetFigureName(), "model_0");
}

TEST_F(Module23WindowTest, WithoutARootTheUpdateSleepsUntilTheWindowOpens) {
    Frame();
    EXPECT_TRUE(window->updateAsleep());
    Open();
    EXPECT_FALSE(window->updateAsleep());
    Frame();
    EXPECT_FALSE(window->updateAsleep()) << "the grid follows the pointer";
}

TEST_F(Module23WindowTest, TheExperienceStillMissingIsNeverBelowNone) {
    const struct {
        std::int64_t exp, next;
        const char* shown;
    } cases[] = {{40, 100, "60 to go"}, {100, 100, "0 to go"}, {150, 100, "0 to go"}, {4294967295, 0, "0 to go"}};
    Session().SetLevel(10);
    Open();
    for (const auto& c : cases) {
        Session().SetExp(c.exp);
        Session().SetExpToNextLevel(c.next);
        window->FillPlayerInfo(&Session());
        EXPECT_EQ(Text(W::kExpLabel), c.shown) << c.exp;
    }
}

TEST_F(Module23WindowTest, ViewModesSwitchTheButtonsForAnotherPlayer) {
    // Mode 3 on the local player's own record: only leave and return.
    window->SetViewMode(W::kFromGroupPanel);
    window->SetSubjectToSession();
    Open();
    EXPECT_TRUE(Active(W::kLeaveButton));
    EXPECT_TRUE(Active(W::kReturnButton));
    EXPECT_FALSE(Active(W::kAddButton));
    EXPECT_FALSE(Active(W::kModule40Button));
    EXPECT_TRUE(Active(W::kProgressPanel));
    EXPECT_TRUE(Child(W::kExpLabel)->transform()->parent()->gameObject()->activeSelf()) << "rows not rearranged";
    window->Close();

    // Mode 2 from the module 24 window's request tab: add and reject.
    CModule24Window* module24 = hub->GetModule24Window();
    module24->RequestOpen();
    module24->SelectTab(CModule24Window::kRequestTab);
    Deliver(Message(2, {{.id = 7, .name = "Req", .contactCount = 30}}));
    module24->ViewRowPlayer(1);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetSubject()->GetName(), "Req");
    EXPECT_TRUE(Active(W::kAddButton));
    EXPECT_TRUE(Active(W::kRejectButton));
    EXPECT_FALSE(Active(W::kProgressPanel));
    EXPECT_FALSE(Child(W::kExpLabel)->transform()->parent()->gameObject()->activeSelf());
    // Their list is full: the controller refuses and both buttons stay.
    window->OnAddEntryButton();
    EXPECT_TRUE(Active(W::kAddButton));
    EXPECT_TRUE(Active(W::kRejectButton));
    // The rename entry stays hidden for another player, whatever the local player holds.
    HoldItem(W::kRenameItem, 1);
    window->ShowPage(W::kInfoPage);
    EXPECT_FALSE(Active(W::kRenameEntry));
    // Return goes back to the list and the window to the own view.
    window->OnReturnButton();
    EXPECT_EQ(window->GetViewMode(), W::kOwn);
    EXPECT_EQ(window->GetSubject(), &Session());
}

TEST_F(Module23WindowTest, PagesKeepOrClearThePreviousPageAndBackReturns) {
    for (std::int32_t p = 0; p <= 6; ++p) {
        window->SetPreviousPage(9);
        window->SetPage(p);
        const bool clears = p == 1 || p == 3 || p == 4 || p == 5;
        EXPECT_EQ(window->GetPreviousPage(), clears ? 0 : 9) << "page " << p;
    }
    Open();
    window->ShowPage(W::kFigureListPage);
    window->ShowPage(W::kFigurePreviewPage);
    window->OnBackButton();
    EXPECT_EQ(window->GetPage(), W::kFigureListPage);
    window->OnBackButton();
    EXPECT_EQ(window->GetPage(), W::kInfoPage);
    EXPECT_TRUE(Active(W::kInfoPanel));
    window->ShowPage(W::kPointAllocationPage);
    EXPECT_TRUE(Active(W::kGridArea)) << "the grid area is not hidden by a page change";
    EXPECT_FALSE(Active(W::kGridPanel));
}

TEST_F(Module23WindowTest, ThePointPageSpendsTheBudgetAndSendsTheCounters) {
    Session().SetStat5(3);
    Open();
    window->OnPointsButton();
    EXPECT_EQ(window->GetPointBudget(), 3);
    for (int i = 0; i < 4; ++i) window->OnAddStat2Point();
    EXPECT_EQ(window->GetStat2Points(), 3) << "a reaches 3 only while b is 0";
    window->OnSubStat2Point();
    window->OnAddStat4Point();
    EXPECT_EQ(window->GetStat4Points(), 1);
    EXPECT_FALSE(Button(W::kAddStat2Button)->IsEnabled());
    EXPECT_FALSE(Button(W::kAddStat4Button)->IsEnabled());
    EXPECT_TRUE(Active(W::kPointsSpentSprite));
    EXPECT_EQ(Text(W::kStat5Label), "0");
    window->OnConfirmButton();
    ASSERT_TRUE(SentCount(23, 1));
    std::string m{23, 1};
    CPacketCodec::AppendUInt32(m, 2);
    CPacketCodec::AppendUInt32(m, 1);
    EXPECT_EQ(Sent(23)[0], m);
    // The reply shows the page again with both counters back at 0.
    Deliver(std::string{23, 1});
    EXPECT_EQ(window->GetStat2Points(), 0);
    EXPECT_EQ(window->GetStat4Points(), 0);
}

TEST_F(Module23WindowTest, ReclaimingKeepsTheFirstValueAtFifty) {
    struct TCase {
        std::int32_t stat2;
        std::int32_t steps;  // reclaim steps taken on the first value
    };
    LoadTable<CDataTable01>(1, R"(2
[{"id":10008,"name":"Card"},{"id":10009,"name":"Scroll"}])");
    HoldItem(W::kReclaimItem, 3);
    Session().SetStat4(200);
    Open();
    for (const TCase c : {TCase{51, 1}, TCase{50, 0}}) {
        Session().SetStat2(c.stat2);
        window->OnReclaimTabButton();
        ASSERT_EQ(window->GetPage(), W::kPointReclaimPage);
        EXPECT_EQ(window->GetPointBudget(), 3);
        window->OnSubStat2Point();
        window->OnSubStat2Point();
        EXPECT_EQ(window->GetStat2Points(), c.steps) << c.stat2;
        // Sending past the floor is refused on the client as well.
        window->SetStat2Points(1);
        window->OnConfirmButton();
    }
    ASSERT_TRUE(SentCount(23, 1));
    std::string m{23, 4};
    CPacketCodec::AppendUInt32(m, 1);
    CPacketCodec::AppendUInt32(m, 0);
    EXPECT_EQ(Sent(23)[0], m);
}

TEST_F(Module23WindowTest, TheProfileTextIsMaskedSentOnlyWhenChangedAndRefusedPastItsLengthByte) {
    CTableRegistry* registry = mc->GetTableRegistry();
    testing_support::DeliverTableBundle(registry, dataDir.path(), "words",
                                        {{std::string(CWordFilterTable::kMaskedListName), "bad\n"}});
    ASSERT_TRUE(registry->WordFilterTable()->Load());
    Session().SetCaption("Hello");
    Open();
    window->OnProfileTextButton();
    ASSERT_EQ(window->GetPage(), W::kProfileTextPage);
    EXPECT_EQ(Input(W::kProfileInput)->text(), "Hello");
    // Unchanged: nothing goes out and the page goes back.
    window->OnConfirmButton();
    EXPECT_EQ(window->GetPage(), W::kInfoPage);
    window->OnProfileTextButton();
    // 256 code-page bytes would not fit the length byte: refused with the long-text tip.
    Input(W::kProfileInput)->set_text(std::string(256, 'x'));
    window->OnConfirmButton();
    EXPECT_EQ(Tips().back(), "too long");
    Input(W::kProfileInput)->set_text(std::string(255, 'x'));
    window->OnConfirmButton();
    Input(W::kProfileInput)->set_text("A BAD DAY");
    window->OnConfirmButton();
    ASSERT_TRUE(SentCount(23, 2));
    EXPECT_EQ(Sent(23)[0], std::string({23, 2, char(255)}) + std::string(255, 'x'));
    const std::string masked = Sent(23)[1].substr(3);
    EXPECT_EQ(Sent(23)[1][2], char(masked.size()));
    EXPECT_EQ(masked.find("BAD"), std::string::npos) << masked;
}

TEST_F(Module23WindowTest, RenameChecksItsInputAndTheReplyRenamesTheRecord) {
    Open();
    window->OnRenameButton();
    ASSERT_EQ(window->GetPage(), W::kRenamePage);
    EXPECT_EQ(Text(W::kRenameOwnNameLabel), "Ada");
    struct TCase {
        std::string name;
        const char* tip;  // empty: sent
    };
    const TCase cases[] = {
        {"", "refused"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd",
         "too long"},  // eight double-byte characters: 16 bytes
        {"abcdefghijklmn", ""},
    };
    for (const TCase& c : cases) {
        Input(W::kRenameInput)->set_text(c.name);
        const std::size_t tips = Tips().size();
        window->OnConfirmButton();
        if (*c.tip) EXPECT_EQ(Tips().back(), c.tip) << c.name;
        else EXPECT_EQ(Tips().size(), tips) << c.name;
    }
    ASSERT_TRUE(SentCount(3, 1));
    EXPECT_EQ(Sent(3)[0], std::string({3, 109, 14}) + "abcdefghijklmn");
    // A result the window does not know changes nothing; 1 renames.
    Deliver(std::string{3, 109, 5});
    EXPECT_EQ(Session().GetName(), "Ada");
    Deliver(std::string{3, 109, 1});
    EXPECT_EQ(Session().GetName(), "abcdefghijklmn");
    EXPECT_EQ(Text(W::kNameLabel), "abcdefghijklmn");
    EXPECT_EQ(Tips().back(), "now abcdefghijklmn");
    // A refusal empties the input.
    window->OnRenameButton();
    Input(W::kRenameInput)->set_text("Taken");
    window->OnConfirmButton();
    Deliver(std::string{3, 109, 2});
    EXPECT_EQ(Tips().back(), "taken");
    EXPECT_EQ(Input(W::kRenameInput)->text(), "");
}

TEST_F(Module23WindowTest, OneSuggestionRequestIsOutstandingAndOnlyItsReplyFillsTheInput) {
    Open();
    window->OnRenameButton();
    // A suggestion the window does not wait for leaves the input alone.
    Deliver(std::string{3, 102, 3, 'B', 'e', 'n'});
    EXPECT_EQ(Input(W::kRenameInput)->text(), "");
    window->RequestNameSuggestion();
    window->RequestNameSuggestion();
    ASSERT_TRUE(SentCount(2, 1));
    EXPECT_EQ(Sent(2)[0], (std::string{2, 38}));
    Deliver(std::string{3, 102, 3, 'K', 'a', 'i'});
    EXPECT_EQ(Input(W::kRenameInput)->text(), "Kai");
    EXPECT_FALSE(window->IsAwaitingNameSuggestion());
}

class Module23GridTest : public Module23WindowTest {
protected:
    void SetUp() override {
        Module23WindowTest::SetUp();
        DeliverSlotTemplate();
    }
};

TEST_F(Module23GridTest, TheGridHasOnePagePerTenSlotsAndOneCellPerFigureItem) {
    // A capacity past the bag's 200 slots, as a hostile server may name it,
    // builds the 20 pages of the slots there are.
    const std::pair<std::int32_t, int> capacities[] = {{0, 5}, {5, 5}, {150, 20}, {65000, 20}};
    for (const auto& [extra, pages] : capacities) {
        inventory->SetExtraCapacity(extra);
        Open();
        window->OnFigureListButton();
        EXPECT_EQ(window->GetGridPageCount(), pages) << "capacity " << 50 + extra;
        window->Close();
    }
    inventory->SetExtraCapacity(0);
    // Two slots of the cape, a mask and a stone: the cape once, the stone not at all.
    Deliver(FullList({{.uniqueId = 1, .itemId = 201}, {.uniqueId = 2, .itemId = 203}, {.uniqueId = 3, .itemId = 201},
                      {.uniqueId = 4, .itemId = 202}},
                     false));
    Open();
    window->OnFigureListButton();
    EXPECT_EQ(SlotName(window->GetCell(1)->gameObject()), "Cape");
    EXPECT_EQ(SlotName(window->GetCell(2)->gameObject()), "Mask");
    EXPECT_EQ(window->GetCell(3)->GetItemId(), 0);
    EXPECT_EQ(window->FindFigureItemKey(2), 4);
    EXPECT_EQ(window->FindFigureItemKey(3), 0);
    // Tapping a cell selects it (the confirm button shows), again deselects.
    window->OnCellClicked(2);
    EXPECT_EQ(window->GetSelectedCell(), 2);
    EXPECT_TRUE(Active(W::kConfirmButton));
    EXPECT_TRUE(window->GetItemPopup()->activeSelf());
    window->OnCellClicked(2);
    EXPECT_EQ(window->GetSelectedCell(), 0);
    EXPECT_FALSE(window->GetItemPopup()->activeSelf());
    // Confirming the mask previews it and sends its item id.
    window->OnCellClicked(2);
    window->OnConfirmButton();
    EXPECT_EQ(window->GetPage(), W::kFigurePreviewPage);
    EXPECT_EQ(Text(W::kChosenItemLabel), "Mask");
    window->OnConfirmButton();
    ASSERT_TRUE(SentCount(23, 1));
    std::string m{23, 3};
    CPacketCodec::AppendUInt32(m, 202);
    EXPECT_EQ(Sent(23)[0], m);
}

TEST_F(Module23GridTest, TheThirtyCellsCoverTheThreeVisibleGridPages) {
    struct TCase {
        std::uint8_t gridPage;
        int firstPage;  // the first of the three visible grid pages
    };
    // Five grid pages: page 1 shows 1-3, a middle page its neighbours, the last N-2..N.
    Open();
    window->OnFigureListButton();
    for (const TCase c : {TCase{1, 1}, TCase{3, 2}, TCase{4, 3}, TCase{5, 3}}) {
        window->SetGridPage(c.gridPage);
        window->RefreshFigureGrid();
        // Cell 1 sits in the container of the first visible page.
        engine::Transform* holder = window->GetCell(1)->transform()->parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->parent()->gameObject()->name(), "GridPage" + std::to_string(c.firstPage))
            << "grid page " << int(c.gridPage);
        EXPECT_EQ(window->GetCell(30)->transform()->parent()->parent()->gameObject()->name(),
                  "GridPage" + std::to_string(c.firstPage + 2));
    }
}

TEST_F(Module23GridTest, ASwipeOfSixtyPixelsTurnsOneGridPage) {
    Open();
    window->OnFigureListButton();
    Frames(2);
    struct TCase {
        float distance;
        std::uint8_t page;
    };
    testing_support::InputInjector input(*world);
    for (const TCase c : {TCase{59, 1}, TCase{60, 2}}) {
        window->SetGridPage(1);
        window->SetGridMotion(0);
        input.Press({400, 300});
        Frames(1);
        input.Move({400 - c.distance, 300});
        Frames(1);
        EXPECT_EQ(window->GetGridPage(), c.page) << c.distance;
        input.Release({400 - c.distance, 300});
        Seconds(2);
    }
    // A swipe back on grid page 1 turns nothing.
    window->SetGridPage(1);
    window->SetGridMotion(0);
    input.Press({400, 300});
    Frames(1);
    input.Move({500, 300});
    Frames(1);
    EXPECT_EQ(window->GetGridPage(), 1);
    input.Release({500, 300});
}

}  // namespace module23_window_test
