// The collection window: pages of ten cells per kind, the owned counts, the
// items on the current page and its neighbours, swipes and page moves, and
// the item detail window opened from an owned cell.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "data/tables/CDataTable31.h"
#include "features/FeatureFixture.h"
#include "player/CModule28Data.h"
#include "screens/items/CCollectionWindow.h"
#include "screens/main/CItemDetailWindow.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"
#include "widgets/CIdOverlay.h"

namespace collection_window_test {

using W = CCollectionWindow;

// Drives the collection window through a simulated world and checks page numbers, container
// offsets, cell contents and log lines. SetUp loads the items, then the entries that link to them,
// then delivers a message of ownership flags and opens the window, so each test begins on page 1
// with 15 of 45 entries owned. Tests act by injected touches or direct calls, and let frames or
// seconds pass where input or a page move needs time. The debug switches are global state shared
// with the window, so TearDown clears them.
class CollectionWindowTest : public FeatureFixture {
protected:
    // Entries 1 to 45 of kind 1 (items of mode 1). The player owns entries 1
    // to 16 but 3.
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadItems(R"(2
[{"id":301,"name":"Shell","mode":1,"itemClass":1,"valueA":1,"valueB":2},
 {"id":302,"name":"Coral","mode":1,"itemClass":2,"valueA":1,"valueB":1}])");
        std::string rows = "45\n[";
        // Even entries link to item 301 and odd ones to 302, since 301 + id % 2 gives 301 for
        // entry 2 and 302 for entry 1. Later tests rely on this split.
        for (int id = 1; id <= 45; ++id)
            rows += fmt::format("{}{{\"id\":{},\"text\":\"e\",\"linkedItemId\":{}}}", id == 1 ? "" : ",", id,
                                301 + id % 2);
        rows += "]";
        LoadTable<CDataTable31>(31, rows);
        DeliverSlotTemplate();
        CModule28Data& data = Session().GetModule28Data();
        data.BuildKindLists();
        // Braces make this a string of two bytes, 28 and 1, whereas the parentheses of the flags
        // string give 250 zero bytes. Each flag bit stands for one entry, lowest bit first, so
        // entry n is bit (n - 1) % 8 of byte (n - 1) / 8.
        std::string owned{char(28), char(1)};
        std::string flags(250, '\0');
        flags[0] = char(0xFB);  // 1, 2, 4 to 8
        flags[1] = char(0xFF);  // 9 to 16
        owned += flags;
        Deliver(owned);
        window = hub->GetCollectionWindow();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the window
        // without a null check.
        ASSERT_NE(window, nullptr);
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    // The switches are static and outlive the fixture; left set, they would carry over into later
    // tests in the same process.
    void TearDown() override {
        AppGlobals::SetDebugFlag(0);
        AppGlobals::ShowIdsFlag = 0;
        FeatureFixture::TearDown();
    }
    // Pages count from 1, and at() throws for a page that does not exist. The pointer is borrowed
    // from the window's map.
    engine::GameObject* Page(int p) const { return window->GetPageMap(1)->at(p).get(); }
    // False has two meanings: the entry has no cell in the map because it is not owned, or its
    // cell currently carries no item.
    bool HasIcon(int n) const {
        const auto& cells = *window->GetCellMap(1);
        const auto it = cells.find(n);
        return it != cells.end() && CCommonUtil::FindChild(it->second.get(), W::kIconName);
    }
    // A missing label yields a text that matches no expected value, so the comparison fails
    // instead of dereferencing null.
    std::string Text(std::string_view name) const {
        const UILabel* label = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), name);
        return label ? label->text() : "(none)";
    }
    float ContainerX() const {
        return CCommonUtil::FindChild(window->GetRoot(), W::kContainers[0])->transform()->localPosition().x;
    }
    // Presses at x, moves to x + dx and stays pressed for a frame.
    void Swipe(float x, float dx) {
        // Press and move need a frame each, so that the window sees the starting point before the
        // finger has travelled. The caller must release before the next swipe.
        input.Press(engine::Vector2(x, 300.0f));
        Frame();
        input.Move(engine::Vector2(x + dx, 300.0f));
        Frame();
    }

    // Bound while the fixture is being constructed, before SetUp runs, so the base class must
    // already have made the world.
    testing_support::InputInjector input{*world};
    W* window = nullptr;
};

