// The line-up window without its root: the costs, totals and markers of the
// positions, the front row's sum for other code, the tab requests, the
// placement rules and the hit rectangles.

#include <gtest/gtest.h>

#include "battle/CBattleController.h"
#include "core/CIdleMonitor.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable03.h"
#include "features/module24/CModule24Controller.h"
#include "features/module24/CModule24Entry.h"
#include "engine/objects/GameObject.h"
#include "guide/CGuideController.h"
#include "player/CItemMarkLists.h"
#include "player/PlayerFixture.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "toolkit/UILabel.h"
#include "ui/CConfirmDialog.h"
#include "ui/CWindowHost.h"
#include "ui/CImageButton.h"
#include "screens/main/CItemDetailWindow.h"
#include "screens/inventory/CSlotTabWindow.h"
#include "services/CCommonUtil.h"
#include "widgets/CItemPageView.h"

namespace {

// Sets up a hub with a small item table and a bag that holds one of each item, so the tests can
// drive the window's methods directly and read back its marks, totals and tips. Positions 1 to 5
// are the front row and 6 to 10 the back row, with position c + 5 behind column c. Most tests
// leave the window unopened; those that need its labels or views open it and run a frame first.
class SlotListWindowTest : public PlayerFixture {
  protected:
    // Line-up items: cost (slotValue), family (group) and excluded families.
    static constexpr const char* kItems = R"(9
[{"id":201,"name":"Pike","slotValue":4,"group":1,"lineupKind":1,"excludedGroups":"-"},
 {"id":202,"name":"Axe","slotValue":4,"group":2,"lineupKind":1,"excludedGroups":"-"},
 {"id":203,"name":"Bow","slotValue":4,"group":3,"lineupKind":1,"excludedGroups":"-"},
 {"id":204,"name":"Club","slotValue":0,"group":4,"lineupKind":1,"excludedGroups":"-"},
 {"id":205,"name":"Spear","slotValue":5,"group":1,"lineupKind":1,"excludedGroups":"-"},
 {"id":206,"name":"Wand","slotValue":2,"group":6,"lineupKind":1,"excludedGroups":"3"},
 {"id":207,"name":"Herb","slotValue":1,"group":7,"excludedGroups":"-"},
 {"id":208,"name":"Sling","slotValue":7,"group":8,"lineupKind":1,"excludedGroups":"-"},
 {"id":209,"name":"Dart","slotValue":5,"group":9,"lineupKind":1,"excludedGroups":"-"}])";
    // Request 50 bars the club (list D); request 51 frees the bow (list C).
    static constexpr const char* kTable03 = R"(2
[{"id":50,"itemsC":"","itemsD":"204"},{"id":51,"itemsC":"203","itemsD":""}])";

    // The item and request tables are loaded before the bag message arrives, so the slots it
    // brings refer to items that are already known.
    void SetUp() override {
        PlayerFixture::SetUp();
        LoadItems(kItems);
        LoadTable<CDataTable03>(3, kTable03);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        window = hub->GetSlotListWindow();
        ASSERT_NE(window, nullptr);
        LoadTexts({{CSlotListWindow::kTextSameItem, "Same item"},
                   {CSlotListWindow::kTextSameFamily, "Same family"},
                   {CSlotListWindow::kTextIncompatible, "Not with {0}"},
                   {CSlotListWindow::kTextNoFreePosition, "Full"}});
        // Bag slot n holds item 200 + n.
        std::vector<TWireSlot> bag;
        // The unique id equals the slot number, so tests can name a bag slot by n: slot 4 is the
        // club, item 204. The cast is needed because 200 + n is an int and braces refuse the
        // narrowing.
        for (std::uint16_t n = 1; n <= 9; ++n) bag.push_back({.uniqueId = n, .itemId = std::uint16_t(200 + n)});
        inventory->OnInventoryMessage(FullList(bag, false));
    }

    // Front positions 1.. of list A hold the bag slots given.
    void Front(const std::vector<std::uint16_t>& slots) {
        // The loop runs over the whole line-up and writes 0 past the end of the given list, so no
        // entry of an earlier call survives and Front({}) empties it. From the sixth value on the
        // slots land in the back row. Totals are not recomputed here.
        for (std::int32_t p = 1; p <= CSlotListWindow::kPositions; ++p)
            window->SetPositionEntry(0, p, p <= static_cast<std::int32_t>(slots.size()) ? slots[p - 1] : 0);
    }
    // q is the capacity that the running sum of the front costs is held against, and k the cap on
    // the cost of a single position. ShowStatLabel comes last because it copies Q from the
    // session; without it the comparison would still use the earlier value.
    void Limits(std::uint16_t q, std::uint16_t k) {
        Session().SetStat3(q);
        Session().SetStat4(k);
        window->ShowStatLabel();  // the running comparison's copy of Q
    }

    CManagerHub* hub = nullptr;
    CSlotListWindow* window = nullptr;
};

