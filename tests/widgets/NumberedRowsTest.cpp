// Numbered child rows: buttons, checkboxes and press-tracking buttons found
// by prefix + number under their object, addressed by number 1 to 6.

#include <gtest/gtest.h>

#include <string>

#include "../core/CoreFixture.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIButtonMessage.h"
#include "ui/CImageButton.h"
#include "widgets/CButtonRow.h"
#include "widgets/CCheckboxRow.h"
#include "widgets/CPressRow.h"

namespace {

// Puts numbered children under a holder object and checks how three row components collect and
// address them. The slots are indexed by the child's number, so a missing number leaves a gap and
// the later rows keep their places. Calls on a gap do nothing, which is why the tests leave
// numbers out on purpose. The row has to collect before its rows can be used.
class NumberedRowsTest : public CoreFixture {
protected:
    // Children prefix + n for each listed number, with T on each.
    template <class T>
    engine::GameObject* Holder(std::string_view prefix, std::initializer_list<int> numbers) {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        for (int n : numbers) {
            engine::GameObject* child = engine::GameObject::Create(std::string(prefix) + std::to_string(n));
            child->transform()->SetParent(holder->transform(), false);
            child->AddComponent<T>();
        }
        return holder;
    }
};

TEST_F(NumberedRowsTest, ButtonsAreFoundByNumberAndAMissingChildLeavesItsSlotEmpty) {
    // Numbers 3 and 5 are left out to make gaps, and 7 exists as a child although it lies past the
    // last number a row accepts.
    engine::GameObject* holder = Holder<CImageButton>(CButtonRow::kPrefix, {1, 2, 4, 6, 7});
    auto* row = holder->AddComponent<CButtonRow>();
    row->Collect();
    const auto* array = &row->GetRows();
    // Seven slots hold the numbers 0 to 6. Slot 0 stays empty, so that a number can be used
    // directly as the index.
    ASSERT_EQ(array->size(), 7u);
    struct TCase {
        int n;
        bool has;
    };
    for (const TCase c : {TCase{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {6, true},
                          {7, false}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(row->HasRow(c.n), c.has);
        if (c.has) {
            EXPECT_EQ(row->GetRow(c.n)->id, c.n) << "a button's id is its number";
        }
    }
    EXPECT_FALSE(row->IsValidNumber(0));
    EXPECT_TRUE(row->IsValidNumber(6));
    EXPECT_FALSE(row->IsValidNumber(7));

    CImageButton* second = row->GetRow(2);
    row->Collect();
    EXPECT_EQ(&row->GetRows(), array);
    EXPECT_EQ(row->GetRows().size(), 7u) << "a second collect refills the same array";
    EXPECT_EQ(row->GetRow(2), second);

    int clicked = 0;
    // Only the first of these calls has an effect: row 3 does not exist and row 4 is given mode 0.
    // The handler takes the button's id, so clicking row 2 stores 2.
    row->SetRowClick(2, [&](std::int32_t id) { clicked = id; }, 1);
    row->SetRowClick(3, [&](std::int32_t) { clicked = -1; }, 1);
    row->SetRowClick(4, [&](std::int32_t) { clicked = -1; }, 0);
    ASSERT_TRUE(row->GetRow(2)->GetOnClick());
    row->GetRow(2)->GetOnClick()(2);
    EXPECT_EQ(clicked, 2);
    EXPECT_FALSE(row->GetRow(4)->GetOnClick()) << "mode 0 sets nothing";

    int called = 0;
    // The call only stores the action on the button. The count of 1 below comes from running the
    // click action, so nothing ran at this point.
    row->CallRow(1, [&] { ++called; }, 1);
    ASSERT_TRUE(row->GetRow(1)->GetClickAction());
    row->GetRow(1)->GetClickAction()();
    EXPECT_EQ(called, 1);

    row->SetCount(2);
    EXPECT_EQ(row->Last, 2);
    EXPECT_FALSE(row->HasRow(4)) << "the count is the last number";
    row->Release();
    EXPECT_TRUE(row->GetRows().empty());
}

TEST_F(NumberedRowsTest, CheckboxesTakeTheirMessageStartStateAndCheckedRange) {
    engine::GameObject* holder = Holder<UICheckbox>(CCheckboxRow::kPrefix, {1, 2, 3, 5});
    engine::GameObject* receiver = engine::GameObject::Create("Receiver");
    auto* row = holder->AddComponent<CCheckboxRow>();
    // There is no Collect call in this test; the rows are bound by the time SetData returns.
    row->SetData(receiver);
    EXPECT_EQ(row->GetData(), receiver);
    ASSERT_TRUE(row->HasRow(3));

    row->SetRowMessage(3, receiver, "OnPick", 1);
    auto* message = row->GetRow(3)->gameObject()->GetComponent<UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->functionName, "OnPick");
    row->SetRowMessage(4, receiver, "OnPick", 1);  // missing child: nothing

    // Row 2 lies within 1 to 3 and starts unchecked, while row 5 lies outside and starts checked.
    // In the third call the range ends on the missing row 4, so row 2 keeps the state from the
    // first.
    row->SetStartState(2, 1, 3, true);
    EXPECT_FALSE(row->GetRow(2)->startsChecked);
    row->SetStartState(5, 1, 3, true);
    EXPECT_TRUE(row->GetRow(5)->startsChecked) << "outside from..to";
    row->SetStartState(2, 1, 4, false);
    EXPECT_FALSE(row->GetRow(2)->startsChecked) << "the range must end on a present row";

    // The frame lets the checkboxes take over their start state, which is why row 5 reads as
    // checked below. SetChecked then changes only the rows from 1 to 3.
    Frame();
    row->SetChecked(1, 3, false);
    for (int n : {1, 2, 3}) EXPECT_FALSE(row->GetRow(n)->isChecked()) << n;
    EXPECT_TRUE(row->GetRow(5)->isChecked());
    row->SetChecked(3, 1, true);
    EXPECT_FALSE(row->GetRow(1)->isChecked()) << "a reversed range does nothing";
}

TEST_F(NumberedRowsTest, APressRowCollectsUnderItsParentAndTracksThePress) {
    engine::GameObject* parent = Holder<CImageButton>(CPressRow::kPrefix, {1, 2});
    // This object has no children of its own, so what it collects at its start is empty until
    // CollectUnder names another parent.
    auto* row = engine::GameObject::Create("Row")->AddComponent<CPressRow>();
    Frame();
    EXPECT_FALSE(row->HasRow(1)) << "its start collects under its own object";
    // A null parent is accepted, and the row can still collect from a real one afterwards.
    row->CollectUnder(nullptr);
    row->CollectUnder(parent);
    ASSERT_TRUE(row->HasRow(2));
    // The press action sets the state and the click action of the same button clears it again.
    row->GetRow(2)->GetPressAction()();
    EXPECT_TRUE(row->IsPressed());
    row->GetRow(2)->GetClickAction()();
    EXPECT_FALSE(row->IsPressed());
    row->SetTarget(nullptr);
    EXPECT_EQ(row->GetTarget(), nullptr);
    row->SetTarget(parent);
    // A target can be replaced by another object but not cleared this way: passing null keeps the
    // one stored before.
    row->SetTarget(nullptr);
    EXPECT_EQ(row->GetTarget(), parent) << "a missing target is not stored";
}

}  // namespace
