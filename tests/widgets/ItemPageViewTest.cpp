// The item page view on injected pointer input through the real UI camera:
// where the strip starts, how drags step it by 67 units, how taps, double
// taps and drag-outs reach the owner.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "input/PointerFixture.h"
#include "guide/CGuideController.h"
#include "widgets/CItemIcon.h"
#include "widgets/CItemPageView.h"
#include "widgets/CItemSlot.h"

namespace {

using engine::Vector3;

// Steers a page view over a made-up feed with presses, holds and releases, and records which
// indices the view hands back. A test calls Init, which connects the handlers and builds the
// cells, then ShowPage to choose the start, and only then moves the pointer. The handlers read the
// feed's bounds and dropResult at each call, so a test can change them while the view is running.
// The recorded lists grow through a whole test, so a test that checks only one step clears them
// just before it.
class ItemPageViewTest : public PointerFixture {
protected:
    void SetUp() override {
        prefab = engine::GameObject::Create("CellPrefab");
        prefab->AddComponent<CItemSlot>();
        engine::GameObject* corner = engine::GameObject::Create(std::string(CItemSlot::kCornerPath));
        corner->transform()->SetParent(prefab->transform(), false);
        // Inactive, so it serves only as the model that BuildFrom is given and takes no part in
        // the scene itself.
        prefab->SetActive(false);
        NewView();
    }
    // Each window makes its own view; its ghost goes with it.
    void NewView() {
        if (view) engine::Object::DestroyImmediate(view->gameObject());
        ghost = engine::GameObject::Create("Ghost");
        ghost->AddComponent<CItemIcon>();
        view = engine::GameObject::Create("PageView")->AddComponent<CItemPageView>();
        Frame();
    }
    // A view over `count` items whose first index is `first`.
    void Init(int count, int first = 0) {
        // Set before the view is initialised, because the index handler reads both fields from its
        // first call on.
        items = count;
        firstItem = first;
        view->Init(
            SlotDropHandler([this](std::int32_t index, const Vector3& at) {
                drops.push_back(index);
                dropPositions.push_back(at);
                // The feed shrinks before the result is returned, so whatever the view looks up
                // after the drop already sees the shorter list.
                if (dropResult == 1) --items;  // the owner took the item out of the list
                return dropResult;
            }),
            SlotAtIndexHandler([this](std::int32_t index) {
                TItemSlot slot;
                // The filled range is half open: with first 0 and count 3, indices 0 to 2 give ids
                // 100 to 102, while -1 and 3 give a default record, which stands for an empty
                // index.
                if (index >= firstItem && index < firstItem + items)
                    slot.ItemId = static_cast<std::uint16_t>(100 + index);
                return slot;
            }),
            nullptr,
            ItemAtIndexHandler([this](std::int32_t index) {
                taps.push_back(index);
                return engine::MessageArg();
            }),
            SlotActionHandler([this](std::int32_t index) {
                doubleTaps.push_back(index);
                return 0;
            }),
            ItemAtIndexHandler([this](std::int32_t index) {
                pages.push_back(index);
                return engine::MessageArg();
            }),
            false, -100.0f, 300.0f, 0.0f, false, false, nullptr);
        view->BuildFrom(prefab, ghost);
        Frame();
    }
    // A press at (x, y), then a drag by dx over `steps` held frames, then held still.
    void Drag(float x, float y, float dx, float dy, int steps) {
        Press(x, y);
        HoldAt(x, y);
        // Equal steps that end exactly on the target: 150 units over 15 frames is 10 a frame. The
        // 60 still frames after them let the view work off its pending scroll. The button stays
        // down, so the caller has to send the Release.
        for (int i = 1; i <= steps; ++i) HoldAt(x + dx * i / steps, y + dy * i / steps);
        for (int i = 0; i < 60; ++i) HoldAt(x + dx, y + dy);
    }
    Vector3 CellPosition(int cell) const { return view->GetCellObject(cell)->transform()->localPosition(); }
    // The cell standing on position p.
    int CellAt(int p) const {
        // Cells change position as the strip scrolls, so a test looks up the cell by position
        // instead of assuming a fixed number. The result is -1 when no cell stands there, as on
        // position 8 at rest.
        for (int i = 0; i < CItemPageView::kCells; ++i)
            if (view->GetCellPosition(i) == p) return i;
        return -1;
    }