TEST_F(SlotListWindowTest, FrontCostsAreWarnedPastTheCapacityAndDroppedPastTheCap) {
    Front({1, 2, 3});  // 4, 4, 4
    Limits(10, 5);
    // The running sums are 4, 8 and 12. The third passes the capacity of 10 and is warned, while
    // each cost of 4 stays within the cap of 5, so the capped total is also 12.
    window->RecomputeTotals();
    EXPECT_EQ(window->GetFrontCost(), 12);
    EXPECT_EQ(window->GetCappedCost(), 12);
    EXPECT_FALSE(window->GetMarks(2).warning);
    EXPECT_TRUE(window->GetMarks(3).warning);
    EXPECT_TRUE(window->IsOverCapacity());
    EXPECT_TRUE(hub->GetGuideController()->GetCapacityFlag() == false) << "Q is not below K";

    // With a cap of 2 each cost of 4 is over it. The sums 4 and 8 still fit the capacity of 10,
    // but the third would make 12 and is left out, so the front total stops at 8. The capped total
    // takes none of them and stays 0.
    Limits(10, 2);
    window->RecomputeTotals();
    EXPECT_EQ(window->GetFrontCost(), 8) << "the third, over the cap, leaves the front total";
    EXPECT_EQ(window->GetCappedCost(), 0);
    for (std::int32_t p = 1; p <= 3; ++p) EXPECT_TRUE(window->GetMarks(p).cap) << p;
    EXPECT_TRUE(window->GetMarks(3).warning);
    EXPECT_FALSE(window->IsOverCapacity()) << "only costs within the cap raise it";

    Front({});
    window->RecomputeTotals();
    EXPECT_EQ(window->GetFrontCost(), 0);
    EXPECT_EQ(window->GetBackCost(), 0);
    EXPECT_FALSE(window->IsOverCapacity());
}

TEST_F(SlotListWindowTest, SwitchesTakePositionsOutOfTheCount) {
    Limits(100, 50);
    Front({1, 2, 0, 0, 0, 6, 7, 8});  // back 6 behind 1, 7 behind 2, 8 behind the empty 3
    window->RecomputeTotals();
    // The pike and the axe cost 4 each. Behind them the wand adds 2 and the herb 1 to the back
    // total; the sling's 7 is left out because position 3 in front of it is empty.
    EXPECT_EQ(window->GetFrontCost(), 8);
    EXPECT_EQ(window->GetBackCost(), 2 + 1) << "a back position counts only behind an occupied one";
    EXPECT_TRUE(window->GetMarks(8).inactive);

    // The button turns a column off and brings the totals up to date itself. Column 2 takes out
    // the axe in front and the herb behind it: 8 - 4 = 4 and 3 - 1 = 2.
    window->OnColumnButton(2);
    EXPECT_TRUE(window->IsSwitchOn(2));
    EXPECT_EQ(window->GetFrontCost(), 4);
    EXPECT_EQ(window->GetBackCost(), 2);
    EXPECT_TRUE(window->GetMarks(2).inactive);

    window->OnListSwitchButton(0);
    EXPECT_EQ(window->GetBackCost(), 0) << "the list switch takes the back row out";
    // A position taken out by the list switch carries a mark of its own, apart from the inactive
    // mark that a switched-off column gives.
    EXPECT_TRUE(window->GetMarks(6).second);
    EXPECT_FALSE(window->GetMarks(6).inactive);
    // Switches exist for columns 1 to 5, so 6 and -1 are out of range and read as not switched.
    EXPECT_FALSE(window->IsSwitchOn(6));
    EXPECT_FALSE(window->IsSwitchOn(-1));

    // Columns 0 and 6 lie outside the row and give the same value as a column that is switched
    // off, so a caller has one value to test for.
    EXPECT_EQ(window->GetFrontPresetCost(0), CSlotListWindow::kNoFrontCost);
    EXPECT_EQ(window->GetFrontPresetCost(6), CSlotListWindow::kNoFrontCost);
    EXPECT_EQ(window->GetFrontPresetCost(2), CSlotListWindow::kNoFrontCost) << "list A's column 2 is off";
    EXPECT_EQ(window->GetFrontPresetCost(1), 0);
}

