// The module 17 result window compares the window state's next record
// (before) with the bag's item (now): the experience gained in percent of
// levels, the stats with a changed font where they differ, the rank marker;
// after the effect the rows come 0.1 s apart, a tap shows them all and the
// next tap moves the window state on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Module17Fixture.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17State.h"
#include "screens/module17/CItemResultSlotPanel.h"
#include "screens/module17/CItemStatComparePanel.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/module17/CModule17ResultWindow.h"
#include "services/CGameFormula.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "widgets/CLabelGroup.h"

namespace {

// Returns the new child, so calls can be nested to build a path: the inner call makes the parent
// and the outer one hangs the next object under it.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// Builds the window's object tree by hand and feeds both sides of the comparison: the bag through
// an inventory message, the earlier state through controller messages. Tests call GiveItem before
// Present, because Present reads what those messages left behind.
class Module17ResultWindowTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        // The window as the layout table places it: its own root.
        root = engine::GameObject::Create("Module17ResultWindow");
        Child(Child(root, "ClickPanel"), "Label1")->AddComponent<UILabel>();
        // The nested call above returned the label's object, not ClickPanel, so the panel has to
        // be looked up by name to get its own component.
        root->transform()->Find("ClickPanel")->gameObject()->AddComponent<UIPanel>();
        engine::GameObject* slots = Child(root, "SlotPanel");
        slots->AddComponent<UIPanel>();
        Child(slots, "RankMarker")->AddComponent<UISprite>();
        engine::GameObject* stats = Child(root, "StatPanel");
        stats->AddComponent<UIPanel>();
        // The rows are named from 1, as the panel's GetRow counts them. Two rows carry extra
        // parts: row 2 a bar inside a holder, row 4 a rank marker of its own besides the one under
        // SlotPanel.
        for (int n = 1; n <= 7; ++n) {
            engine::GameObject* row = Child(stats, "Row" + std::to_string(n));
            Child(row, "Line1")->AddComponent<UILabel>();
            Child(row, "Line2")->AddComponent<UILabel>();
            if (n == 2) Child(Child(row, "BarHolder"), "Bar")->AddComponent<UISprite>();
            if (n == 4) Child(row, "RankMarker")->AddComponent<UISprite>();
        }
        Child(root, "Effect")->AddComponent<UISprite>();
        // The window component goes on last, when the whole tree it works with is in place.
        window = root->AddComponent<CModule17ResultWindow>();
    }
    // The bag's slot 1 now, and the window state's record of it before.
    void GiveItem(std::uint8_t levelBefore, std::uint32_t expBefore, std::uint8_t levelNow, std::uint32_t expNow,
                  std::uint8_t gradeBefore = 0, std::uint8_t gradeNow = 0) {
        // Both sides carry unique id 1, item id 102 and a second stat of 30, so they describe one
        // item that differs only in level, experience and grade.
        TWireSlot now;
        now.uniqueId = 1;
        now.itemId = 102;
        now.level = levelNow;
        now.experience = expNow;
        now.stat2 = 30;
        now.grade = gradeNow;
        inventory->OnInventoryMessage(FullList({now}, false));
        // The same field order as SlotRecord in the fixture, written out here because that helper
        // fixes the level at 2, the experience at 40 and the grade at 0.
        std::string record{char(1)};
        CPacketCodec::AppendUInt16(record, 1);
        CPacketCodec::AppendUInt16(record, 102);
        record += char(1);
        record += char(levelBefore);
        CPacketCodec::AppendUInt32(record, expBefore);
        CPacketCodec::AppendInt32(record, 0);
        CPacketCodec::AppendInt32(record, 30);
        CPacketCodec::AppendInt32(record, 0);
        CPacketCodec::AppendInt32(record, 0);
        record += char(gradeBefore);
        // Command 6 fills the window state, whereas GiveRecord's command 1 fills the records the
        // controller presents. The slot is followed by the finish record, with no value record
        // between them.
        controller->HandleMessage(Message(6, record));
        controller->HandleMessage(Message(6, FinishRecord()));
    }
    CLabelGroup* Row(int n) const { return window->GetStatPanel()->GetRow(n); }
    std::string Line(int row, int line) const { return Row(row)->GetLabels()[line]->text(); }
    // The row count stays 7 even when a row is left out, so each row is tested for null before its
    // object is asked.
    int ShownRows() const {
        int shown = 0;
        for (int n = 1; n <= window->GetStatPanel()->GetRowCount(); ++n)
            if (Row(n) && Row(n)->gameObject()->activeSelf()) ++shown;
        return shown;
    }
    static TItemSlot Slot(std::uint8_t level, std::uint32_t experience) {
        TItemSlot slot;
        slot.ItemId = 102;
        slot.Level = level;
        slot.Experience = experience;
        return slot;
    }
    // Rounds down for losses as well, where integer division would cut toward zero: -1 of 3 is -34
    // here, not -33.
    static std::int32_t FloorPercent(std::int32_t part, std::int32_t of) {
        return static_cast<std::int32_t>(std::floor(100.0 * part / of));
    }
    // Turns a level and a share of the next step into total experience: At(3, 0.5) is the sum of
    // the steps up to level 3 plus half the cost of step 4.
    static std::uint32_t At(std::int32_t level, double partOfNext) {
        // Rounded up, so that the part is not short of what it names.
        return static_cast<std::uint32_t>(CGameFormula::SumStepCosts(level) +
                                          std::ceil(partOfNext * CGameFormula::StepCost(level + 1)));
    }

    engine::GameObject* root = nullptr;
    CModule17ResultWindow* window = nullptr;
};