    engine::GameObject* prefab = nullptr;
    engine::GameObject* ghost = nullptr;
    CItemPageView* view = nullptr;
    int items = 0;
    int firstItem = 0;
    // What the drop handler answers: 1 also removes one item from the feed, 0 leaves it as it was.
    int dropResult = 0;
    std::vector<int> drops, taps, doubleTaps, pages;
    std::vector<Vector3> dropPositions;
};

TEST_F(ItemPageViewTest, TheStripNeverStartsOnAnEmptyIndex) {
    struct Case {
        const char* what;
        int count;
        int asked;
        int start;
    };
    const Case cases[] = {
        {"past the last of items 0 to 2", 3, 5, 2},
        {"an empty feed", 0, 4, 0},
        {"a filled index", 10, 4, 4},
    };
    for (const Case& c : cases) {
        Init(c.count);
        // Drops anything reported while Init ran, so the list must hold exactly the one call that
        // ShowPage causes.
        pages.clear();
        view->ShowPage(c.asked);
        EXPECT_EQ(view->GetStartIndex(), c.start) << c.what;
        EXPECT_EQ(pages, std::vector<int>{c.start}) << c.what;
        view->Clear();
    }
}

TEST_F(ItemPageViewTest, AtRestTheLargePositionShowsTheStartAndEveryCellItsIndex) {
    Init(20);
    view->ShowPage(3);
    Frames(30);
    std::vector<int> positions;
    for (int i = 0; i < CItemPageView::kCells; ++i) {
        positions.push_back(view->GetCellPosition(i));
        // Position 2 carries the start index, so the index is position + start - 2: with start 3,
        // position 0 shows item 1, position 2 shows item 3 and position 7 shows item 8.
        EXPECT_EQ(view->GetItemIndex(i), view->GetCellPosition(i) + 3 - 2);
        EXPECT_EQ(CellPosition(i), CItemPageView::kPositionTable[static_cast<std::size_t>(view->GetCellPosition(i))]);
    }
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "one cell each, position 8 free";
    const int large = CellAt(2);
    ASSERT_NE(large, -1);
    EXPECT_EQ(view->GetItemIndex(large), 3);
    EXPECT_EQ(view->GetCellObject(large)->transform()->localScale(), Vector3(1, 1, 1));
    // Cells are numbered 0 to 7, so 9 is out of range and answers -1 instead of reading past the
    // end.
    EXPECT_EQ(view->GetItemIndex(9), -1);
}

TEST_F(ItemPageViewTest, AHundredFiftyUnitDragMovesTheStartByTwoAndLeavesSixteenInTheOffset) {
    Init(20);
    view->ShowPage(5);
    // With steps of 67 units, 150 is two whole steps (134) and 16 left over. A drag to the right
    // raises the index, so the start goes from 5 to 7 and the 16 stay in the offset until the
    // release.
    Drag(-100, -133, 150, 0, 15);
    EXPECT_EQ(view->GetDragState(), CItemPageView::kStateScroll);
    EXPECT_EQ(view->GetStartIndex(), 7);
    EXPECT_NEAR(view->GetOffset(), 16.0f, 1e-3f);
    EXPECT_EQ(view->GetPendingScroll(), 0.0f);
    Release(50, -133);
    Frames(10);
    EXPECT_EQ(view->GetStartIndex(), 7) << "16 units are less than half a step";
    EXPECT_EQ(view->GetOffset(), 0.0f);
}

TEST_F(ItemPageViewTest, AReleasePastHalfAStepAdvancesOneItem) {
    struct Case {
        float dx;
        int start;
    };
    // Half a step is 33.5 units: 40 passes it and moves on to 6, 20 falls short and returns to 5,
    // and -40 passes it the other way to 4.
    for (const Case c : {Case{40, 6}, Case{20, 5}, Case{-40, 4}}) {
        // A fresh view for each case, so no start index or offset carries over from the drag
        // before.
        NewView();
        Init(20);
        view->ShowPage(5);
        Drag(-100, -133, c.dx, 0, 4);
        Release(-100 + c.dx, -133);
        Frames(10);
        EXPECT_EQ(view->GetStartIndex(), c.start) << c.dx;
        EXPECT_EQ(view->GetOffset(), 0.0f) << c.dx;
    }
}

TEST_F(ItemPageViewTest, TheStripStopsShortOfAnEmptyIndexAndSnapsBack) {
    Init(3);
    view->ShowPage(2);  // the last item
    pages.clear();
    // 60 units would be enough to advance on release, but index 3 is empty, so the offset is held
    // at kEndClamp and the start stays on 2.
    Drag(-100, -133, 60, 0, 6);
    EXPECT_EQ(view->GetOffset(), CItemPageView::kEndClamp);
    EXPECT_EQ(view->GetStartIndex(), 2);
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), 3) == pages.end()) << "no page for the empty index";
    Release(-40, -133);
    Frames(10);
    EXPECT_EQ(view->GetOffset(), 0.0f);
    EXPECT_EQ(view->GetStartIndex(), 2);
}