TEST_F(SlotListWindowTest, TheFrontRowSumCountsPositionsAndGivesTheSmallestCountedCost) {
    // Both limits lie above the costs used here, the highest being 7, so neither capacity nor cap
    // plays a part in the counts.
    Limits(100, 10);
    struct TCase {
        const char* name;
        std::uint16_t request;
        std::vector<std::uint16_t> front;
        std::int32_t counted;
        std::int32_t minValue;
    };
    // Each row gives the request, the front slots, the count and the smallest cost. In the first,
    // slots 5, 6 and 8 are spear, wand and sling with costs 5, 2 and 7, so three count and the
    // smallest is 2.
    const TCase cases[] = {
        {"5, 2, 7", 0, {5, 6, 8}, 3, 2},
        {"nothing placed", 0, {}, 0, 0},
        // The club (slot 4) is barred by request 50: it neither counts nor
        // stands for the smallest cost.
        {"a barred position last", 50, {5, 6, 4}, 2, 2},
        {"a barred position first", 50, {4, 5, 8}, 2, 5},
        {"only a barred position", 50, {4}, 0, 0},
        // A counted cost of 0 is the smallest.
        {"a counted 0", 0, {5, 4, 8}, 3, 0},
        {"a freed item costs 0", 51, {3, 8}, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The request decides which items are barred or free, so it is set before the sum is
        // taken. Request 50 drops the club, and request 51 makes the bow's 4 a 0.
        window->Open(c.request, 0);
        Front(c.front);
        // The start value of -1 is no possible result, so the check also shows that the output is
        // written when nothing is counted. The return value is the number of counted positions,
        // not a sum of costs.
        std::int32_t minValue = -1;
        EXPECT_EQ(window->SumSlotValues(minValue), c.counted);
        EXPECT_EQ(minValue, c.minValue);
    }
    window->Open(0, 0);
    Front({5, 6, 8});
    // The press is a toggle, so this relies on the five columns being on before the loop. The
    // three items stay placed, yet the result is the same as for an empty row.
    for (std::int32_t column = 1; column <= 5; ++column) window->OnColumnButton(column);
    std::int32_t minValue = -1;
    EXPECT_EQ(window->SumSlotValues(minValue), 0);
    EXPECT_EQ(minValue, 0);
}

TEST_F(SlotListWindowTest, TabRequestsWaitForTheNextShow) {
    struct TCase {
        std::vector<std::int32_t> requests;
        std::int32_t pending;
    };
    // A request is numbered from 1 and the pending tab from 0, so 3 gives 2. A later request
    // replaces an earlier one, as {2, 3} gives 2, except that request 1 stays once made: {1, 3}
    // and {3, 1, 2} both give 0.
    const TCase cases[] = {
        {{3}, 2}, {{2}, 1}, {{1}, 0}, {{4}, 3}, {{3, 1}, 0}, {{1, 3}, 0}, {{3, 1, 2}, 0}, {{2, 3}, 2},
    };
    for (const TCase& c : cases) {
        // Request 1 is not replaced by later ones, so without this clearing it would carry over
        // into the following cases.
        window->ClearTabRequest();
        for (std::int32_t r : c.requests) window->RequestTab(r);
        EXPECT_EQ(window->GetPendingTab(), c.pending) << testing::PrintToString(c.requests);
    }
    window->ClearTabRequest();
    window->RequestTab(2);
    // Choosing the tab moves the pending value into the current tab and empties it, so the same
    // request cannot act on a second show.
    window->ChooseTab();
    EXPECT_EQ(window->GetTab(), 1);
    EXPECT_EQ(window->GetPendingTab(), CSlotListWindow::kNoPendingTab) << "consumed at show";
}

TEST_F(SlotListWindowTest, APositionIsHitInsideItsRectangleOnly) {
    // Position 1 stands at (-223, 142.5): 20 each side, 24 below, 54 above, strict.
    struct TCase {
        float x, y;
        std::int32_t hit;
    };
    // For position 1 the open ranges are x from -243 to -203 and y from 118.5 to 196.5. The edge
    // values are exact as floats, so a point on the edge is a true miss and one 0.1 inside is a
    // hit. A miss gives -1.
    const TCase cases[] = {
        {-223.0f, 142.5f, 1}, {-203.1f, 142.5f, 1}, {-203.0f, 142.5f, -1}, {-243.0f, 142.5f, -1},
        {-223.0f, 118.6f, 1}, {-223.0f, 118.5f, -1}, {-223.0f, 196.4f, 1},  {-223.0f, 196.5f, -1},
        {-3.0f, 54.0f, 10},   {-113.0f, 60.0f, 8},   {0.0f, 0.0f, -1},
    };
    for (const TCase& c : cases) EXPECT_EQ(CSlotListWindow::HitTestPosition(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(SlotListWindowTest, DropsPlaceSwapOrRefuseWithTheFirstFailingRulesTip) {
    Limits(100, 50);
    window->BuildItemCandidates();
    // Candidates by bag order: Pike, Axe, Bow, Club, Spear, Wand, Sling, Dart (the herb is no candidate).
    ASSERT_EQ(window->GetCandidateCount(), 8);
    // The grid points are indexed by position number, so entry 1 belongs to position 1, and
    // dropping on the point itself falls inside that position's rectangle.
    const engine::Vector3& p1 = CSlotListWindow::kGridPoints[1];
    const engine::Vector3& p2 = CSlotListWindow::kGridPoints[2];
    // A placed item leaves the candidate list and a displaced one returns, which shifts the
    // indexes. The index is therefore looked up again before each drop, and -1 means that the item
    // is not a candidate now.
    auto indexOf = [this](std::uint16_t item) {
        for (std::int32_t i = 0; i < window->GetCandidateCount(); ++i)
            if (window->GetCandidateAt(i).ItemId == item) return i;
        return -1;
    };

    // The result tells what the drop did: 0 placed nothing, 1 filled a free position and 2
    // replaced an occupant.
    EXPECT_EQ(window->DropCandidate(indexOf(201), 0.0f, 0.0f), 0) << "outside every position";
    EXPECT_EQ(window->DropCandidate(indexOf(201), p1.x, p1.y), 1) << "a free position";
    EXPECT_EQ(window->GetPositionSlot(1).ItemId, 201);
    EXPECT_EQ(indexOf(201), -1);
    EXPECT_EQ(window->DropCandidate(indexOf(203), p2.x, p2.y), 1);

    struct TCase {
        std::uint16_t item;
        std::string tip;
    };
    // The pike at position 1 and the bow at position 2 are what these two clash with. The spear
    // has the pike's group 1, and the wand lists group 3, the bow's, as excluded; the bow's name
    // fills {0} in the tip.
    const TCase refusals[] = {
        {205, "Same family"},  // the spear shares the pike's family
        {206, "Not with Bow"}, // the wand excludes the bow's family
    };
    for (const TCase& c : refusals) {
        // Comparing the count before and after shows that a refusal gives exactly one tip, so a
        // second failing rule would not add another.
        const std::size_t before = Tips().size();
        EXPECT_EQ(window->DropCandidate(indexOf(c.item), CSlotListWindow::kGridPoints[3].x,
                                        CSlotListWindow::kGridPoints[3].y),
                  0);
        ASSERT_EQ(Tips().size(), before + 1);
        EXPECT_EQ(Tips().back(), c.tip);
        EXPECT_EQ(window->GetPositionKey(3), 0);
    }

    // Onto an occupied position: the occupant goes back to the candidates.
    EXPECT_EQ(window->DropCandidate(indexOf(202), p1.x, p1.y), 2);
    // The axe belongs to group 2 and clashes with neither the pike it replaces nor the bow beside
    // it, so the drop goes through.
    EXPECT_EQ(window->GetPositionSlot(1).ItemId, 202);
    EXPECT_NE(indexOf(201), -1);

    // The axe at 1 and the bow at 2 change places. Clearing position 2 then returns the axe to the
    // candidates and leaves the bow as the one item placed.
    window->SwapPositions(1, 2);
    EXPECT_EQ(window->GetPositionSlot(1).ItemId, 203);
    EXPECT_EQ(window->GetPositionSlot(2).ItemId, 202);
    window->ClearPosition(2);
    EXPECT_EQ(window->GetPositionKey(2), 0);
    EXPECT_NE(indexOf(202), -1);
    // The search starts at the lowest number, so the position just cleared is found first. With
    // the bow at 1, four of the five front positions are free.
    EXPECT_EQ(window->FindFreePosition(), 2);
    EXPECT_EQ(window->CountFreeFrontPositions(), 4);
}

TEST_F(SlotListWindowTest, ATaggedEntryAndAFullTaggedListAreRefusedFirst) {
    LoadTexts({{CSlotListWindow::kTextTagged, "Tagged"}, {CSlotListWindow::kTextTaggedFull, "Too many tagged"}});
    CModule24Controller* contacts = CModule24Controller::Find();
    ASSERT_NE(contacts, nullptr);
    // The two entries carry the codes of the sling and the dart. The controller's list takes
    // ownership of them, which is why the pointer is moved in.
    for (std::int32_t id : {71, 72}) {
        auto entry = std::make_unique<CModule24Entry>();
        entry->Id = id;
        entry->Code = static_cast<std::uint16_t>(id == 71 ? 208 : 209);
        contacts->GetContacts().push_back(std::move(entry));
    }
    // Entry 71 is listed before the candidates are built, so that its candidate is already known
    // as listed when the flag is read below.
    Session().AddListedId(71);
    window->BuildItemCandidates();
    // Page 2 offers the two contacts in place of the bag's items; page 1, used further down, goes
    // back to the items.
    window->SetPage(2);
    ASSERT_EQ(window->GetCandidateCount(), 2);
    ASSERT_TRUE(window->GetCandidateAt(0).RefIdKnown) << "entry 71 is listed";
    ASSERT_FALSE(window->GetCandidateAt(1).RefIdKnown);
    const engine::Vector3& p1 = CSlotListWindow::kGridPoints[1];
    EXPECT_EQ(window->DropCandidate(0, p1.x, p1.y), 0);
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "Tagged");

    // 30 listed ids refuse every candidate, items too.
    for (std::int32_t id = 100; Session().GetListedIdCount() < CSlotListWindow::kMaxTaggedEntries; ++id)
        Session().AddListedId(id);
    // Candidate 1 is not listed itself, so this refusal comes from the full list. The loop above
    // stops on the count: with 71 already there, it adds 29 ids from 100 on.
    EXPECT_EQ(window->DropCandidate(1, p1.x, p1.y), 0);
    EXPECT_EQ(Tips().back(), "Too many tagged");
    window->SetPage(1);
    EXPECT_EQ(window->DropCandidate(0, p1.x, p1.y), 0);
    EXPECT_EQ(window->GetPositionKey(1), 0);
    // The same drop succeeds as soon as the ids are cleared, which shows that the full list was
    // the one thing in its way.
    Session().ClearListedIds();
    EXPECT_EQ(window->DropCandidate(0, p1.x, p1.y), 1);
}

TEST_F(SlotListWindowTest, AFullLineUpHasNoFreePosition) {
    for (std::int32_t p = 1; p <= CSlotListWindow::kPositions; ++p)
        window->SetPositionEntry(0, p, static_cast<std::uint16_t>(p <= 9 ? p : 1));
    // The bag has nine slots, so position 10 repeats slot 1. Setting an entry directly skips the
    // placement rules; otherwise this line-up, with pike and spear of one family, could not be
    // made.
    window->BuildItemCandidates();
    EXPECT_EQ(window->FindFreePosition(), -1);
    EXPECT_FALSE(window->PlaceAtFirstFree(0));
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "Full");
}

TEST_F(SlotListWindowTest, ClosingOpensTheReturnWindowAndClearsTheRequest) {
    // Request 50 has a row in the table loaded at setup, which makes it a preset request.
    window->Open(50, 1);
    EXPECT_TRUE(window->IsPresetRequest());
    CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(window->IsRequestOpen()) << "the refill window cannot help yet";
    // Two conditions are tested in turn: the request counts as open once the other window's flag
    // is set, and stops counting while the guide is waiting.
    gauge->SetFlag(1);
    EXPECT_TRUE(window->IsRequestOpen());
    window->SetGuideWaiting();
    EXPECT_FALSE(window->IsRequestOpen()) << "not while the guide waits";
    window->SetReturnWindow("CGroupDetailWindow");
    // Closing resets the request id, the preset state, the open mode and the return window's name
    // together, so the next opening starts without leftovers. The name has to be used before it is
    // cleared.
    window->RequestClose();
    EXPECT_EQ(window->GetRequestId(), 0);
    EXPECT_FALSE(window->IsPresetRequest());
    EXPECT_EQ(window->GetOpenMode(), 0);
    EXPECT_TRUE(window->GetReturnWindow().empty());
    CGroupDetailWindow* detail = hub->GetGroupDetailWindow();
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(detail->GetRoot(), nullptr) << "the return window is opened by name";
    // The table holds rows for 50 and 51, so 52 is accepted as an id but finds no preset.
    window->Open(52, 0);
    EXPECT_FALSE(window->IsPresetRequest()) << "an id without a table row";
}

TEST_F(SlotListWindowTest, LeavingABattleOffersTheLineUpUnlessAnEventWaitsForIt) {
    LoadTexts({{100232, "Later"}, {100229, "Set the line-up?"}});
    CBattleController* battle = hub->GetBattleController();
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(dialog, nullptr);
    battle->Leave();
    EXPECT_FALSE(dialog->IsShown()) << "no post-battle flag";

    // With both the battle flag and the pending event set, the event wins: a tip appears in place
    // of the question, and both flags are used up by this one call.
    Session().SetBattleFlag(1);
    window->SetEventPending(true);
    battle->Leave();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "Later") << "the event's line-up takes the player on";
    EXPECT_FALSE(window->IsEventPending());
    EXPECT_EQ(Session().GetBattleFlag(), 0);
    EXPECT_FALSE(dialog->IsShown());

    // The previous leave cleared the flag, so it is set again to reach the question. The tab
    // request is there to show what a refusal does with it.
    Session().SetBattleFlag(1);
    window->RequestTab(2);
    battle->Leave();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTextLabel()->text(), "Set the line-up?");
    dialog->OnCancel();
    EXPECT_EQ(window->GetPendingTab(), CSlotListWindow::kNoPendingTab) << "no answers the tab request";
    EXPECT_EQ(window->GetRoot(), nullptr);

    // A fresh round for the other answer, as the dialog was closed by the cancel above.
    Session().SetBattleFlag(1);
    battle->Leave();
    dialog->OnOk();
    EXPECT_NE(window->GetRoot(), nullptr) << "yes opens the line-up window";
}

