// The bag window on its sample layout: pages by capacity, tabs, the button
// queue, page turning by drag with its wait, and the requests its command
// buttons send, read back from the scripted server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "FeatureFixture.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/Transform.h"
#include "features/module49/CModule49Controller.h"
#include "feedback/CWaitIndicator.h"
#include "player/CItemIconList.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/module12/CModule12Window.h"
#include "support/InputInjector.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDraggablePanel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CMessageBox.h"
#include "widgets/CItemSlot.h"

namespace bag_window_test {

// Builds a 25-byte store message: two header bytes, an int32 of 1, the item id in two bytes, four
// zero int32 values and a zero byte. The command test patches bytes 1 and 2 to make another
// message of it.
std::string StoreList(std::int16_t id) {
    std::string m{char(49), char(3)};
    CPacketCodec::AppendInt32(m, 1);
    CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(id));
    for (int i = 0; i < 4; ++i) CPacketCodec::AppendInt32(m, 0);
    m += char(0);
    return m;
}

class BagWindowTest : public FeatureFixture {
  protected:
    // The texts go in before the window is used, and the prefab is attached before BindEvents and
    // Init, which come last. CLIENT_CONTENT_DIR must name the sample content.
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTexts({{CBagWindow::kTextPageEmpty, "Nothing to pick"},
                   {CBagWindow::kTextStoreAsk, "Store it?"},
                   {CBagWindow::kTextStoreAskGuarded, "Store it all the same?"},
                   {CBagWindow::kTextFlagged, "Not with others"},
                   {CBagWindow::kTextLockedPick, "Locked"}});
        bag = hub->GetBagWindow();
        ASSERT_NE(bag, nullptr) << "the hub's creation row makes it";
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CBagWindow");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        bag->Attach(root, false);
        bag->BindEvents();
        bag->Init();
    }
    void Fill(std::vector<TWireSlot> slots) {
        // The fixture's table loads leave their wait behind; cell presses
        // are dropped while any wait shows.
        CWaitIndicator* indicator = mc->GetWaitIndicator();
        while (indicator->GetLocalWaitCount() > 0) indicator->EndWait(indicator->GetLocalWait().GetKeys()[0]);
        // The list goes to the inventory directly, not over the wire. Show then queues button
        // changes, and the single frame applies them.
        inventory->OnInventoryMessage(FullList(slots, false));
        bag->Show();
        Frames(1);
    }
    // Twelve potions and blades (slot n has order key 100 - n, so it sits in
    // view position n).
    void FillTwelve() {
        // Pages hold ten cells, so twelve items fill page 1 and leave two on page 2. Odd ids are
        // potions (101), even ids blades (102).
        std::vector<TWireSlot> slots;
        for (std::uint16_t n = 1; n <= 12; ++n)
            slots.push_back({.uniqueId = n, .itemId = std::uint16_t(n % 2 ? 101 : 102),
                             .orderKey = std::uint16_t(100 - n)});
        Fill(slots);
    }
    void Press(std::int32_t n) {
        Frames(1);  // the queue is applied
        bag->OnButton(n);
    }
    // A click is first kept as the pending cell; the frame after it lets the window act on it
    // before a test reads the selection.
    void Cell(std::int32_t c) {
        bag->OnCellClicked(c);
        Frames(1);
    }
    // A button that doesn't exist counts as not shown.
    bool Shown(std::int32_t n) const {
        CImageButton* b = bag->GetButton(n);
        return b && b->gameObject()->activeSelf();
    }
    // Page p rests at x = -400 * (p - 1), so page 1 is at 0 and page 2 at -400.
    float PanelX() const {
        return root->transform()->Find(CBagWindow::kCellPanelName)->localPosition().x;
    }
    CBagWindow* bag = nullptr;
    engine::GameObject* root = nullptr;
    // Bound to the world while the fixture is constructed, so the world has to exist before SetUp
    // runs.
    testing_support::InputInjector input{*world};
};

