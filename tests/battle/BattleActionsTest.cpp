/*
 * Feeds action lists, written as wire messages, to the battle controller and checks what is queued
 * and what playing an action does to the units. Record puts a two-byte header before the fields,
 * Parse runs the controller's reader over the message, and PlayNextAction then takes actions from
 * the queue that the parse filled. Tests that play actions load action rows and place units first,
 * because an action whose id has no row is dropped. Slots in the messages count from 1, while unit
 * indexes and result keys count from 0, so slot 8 is result 7.
 */
#include <gtest/gtest.h>

#include "BattlePlayFixture.h"

namespace {

using namespace battle_play_test;

class BattleActionsTest : public BattlePlayFixture {
protected:
    static std::string Record(std::uint8_t cmd, const std::string& fields) {
        return TBytes().U8(10).U8(cmd).Raw(fields).out;
    }
    // The answer is the controller's own. False means the list broke off inside an action, but the
    // complete actions before the break are queued all the same.
    bool Parse(const std::string& message, CPacketReader* out = nullptr) {
        CPacketReader reader(message);
        const bool whole = battle->ParseActions(reader);
        if (out) *out = reader;
        return whole;
    }
    // A negative amount is a loss. The id has to match a row given to LoadActionRows if the action
    // is meant to play.
    static TActionSpec Hit(std::uint8_t actor, std::uint8_t target, std::int32_t amount, std::uint16_t id = 1) {
        TActionSpec a;
        a.actors = {{.slot = actor, .actionId = id, .maxHp = 100}};
        a.targets = {{.slot = target, .amount = amount, .maxHp = 100}};
        return a;
    }
};

TEST_F(BattleActionsTest, ActionsAreQueuedWithTheirEntriesAndBadSlotsStayZero) {
    TActionSpec a = Hit(2, 7, -12, 5);
    // Slots 0 and 11 lie just outside the valid 1 to 10. Such entries are stored as zeros rather
    // than skipped, so actors 0, 2, 11 are read back as 0, 2, 0 and the parallel lists stay
    // aligned.
    a.actors.insert(a.actors.begin(), TActorEntry{.slot = 0});
    a.actors.push_back(TActorEntry{.slot = 11});
    // After-states are stored by slot number and not in list order, so the entry for slot 7 is
    // found at afterStates[7].
    a.after = {{.slot = 0, .stateBits = 1, .statusBits = 1}, {.slot = 7, .stateBits = 0x20, .statusBits = 0x40, .marked1 = 3, .marked2 = 4}};
    a.lives = {{.slot = 11}, {.slot = 7, .maxHp = 90, .hp = 80}};
    TActionSpec b = Hit(6, 1, 5, 9);
    // The two extra bytes, 10 and 9, look like the start of another record. The position check
    // below shows that parsing stops right before them.
    const std::string message = Record(4, ActionList({a, b})) + "\x0a\x09";
    CPacketReader reader(message);
    ASSERT_TRUE(battle->ParseActions(reader));
    EXPECT_EQ(reader.GetPosition(), static_cast<std::int32_t>(message.size()) - 2);
    EXPECT_EQ(battle->GetPhase(), 2);
    ASSERT_EQ(battle->GetActionQueue().size(), 2u);
    ASSERT_EQ(battle->GetActionHistory().size(), 2u);

    const TBattleAction& first = battle->GetActionQueue()[0];
    EXPECT_EQ(first.actorSlots, (std::vector<std::uint8_t>{0, 2, 0}));
    EXPECT_EQ(first.actorActionIds, (std::vector<std::uint16_t>{0, 5, 0}));
    EXPECT_EQ(first.actorMaxHps, (std::vector<std::int32_t>{0, 100, 0}));
    EXPECT_EQ(first.targetAmounts, (std::vector<std::int32_t>{-12}));
    EXPECT_EQ(first.afterStates[7].viewSlot, 7);
    EXPECT_EQ(first.afterStates[7].statusBits, 0x40);
    EXPECT_EQ(first.afterStates[7].markedValue2, 4);
    EXPECT_EQ(first.lifeSlots, (std::vector<std::uint8_t>{0, 7}));
    EXPECT_EQ(first.lifeHps, (std::vector<std::int32_t>{0, 80}));
    // An action carries the round it was received in. No round header was parsed here, so that is
    // round 1.
    EXPECT_EQ(first.round, 1);
    EXPECT_EQ(battle->GetActionQueue()[1].targetAmounts, (std::vector<std::int32_t>{5}));
}

TEST_F(BattleActionsTest, ACountBeyondTheActionsPresentQueuesTheCompleteOnes) {
    std::string fields = ActionList({Hit(1, 6, -1), Hit(2, 7, -2)}, 5);
    // Both lists claim five actions. The first ends cleanly after two, while the second loses the
    // last 10 bytes of its third action, so only the second is reported as incomplete.
    std::string cut = ActionList({Hit(1, 6, -1), Hit(2, 7, -2), Hit(3, 8, -3)}, 5);
    cut.resize(cut.size() - 10);
    struct TCase {
        const char* what;
        std::string fields;
        bool whole;
    } cases[] = {{"the message ends after two", fields, true}, {"the third is cut off", cut, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The queue is not emptied between the cases, so each one measures growth from its own
        // starting size.
        const std::size_t before = battle->GetActionQueue().size();
        EXPECT_EQ(Parse(Record(4, c.fields)), c.whole);
        EXPECT_EQ(battle->GetActionQueue().size(), before + 2);
        EXPECT_EQ(battle->GetPhase(), 2);
    }
}

TEST_F(BattleActionsTest, AListWhileTheBattleIsHiddenIsReadPastAndDropped) {
    // A round header with nothing queued leaves the battle waiting in phase 1.
    const std::string header = Record(6, RoundHeader({}));
    CPacketReader hr(header);
    ASSERT_TRUE(battle->ParseRoundHeader(hr));
    ASSERT_EQ(battle->GetPhase(), 1);
    // With the root off the battle counts as hidden. The list must still be consumed in full, or
    // whatever follows in the same message would be read from the wrong place.
    root->SetActive(false);
    const std::string message = Record(4, ActionList({Hit(1, 6, -1)})) + "\x0a\x09";
    CPacketReader reader(message);
    EXPECT_TRUE(battle->ParseActions(reader));
    EXPECT_EQ(reader.GetPosition(), static_cast<std::int32_t>(message.size()) - 2);
    EXPECT_TRUE(battle->GetActionQueue().empty());
    EXPECT_TRUE(battle->GetActionHistory().empty());
    EXPECT_EQ(battle->GetPhase(), 1);
}

TEST_F(BattleActionsTest, AnActionWithoutActionRowIsDropped) {
    LoadActionRows({{.id = 1}});
    Place(1, 100);
    Place(6, 100);
    // Id 77 has no row. One play call removes that action and stops there, so the action with id 1
    // is still queued afterwards.
    ASSERT_TRUE(Parse(Record(4, ActionList({Hit(1, 6, -10, 77), Hit(1, 6, -10, 1)}))));
    battle->PlayNextAction();
    EXPECT_EQ(battle->GetActionQueue().size(), 1u);
    EXPECT_EQ(battle->GetActionQueue()[0].actorActionIds[0], 1);
}

TEST_F(BattleActionsTest, AnActionThatFailsIsDroppedInsteadOfHoldingTheBattle) {
    LoadActionRows({{.id = 1}});
    // An actor without its overlay makes the action's values fail.
    auto bare = std::make_unique<CBattleUnitView>(Unit(1, 100));
    battle->SetUnitView(0, std::move(bare));
    Place(6, 100);
    // The amounts differ to show which action is left: the one with -10 fails and goes, the one
    // with -4 remains.
    ASSERT_TRUE(Parse(Record(4, ActionList({Hit(1, 6, -10), Hit(6, 1, -4)}))));
    battle->PlayNextAction();
    ASSERT_EQ(battle->GetActionQueue().size(), 1u);
    EXPECT_EQ(battle->GetActionQueue()[0].targetAmounts[0], -4);
    EXPECT_TRUE(Logged(CBattleController::kDroppedActionText));
}

TEST_F(BattleActionsTest, AnActionSetsTheUnitsValuesMarksAndResults) {
    LoadActionRows({{.id = 1, .effectType = 7, .markTargets = 1}});
    CBattleUnitView* actor = Place(2, 100);
    CBattleUnitView* target = Place(8, 100);
    CBattleUnitView* healed = Place(3, 40);
    TActionSpec a = Hit(2, 8, -25);
    a.actors[0].gauge = 6;
    a.actors[0].maxHp = 150;
    a.targets[0].gauge = 3;
    a.targets.push_back({.slot = 3, .amount = 0, .maxHp = 100});
    a.targets.push_back({.slot = 8, .amount = -99, .gauge = 3, .maxHp = 100});
    // Slot 3 was placed with life 40 and its target amount is 0, so a life of 45 afterwards can
    // come only from this list.
    a.lives = {{.slot = 3, .maxHp = 100, .hp = 45}};
    a.after = {{.slot = 8, .stateBits = 0, .statusBits = 0x40}};
    ASSERT_TRUE(Parse(Record(4, ActionList({a}))));

    battle->PlayNextAction();
    EXPECT_TRUE(battle->GetActionQueue().empty());
    // The gauge of an actor or target entry ends up as the unit's Value2.
    EXPECT_EQ(actor->GetValue2(), 6);
    EXPECT_EQ(actor->GetMaxHp(), 150);
    EXPECT_EQ(target->GetValue2(), 3);
    EXPECT_EQ(target->GetStatusBits(), 0x40u);
    EXPECT_EQ(healed->GetHp(), 45) << "the life list corrects a living unit";
    EXPECT_TRUE(PartShown(target, CBattleUnitView::kMarkerName));
    // A unit listed twice keeps its first result.
    const TTargetResults& results = battle->GetTargetResults();
    // Three target entries name two units, which gives two results: slot 8 under key 7 and slot 3
    // under key 2.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results.contains(7));
    EXPECT_EQ(results.at(7).amount, -25);
    EXPECT_FALSE(results.at(7).statusOnly);
    ASSERT_TRUE(results.contains(2));
    EXPECT_TRUE(results.at(2).statusOnly) << "amount 0 with effect type 7";
    EXPECT_FALSE(battle->IsPlayEnabled()) << "playback waits for the actor";
    EXPECT_EQ(battle->GetPendingHolds(), 1);
}

// Every summoning action (kind 1) brings back the one summoned figure, which
// leaves the screen when the next action starts and with the battle.
TEST_F(BattleActionsTest, EverySummoningActionUsesTheOneSummonedFigure) {
    LoadActionRows({{.id = 1}});
    Place(1, 100);
    Place(6, 100);
    TActionSpec summoning = Hit(1, 6, -5);
    summoning.kind = 1;
    const TActionSpec plain = Hit(1, 6, -5);
    ASSERT_TRUE(Parse(Record(4, ActionList({summoning, plain, summoning, summoning}))));
    engine::Ref<engine::GameObject> figure;
    // The flags follow the order of the queued actions: summoning, plain, summoning, summoning.
    for (const bool summons : {true, false, true, true}) {
        battle->PlayNextAction();
        const CBattleUnitView* view = battle->GetSummonView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetUnitObject(), nullptr);
        if (!figure.get()) figure = view->GetUnitObject();
        EXPECT_EQ(view->GetUnitObject(), figure.get()) << "one figure for the battle";
        // The plain action parks the figure instead of destroying it, so the view and its object
        // are still there for the next summoning.
        EXPECT_EQ(view->IsParked(), !summons);
        EXPECT_EQ(figure->activeSelf(), summons) << "shown only while its action plays";
        for (int i = 0; i < 5; ++i) Frame();
    }
    EXPECT_TRUE(battle->GetActionQueue().empty());
    battle->EndBattle();
    Frame();
    EXPECT_EQ(battle->GetSummonView(), nullptr);
    EXPECT_EQ(figure.get(), nullptr) << "the figure leaves with the battle";
}

TEST_F(BattleActionsTest, ASecondActorCarriesNoAmounts) {
    LoadActionRows({{.id = 1}});
    Place(1, 100);
    Place(2, 100);
    Place(6, 100);
    TActionSpec a = Hit(1, 6, -20);
    // Both actors play against the same target, but the 20 goes with the first one alone, so it is
    // not counted twice.
    a.actors.push_back({.slot = 2, .actionId = 1, .maxHp = 100});
    ASSERT_TRUE(Parse(Record(4, ActionList({a}))));
    battle->PlayNextAction();
    // The results left behind are the last actor's.
    ASSERT_EQ(battle->GetTargetResults().size(), 1u);
    EXPECT_EQ(battle->GetTargetResults().at(5).amount, 0);
    // One hold for each actor, against a single hold when one actor plays.
    EXPECT_EQ(battle->GetPendingHolds(), 2);
}

TEST_F(BattleActionsTest, TheFirstActionOfANewRoundAppliesTheRoundsHeaderFirst) {
    LoadActionRows({{.id = 1}});
    Place(1, 100);
    CBattleUnitView* target = Place(6, 100);
    TRoundHeaderSpec h;
    h.round = 2;
    h.changes = {{6, -10}};
    h.statuses = {{6, 0x80}};
    const std::string header = Record(6, RoundHeader(h));
    CPacketReader hr(header);
    ASSERT_TRUE(battle->ParseRoundHeader(hr));
    ASSERT_TRUE(Parse(Record(4, ActionList({Hit(1, 6, -5), Hit(1, 6, -5)}))));
    ASSERT_EQ(battle->GetActionQueue()[0].round, 2);

    battle->PlayNextAction();
    EXPECT_EQ(battle->GetCurrentRound(), 2);
    EXPECT_EQ(target->GetHp(), 90) << "the round's life change; the hit's amount comes with the figure";
    EXPECT_EQ(target->GetStatusBits(), 0x80u);
    // The round's second unit list (empty here) is kept for phase 10 first.
    EXPECT_EQ(battle->GetKeptSideText(), std::string(1, '\0'));
    EXPECT_EQ(battle->GetPhase(), 10);
    // Starting the round uses up this play call without taking an action, so both hits are still
    // queued.
    EXPECT_EQ(battle->GetActionQueue().size(), 2u);

    // Playing on does not start the round again.
    target->SetStatusBits(0);
    battle->PlayNextAction();
    EXPECT_EQ(target->GetStatusBits(), 0u);
    EXPECT_EQ(target->GetHp(), 90);
}

TEST_F(BattleActionsTest, RoundsMarkTheirOverlays) {
    // The mark cycles through five places as (round - 1) % 5 + 1. Round 13 gives 12 % 5 + 1 = 3.
    struct TCase {
        std::int32_t round;
        int marked;
    } cases[] = {{1, 1}, {5, 5}, {6, 1}, {10, 5}, {13, 3}};
    for (const TCase& c : cases) {
        battle->ApplyRoundStart(c.round);
        for (int i = 0; i < 10; ++i) {
            CBattleSlotHud* hud = battle->GetSlotHud(i);
            ASSERT_NE(hud, nullptr);
            // The same place is marked in slots 1 to 5 and in 6 to 10, so round 13 lights slots 3
            // and 8. The other eight must be off, which also proves that the previous case's marks
            // were cleared.
            EXPECT_EQ(hud->GetHighlight(), i + 1 == c.marked || i + 1 == c.marked + 5) << c.round << " " << i;
        }
    }
}

}  // namespace