// Closed or hidden the window has nothing to refresh; its opening and its
// showing again bring the per-frame stat label back in that frame.
TEST_F(SlotListWindowTest, TheClosedOrHiddenWindowSleepsAndShowingItRefreshesItsValuesAtOnce) {
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "no root";
    window->RequestOpen();
    // Opening makes the root, but the page view is added when the window starts, so a frame has to
    // pass before the parts can be looked up.
    Frame();
    engine::GameObject* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(window->GetPageView(), nullptr) << "started in the frame after the opening";
    auto* values = CCommonUtil::FindChildComponent<UILabel>(root, CSlotListWindow::kPlayerValuesName);
    ASSERT_NE(values, nullptr);

    window->SetShown(false);
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "hidden";
    // The stats change while the window sleeps, and a frame passes without a refresh being due.
    // The text read after showing can thus come from the wake-up frame alone: 12 from stat 3 and
    // 30 from stat 4.
    Session().SetStat3(12);
    Session().SetStat4(30);
    Frame();
    window->SetShown(true);
    Frame();
    EXPECT_EQ(values->text(), "12/30");
    window->RequestClose();
}

TEST_F(SlotListWindowTest, GoSendsModule31Command2OnlyInMainPlayAndWithItsCallback) {
    // The messages checked below need a connection, so it is made before the window opens.
    ConnectToServer();
    int went = 0;
    window->RequestOpen();
    Frame();
    ASSERT_NE(window->GetRoot(), nullptr);
    window->onGo = VoidCallback([&went] { ++went; });
    window->SetEventPending(true);
    // Outside main play the press changes nothing: the callback is not run, the pending event
    // stays and the window remains open.
    window->OnGoButton();
    EXPECT_EQ(went, 0) << "outside main play";
    EXPECT_TRUE(window->IsEventPending());
    EXPECT_NE(window->GetRoot(), nullptr);

    CIdleMonitor* monitor = mc->GetIdleMonitor();
    ASSERT_NE(monitor, nullptr);
    hub->SetGameState(3);
    // Activity is marked on every channel of the monitor before the state goes to 4, and the
    // assertion after it makes sure that 4 took hold, since the go below depends on it.
    for (int c = 0; c < CIdleMonitor::kChannelCount; ++c) monitor->MarkActivity(c);
    hub->SetGameState(4);
    ASSERT_EQ(hub->GetGameState(), 4);
    window->OnGoButton();
    EXPECT_EQ(went, 1);
    // The message leaves in a later frame, so the test runs frames until it shows up. Its two
    // bytes are 0x1f, which is 31, and command 2.
    ASSERT_TRUE(FramesUntil([&] { return !SentOfModule(31).empty(); }, 0.0));
    EXPECT_EQ(SentOfModule(31), std::vector<std::string>{std::string("\x1f\x02", 2)});
    EXPECT_FALSE(window->IsEventPending());
    // The callback is dropped after its one use, so the window opened next has none unless it is
    // set again.
    EXPECT_TRUE(window->onGo.empty());
    EXPECT_EQ(window->GetRoot(), nullptr) << "closed";

    // Without its callback go sends nothing, clears the flag and closes.
    window->RequestOpen();
    Frame();
    window->SetEventPending(true);
    window->OnGoButton();
    EXPECT_FALSE(window->IsEventPending());
    EXPECT_EQ(window->GetRoot(), nullptr);
    // A message would need a few frames to go out, so these are run before checking that the count
    // is still the 1 from the first go.
    Frames(5, 0.0);
    EXPECT_EQ(SentOfModule(31).size(), 1u);
}