TEST_F(BagWindowTest, PagesFollowTheCapacityUpToTwenty) {
    // Ten cells to a page, rounded up and capped at 20: 55 gives 6, 2000 would give 200 but stays
    // at 20.
    const struct {
        std::int32_t capacity;
        std::int32_t pages;
    } cases[] = {{50, 5}, {55, 6}, {200, 20}, {2000, 20}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CBagWindow::PagesForCapacity(c.capacity), c.pages) << c.capacity;

    FillTwelve();
    EXPECT_EQ(bag->GetPageCount(), 5) << "the base capacity of 50";
    // 50 + 5 = 55 needs a sixth page, which sits at 5 * 400 = 2000.
    inventory->SetExtraCapacity(5);
    bag->RefreshAfterChange();
    EXPECT_EQ(bag->GetPageCount(), 6);
    EXPECT_NE(root->transform()->Find("CellPanel/Page6/Cell10"), nullptr) << "the sixth page cloned";
    EXPECT_EQ(root->transform()->Find("CellPanel/Page6")->localPosition().x, 2000.0f);
    bag->SelectTab(CBagWindow::kStoreTab);
    EXPECT_EQ(bag->GetPageCount(), 20);
    // Pages and cells count from 1, so page 21 and cell 0 are both just out of range and give
    // null.
    EXPECT_EQ(bag->GetCellAnchor(21, 1), nullptr);
    EXPECT_EQ(bag->GetCellAnchor(1, 0), nullptr);
    EXPECT_NE(bag->GetCellAnchor(20, 10), nullptr);
    EXPECT_EQ(bag->GetCellAnchor(20, 11), nullptr) << "past position 200";
}

TEST_F(BagWindowTest, TabsResetThePageAndShowSortsByKeyFourAgain) {
    FillTwelve();
    bag->SetPage(4);
    bag->SelectTab(1);
    EXPECT_EQ(bag->GetPage(), 4) << "the same tab keeps its page";
    // A refused tab still puts the page back to 1, although the tab itself stays.
    bag->SelectTab(3);
    EXPECT_EQ(bag->GetPage(), 1);
    EXPECT_EQ(bag->GetTab(), 1) << "tab 3 is refused";
    bag->SelectTab(2);
    // Tab 2: categories 1, 3 and 2 (the blades, then shield and helm; no potion).
    for (const TItemSlot& s : inventory->GetTabList()) EXPECT_NE(s.ItemId, 101);
    // Picks another sort mode and leaves tab 2 active, so that the Show below has both to put
    // back.
    bag->OnSortChosen(2);
    EXPECT_EQ(inventory->GetSortMode(), 2);
    bag->Show();
    EXPECT_EQ(inventory->GetSortMode(), 4);
    EXPECT_EQ(bag->GetTab(), 1);
    EXPECT_EQ(inventory->GetTabSlot(1).UniqueId, 1) << "order key 99 first";
}

TEST_F(BagWindowTest, TheButtonQueueKeepsTheLastChangeAndDropsPressesOfHiddenButtons) {
    FillTwelve();
    // 0 and 19 are outside the button numbers, so nothing is recorded for them.
    bag->SetButtonState(0, 1);
    bag->SetButtonState(19, 1);
    EXPECT_EQ(bag->GetButtonState(0), 0) << "neither counts";
    // Two changes in one frame: the later one replaces the first, and button 7 ends up shown.
    bag->SetButtonState(7, 0);
    bag->SetButtonState(7, 1);
    Frames(1);
    EXPECT_TRUE(Shown(7));
    bag->SetButtonState(3, 0);
    // No frame runs between the queued hide and this press, so the button is still on screen but
    // already counts as hidden.
    bag->OnButton(3);
    EXPECT_FALSE(inventory->GetSellMode()) << "a press with a hide queued is dropped";
    Frames(1);
    EXPECT_FALSE(Shown(3));
}

TEST_F(BagWindowTest, HiddenItSleepsAndShownAgainItAppliesTheQueuedButtonsInThatFrame) {
    FillTwelve();
    bag->SetButtonState(13, 1);
    Frames(1);
    ASSERT_TRUE(Shown(13));
    bag->Close();
    Frames(1);
    EXPECT_TRUE(bag->updateAsleep());
    bag->Show();  // queues button 13 hidden
    // One frame has to be enough both to wake the window and to apply the queue; otherwise button
    // 13 would be seen for a moment after reopening.
    Frames(1);
    EXPECT_FALSE(bag->updateAsleep());
    EXPECT_FALSE(Shown(13));
}

