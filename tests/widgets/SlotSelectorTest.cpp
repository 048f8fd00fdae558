// The slot selector strip on injected pointer input through the real UI
// camera: drags scroll it one item per 22 units or carry an item out, taps
// select, double taps and drops go to the owner's handlers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "input/PointerFixture.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"
#include "widgets/CSlotSelector.h"

namespace {

using engine::Vector3;

// The tests steer the selector strip with simulated presses, holds and releases, and with direct
// calls of the arrow handlers. Init() gives the strip handlers that log drops, selections and
// double taps, then builds its cells from an inactive prefab. Positions count from 1 and item
// indexes from 0, so position p shows index start + p - 1. Cells trade positions as the strip
// moves, so the tests look them up by position, and simulated time has to pass for the tweens to
// end.
class SlotSelectorTest : public PointerFixture {
protected:
    void SetUp() override {
        prefab = engine::GameObject::Create("CellPrefab");
        prefab->AddComponent<CItemSlot>();
        // Switched off so that the prefab serves only as a pattern and is not itself a live cell
        // in the scene.
        prefab->SetActive(false);
        previous = engine::GameObject::Create("Previous")->AddComponent<CImageButton>();
        next = engine::GameObject::Create("Next")->AddComponent<CImageButton>();
        selector = engine::GameObject::Create("Strip")->AddComponent<CSlotSelector>();
        Frame();
    }
    // A strip over `count` items; the reference point lies straight above the cells.
    void Init(int count) {
        // Set before Init because the slot handler below reads it whenever the strip asks for an
        // item.
        items = count;
        selector->Init(
            SlotActionHandler([this](std::int32_t index) {
                drops.push_back(index);
                // Read at the time of the drop, so a test may still change it after Init.
                return dropResult;
            }),
            SlotAtIndexHandler([this](std::int32_t index) {
                TItemSlot slot;
                // The strip is never told the item count; a record left at its defaults is its
                // sign that an index has no item. Index 2 of 20 gives id 102.
                if (index >= 0 && index < items) slot.ItemId = static_cast<std::uint16_t>(100 + index);
                return slot;
            }),
            previous, next, nullptr, nullptr,
            ItemAtIndexHandler([this](std::int32_t index) {
                selections.push_back(index);
                return engine::MessageArg();
            }),
            -25.0f, 400.0f, 0.0f,
            SlotActionHandler([this](std::int32_t index) {
                doubleTaps.push_back(index);
                return 0;
            }));
        selector->BuildFrom(prefab);
        Frame();
    }
    // The cell standing on position p.
    int CellAt(int p) const {
        for (int i = 0; i < CSlotSelector::kCells; ++i)
            if (selector->GetCell(i).p == p) return i;
        // No cell stands on p, so the result must not be used as a cell index unchecked.
        return -1;
    }
    Vector3 CellPosition(int cell) const { return selector->GetCell(cell).object.get()->transform()->localPosition(); }
    // A press on the cell at position p, then a drag by (dx, dy) over `steps` held frames.
    void DragFrom(int p, float dx, float dy, int steps) {
        const Vector3 at = selector->PositionOf(p);
        Press(at.x, at.y);
        HoldAt(at.x, at.y);
        // The way is split evenly: -50 over 5 steps moves 10 units a frame. The pointer stays down
        // at the end, so a test that wants a drop has to call Release itself.
        for (int i = 1; i <= steps; ++i) HoldAt(at.x + dx * i / steps, at.y + dy * i / steps);
        HoldAt(at.x + dx, at.y + dy);
    }
    void Tap(int p) {
        const Vector3 at = selector->PositionOf(p);
        Press(at.x, at.y);
        Release(at.x, at.y);
    }