TEST_F(CollectionWindowTest, AKindsEntriesFillPagesOfTenWithPaddedNumbers) {
    ASSERT_EQ(window->GetCurrentKind(), 1);
    // 45 entries at ten a page round up to five pages, the last holding entries 41 to 45. None of
    // those is owned, yet the page still has five children: unowned entries get a cell object,
    // just no place in the cell map.
    EXPECT_EQ(window->GetPageCount(), 5);
    ASSERT_EQ(window->GetPageMap(1)->size(), 5u);
    EXPECT_EQ(Page(2)->transform()->localPosition().x, 512.0f);
    EXPECT_EQ(Page(5)->transform()->childCount(), 5);
    EXPECT_NE(CCommonUtil::FindChild(Page(1), "Cell007"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(Page(1), "Cell007/NumberLabel")->text(), "007");
    EXPECT_EQ(Text(W::kOwnedLabel), "15");
    EXPECT_EQ(Text(W::kTotalLabel), "45");
    // Only owned entries have cells in the map; the current page and the next carry items.
    EXPECT_EQ(window->GetCellMap(1)->size(), 15u);
    EXPECT_FALSE(window->GetCellMap(1)->contains(3));
    EXPECT_TRUE(HasIcon(1));
    // Entry 16 lies on page 2, which covers 11 to 20, so its item is there before the page is
    // turned to.
    EXPECT_TRUE(HasIcon(16));
    EXPECT_EQ(window->GetCellMap(4), nullptr);
}

TEST_F(CollectionWindowTest, ASwipeOfFiftyPixelsDragsAndOneMoreTurnsThePage) {
    Swipe(600.0f, -50.0f);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    EXPECT_EQ(ContainerX(), -50.0f);
    input.Release(engine::Vector2(550.0f, 300.0f));
    Frame();
    // Sliding back into place after the release is allowed; only a move that has changed the page
    // fails here.
    EXPECT_FALSE(window->IsMoving() && window->GetCurrentPage() != 1);
    Seconds(1.0);

    Swipe(600.0f, -51.0f);
    // The finger is still down at this point: the page turns as soon as the drag passes 50 pixels,
    // without waiting for the release.
    EXPECT_EQ(window->GetCurrentPage(), 2);
    EXPECT_TRUE(window->IsMoving());
    // A second swipe while the move holds is ignored.
    input.Release(engine::Vector2(549.0f, 300.0f));
    Swipe(600.0f, -80.0f);
    EXPECT_EQ(window->GetCurrentPage(), 2);
    input.Release(engine::Vector2(520.0f, 300.0f));
    Seconds(1.0);
    // Pages are 512 apart, so page 2 in view puts the container at -(2 - 1) x 512.
    EXPECT_FLOAT_EQ(ContainerX(), -512.0f);
    Swipe(400.0f, 60.0f);
    EXPECT_EQ(window->GetCurrentPage(), 1);
}

TEST_F(CollectionWindowTest, PageMovesKeepItemsOnTheCurrentPageAndItsNeighboursOnly) {
    window->GoToPage(2);
    window->NextPage();
    window->NextPage();
    ASSERT_EQ(window->GetCurrentPage(), 3);
    Frame();
    // Page 3 keeps items on pages 2 to 4, so entry 1 loses its icon while entry 16 on page 2 keeps
    // its own.
    EXPECT_FALSE(HasIcon(1)) << "page 1 is two pages away";
    EXPECT_TRUE(HasIcon(16));
    window->PreviousPage();
    window->PreviousPage();
    window->PreviousPage();
    // Three steps back from page 3 would reach 0 if each counted; the page number stops at 1.
    EXPECT_EQ(window->GetCurrentPage(), 1);
    Frame();
    EXPECT_TRUE(HasIcon(1));
    // The kind already shown is not filled again.
    window->SelectKind(1);
    EXPECT_EQ(window->GetCurrentKind(), 1);
}

TEST_F(CollectionWindowTest, AnOwnedCellOfTheCurrentPageOpensTheItemAndBlocksSwipesUntilItCloses) {
    CItemDetailWindow* detail = hub->GetItemDetailWindow();
    ASSERT_NE(detail, nullptr);
    window->OnCellMessage(3);
    EXPECT_FALSE(detail->IsShown()) << "entry 3 is not owned";
    // Entry 11 is owned and already has its item as part of the neighbouring page, so only the
    // check against the current page can turn it down.
    window->OnCellMessage(11);
    EXPECT_FALSE(detail->IsShown()) << "a cell of the next page";
    window->OnCellMessage(2);
    ASSERT_TRUE(detail->IsShown()) << testing::PrintToString(Lines());
    EXPECT_TRUE(window->IsShown()) << "the collection stays below the detail";
    EXPECT_EQ(detail->GetRoot()->transform()->localPosition().z, W::kDetailZ);
    EXPECT_EQ(detail->GetShownSlot().ItemId, 301);
    EXPECT_TRUE(window->IsInputBlocked());
    // 200 pixels is well past the threshold, so only the block keeps the page from turning.
    Swipe(600.0f, -200.0f);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    detail->OnCloseClick();
    EXPECT_FALSE(window->IsInputBlocked());
}

TEST_F(CollectionWindowTest, TheWindowSleepsBetweenPressesWhileHiddenOrBlockedAndEachWayBackSwipesAgain) {
    Frames(2);
    EXPECT_TRUE(window->updateAsleep()) << "no press";
    Swipe(600.0f, -51.0f);
    EXPECT_EQ(window->GetCurrentPage(), 2);
    input.Release(engine::Vector2(549.0f, 300.0f));
    Seconds(1.0);
    EXPECT_TRUE(window->updateAsleep()) << "the page move has settled";

    window->SetShown(false);
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "hidden";
    window->SetShown(true);
    Swipe(400.0f, 60.0f);
    EXPECT_EQ(window->GetCurrentPage(), 1);
    input.Release(engine::Vector2(460.0f, 300.0f));
    Seconds(1.0);

    CItemDetailWindow* detail = hub->GetItemDetailWindow();
    // Entry 2 is on page 1, so this works only because the swipe before it went back there and
    // settled.
    window->OnCellMessage(2);
    ASSERT_TRUE(window->IsInputBlocked());
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "blocked by the detail window";
    detail->OnCloseClick();
    Swipe(600.0f, -51.0f);
    EXPECT_EQ(window->GetCurrentPage(), 2);
}

TEST_F(CollectionWindowTest, AnEntryWhoseItemHasNoRowOpensNothingAndLeavesSwipesFree) {
    // Item 302 (the odd entries') is gone from the item table.
    LoadItems(R"(2
[{"id":301,"name":"Shell","mode":1,"itemClass":1,"valueA":1,"valueB":2},
 {"id":303,"name":"Pearl","mode":1,"itemClass":1,"valueA":1,"valueB":2}])");
    window->OnCellMessage(1);
    EXPECT_FALSE(hub->GetItemDetailWindow()->IsShown());
    window->RequestClose();
    window->RequestOpen();
    // Entry 3 would be the eighth odd entry on these two pages, but it is not owned and so asks
    // for no item.
    EXPECT_EQ(LinesWith(std::string(W::kNoItemText) + "302").size(), 7u) << "entries 1, 5, 7, 9, 11, 13 and 15: pages 1 and 2";
    EXPECT_FALSE(window->IsInputBlocked());
    window->NextPage();
    Seconds(1.0);
    // A reopening starts on the first page again, swipes working.
    window->RequestClose();
    window->RequestOpen();
    EXPECT_EQ(window->GetCurrentPage(), 1);
    Swipe(600.0f, -51.0f);
    EXPECT_EQ(window->GetCurrentPage(), 2);
}

TEST_F(CollectionWindowTest, IdLabelsShowTheItemIdOnlyUnderTheDeveloperSwitches) {
    struct TIdLabelCase {
        const char* name;
        std::uint8_t debug;
        bool overridden;
        std::uint8_t showIds;
        bool shown;
        bool shownAfterToggle;
    };
    // Labels need both the debug flag and the data's override; ShowIdsFlag then decides only how
    // they start. With either one off, the toggle must leave them hidden too.
    const TIdLabelCase cases[] = {
        {"no developer flag", 0, true, 1, false, false},
        {"no developer switch of the data", 1, false, 1, false, false},
        {"ids hidden", 1, true, 0, false, true},
        {"ids shown", 1, true, 1, true, false},
    };
    CModule28Data& data = Session().GetModule28Data();
    for (const TIdLabelCase& c : cases) {
        // The switches are set before the window reopens, so that the labels are filled under this
        // case's values and not the previous one's.
        AppGlobals::SetDebugFlag(c.debug);
        AppGlobals::ShowIdsFlag = c.showIds;
        data.SetDebugOverride(c.overridden);
        window->RequestClose();
        window->RequestOpen();
        const UILabel* label = CCommonUtil::FindChildComponent<UILabel>(Page(1), "Cell001/IdLabel");
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shown) << c.name;
        if (c.debug && c.overridden) {
            // Entry 1 is odd, so its label carries item id 302 and not the entry number.
            EXPECT_EQ(label->text(), std::string(W::kIdPrefix) + "302") << c.name;
        }
        window->ToggleIdLabels();
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shownAfterToggle) << c.name;
    }
}

TEST_F(CollectionWindowTest, TheIdOverlaysSwitchFlipsTheIdLabelsWhileTheWindowIsShown) {
    AppGlobals::SetDebugFlag(1);
    AppGlobals::ShowIdsFlag = 1;
    Session().GetModule28Data().SetDebugOverride(true);
    window->RequestClose();
    window->RequestOpen();
    CIdOverlay* overlay = hub->GetIdOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->GetTemplate(), nullptr);
    const UILabel* label = CCommonUtil::FindChildComponent<UILabel>(Page(1), "Cell001/IdLabel");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->gameObject()->activeSelf());
    overlay->SetShowIds(false);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    overlay->SetShowIds(true);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    // Hiding the root leaves the label's own active flag alone, so the flag still being true
    // afterwards shows that the overlay's switch did not reach it.
    window->GetRoot()->SetActive(false);
    overlay->SetShowIds(false);
    EXPECT_TRUE(label->gameObject()->activeSelf()) << "not shown: left as it is";
}

}  // namespace collection_window_test