TEST_F(BagWindowTest, ASixtyPixelDragTurnsThePageAtOnceAndAShorterOneSpringsBack) {
    FillTwelve();
    const engine::Vector2 start{400.0f, 300.0f};
    // The limit includes 60 itself and a drag to the left goes forward. Dragging 60 to the right
    // from page 1 has no page to turn to, so it stays.
    const struct {
        float travel;
        std::int32_t page;
    } cases[] = {{-59.0f, 1}, {60.0f, 1}, {-60.0f, 2}};
    for (const auto& c : cases) {
        bag->Show();
        Frames(2);
        input.Press(start);
        Frames(2);
        input.Move({start.x + c.travel, start.y});
        Frames(2);
        // Read while the pointer is still down, which proves that the distance turns the page and
        // not the release.
        EXPECT_EQ(bag->GetPage(), c.page) << c.travel << ": before the release";
        input.Release({start.x + c.travel, start.y});
        // Gives the panel time to settle before its resting position is compared.
        Seconds(2.0);
        EXPECT_EQ(bag->GetPage(), c.page) << c.travel;
        EXPECT_EQ(bag->GetPagingState(), CBagWindow::kIdle) << c.travel;
        EXPECT_NEAR(PanelX(), -400.0f * static_cast<float>(c.page - 1), 0.01f) << c.travel;
    }
    // Past the last page nothing turns.
    bag->SetPage(5);
    bag->NextPage();
    EXPECT_EQ(bag->GetPage(), 5);
    EXPECT_EQ(bag->GetPagingState(), CBagWindow::kIdle);
}

TEST_F(BagWindowTest, APageMoveWaitsForTheIconsAtMostTenSeconds) {
    FillTwelve();
    CItemIconList* icons = CItemIconList::Find();
    ASSERT_NE(icons, nullptr);
    // A widget whose icon never arrives.
    auto* waiting = engine::GameObject::Create("Waiting")->AddComponent<CItemSlot>();
    // Keeps the icon list waiting for the whole test, so the time limit alone can end the page's
    // wait.
    icons->AddWaitingSlot(waiting);
    ASSERT_TRUE(icons->HasWaitingSlots());
    bag->NextPage();
    EXPECT_EQ(bag->GetPagingState(), CBagWindow::kMoving);
    Seconds(2.0);
    EXPECT_EQ(bag->GetPagingState(), CBagWindow::kArrived);
    bag->OnCellClicked(1);
    EXPECT_EQ(bag->GetPendingCell(), -1) << "a press while the page waits is dropped";
    // 2.0 + 7.5 = 9.5 seconds since the move, still inside the limit; the next second brings it to
    // 10.5 and past it.
    Seconds(7.5);
    EXPECT_EQ(bag->GetPagingState(), CBagWindow::kArrived);
    Seconds(1.0);
    EXPECT_EQ(bag->GetPagingState(), CBagWindow::kIdle) << "ten seconds after the move";
    EXPECT_EQ(bag->GetPage(), 2);
}