TEST_F(SlotListWindowTest, TheOpenWindowFeedsItsPageViewSortsByItsButtonsAndShowsACandidateInTheDetailWindow) {
    window->RequestOpen();
    Frame();
    engine::GameObject* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    CItemPageView* view = window->GetPageView();
    ASSERT_NE(view, nullptr) << "added to the root at start";
    ASSERT_NE(window->GetAltView(), nullptr);
    // The bag has nine items, but the herb has no lineupKind and is left out, which leaves eight.
    ASSERT_EQ(window->GetCandidateCount(), 8);
    EXPECT_TRUE(window->IsSortAscending());
    EXPECT_EQ(window->GetCandidateAt(0).ItemId, 201);

    // The same order's button turns the direction; another order selects its button.
    window->OnSortButton(1);
    EXPECT_FALSE(window->IsSortAscending());
    EXPECT_EQ(window->GetCandidateAt(0).ItemId, 209) << "reversed";
    auto* direction = CCommonUtil::FindChildComponent<CImageButton>(root, CSlotListWindow::kSortDirectionName);
    ASSERT_NE(direction, nullptr);
    // The direction button's sprites are indexed by direction, with 1 for descending.
    EXPECT_EQ(direction->normalSprite, CSlotListWindow::kDirectionSprites[1]);
    window->OnSortButton(2);
    EXPECT_EQ(window->GetSortOrder(), 2);
    auto* first = CCommonUtil::FindChildComponent<CImageButton>(root, "SortButton1");
    auto* second = CCommonUtil::FindChildComponent<CImageButton>(root, "SortButton2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The sort sprites are indexed by order and then by state, 0 for unselected and 1 for
    // selected, so choosing order 2 has to reset button 1 as well.
    EXPECT_EQ(first->normalSprite, CSlotListWindow::kSortSprites[1][0]);
    EXPECT_EQ(second->normalSprite, CSlotListWindow::kSortSprites[2][1]);
    EXPECT_TRUE(second->IsSelected());
    // The first press returns to order 1 and the second turns the direction to ascending again, so
    // that index 2 is the bow in the steps below.
    window->OnSortButton(1);
    window->OnSortButton(1);
    ASSERT_TRUE(window->IsSortAscending());

    // The page view's start follows the list and never rests on an empty index.
    window->ShowPage(20);
    // 20 lies past the eight candidates, so the start is held at the last valid index, 7.
    EXPECT_EQ(view->GetStartIndex(), 7);
    window->ShowCandidateByItem(203);
    EXPECT_EQ(view->GetStartIndex(), 2);

    // The detail of a candidate: its level among the labels.
    window->ShowCandidateDetail(2);
    auto* level = CCommonUtil::FindChildComponent<UILabel>(root, "Detail/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), std::to_string(window->GetCandidateAt(2).Level));
    // An index of -1 stands for no candidate and empties the label, so the level shown before does
    // not linger.
    window->ShowCandidateDetail(-1);
    EXPECT_EQ(level->text(), "");

    // A tapped candidate shows in the item detail window, the line-up hidden until it closes.
    CItemDetailWindow* detail = hub->GetItemDetailWindow();
    ASSERT_NE(detail, nullptr);
    window->OpenCandidateInfo(2);
    EXPECT_FALSE(window->IsShown());
    ASSERT_NE(detail->GetRoot(), nullptr);
    EXPECT_EQ(detail->GetShownSlot().ItemId, 203);
    detail->RequestClose();
    EXPECT_TRUE(window->IsShown()) << "the close callback shows the line-up again";
    // An invalid index must open nothing: the detail window was closed just above and still has no
    // root afterwards.
    window->OpenCandidateInfo(-1);
    EXPECT_EQ(detail->GetRoot(), nullptr);

    // The alternative panel takes the strip's place; the back button brings the line-up back.
    window->OnAltPanelButton();
    EXPECT_FALSE(CCommonUtil::FindChild(root, CSlotListWindow::kLineUpPanelName)->activeSelf());
    EXPECT_TRUE(CCommonUtil::FindChild(root, CSlotListWindow::kAltPanelName)->activeSelf());
    // The two panels exclude each other, so both are checked after each press; a missed one would
    // leave them overlapping or both hidden.
    window->OnBackButton();
    EXPECT_TRUE(CCommonUtil::FindChild(root, CSlotListWindow::kLineUpPanelName)->activeSelf());
    EXPECT_FALSE(CCommonUtil::FindChild(root, CSlotListWindow::kAltPanelName)->activeSelf());
    window->RequestClose();
    EXPECT_EQ(window->GetRoot(), nullptr);
}

}  // namespace
