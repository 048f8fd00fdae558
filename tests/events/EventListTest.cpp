/*
 * Checks the manager's event list as a plain data structure, without frames, files or messages.
 * Each list test makes a manager, hands InstallEvents a count and a vector of rows, and then asks
 * for ids by index, by presence or as a copy. Look-ups rely on the installed list being sorted by
 * id, so the tests cover the sorting and filtering as well as the search. The last test needs no
 * manager and works on a bare event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "support/WorldFixture.h"

namespace {

class EventListTest : public testing_support::WorldFixture {
protected:
    // Adds another object with the same name on each call, so a test can work on a fresh list as
    // often as it likes. No frame follows, so the list has to work before the component has
    // started.
    CEventManager* MakeManager() {
        engine::GameObject* go = engine::GameObject::Create(std::string(CEventManager::kObjectName));
        return go->AddComponent<CEventManager>();
    }

    // The text is derived from the id, for example t7 for 7, so that rows differ in more than
    // their number.
    static TEventContent Row(std::int32_t id, std::int32_t condition = 0) {
        TEventContent e;
        e.Id = id;
        e.ConditionNo = condition;
        e.Text1 = "t" + std::to_string(id);
        return e;
    }

    static std::vector<TEventContent> Rows(std::initializer_list<std::int32_t> ids) {
        std::vector<TEventContent> rows;
        for (std::int32_t id : ids) rows.push_back(Row(id));
        return rows;
    }
};

TEST_F(EventListTest, BinarySearchFindsEveryElementAndMissesEveryGap) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::int32_t probe;
        std::int32_t expected;
    };
    // The lengths 1, 2, 5 and 8 give the halving search both odd and even ranges. The probes cover
    // both ends, the inside, the gaps and values beyond either end, where a wrong bound would
    // show.
    const Case cases[] = {
        {{5}, 5, 0},                  // a single element, found before the loop
        {{5}, 4, -1},
        {{5}, 6, -1},
        {{10, 20}, 20, 1},
        {{10, 20}, 15, -1},
        {{10, 20, 30, 40, 50}, 10, 0},  // first
        {{10, 20, 30, 40, 50}, 50, 4},  // last
        {{10, 20, 30, 40, 50}, 30, 2},
        {{10, 20, 30, 40, 50}, 40, 3},
        {{10, 20, 30, 40, 50}, 1, -1},    // below every element
        {{10, 20, 30, 40, 50}, 99, -1},   // above every element
        {{10, 20, 30, 40, 50}, 45, -1},   // between two
        {{10, 20, 30, 40, 50}, 15, -1},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 8, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0, -1},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 9, -1},
    };
    for (const Case& c : cases) {
        CEventManager* manager = MakeManager();
        std::vector<TEventContent> rows;
        for (std::int32_t id : c.ids) rows.push_back(Row(id));
        manager->InstallEvents(static_cast<std::int32_t>(rows.size()), &rows);
        EXPECT_EQ(manager->IndexOfEvent(c.probe), c.expected) << "probe " << c.probe << " in " << c.ids.size();
        EXPECT_EQ(manager->ContainsEvent(c.probe), c.expected >= 0);
    }
    // Every element of a longer list is found at its place.
    CEventManager* manager = MakeManager();
    std::vector<TEventContent> rows;
    // The ids are 3, 6 and so on up to 303. Steps of three leave a gap after each one: 3 is at
    // index 0 and 4 misses, 303 is at index 100 and 304 lies past the end.
    for (std::int32_t id = 1; id <= 101; ++id) rows.push_back(Row(id * 3));
    manager->InstallEvents(static_cast<std::int32_t>(rows.size()), &rows);
    for (std::int32_t i = 0; i < 101; ++i) {
        EXPECT_EQ(manager->IndexOfEvent((i + 1) * 3), i);
        EXPECT_EQ(manager->IndexOfEvent((i + 1) * 3 + 1), -1);
    }
}

TEST_F(EventListTest, LookUpsBeforeAnyInstallAndOnAnEmptyListMiss) {
    CEventManager* manager = MakeManager();
    // The optional form of FindEvent shows a miss twice, by its answer and by staying without a
    // value.
    std::optional<TEventContent> found;
    EXPECT_EQ(manager->IndexOfEvent(1), -1);
    EXPECT_FALSE(manager->FindEvent(1, found));
    EXPECT_FALSE(found.has_value());
    EXPECT_FALSE(manager->HasEventList());
    // With a count of zero a null pointer is accepted, and the empty list still counts as
    // installed.
    manager->InstallEvents(0, nullptr);
    EXPECT_TRUE(manager->HasEventList());
    EXPECT_EQ(manager->IndexOfEvent(1), -1);
}

TEST_F(EventListTest, InstallDropsIdZeroAndNegativeRowsSortsAndHonoursTheCount) {
    CEventManager* manager = MakeManager();
    std::vector<TEventContent> rows = Rows({30, 0, 10, -4, 20, 5});
    // A count of 5 reads up to id 20 and never sees 5. Dropping 0 and -4 leaves three rows.
    manager->InstallEvents(5, &rows);  // the last row lies beyond the count
    std::vector<std::int32_t> ids;
    for (const TEventContent& e : manager->GetEvents()) ids.push_back(e.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{10, 20, 30}));
    // A count beyond the rows reads only the rows there are.
    manager->InstallEvents(50, &rows);
    // All six rows are read this time; without 0 and -4 the ids 5, 10, 20 and 30 remain.
    EXPECT_EQ(manager->GetEvents().size(), 4u);
}

TEST_F(EventListTest, FindEventOverwritesEveryMemberOfTheCopyAndLeavesTheListAlone) {
    CEventManager* manager = MakeManager();
    // Together with the id, condition and text set by Row, every member gets a value of its own,
    // so one that was skipped or mixed up in copying breaks the comparison below.
    TEventContent full = Row(7, 3);
    full.ParamA = 1;
    full.ParamB = 2;
    full.Action1No = 4;
    full.Next1 = 5;
    full.Action2No = 6;
    full.Next2 = 8;
    full.ParamC = 9;
    full.ParamD = 10;
    full.ParamE = 11;
    full.Text2 = "b";
    full.Text3 = "c";
    full.Text4 = "d";
    full.Text5 = "e";
    std::vector<TEventContent> rows{full};
    manager->InstallEvents(1, &rows);

    // Filled with leftovers on purpose: a copy that skipped a member would keep the old value.
    TEventContent held;
    held.Id = 99;
    held.Text1 = "old";
    held.Text5 = "old";
    held.ParamE = 77;
    ASSERT_TRUE(manager->FindEvent(7, held));
    EXPECT_EQ(held, full);
    held.Next2 = 1234;  // the copy, not the list element
    TEventContent again;
    ASSERT_TRUE(manager->FindEvent(7, again));
    EXPECT_EQ(again.Next2, 8);

    TEventContent untouched = Row(3);
    EXPECT_FALSE(manager->FindEvent(8, untouched));
    // A miss must not clear or partly fill the caller's event.
    EXPECT_EQ(untouched, Row(3));
}

TEST(EventContentTest, ClearTextsEmptiesTheFiveTextsAndCopyFromNoneDoesNothing) {
    TEventContent e;
    e.Id = 4;
    e.Text1 = e.Text2 = e.Text3 = e.Text4 = e.Text5 = "x";
    // Taken while the texts are still filled, so that a CopyFrom that wrongly cleared them would
    // be noticed.
    TEventContent before = e;
    e.CopyFrom(nullptr);
    EXPECT_EQ(e, before);
    e.ClearTexts();
    EXPECT_EQ(e.Id, 4);
    EXPECT_TRUE(e.Text1.empty() && e.Text2.empty() && e.Text3.empty() && e.Text4.empty() && e.Text5.empty());
}

}  // namespace
