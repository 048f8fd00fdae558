/*
 * Calls event conditions by number and checks the code each one answers: 1 or 2 for a branch
 * settled locally, 0 where a parameter or row is absent, and 5 when the server has to be asked.
 * Code 5 must go together with a pending request under the event's id, and the other codes must
 * leave none. The last three tests cover side effects: a fetched sound bundle, a cleared mini-game
 * result and a tip about the level.
 */
#include <gtest/gtest.h>

#include "EventHandlersFixture.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "player/CUnlockTree.h"

namespace {

class EventConditionsTest : public EventHandlersFixture {};

// The bag holds three of item 101; Stat1 is 50, the level 12, the hub's
// counter 1234 (12 hundreds).
TEST_F(EventConditionsTest, ConditionsAnswerTheirBranchAndAskTheServerOnlyWhenTheLocalCheckPasses) {
    // For the item conditions paramA is the item and paramB the count; the Stat1 conditions
    // compare with paramA alone.
    struct Case {
        const char* what;
        std::int32_t number;
        std::int32_t paramA;
        std::int32_t paramB;
        std::int32_t code;
    };
    // In the item and Stat1 rows the named comparison gives 2 when it holds and 5 when it does
    // not. The values sit on the edge: for condition 10, 3 <= 3 answers 2 and 3 <= 2 answers 5.
    const Case cases[] = {
        {"always asks", 1, 0, 0, 5},
        {"always asks", 8, 0, 0, 5},
        {"window not shown", 2, 0, 0, 1},
        {"window not shown", 3, 0, 0, 2},
        {"count 3 differs from 2", 9, 101, 2, 2},
        {"count 3 equals 3", 9, 101, 3, 5},
        {"count 3 at most 3", 10, 101, 3, 2},
        {"count 3 not at most 2", 10, 101, 2, 5},
        {"count 3 at least 3", 11, 101, 3, 2},
        {"count 3 not at least 4", 11, 101, 4, 5},
        {"count 3 below 4", 12, 101, 4, 2},
        {"count 3 not below 3", 12, 101, 3, 5},
        {"count 3 above 2", 13, 101, 2, 2},
        {"count 3 not above 3", 13, 101, 3, 5},
        {"an unheld item counts 0", 13, 999, 0, 5},
        {"no parameter", 14, 0, 0, 0},
        {"parameter", 20, 7, 0, 5},
        {"feature check without feature", 48, 0, 0, 0},
        {"feature check", 48, 3, 0, 5},
        {"no parameter", 50, 0, 0, 0},
        {"no clip", 21, 0, 0, 0},
        {"clip", 21, 12, 0, 5},
        {"50 at least Stat1", 24, 50, 0, 2},
        {"49 not at least Stat1", 24, 49, 0, 5},
        {"Stat1 at least 50", 25, 50, 0, 2},
        {"Stat1 not at least 51", 25, 51, 0, 5},
        {"49 differs from Stat1", 26, 49, 0, 2},
        {"50 equals Stat1", 26, 50, 0, 5},
        {"49 below Stat1", 27, 49, 0, 2},
        {"50 not below Stat1", 27, 50, 0, 5},
        {"Stat1 below 51", 28, 51, 0, 2},
        {"Stat1 not below 50", 28, 50, 0, 5},
        {"no current route", 51, 0, 0, 1},
        {"12 hundreds", 52, 12, 0, 1},
        {"not 13 hundreds", 52, 13, 0, 2},
        {"always branch 1", 53, 0, 0, 1},
        {"unlock: no row", 22, 9, 0, 0},
        {"unlock: open row, level and Stat1 reach it", 22, 1, 0, 5},
        {"unlock: closed row above the level", 22, 2, 0, 2},
        {"unlock: open row above the level", 22, 3, 0, 2},
    };
    // Condition 52 compares whole hundreds: 1234 / 100 is 12, so paramA 12 answers 1 and 13
    // answers 2.
    hub->SetCounter(1234);
    std::int32_t id = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / condition " + std::to_string(c.number));
        TEventContent e;
        // A new id for each row, so a request left pending by an earlier row cannot be taken for
        // this one's.
        e.Id = ++id;
        e.ConditionNo = c.number;
        e.ParamA = c.paramA;
        e.ParamB = c.paramB;
        EXPECT_EQ(Condition(c.number, e), c.code);
        EXPECT_EQ(manager->IsPending(e.Id), c.code == 5) << "a request exactly when the server is asked";
    }
}

TEST_F(EventConditionsTest, AClipConditionAlsoFetchesTheClipsSoundBundle) {
    TEventContent e;
    e.Id = 5;
    e.ParamA = 44;
    EXPECT_EQ(Condition(21, e), 5);
    CSoundManager* sound = mc->GetSoundManager();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->GetClipStore(), nullptr);
    // The bundle is named by the fixed prefix followed by ParamA, here 44.
    EXPECT_EQ(sound->GetClipStore()->GetNumberedBundle(), std::string(CAudioClipStore::kNumberedPrefix) + "44");
}

// A check with a kind uses up the stored result, even when the game or the result does not match.
// Kind 0 answers 0 and leaves it for a later check.
TEST_F(EventConditionsTest, TheMiniGameCheckClearsTheResultUnlessItHasNoKind) {
    struct Case {
        std::int32_t kind;
        std::int32_t result;
        std::int32_t code;
        bool cleared;
    };
    const Case cases[] = {
        {0, 1, 0, false},  // no kind: the result waits for a later check
        {3, 1, 5, true},   // the game and result match: asked with module 9 first
        {3, 2, 2, true},   // another result
        {4, 1, 2, true},   // another game
    };
    std::int32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.result));
        // Stored afresh for each case, because the case before may have cleared it.
        games->SetLastKind(3);
        games->SetLastResult(1);
        TEventContent e;
        e.Id = ++id;
        e.ParamA = c.kind;
        e.ParamB = c.result;
        EXPECT_EQ(Condition(23, e), c.code);
        EXPECT_EQ(manager->IsPending(e.Id), c.code == 5);
        EXPECT_EQ(games->GetLastKind() == 0 && games->GetLastResult() == 0, c.cleared);
    }
}

// Row 3 asks for more than the fixture's level 12, so the condition answers branch 2 and tells the
// player why with a tip.
TEST_F(EventConditionsTest, AnUnlockRowAboveTheLevelShowsTheLevelText) {
    // The tip's wording comes from the text table, so it must be loaded before the condition runs.
    LoadTexts({{CUnlockTree::kLevelTextId, "Your level is too low"}});
    TEventContent e;
    e.Id = 7;
    e.ParamA = 3;
    EXPECT_EQ(Condition(22, e), 2);
    const std::vector<std::string> tips = Tips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "Your level is too low");
}

}  // namespace