TEST_F(Module17ResultWindowTest, TheGainCountsWholeLevelsAndPartsOfTheStepsAtBothEnds) {
    // GainPercent works from its two arguments, so a panel without an object or rows is enough.
    CItemStatComparePanel panel;
    struct TCase {
        const char* name;
        TItemSlot before, now;
        std::int32_t percent;
    };
    const std::int32_t step3 = CGameFormula::StepCost(3);
    // First case: the open half of step 4 gives 50, the whole of step 5 gives 100 and the quarter
    // of step 6 gives 25, together 175. From level 0 the first step adds nothing, which leaves 100
    // for step 2 and 50 for half of step 3. The second case repeats the integer division, since a
    // quarter step need not be a whole number.
    const TCase cases[] = {
        {"level 3 half-way to level 5 a quarter", Slot(3, At(3, 0.5)), Slot(5, At(5, 0.25)), 175},
        {"the same level: the difference over the next step", Slot(2, 10), Slot(2, 10 + step3 / 4), (step3 / 4) * 100 / step3},
        {"from level 0: its part off the curve counts nothing", Slot(0, 0), Slot(2, At(2, 0.5)), 150},
        {"to level 150: the step past it is off the curve", Slot(149, At(149, 0)), Slot(150, At(150, 0.5)), 100},
        {"at level 150 nothing more is gained", Slot(150, At(150, 0)), Slot(150, At(150, 0) + 500), 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(panel.GainPercent(c.before, c.now), c.percent) << c.name;
}

// Experience is unsigned on the wire; a fall is a loss, not a wrap to a huge gain.
TEST_F(Module17ResultWindowTest, AnExperienceThatFellShowsALossNotAWrappedGain) {
    CItemStatComparePanel panel;
    const std::int32_t step3 = CGameFormula::StepCost(3);
    const std::int32_t step4 = CGameFormula::StepCost(4);
    struct TCase {
        const char* name;
        TItemSlot before, now;
        std::int32_t percent;
    };
    // In unsigned arithmetic 0 - 40 would be 4294967256, so the difference has to be taken as
    // signed. In the last case the level up is worth 100 and the missing step 4 takes 100 away,
    // which leaves 0.
    const TCase cases[] = {
        {"the same level, a quarter step lower", Slot(2, 10 + step3 / 4), Slot(2, 10), FloorPercent(-(step3 / 4), step3)},
        {"the bag's item 40 below the record", Slot(2, 40), Slot(2, 0), FloorPercent(-40, step3)},
        {"a level up that fell a whole step short of the new level", Slot(2, At(2, 0)),
         Slot(3, static_cast<std::uint32_t>(CGameFormula::SumStepCosts(3) - step4)), 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(panel.GainPercent(c.before, c.now), c.percent) << c.name;
}

TEST_F(Module17ResultWindowTest, ThePresentedRecordIsComparedWithTheBagsItem) {
    // The grade goes from 0 to 1 here, which is what brings up both rank markers checked below;
    // the other tests leave it unchanged.
    GiveItem(3, At(3, 0.5), 5, At(5, 0.25), 0, 1);
    window->Present();
    ASSERT_NE(window->GetStatPanel(), nullptr);
    EXPECT_EQ(window->GetStatPanel()->GetRowCount(), 7);
    EXPECT_EQ(Line(1, 1), "175%");
    EXPECT_EQ(Line(3, 1), "3");
    EXPECT_EQ(Line(3, 2), "5");
    EXPECT_EQ(Line(5, 2), "30") << "the first stat row shows the record's second stat";
    // Presenting also leaves the compared item's bag position, 1, as the inventory's pending use
    // position.
    EXPECT_EQ(inventory->GetPendingUsePosition(), 1);
    ASSERT_NE(window->GetSlotPanel()->GetRankMarker(), nullptr);
    EXPECT_TRUE(window->GetSlotPanel()->GetRankMarker()->activeSelf()) << "the rank rose";
    EXPECT_TRUE(window->GetStatPanel()->GetRankMarker()->gameObject()->activeSelf());
    EXPECT_EQ(Row(7), nullptr) << "the item's row does not allow the third stat";
}

TEST_F(Module17ResultWindowTest, RowsCome0Point1SecondsApartAfterTheEffectAndATapShowsAllThenAdvances) {
    GiveItem(2, 0, 2, 5);
    window->Present();
    EXPECT_EQ(ShownRows(), 0) << "hidden while the effect plays";
    // The test reports the end of the effect itself; the row timer starts from this call, not from
    // Present.
    window->OnEffectDone();
    EXPECT_FALSE(window->GetEffect()->activeSelf());
    // Slightly more than one interval, so exactly one row is due after each wait.
    Seconds(0.11);
    EXPECT_EQ(ShownRows(), 1);
    Seconds(0.11);
    EXPECT_EQ(ShownRows(), 2);
    // Two of the six rows are up by now. This tap shows the other four and stops the timer, so no
    // later tick can act on rows already shown; it does not yet move the state on.
    window->OnClick();
    EXPECT_EQ(ShownRows(), 6) << "a tap shows every row (the third stat's row is left out)";
    EXPECT_FALSE(window->IsInvoking(CModule17ResultWindow::kNextRowMethod));
    // The only record: the next tap runs the state past its end, which closes the window.
    window->OnClick();
    EXPECT_EQ(controller->GetWindowState().GetProgress(), 0);
    EXPECT_EQ(window->GetStatPanel(), nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(root->IsDestroyed()) << "the layout table's window stays for the next record";
}

TEST_F(Module17ResultWindowTest, ClosingOpensTheItemWindowAgainEvenWhenItsRootWasReleased) {
    CModule17ItemWindow* items = hub->GetModule17ItemWindow();
    ASSERT_NE(items, nullptr);
    // The starting condition matters: with no root left, switching the old object back on could
    // not bring the item window up, so closing must provide a new root.
    ASSERT_EQ(items->GetRoot(), nullptr) << "the item window was closed and its root released";
    GiveItem(2, 0, 2, 5);
    window->Present();
    window->Close();
    Frame();
    ASSERT_NE(items->GetRoot(), nullptr) << "opened again, with a root to show";
    EXPECT_TRUE(items->GetRoot()->activeInHierarchy());
}

}  // namespace