    engine::GameObject* prefab = nullptr;
    CImageButton* previous = nullptr;
    CImageButton* next = nullptr;
    CSlotSelector* selector = nullptr;
    int items = 0;
    int dropResult = 0;
    std::vector<int> drops, selections, doubleTaps;
};

TEST_F(SlotSelectorTest, SixCellsStandOnPositionsOneToSixTheOffViewEndKeptToTheCellArea) {
    Init(20);
    for (int i = 0; i < CSlotSelector::kCells; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(selector->GetCell(i).p, i + 1);
        Vector3 expected = selector->PositionOf(i + 1);
        // The area of the clamp ends at x 172.5.
        if (i + 1 == 6) expected.x = 172.5f;
        EXPECT_EQ(CellPosition(i), expected);
    }
}

TEST_F(SlotSelectorTest, AFiftyUnitDragScrollsTwoItemsAndKeepsSixUnits) {
    Init(20);
    // 50 units are two items of 22 with 6 left over, hence the total of -6. Only one step runs at
    // a time, so the start is 1 at first and the other step waits.
    DragFrom(3, -50, 0, 5);
    EXPECT_EQ(selector->GetDragState(), CSlotSelector::kStateScroll);
    EXPECT_NEAR(selector->GetHorizontalTotal(), -6.0f, 1e-3f);
    EXPECT_EQ(selector->GetStart(), 1) << "one step at a time";
    // Holding on the same spot adds no distance; it only lets the first step's tween run out so
    // that the waiting step can begin.
    HoldAt(selector->PositionOf(3).x - 50, selector->PositionOf(3).y, 0.12);
    HoldAt(selector->PositionOf(3).x - 50, selector->PositionOf(3).y);
    EXPECT_EQ(selector->GetStart(), 2) << "the second after the first step's tween";
    EXPECT_EQ(selector->GetPendingSteps(), 0);
}

TEST_F(SlotSelectorTest, ADragOfFortyOneUnitsUpCarriesTheItemOneSidewaysScrolls) {
    Init(20);
    DragFrom(3, 0, 41, 4);
    EXPECT_EQ(selector->GetDragState(), CSlotSelector::kStateItem);
    EXPECT_EQ(selector->GetSelected(), 3);
    ASSERT_FALSE(selections.empty());
    // Position 3 with the start at 0 is index 2.
    EXPECT_EQ(selections.back(), 2) << "the selected item's index";
    const int carried = CellAt(3);
    const Vector3 at = CellPosition(carried);
    EXPECT_NEAR(at.x, -25.0f, 0.01f);
    // The carried cell follows the pointer: its y of -137.5 rises by 41 to -96.5, the point where
    // it is released below.
    EXPECT_NEAR(at.y, -137.5f + 41.0f, 0.01f);
    Release(-25, -96.5f);

    // The same 41 units on the other axis: the direction decides between carrying and scrolling.
    DragFrom(3, -41, 0, 4);
    EXPECT_EQ(selector->GetDragState(), CSlotSelector::kStateScroll);
}

TEST_F(SlotSelectorTest, ArrowsHideAtTheEndsAndAStepTowardAMissingItemIsRefused) {
    Init(7);  // indices 0 to 6: two steps forward at most
    EXPECT_FALSE(previous->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    for (int expected : {1, 2}) {
        next->GetOnClick()(0);
        Frame();
        EXPECT_EQ(selector->GetStart(), expected);
        // Lets the step's tween finish, so the next click is not left waiting behind it.
        Frame(0.12);
    }
    EXPECT_TRUE(previous->gameObject()->activeSelf());
    EXPECT_FALSE(next->gameObject()->activeSelf());
    // The hidden arrow's handler is called directly, which gets past the hiding and tests the
    // strip's own check. Forward counts as -1, like a drag to the left; the next frame finds no
    // item there and sets the pending steps back to 0.
    next->GetOnClick()(0);
    EXPECT_EQ(selector->GetPendingSteps(), -1);
    Frame();
    EXPECT_EQ(selector->GetStart(), 2);
    EXPECT_EQ(selector->GetPendingSteps(), 0) << "the refused step resets the pending steps";
    // Works at once, which shows that the refused step left nothing behind.
    previous->GetOnClick()(0);
    Frame();
    EXPECT_EQ(selector->GetStart(), 1);
}

TEST_F(SlotSelectorTest, TwoTapsWithinTheDoubleTapWindowCallTheHandler) {
    struct Case {
        double apart;
        bool doubleTap;
    };
    // The two gaps lie on either side of the window: 0.4 s still pairs the taps, 0.5 s does not.
    for (const Case c : {Case{0.4, true}, Case{0.5, false}}) {
        doubleTaps.clear();
        Init(20);
        Tap(2);
        EXPECT_EQ(selector->GetSelected(), 2);
        Seconds(c.apart);
        Tap(2);
        EXPECT_EQ(doubleTaps.size(), c.doubleTap ? 1u : 0u) << c.apart;
        if (c.doubleTap) {
            EXPECT_EQ(doubleTaps[0], 1) << "the item on position 2";
        }
        Seconds(1.0);
        Tap(4);  // a tap elsewhere to start the next case afresh
    }
}

TEST_F(SlotSelectorTest, ADropWithKindZeroFliesTheCellBackAndKeepsTheStart) {
    Init(20);
    // Taken before the drag, so that the same cell can be followed after the drop.
    const int carried = CellAt(3);
    DragFrom(3, 0, 41, 4);
    Release(-25, -96.5f);
    ASSERT_EQ(drops, std::vector<int>{2});
    EXPECT_EQ(selector->GetDragState(), CSlotSelector::kStateNone);
    // Time for the cell to fly back to its place.
    Seconds(0.15);
    EXPECT_EQ(CellPosition(carried), selector->PositionOf(3));
    EXPECT_EQ(selector->GetStart(), 0);
    EXPECT_EQ(selector->GetSelected(), 3) << "the item stays selected where it came back";
}

TEST_F(SlotSelectorTest, ADropWithKindOneClosesTheGap) {
    Init(20);
    dropResult = 1;
    std::vector<int> before;
    // before[k] is the cell that stood on position k + 1. The drop hands out the positions anew,
    // so the cells have to be remembered first.
    for (int p = 1; p <= 6; ++p) before.push_back(CellAt(p));
    DragFrom(3, 0, 41, 4);
    Release(-25, -96.5f);
    Seconds(0.15);
    // The dropped cell waits off view on 6; those after it move down by one.
    EXPECT_EQ(selector->GetCell(before[2]).p, 6);
    EXPECT_EQ(selector->GetCell(before[0]).p, 1);
    EXPECT_EQ(selector->GetCell(before[1]).p, 2);
    EXPECT_EQ(selector->GetCell(before[3]).p, 3);
    // The cell from position 6 moves to 5, leaving 6 free for the dropped one.
    EXPECT_EQ(selector->GetCell(before[5]).p, 5);
    EXPECT_EQ(CellPosition(before[3]), selector->PositionOf(3));
    // The gap closes by moving cells, not by scrolling, so the start stays.
    EXPECT_EQ(selector->GetStart(), 0);
}

}  // namespace
