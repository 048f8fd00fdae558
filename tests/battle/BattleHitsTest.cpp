/*
 * Checks how hits and other life changes reach a unit and what is shown for them: life, floating
 * numbers, status marks and the state badge. The controller's calls take an index from 0, so the
 * unit placed in slot 7 is index 6. A life change updates the unit view and may spawn a number in
 * the number layer. That layer counts its numbers down frame by frame, keeps an expired one as a
 * spare and shows it again for the next hit. The later tests compare such a reused number with a
 * newly built one.
 */
#include <gtest/gtest.h>

#include "BattlePlayFixture.h"
#include "battle/CFloatingNumber.h"
#include "toolkit/UIFont.h"

namespace {

using namespace battle_play_test;

class BattleHitsTest : public BattlePlayFixture {};

TEST_F(BattleHitsTest, ALifeChangeMovesLifeAndShowsTheWholeDifference) {
    // The popup is the size of the change asked for and not of the life actually moved: 90 + 30
    // stops at 100 but still shows 30. Style 1 is a loss and style 3 a gain.
    struct TCase {
        const char* what;
        std::int32_t hp;
        std::int32_t change;
        std::int32_t expectedHp;
        std::int32_t popup;  // 0: none
        std::int32_t style;
    } cases[] = {
        {"a change of 0 does nothing", 40, 0, 40, 0, 0},
        {"a loss", 40, -15, 25, 15, 1},
        {"a loss below 0 shows the whole loss, life stops at 0", 30, -35, 0, 35, 1},
        {"a gain", 40, 20, 60, 20, 3},
        {"a gain is capped at the maximum", 90, 30, 100, 30, 3},
        {"a loss at life 0 changes nothing", 0, -10, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CBattleUnitView* view = Place(7, c.hp);
        // No frame runs between the cases, so earlier numbers are still in the layer and a new one
        // is found at this index.
        const std::size_t before = NumberCount();
        battle->ApplyLifeChange(6, c.change, "hit");
        EXPECT_EQ(view->GetHp(), c.expectedHp);
        if (c.popup == 0) {
            EXPECT_EQ(NumberCount(), before);
        } else {
            ASSERT_EQ(NumberCount(), before + 1);
            const CFloatingNumber* number = Numbers()->GetNumber(before);
            auto* label = CCommonUtil::FindChildComponent<UILabel>(number->GetRoot(), number->GetObjectName());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), std::to_string(c.popup));
            EXPECT_EQ(number->GetMotionType(), 3);
            EXPECT_EQ(number->GetMode(), c.style);
        }
    }
}

TEST_F(BattleHitsTest, AGainAtLifeZeroRevivesTheUnitFirst) {
    CBattleUnitView* view = Place(2, 10);
    view->SetHp(0);
    // Reaching life 0 counts as a defeat. This makes sure the gain below really meets a defeated
    // unit.
    ASSERT_EQ(view->GetDefeatCount(), 1);
    battle->ApplyLifeChange(1, 25, "heal");
    // A gain without the revival would leave life at 25.
    EXPECT_EQ(view->GetHp(), view->GetStartHp() + 25) << "revived to its start life, then the gain";
    EXPECT_TRUE(huds.back()->GetRoot()->activeSelf()) << "the overlay is shown again";
}

TEST_F(BattleHitsTest, AnAwaitedHitTakesTheChangeLater) {
    CBattleUnitView* view = Place(3, 50);
    // The flag holds back one change: -20 is stored as pending, life stays at 50, no number
    // appears and the flag is used up.
    view->SetHitAwaited(true);
    battle->ApplyLifeChange(2, -20, "hit");
    EXPECT_EQ(view->GetHp(), 50);
    EXPECT_EQ(view->GetPendingHpChange(), -20);
    EXPECT_FALSE(view->IsHitAwaited());
    EXPECT_EQ(NumberCount(), 0u);
}

TEST_F(BattleHitsTest, EveryLossShowsTheStatus5MarkAgainWhileTheUnitHasIt) {
    CBattleUnitView* view = Place(4, 80);
    view->SetStatusBits(CBattleController::kStatusMasks[5]);
    for (int i = 0; i < 2; ++i) {
        // The mark is taken off before each loss, so only the loss can have brought it back. Life
        // goes from 80 to 75 to 70, which keeps the unit alive throughout.
        view->OnStatus5(false);
        battle->ApplyLifeChange(3, -5, "hit");
        EXPECT_TRUE(MarkShown(view, 5)) << "loss " << i;
    }
}

TEST_F(BattleHitsTest, AnIndexOutsideTheUnitsIsLoggedAndChangesNothing) {
    CBattleUnitView* view = Place(1, 50);
    // Valid indexes run from 0 to 9, so -1 and 10 are the nearest ones outside.
    for (int index : {-1, 10, 12}) battle->ApplyLifeChange(index, -5, "hit");
    EXPECT_EQ(view->GetHp(), 50);
    EXPECT_TRUE(Logged("IndexOutOfRangeError"));
}

