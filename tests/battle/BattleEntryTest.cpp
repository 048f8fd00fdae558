/*
 * Calls the battle controller's entry points one at a time, such as asset notes, effect ends, mark
 * refreshes, the suppress flag and the log replay, and reads back the state each one leaves. The
 * results are seen on the controller itself or on unit views placed by the fixture. Place takes a
 * slot counted from 1, while the controller's calls take an index counted from 0, so Place(4, 50)
 * is index 3. The last test also depends on frames, because a battle whose root is hidden gets no
 * updates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BattlePlayFixture.h"

namespace {

using namespace battle_play_test;

class BattleEntryTest : public BattlePlayFixture {};

TEST_F(BattleEntryTest, ReadyAssetsAreListedOnceAndRemovedByName) {
    // The steps share one list, so each expected result builds on the step before. Kind 1 adds a
    // name unless it is already listed, kind 2 removes it and ignores a missing one, and kind 3
    // leaves the list as it is.
    struct TStep {
        std::int32_t kind;
        const char* name;
        std::vector<std::string> after;
    } steps[] = {
        {1, "model_7", {"model_7"}},
        {1, "model_7", {"model_7"}},
        {1, "model_8", {"model_7", "model_8"}},
        {3, "model_8", {"model_7", "model_8"}},
        {2, "model_7", {"model_8"}},
        {2, "model_7", {"model_8"}},
    };
    for (const TStep& s : steps) {
        battle->NoteReadyAsset(s.kind, s.name);
        EXPECT_EQ(battle->GetReadyAssetNames(), s.after) << s.kind << " " << s.name;
    }
}

TEST_F(BattleEntryTest, AnEffectsEndShowsTheWaitingStatusesOfEverySkipTarget) {
    CBattleUnitView* a = Place(3, 50);
    CBattleUnitView* b = Place(8, 50);
    a->SetStatusBits(CBattleController::kStatusMasks[5] | CBattleController::kStatusMasks[11]);
    a->SetStateFlags(CBattleController::kStateRevealFlag);
    b->SetStatusBits(CBattleController::kStatusMasks[6]);
    // Indexes 12 and -1 are out of range and index 4 has no unit placed by this test. They must be
    // passed over without ending the walk, because index 7 comes last and still has to show its
    // status.
    battle->GetSkipTargets() = {2, 12, -1, 4, 7};
    // The name belongs to nothing set up here, so the waiting targets are served whichever effect
    // has ended.
    battle->OnActionEffectEnd("another effect");
    EXPECT_TRUE(battle->GetSkipTargets().empty());
    EXPECT_TRUE(MarkShown(a, 5));
    EXPECT_TRUE(MarkShown(a, 11));
    EXPECT_EQ(a->GetStateFlags() & CBattleController::kStateRevealFlag, 0u);
    EXPECT_EQ(a->GetHitEffectCount(), 1u) << "the state reveal ran once, at the first status";
    EXPECT_TRUE(MarkShown(b, 6));
}

TEST_F(BattleEntryTest, StatusMarkRefreshesFollowTheUnitsStatuses) {
    CBattleUnitView* view = Place(4, 50);
    view->OnStatus6(true);
    battle->RefreshStatus6Marker(3);
    EXPECT_FALSE(MarkShown(view, 6)) << "status 6 is gone";
    battle->RefreshStatus5Marker(3);
    EXPECT_FALSE(MarkShown(view, 5)) << "without status 5 the mark stays as it is";
    view->SetStatusBits(CBattleController::kStatusMasks[5] | CBattleController::kStatusMasks[7]);
    // Index 10 is the first one past the ten units. The unit now holds status 5, so a mark showing
    // up here would mean that a wrong index had reached it.
    for (int index : {12, 10, -3}) battle->RefreshStatus5Marker(index);
    EXPECT_FALSE(MarkShown(view, 5));
    battle->RefreshStatus5Marker(3);
    battle->RefreshStatus7Marker(3);
    EXPECT_TRUE(MarkShown(view, 5));
    EXPECT_TRUE(MarkShown(view, 7));
}

TEST_F(BattleEntryTest, APendingStateEffectClearsItsBitOnlyWhenItIsSet) {
    CBattleUnitView* view = Place(7, 50);
    view->SetStateFlags(0x1);
    battle->PlayPendingStateEffect(6);
    EXPECT_EQ(view->GetStateFlags(), 0x1u);
    // Bit 0x1 stands for unrelated state. It must survive while the deferred hit flag beside it is
    // cleared.
    view->SetStateFlags(0x1 | CBattleController::kDeferHitFlag);
    battle->PlayPendingStateEffect(6);
    EXPECT_EQ(view->GetStateFlags(), 0x1u);
}

TEST_F(BattleEntryTest, TheSuppressFlagIsSetAndReleasedByItsCallers) {
    CBattleController& controller = *battle;
    // Three callers set the same flag, and one release clears it whoever set it. Releasing inside
    // the loop lets each setter start from a cleared flag.
    const std::function<void()> setters[] = {[&] { controller.SuppressFromLineup(); },
                                             [&] { controller.ExpectBattle(); },
                                             [&] { controller.SuppressFromItemMarks(); }};
    for (const auto& set : setters) {
        set();
        EXPECT_TRUE(controller.GetSuppressFlag());
        controller.ReleaseFromInput();
        EXPECT_FALSE(controller.GetSuppressFlag());
    }
    // This caller also leaves a window name that is kept for after the battle.
    battle->SuppressForWindow("CInventoryWindow");
    EXPECT_TRUE(battle->GetSuppressFlag());
    EXPECT_EQ(battle->GetWindowAfterBattle(), "CInventoryWindow");
    battle->ReleaseOnReset();
    EXPECT_FALSE(battle->GetSuppressFlag());
}

TEST_F(BattleEntryTest, ButtonSpritesCarryTheActionsIconNumber) {
    // The icon number is the row's word18, so id 40 gives 12 and the names skill_12_n, skill_12_p
    // and skill_12_h.
    Load<CDataTable12>(12, "1\n{\"name\":\"a\",\"id\":40,\"pair1\":\"\",\"pair2\":\"\",\"pair3\":\"\",\"pair4\":\"\","
                           "\"pair5\":\"\",\"word18\":12}");
    auto* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<CImageButton>();
    button->targetSprite = go->AddComponent<UISprite>();
    battle->SetButtonSpritesFromTable12(40, *button);
    EXPECT_EQ(button->normalSprite, "skill_12_n");
    EXPECT_EQ(button->pressedSprite, "skill_12_p");
    EXPECT_EQ(button->hoverSprite, "skill_12_h");
    // The sprite on screen is switched to the normal name at once, without waiting for a change of
    // button state.
    EXPECT_EQ(button->targetSprite->spriteName(), "skill_12_n");
    battle->SetButtonSpritesFromTable12(41, *button);
    EXPECT_EQ(button->normalSprite, "skill_0_n") << "an id without row has number 0";
}

TEST_F(BattleEntryTest, TheReplayOfTheLogNeedsTheDebugFlagAndALog) {
    // The debug flag is shared by the whole program, so its value is kept here and put back at the
    // end for the tests that follow.
    const std::uint8_t flag = AppGlobals::DebugFlag;
    AppGlobals::SetDebugFlag(0);
    battle->DebugReplayLog();
    EXPECT_FALSE(battle->IsLocalPlayback());
    AppGlobals::SetDebugFlag(1);
    battle->DebugReplayLog();
    EXPECT_FALSE(battle->IsLocalPlayback()) << "nothing was recorded";
    AppGlobals::SetDebugFlag(flag);
}

TEST_F(BattleEntryTest, AHiddenBattleSleepsAndPlaysInTheFrameItsRootIsShownOrSet) {
    root->SetActive(false);
    Frame();
    EXPECT_TRUE(battle->updateAsleep());
    battle->SetPhase(5);  // the result waits for an update that sees the battle
    // The pending result takes the left side's life to 0. Staying at 40 through three frames shows
    // that no update ran.
    CBattleUnitView* left = Place(2, 40);
    Frames(3);
    EXPECT_EQ(left->GetHp(), 40);
    EXPECT_TRUE(battle->updateAsleep());

    root->SetActive(true);
    Frame();
    EXPECT_EQ(left->GetHp(), 0) << "the result's update ran in the frame the root came on";
    EXPECT_FALSE(battle->updateAsleep()) << "a shown battle runs every frame";

    // A root handed over already on shows the battle without a scene change.
    left->SetHp(40);
    battle->SetBattleRoot(nullptr);
    Frame();
    ASSERT_TRUE(battle->updateAsleep());
    // The root was active all along, so no object changes its state here and the setter itself has
    // to wake the battle.
    battle->SetBattleRoot(root);
    Frame();
    EXPECT_EQ(left->GetHp(), 0);
}

}  // namespace