TEST_F(BagWindowTest, TheCommandsSendTheirRequests) {
    Deliver(StoreList(101));
    // Falling order keys put the potion in cell 1, the blade in cell 2 and the helm in cell 3.
    Fill({{.uniqueId = 7, .itemId = 101, .count = 3, .orderKey = 9},
          {.uniqueId = 9, .itemId = 102, .level = 35, .orderKey = 8, .grade = 2},
          {.uniqueId = 12, .itemId = 104, .orderKey = 7, .locked = true}});
    // Use the potion of cell 1.
    Cell(1);
    ASSERT_EQ(bag->GetSelectedCell(), 1);
    Press(4);
    // SentCount wants the exact total so far, so an extra request fails it too. Modules 16 and 49
    // are counted apart.
    ASSERT_TRUE(SentCount(16, 1));
    // The item's unique id 7 goes out as two bytes, low byte first. The brace form keeps the zero
    // bytes, which a plain string literal would cut off.
    EXPECT_EQ(Sent(16)[0], (std::string{16, 5, 7, 0}));
    // Lock the blade, then unlock the helm: each list names the last item pressed.
    Cell(2);
    Press(11);
    ASSERT_TRUE(SentCount(16, 2));
    // A count of 1, the id 9 and a closing 1 for lock; the unlock request below ends in 0.
    EXPECT_EQ(Sent(16)[1], (std::string{16, 6, 1, 0, 9, 0, 1}));
    Cell(2);
    Cell(3);
    Press(12);
    ASSERT_TRUE(SentCount(16, 3));
    EXPECT_EQ(Sent(16)[2], (std::string{16, 6, 1, 0, 12, 0, 0}));
    // Store the blade after the confirmation; take entry 1 out of the store.
    Cell(2);
    Press(15);
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    // The request goes out after OnOk, so the count for module 49 is checked once the dialog is
    // answered.
    Frames(1);
    dialog->OnOk();
    ASSERT_TRUE(SentCount(49, 1));
    EXPECT_EQ(Sent(49)[0], (std::string{49, 1, 9, 0}));
    std::string stored = StoreList(102);  // the blade lands in entry 2
    // Turns the list message into another kind and its leading 1 into 2, so entry 1, the potion,
    // stays in the store.
    stored[1] = 1;
    stored[2] = 2;
    Deliver(stored);
    Press(16);
    EXPECT_EQ(bag->GetTab(), CBagWindow::kStoreTab);
    Cell(1);
    Press(18);
    ASSERT_TRUE(SentCount(49, 2));
    // Taking out names the store entry, 1, where storing named the item's unique id, 9.
    EXPECT_EQ(Sent(49)[1], (std::string{49, 2, 1, 0}));
    Press(17);
    // Sell the potion and the blade: multi-select, pick, confirm.
    Press(3);
    ASSERT_TRUE(inventory->GetSellMode());
    Press(13);  // the filter off: every item listed
    Cell(1);
    Cell(2);
    Cell(3);
    EXPECT_EQ(inventory->GetSelectedList(), (std::vector<std::int32_t>{7, 9})) << "the locked helm is not picked";
    Press(9);
    CMessageBox* box = mc->GetMessageBox();
    ASSERT_TRUE(box && box->IsShown());
    box->OnOk();
    ASSERT_TRUE(SentCount(16, 4));
    // One request carries the whole selection: a count of 2, then ids 7 and 9, each in two bytes.
    EXPECT_EQ(Sent(16)[3], (std::string{16, 4, 2, 0, 7, 0, 9, 0}));
}

TEST_F(BagWindowTest, WithNoCellSelectedOnALaterPageButtonOneHandsOnNoItem) {
    CModule12Window* module12 = hub->GetModule12Window();
    ASSERT_NE(module12, nullptr) << "made by the hub";
    ASSERT_EQ(AppGlobals::GetModule12Window(), module12);
    FillTwelve();
    bag->NextPage();
    Seconds(2.0);
    ASSERT_EQ(bag->GetPage(), 2);
    ASSERT_EQ(bag->GetSelectedCell(), 0);
    // A value that is not 0 beforehand, so the 0 read later must have been written by the press.
    inventory->SetPendingUsePosition(99);
    Press(1);
    // Page 2 with selected cell 0 would work out as (2 - 1) * 10 + 0 = 10, a real item; no
    // selection has to give 0 instead.
    EXPECT_EQ(inventory->GetPendingUsePosition(), 0) << "not slot 10, the last item of page 1";
    EXPECT_FALSE(bag->IsShown());
}

TEST_F(BagWindowTest, AWholePageOfLockedAndFlaggedItemsPicksNothing) {
    // Neither item may be picked: the first is of the flagged kind, the second is locked.
    Fill({{.uniqueId = 1, .itemId = 103, .orderKey = 9},
          {.uniqueId = 2, .itemId = 101, .orderKey = 8, .locked = true}});
    Press(3);
    Press(13);  // the filter off: the page holds both
    // Button 10 picks the whole page at once.
    Press(10);
    EXPECT_TRUE(inventory->GetSelectedList().empty());
    const auto tips = Tips();
    // One tip for the whole page, not one for each refused item.
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "Nothing to pick"), 1);
    EXPECT_FALSE(inventory->GetKeepSelection());
}

}  // namespace bag_window_test