TEST_F(BattleHitsTest, UnitStateShowsTheExtraMarkAndSwitchesOffOnlyAbsentStatuses) {
    CBattleUnitView* view = Place(5, 50);
    view->SetStatusBits(CBattleController::kStatusMasks[1]);
    view->OnStatus1(true);
    view->OnStatus2(true);  // status 2 is no longer held
    // The icon flag shows the second badge, and the refresh flag switches off the marks of
    // statuses the unit no longer holds.
    battle->ApplyStateFlags(4, CBattleController::kStateIconFlag | CBattleController::kStatusRefreshFlag);
    EXPECT_TRUE(PartShown(view, CBattleUnitView::kSecondBadgeName));
    EXPECT_TRUE(MarkShown(view, 1)) << "a held status is left on";
    EXPECT_FALSE(MarkShown(view, 2));

    // The badge follows the flags of the latest call, so leaving out the icon flag hides it.
    battle->ApplyStateFlags(4, 0);
    EXPECT_FALSE(PartShown(view, CBattleUnitView::kSecondBadgeName));
}

TEST_F(BattleHitsTest, UnitStateIgnoresSlotTenAndUnitsWithoutRow) {
    CBattleUnitView* view = Place(6, 50);
    // The view stays in its place but has no item row, which is enough for the state to be
    // ignored.
    view->SetItemRow(nullptr);
    battle->ApplyStateFlags(5, CBattleController::kStateIconFlag);
    EXPECT_FALSE(PartShown(view, CBattleUnitView::kSecondBadgeName));
    // No unit belongs to index 10 or -1. These calls only have to return without failing.
    battle->ApplyStateFlags(10, CBattleController::kStateIconFlag);
    battle->ApplyStateFlags(-1, CBattleController::kStateIconFlag);
}

TEST_F(BattleHitsTest, AStatusOnlyHitShowsTheListedStatusesAndRevealsAWaitingState) {
    CBattleUnitView* view = Place(8, 60);
    // Two listed statuses and one that a status-only hit does not show.
    view->SetStatusBits(CBattleController::kStatusMasks[5] | CBattleController::kStatusMasks[9] |
                        CBattleController::kStatusMasks[2]);
    view->SetStateFlags(CBattleController::kStateRevealFlag);
    // Amount 0 is what makes this a status-only hit, so life stays at 60.
    battle->ApplyStatusHit(7, 0, "hit");
    EXPECT_TRUE(MarkShown(view, 5));
    EXPECT_TRUE(MarkShown(view, 9));
    EXPECT_FALSE(MarkShown(view, 2));
    EXPECT_EQ(view->GetStateFlags() & CBattleController::kStateRevealFlag, 0u) << "the reveal ran once";
    // Two statuses are shown but the effect is counted once, because the reveal clears its flag.
    EXPECT_EQ(view->GetHitEffectCount(), 1u);
    EXPECT_EQ(view->GetHp(), 60);

    // A non-zero amount is no status-only hit.
    view->OnStatus5(false);
    battle->ApplyStatusHit(7, -3, "hit");
    EXPECT_FALSE(MarkShown(view, 5));
}

TEST_F(BattleHitsTest, StatusEffectsWaitForLifeAboveZero) {
    CBattleUnitView* view = Place(9, 1);
    view->SetStatusBits(CBattleController::kStatusMasks[5]);
    // The unit still holds status 5; life 0 alone keeps the mark from being shown.
    view->SetHp(0);
    battle->ShowStatusEffects(8, 0);
    EXPECT_FALSE(MarkShown(view, 5));
}

// What a number shows: its root's name, shown state and place, and each
// label's name, shown state, colour, font and text.
std::string NumberLook(const CFloatingNumber& number) {
    engine::GameObject* root = number.GetRoot();
    if (!root) return "no root";
    const engine::Vector3 at = root->transform()->localPosition();
    std::string look = root->name() + (root->activeSelf() ? " shown at " : " hidden at ") + std::to_string(at.x) +
                       "," + std::to_string(at.y) + "," + std::to_string(at.z);
    // Passing true includes inactive labels, so one that an earlier style left behind is compared
    // as well.
    for (UILabel* label : root->GetComponentsInChildren<UILabel>(true)) {
        const engine::Color c = label->color();
        look += " | " + label->gameObject()->name() + (label->gameObject()->activeSelf() ? " on " : " off ") +
                std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                std::to_string(c.a) + " font " + (label->fontAsset() ? label->fontAsset()->name() : "-") + " \"" +
                label->text() + "\"";
    }
    return look;
}