TEST_F(ItemPageViewTest, ATapCallsTheTapHandlerAndASecondWithinAThirdOfASecondTheDoubleTapHandler) {
    Init(20);
    view->ShowPage(4);
    const Vector3 large = CItemPageView::kPositionTable[2];
    Press(large.x, large.y);
    Release(large.x, large.y);
    // The tap is reported with the release itself, without waiting to see whether a second one
    // follows.
    EXPECT_EQ(taps, std::vector<int>{4});
    // 0.2 s is inside the third of a second in which a second press still counts as a double tap.
    Seconds(0.2);
    Press(large.x, large.y);
    Release(large.x, large.y);
    EXPECT_EQ(doubleTaps, std::vector<int>{4});
    EXPECT_EQ(taps.size(), 1u) << "the second release is no tap";
}

TEST_F(ItemPageViewTest, ADraggedOutItemShrinksThenItsGhostFollowsThePointerAndTheDropGetsItsPosition) {
    Init(20);
    view->ShowPage(4);
    // Looked up before the drag, since the same cell is checked while shrunk, while hidden and
    // again after the drop.
    const int cell = CellAt(2);
    const Vector3 large = CItemPageView::kPositionTable[2];
    Press(large.x, large.y);
    HoldAt(large.x, large.y);
    // The movement is straight up, 40 units in steps of 10; going across the strip instead of
    // along it makes this a drag-out and not a scroll.
    for (int i = 1; i <= 4; ++i) HoldAt(large.x, large.y + 10.0f * i);
    EXPECT_EQ(view->GetDragState(), CItemPageView::kStateDragOut);
    // A quarter of a second is enough for the shrink to finish and the ghost to take over.
    Seconds(0.25);
    EXPECT_NEAR(view->GetCellObject(cell)->transform()->localScale().x, CItemPageView::kShrinkScale, 1e-3f);
    EXPECT_FALSE(view->GetCellObject(cell)->activeSelf()) << "the ghost stands in for it";
    ASSERT_TRUE(ghost->activeSelf());
    EXPECT_EQ(view->GetActiveCellObject(), ghost);
    HoldAt(large.x + 20, large.y + 40);
    const Vector3 at = view->GetGhostPosition();
    EXPECT_NEAR(at.x, large.x + 20, 0.01f);
    EXPECT_NEAR(at.y, large.y + 40 + 30, 0.01f) << "30 units above the pointer";
    Release(large.x + 20, large.y + 40);
    // Fatal on a mismatch, because the next lines read dropPositions[0]. The owner must get the
    // ghost's position, large.y + 70, and not the pointer's, large.y + 40.
    ASSERT_EQ(drops, std::vector<int>{4});
    EXPECT_NEAR(dropPositions[0].x, at.x, 0.01f);
    EXPECT_NEAR(dropPositions[0].y, at.y, 0.01f);
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_EQ(view->GetGhostPosition(), CItemPageView::kGhostDropped);
    EXPECT_TRUE(view->GetCellObject(cell)->activeSelf());
    EXPECT_EQ(view->GetDragState(), CItemPageView::kStateNone);
}

}  // namespace

namespace {

TEST_F(ItemPageViewTest, DroppingTheLastItemOutOfTheListMovesTheStartBack) {
    Init(2);
    view->ShowPage(1);
    // The feed holds indices 0 and 1 with the start on 1. Once the handler has removed an item
    // only index 0 is filled, so the start has to fall back to 0.
    dropResult = 1;
    const Vector3 large = CItemPageView::kPositionTable[2];
    Press(large.x, large.y);
    HoldAt(large.x, large.y);
    for (int i = 1; i <= 4; ++i) HoldAt(large.x, large.y + 10.0f * i);
    Seconds(0.25);
    // Cleared right before the release, so that only pages reported by the drop are left to check.
    pages.clear();
    Release(large.x, large.y + 40);
    ASSERT_EQ(drops, std::vector<int>{1});
    EXPECT_EQ(view->GetStartIndex(), 0);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), 0) << "the owner hears the new start";
}

TEST_F(ItemPageViewTest, TheCellsJoinTheGuidesAllowedObjectsOnce) {
    CManagerHub* h = MakeHub();
    CGuideController* guide = h->GetGuideController();
    ASSERT_NE(guide, nullptr);
    Init(20);
    // Counted after Init, so the difference comes from the registration alone. The second call
    // must add nothing: the total is before + 8, not before + 16.
    const std::size_t before = guide->CountAllowed();
    view->RegisterCellsWithGuide();
    view->RegisterCellsWithGuide();
    EXPECT_EQ(guide->CountAllowed(), before + CItemPageView::kCells);
    for (int i = 0; i < CItemPageView::kCells; ++i) EXPECT_TRUE(guide->IsAllowed(view->GetSlotObject(i))) << i;
    EXPECT_FALSE(guide->IsAllowed(view->GetCellObject(0))) << "the slot object, not its cell";
}

}  // namespace
