// The battle controller's hit results: life changes with their popups, hit
// reactions and sounds, revival, the state marks of every unit and the status
// effects a hit brings or a refresh takes away.

#include <string>

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneActionRelay.h"
#include "battle/figures/CSceneObjectController.h"
#include "services/ServerArithmetic.h"

namespace {

// Turns the outcome of a hit into changes on the unit views. A change of life goes from
// ApplyLifeChange, which picks the animation, into SetUnitLife, which compares old and new life,
// shows number, reaction and sound, and stores the new life last. A hit with amount 0 goes through
// ApplyStatusHit, which shows status effects instead. State flags reach icons and figures through
// ApplyStateFlags, which SetUnitLife runs for all units that have an item row. Methods with a try
// block log exceptions and return normally, so the caller carries on.
bool HasMask(std::uint32_t bits, std::uint32_t mask) noexcept { return (bits & mask) == mask; }

CSceneActionRelay* Relay() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetManager230() : nullptr;
}

}  // namespace

void CBattleController::ApplyLifeChange(int index, std::int32_t change, std::string_view animationName) {
    // The scope sits in a named local so that it lasts until the method returns. With the trace
    // on, index 3, change -120 and name "hit" are noted as "ApplyLifeChange 3 -120 hit", but only
    // at call depth 0.
    const auto note = NoteFigureCall("ApplyLifeChange", {std::to_string(index), std::to_string(change), std::string(animationName)});
    try {
        if (index < 0 || index >= kViewCount)
            engine::ThrowIndexOutOfRange("unit view", index, static_cast<std::size_t>(kViewCount));
        CBattleUnitView* view = GetUnitView(index);
        if (!view || change == 0) return;
        if (view->IsHitAwaited()) {
            // The view shows this change by itself a moment later.
            view->SetPendingHpChange(change);
            // The wait covers one change: with the mark taken down here, the next change takes the
            // direct path below.
            view->SetHitAwaited(false);
            return;
        }
        if (change < 0) {
            view->SetAnimationNameA(std::string(animationName));
            view->RestartAnimations();
        } else {
            // This reads the life before the gain is stored, so it has to stay ahead of
            // SetUnitLife: a unit at 0 that gains 50 is revived first, one at 10 is not.
            if (view->GetHp() < 1 && view->GetSlotHud()) view->Revive();
            view->SetAnimationNameB(std::string(animationName));
            view->RestartAnimations();
        }
        // The sum goes in unclamped. Life 30 with change -50 passes -20, so SetUnitLife can show
        // the full loss of 50 and still store 0.
        SetUnitLife(index, server_math::Add(view->GetHp(), change));
        ApplyUnitLook(index, false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::SetUnitLife(int index, std::int32_t life) {
    try {
        CBattleUnitView* view = GetUnitView(index);
        if (!view) return;
        engine::GameObject* unit = view->GetUnitObject();
        engine::GameObject* body = view->GetBodyObject();
        float x = 0.0f, y = 0.0f;
        if (unit) {
            const engine::Vector3 local = unit->transform()->localPosition();
            x = local.x;
            y = local.y;
        }
        // The number starts above the unit by a third of the body's height scale: y 40 with a
        // scale of 90 gives 70.
        if (body) y += body->transform()->localScale().y / 3.0f;
        // Everything below compares with this old value, which is why SetHp comes last.
        const std::int32_t before = view->GetHp();
        view->RefreshStatArrows();

        // The marks of all units are refreshed here, not just those of the unit that was hit, and
        // before the early return below.
        for (int i = 0; i < kViewCount; ++i) {
            CBattleUnitView* other = GetUnitView(i);
            if (!other || !other->GetItemRow()) continue;
            if (other->TestStateFlags(kStateMarkFlags) != 0) {
                other->SetStateIconActive(true);
                other->RefreshStatArrows();
            }
            ApplyStateFlags(i, other->GetStateFlags());
        }

        // A unit already at 0 that gains nothing gets no number, reaction or sound.
        if (before == 0 && life < 1) return;
        CFloatingNumberLayer* numbers = AppGlobals::GetHub() ? AppGlobals::GetHub()->GetFloatingNumberLayer() : nullptr;
        if (before > life) {
            // The smaller value is taken from the larger in both branches, so the number is
            // positive and only the style tells a loss from a gain.
            if (numbers) numbers->Spawn(server_math::Sub(before, life), kHitNumberType, kLossNumberStyle, x, y);
            if (unit) {
                if (CSceneActionRelay* relay = Relay()) relay->ApplyActionType4(unit);
                if (view->TestStatusBits(kStatusMasks[5]) != 0) view->OnStatus5(true);
                if (view->TestStatusBits(kStatusMasks[6]) == 0) view->OnStatus6(false);
            }
            PlayUnitHitSound(index);
        } else if (before < life) {
            if (unit)
                if (CSceneActionRelay* relay = Relay()) relay->ApplyActionType9(unit);
            if (numbers) numbers->Spawn(server_math::Sub(life, before), kHitNumberType, kGainNumberStyle, x, y);
        }
        view->SetHp(life < 0 ? 0 : life);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ApplyStateFlags(int index, std::uint32_t stateFlags) {
    CBattleUnitView* view = GetUnitView(index);
    if (!view || !view->GetItemRow()) return;
    view->SetSecondBadgeActive((stateFlags & kStateIconFlag) != 0);
    // The refresh only hides effects whose status is gone. It goes through the battle controller
    // held by the hub, so without one nothing is hidden.
    if (stateFlags & kStatusRefreshFlag)
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CBattleController* battle = hub->GetBattleController()) battle->HideAbsentStatusEffects(index);
    if (engine::GameObject* unit = view->GetUnitObject())
        if (auto* soc = unit->GetComponent<CSceneObjectController>()) soc->SetVariantB((stateFlags & kAltFrameFlag) != 0);
}

void CBattleController::PlayUnitHitSound(int index) {
    try {
        CBattleUnitView* view = GetUnitView(index);
        if (!view || !view->GetItemRow()) return;
        AppGlobals::PlayUnitSound(ItemType(view->GetItemRow()));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ApplyStatusHit(int index, std::int32_t amount, std::string_view animationName) {
    const auto note = NoteFigureCall("ApplyStatusHit", {std::to_string(index), std::to_string(amount), std::string(animationName)});
    try {
        CBattleUnitView* view = GetUnitView(index);
        // The opposite test to ApplyLifeChange: an amount other than 0 is left to that path.
        if (!view || amount != 0) return;
        view->SetAnimationNameA(std::string(animationName));
        view->RestartAnimations();
        ShowStatusEffects(index, view->GetHp());
        ReapplyStateFlags();
        view->RefreshStatArrows();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ShowStatusEffects(int index, std::int32_t life) {
    try {
        CBattleUnitView* view = GetUnitView(index);
        if (life < 0 || !view || view->GetHp() == 0 || !view->GetUnitObject()) return;
        if (CSceneActionRelay* relay = Relay()) relay->ApplyActionType4(view->GetUnitObject());
        RunShownStatuses(index);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RunShownStatuses(int index) {
    for (int status : kShownStatuses) {
        // The view is fetched again on each turn, because the callbacks run between the turns; if
        // it is gone, the loop ends.
        CBattleUnitView* view = GetUnitView(index);
        if (!view) return;
        // All bits of the mask must be set: a mask of 6 is not met by bits of 2.
        if (!HasMask(view->GetStatusBits(), kStatusMasks[static_cast<std::size_t>(status)])) continue;
        CallStatusCallback(status, index, true);
        RevealPendingState(index);
    }
}

void CBattleController::RevealPendingState(int index) {
    const auto note = NoteFigureCall("RevealPendingState", {std::to_string(index)});
    try {
        CBattleUnitView* view = index < kViewCount ? GetUnitView(index) : nullptr;
        if (!view || view->TestStateFlags(kStateRevealFlag) == 0) return;
        // The inner try keeps a failed effect from skipping the lines after it: the flag is still
        // cleared, so a failing reveal is not repeated on the next call.
        try {
            view->SpawnHitEffect();
        } catch (const std::exception& e) {
            CScreenLogger::Log(std::string(kRevealFailedText) + e.what());
        }
        view->ClearStateFlagBits(kStateRevealFlag);
        if (CSceneActionRelay* relay = Relay())
            if (engine::GameObject* unit = view->GetUnitObject()) relay->ApplyActionType4(unit);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::HideAbsentStatusEffects(int index) {
    try {
        CBattleUnitView* view = GetUnitView(index);
        if (!view) return;
        // The counterpart of RunShownStatuses, but over all statuses and not just the shown ones;
        // a status with only part of its mask set counts as absent.
        for (int status = 0; status < kStatusCount; ++status)
            if (!HasMask(view->GetStatusBits(), kStatusMasks[static_cast<std::size_t>(status)]))
                CallStatusCallback(status, index, false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
