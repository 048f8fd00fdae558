// The hub's reward rows: registered by one screen, selected and fired by
// another; a firing runs one kind's callbacks and drops the owner's rows of
// that target, with blocked and locked kinds refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/CoreFixture.h"
#include "widgets/CRewardRowList.h"

namespace {

// The tests drive the reward row list of a hub through its public calls. Row() builds rows whose
// callbacks write their names into `ran`; Register stores them, AddEntry picks the current row by
// target and kind, and AddEntryFlag fires that row's callbacks of one kind. Each test then
// compares `ran`, the rows left and the current row. SetUp has to come first, since the tests
// share its hub, list, owner and target objects.
class RewardRowListTest : public CoreFixture {
protected:
    void SetUp() override {
        hub = MakeHub();
        rows = hub->GetRewardRowList();
        ASSERT_NE(rows, nullptr) << "added at the hub's wake-up";
        owner = engine::GameObject::Create("Screen");
        target = engine::GameObject::Create("Target");
    }

    // A row of owner and target with one logging callback per kind given.
    TRewardRow Row(const std::vector<std::pair<std::int32_t, std::string>>& callbacks,
                   engine::GameObject* rowTarget = nullptr) {
        TRewardRow row(owner, rowTarget ? rowTarget : target);
        // `name` is captured by value because the callbacks run long after the braced list passed
        // in is gone. The entries go through unfiltered, so a test can also hand in kinds the row
        // should refuse.
        for (const auto& [kind, name] : callbacks) row.AddCallback([this, name] { ran.push_back(name); }, kind);
        return row;
    }

    CManagerHub* hub = nullptr;
    CRewardRowList* rows = nullptr;
    engine::GameObject* owner = nullptr;
    engine::GameObject* target = nullptr;
    std::vector<std::string> ran;
};

TEST_F(RewardRowListTest, TheSecondKindSelectsItsRowAndFiringDropsBothRowsOfTheOwnerAndTarget) {
    rows->Register(Row({{1, "first"}}));
    // This row shares owner and target with the one above, which has kind 1 only. Selecting kind 2
    // therefore has to pass over the first row, yet the firing must later drop both.
    rows->Register(Row({{2, "second a"}, {1, "not this kind"}, {2, "second b"}}));
    engine::GameObject* other = engine::GameObject::Create("Other");
    rows->Register(Row({{2, "other target"}}, other));

    ASSERT_TRUE(rows->AddEntry(target, 2));
    ASSERT_NE(rows->GetCurrent(), nullptr);
    // The firing runs the kind 2 callbacks in the order they were added and skips the kind 1
    // callback between them. It then removes by owner and target: three rows shrink to one, and
    // the current row goes with them.
    rows->AddEntryFlag(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"second a", "second b"}));
    ASSERT_EQ(rows->GetRows().size(), 1u) << "only the other target's row stays";
    EXPECT_EQ(rows->GetRows()[0].Target.get(), other);
    EXPECT_EQ(rows->GetCurrent(), nullptr);
    rows->AddEntryFlag(2);
    EXPECT_EQ(ran.size(), 2u) << "no current row: nothing more runs";
}