TEST_F(BattleHitsTest, AnExpiredNumberIsShownAgainForTheNextHitAsANewOneWouldBe) {
    // Each style after each other, so that a number put back after any of
    // them is used again for any other.
    const std::int32_t styles[] = {CBattleController::kLossNumberStyle, CBattleController::kGainNumberStyle,
                                   2, CBattleController::kLossNumberStyle, 2, CBattleController::kGainNumberStyle};
    engine::GameObject* first = nullptr;
    std::int32_t value = 7;
    for (std::int32_t style : styles) {
        SCOPED_TRACE(style);
        // The index is read before Spawn so that the comparison number below can be built with the
        // same one.
        const std::uint16_t index = Numbers()->GetIndex();
        // Something else shown since: the number goes in front of it.
        engine::GameObject::Create("Other")->transform()->SetParent(first ? first->transform()->parent() : nullptr, false);
        Numbers()->Spawn(value, CBattleController::kHitNumberType, style, 10.0f, 20.0f);
        ASSERT_EQ(NumberCount(), 1u);
        const CFloatingNumber* used = Numbers()->GetNumber(0);
        if (!first) first = used->GetRoot();
        EXPECT_EQ(used->GetRoot(), first) << "the one instance serves every hit";
        EXPECT_EQ(Numbers()->GetSpareCount(), 0u);
        EXPECT_EQ(first->transform()->GetSiblingIndex(), first->transform()->parent()->childCount() - 1)
            << "in front, where a new one goes";

        // The reference is built by hand with the same index, type, style, place, lifetime and
        // value, and it never enters the layer.
        CFloatingNumber fresh;
        fresh.Init(index, CBattleController::kHitNumberType, style, 10.0f, 20.0f);
        fresh.SetTimeLeft(CFloatingNumber::kLifetime);
        fresh.Show(value);
        EXPECT_EQ(NumberLook(*used), NumberLook(fresh));
        // Halfway, faded as a new one fades.
        Frames(45);
        // The layer does not know the reference number, so it is ticked by hand once for each
        // frame the other one has lived.
        for (int i = 0; i < 45; ++i) fresh.Tick();
        EXPECT_EQ(NumberLook(*used), NumberLook(fresh));
        fresh.Destroy();

        // With the 45 frames above this makes 105, which is past the number's lifetime.
        Frames(60);
        EXPECT_EQ(NumberCount(), 0u) << "expired";
        ASSERT_EQ(Numbers()->GetSpareCount(), 1u);
        EXPECT_FALSE(first->activeSelf()) << "hidden while it waits";
        // The text grows each time, 7, 73, 733 and so on, so a label still holding its old text
        // would be noticed.
        value = value * 10 + 3;
    }
}

TEST_F(BattleHitsTest, ANumberWhoseInstanceWentWithItsParentIsNotUsedAgain) {
    Numbers()->Spawn(5, CBattleController::kHitNumberType, CBattleController::kLossNumberStyle, 0.0f, 0.0f);
    // These frames let the number expire, which turns it into the one spare.
    Frames(100);
    ASSERT_EQ(Numbers()->GetSpareCount(), 1u);
    // The parent went (a scene change), the kept number's instance with it.
    engine::GameObject* host = engine::GameObject::Find("UI Root");
    ASSERT_NE(host, nullptr);
    // The immediate form matters: the spare's instance has to be gone before the next Spawn, with
    // no frame in between.
    engine::Object::DestroyImmediate(host);
    Numbers()->Spawn(6, CBattleController::kHitNumberType, CBattleController::kLossNumberStyle, 0.0f, 0.0f);
    // The spare without an instance is discarded rather than shown or kept, and a new number takes
    // its place.
    EXPECT_EQ(Numbers()->GetSpareCount(), 0u);
    ASSERT_EQ(NumberCount(), 1u);
}

TEST_F(BattleHitsTest, TheNumberLayerSleepsWithNoNumberAndMovesANewOneFromItsFirstFrame) {
    Frame();
    EXPECT_TRUE(Numbers()->updateAsleep());
    Numbers()->Spawn(5, CBattleController::kHitNumberType, CBattleController::kLossNumberStyle, 0.0f, 0.0f);
    // Spawn has to wake the layer itself, since a sleeping layer gets no update in which it could
    // notice the new number.
    EXPECT_FALSE(Numbers()->updateAsleep());
    Frame();
    // A single frame already takes time off, so the first frame after waking is not lost.
    EXPECT_LT(Numbers()->GetNumber(0)->GetTimeLeft(), CFloatingNumber::kLifetime);
    Frames(100);
    EXPECT_EQ(NumberCount(), 0u);
    EXPECT_TRUE(Numbers()->updateAsleep());
}

}  // namespace