TEST_F(RewardRowListTest, LockedAndBlockedKindsAreRefused) {
    rows->Register(Row({{1, "first"}, {2, "second"}}));

    rows->LockKind(1);
    // The second lock does not replace the first: kind 1 stays the locked kind, and unlocking kind
    // 2 below does not release it. While it holds, selecting kind 2 is refused.
    rows->LockKind(2);
    EXPECT_EQ(rows->GetLockedKind(), 1) << "a lock holds until its own kind unlocks it";
    EXPECT_FALSE(rows->AddEntry(target, 2));
    rows->UnlockKind(2);
    EXPECT_EQ(rows->GetLockedKind(), 1);
    rows->UnlockKind(1);

    // Unlike a lock, a block acts on the firing and not on the selection: AddEntry still succeeds.
    // As the refused firing keeps both the row and the selection, unblocking lets the same row
    // fire without another AddEntry.
    rows->BlockKind(1);
    ASSERT_TRUE(rows->AddEntry(target, 1));
    rows->AddEntryFlag(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_NE(rows->GetCurrent(), nullptr) << "a blocked firing keeps the current row";
    EXPECT_EQ(rows->GetRows().size(), 1u);
    rows->UnblockKind(1);
    rows->AddEntryFlag(1);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(RewardRowListTest, RegistrationAndSelectionRefuseMissingObjectsAndOddKinds) {
    rows->Register(TRewardRow(owner, nullptr));
    rows->Register(TRewardRow(nullptr, target));
    EXPECT_TRUE(rows->GetRows().empty());
    EXPECT_FALSE(rows->AddEntry(target, 1)) << "no rows";

    TRewardRow row = Row({{3, "kind 3"}, {0, "kind 0"}, {1, "first"}});
    // An empty callback of a valid kind must not count. Together with kinds 3 and 0 above, only
    // "first" is left, so the row reports kind 1 once.
    row.AddCallback({}, 1);
    EXPECT_EQ(row.GetKinds(), std::vector<std::int32_t>{1}) << "only kinds 1 and 2 with a callback";
    rows->Register(std::move(row));
    EXPECT_TRUE(rows->HasRowsOf(owner));
    // The lookup goes by owner. `target` is in the row too, but as its target, so it does not
    // match.
    EXPECT_FALSE(rows->HasRowsOf(target));
    EXPECT_FALSE(rows->HasRowsOf(nullptr));

    ASSERT_TRUE(rows->AddEntry(target, 1));
    // A null target returns before the selection is touched, while a real target without a
    // matching kind, as below, clears it. Both return false, so the current row is what tells them
    // apart.
    EXPECT_FALSE(rows->AddEntry(nullptr, 1));
    EXPECT_NE(rows->GetCurrent(), nullptr) << "a missing target leaves the current row";
    EXPECT_FALSE(rows->AddEntry(target, 2));
    EXPECT_EQ(rows->GetCurrent(), nullptr) << "no match leaves no current row";

    rows->BlockKind(5);
    // 0 is also what GetLockedKind() gives when no lock is held, so a refused lock of kind 0 reads
    // as no lock.
    rows->LockKind(0);
    EXPECT_TRUE(rows->GetBlockedKinds().empty());
    EXPECT_EQ(rows->GetLockedKind(), 0);
}

TEST_F(RewardRowListTest, ARowWithoutACallbackAtAPositionRunsTheOthersOfItsKind) {
    TRewardRow row = Row({{2, "a"}, {2, "b"}});
    std::vector<TRewardRow::Callback> callbacks = row.GetCallbacks();
    // Only the first position is emptied and its entry stays in the list, so the firing has to
    // step over it and still reach "b".
    callbacks[0] = nullptr;
    row.SetCallbacks(std::move(callbacks));
    rows->Register(std::move(row));
    ASSERT_TRUE(rows->AddEntry(target, 2));
    rows->AddEntryFlag(2);
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
}

TEST_F(RewardRowListTest, CallbacksMayRegisterRowsOrClearTheListWhileTheyRun) {
    struct TCase {
        const char* what;
        bool clear;
        bool sameTarget;
        std::size_t rowsLeft;
    };
    const TCase cases[] = {
        {"a new row of another target stays", false, false, 1},
        {"a new row of the fired owner and target is dropped with the others", false, true, 0},
        {"a clear during the callbacks leaves an empty list", true, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The list and the log outlive a loop pass, so both are emptied here; otherwise rows left
        // by one case would change the count of the next.
        rows->Clear();
        ran.clear();
        engine::GameObject* other = engine::GameObject::Create("Other");
        TRewardRow row(owner, target);
        row.AddCallback(
            [&, c, other] {
                ran.push_back("one");
                if (c.clear) {
                    // This empties the list while one of its rows is firing. "two" is still
                    // expected afterwards, so the firing must not depend on the row staying in the
                    // list.
                    rows->Clear();
                } else {
                    // Rows are dropped after the callbacks have run, so a row added here with the
                    // fired owner and target goes too (0 left), while one for `other` survives (1
                    // left).
                    TRewardRow added(owner, c.sameTarget ? target : other);
                    added.AddCallback([] {}, 2);
                    rows->Register(std::move(added));
                }
            },
            2);
        row.AddCallback([&] { ran.push_back("two"); }, 2);
        rows->Register(std::move(row));
        ASSERT_TRUE(rows->AddEntry(target, 2));
        rows->AddEntryFlag(2);
        EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(rows->GetRows().size(), c.rowsLeft);
        EXPECT_EQ(rows->GetCurrent(), nullptr);
    }
}

TEST_F(RewardRowListTest, TheHubFindsTheListItAlreadyHolds) {
    CRewardRowList* before = rows;
    // The wake-up has already added the list, so this is a second run over the same hub. It must
    // find the existing component: the pointer stays the same and the count stays 1.
    hub->RunCreationRows(CManagerHub::CreationRows());
    EXPECT_EQ(hub->GetRewardRowList(), before);
    EXPECT_EQ(hub->gameObject()->GetComponents<CRewardRowList>().size(), 1u);
}

}  // namespace
