// The battle controller's small entry points for its neighbours: the line-up
// panel and the intro, effect ends and the scene-object controllers' marker
// and state-effect requests, the root's punch, ready assets, the slot
// overlays' labels, the developer panel and the flag that hides a feature
// entry button during battles.

#include <algorithm>
#include <string>

#include "assets/sound/CSoundManager.h"
#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneBuilder.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITweener.h"
#include "tween/CTweenEngine.h"
#include "ui/CImageButton.h"

// The panel's closing has just given its offer up (the fly-in clears it), so
// the intro runs whether or not an offer is still held: it waits only for a
// shown battle whose intro has not finished.
void CBattleController::OnLineupClosed() {
    try {
        if (IsBattleShown() && !introDone_) PlayIntro();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Hides the intro and resets it before marking it done. From then on `OnLineupClosed` no longer
// starts it; if an earlier step throws, the flag keeps its old value.
void CBattleController::OnIntroFinished(UITweener*) {
    try {
        if (engine::GameObject* intro = introRoot_.get()) intro->SetActive(false);
        ResetIntro();
        introDone_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Only the end of the current action effect clears `effectPlaying_`, but the end of any effect
// drains the waiting targets, in the order they were queued.
void CBattleController::OnActionEffectEnd(std::string_view name) {
    try {
        if (actionEffectName_ == name) effectPlaying_ = false;
        while (!skipTargets_.empty()) {
            const int x = skipTargets_.front();
            // Removed before it is handled, so an entry that throws is not tried again, while
            // those behind it wait for the next effect end.
            skipTargets_.erase(skipTargets_.begin());
            // Slots run from 0 to 9. With 3 and 12 queued, 3 has its statuses run if it has a
            // view, and 12 is dropped.
            if (x < 0 || x > 9 || !GetUnitView(x)) continue;
            RunShownStatuses(x);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Can only switch the marker off, and only once the status bit is clear. While the bit is set the
// view is left alone.
void CBattleController::RefreshStatus6Marker(int index) {
    try {
        CBattleUnitView* view = index <= 9 ? GetUnitView(index) : nullptr;
        if (view && view->TestStatusBits(kStatusMasks[6]) == 0) view->OnStatus6(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The reverse of the status 6 case: it can only switch the marker on, so a clear bit does not
// remove a marker already shown.
void CBattleController::RefreshStatus5Marker(int index) {
    try {
        CBattleUnitView* view = index <= 9 ? GetUnitView(index) : nullptr;
        if (view && view->TestStatusBits(kStatusMasks[5]) != 0) view->OnStatus5(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RefreshStatus7Marker(int index) {
    try {
        CBattleUnitView* view = index <= 9 ? GetUnitView(index) : nullptr;
        if (view && view->TestStatusBits(kStatusMasks[7]) != 0) view->OnStatus7(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The flag works as a one-shot request: it is cleared after the effect is placed, so a second call
// does nothing until the flag is set again. An exception while placing leaves it set.
void CBattleController::PlayPendingStateEffect(int index) {
    try {
        CBattleUnitView* view = index <= 9 ? GetUnitView(index) : nullptr;
        if (!view || view->TestStateFlags(kDeferHitFlag) == 0) return;
        PlaceEffectAtUnit(kPendingStateEffectName, *view);
        view->ClearStateFlagBits(kDeferHitFlag);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Returns quietly if the builder, the battle root or the unit's object is missing.
// `PlayPendingStateEffect` cannot tell, and clears its flag all the same.
void CBattleController::PlaceEffectAtUnit(std::string_view name, const CBattleUnitView& view) {
    CSceneBuilder* builder = CManagerHub::GetTableB();
    engine::GameObject* root = battleRoot_.get();
    engine::GameObject* unit = view.GetUnitObject();
    if (!builder || !root || !unit) return;
    const engine::Vector3 p = unit->transform()->localPosition();
    // View slots up to 5 pass 0 and higher ones pass 1, so slot 5 gives 0 and slot 6 gives 1. Only
    // the depth is shifted from the unit's own position.
    builder->PlaceNamedObject(name, view.GetViewSlot() > 5 ? 1 : 0, root->transform(),
                              engine::Vector3(p.x, p.y, p.z + kUnitEffectDepth));
}

void CBattleController::PunchBattleRoot() {
    try {
        if (engine::GameObject* root = battleRoot_.get())
            CTweenEngine::TweenPunchPosition(root, engine::Vector3(0.05f, 0.05f, 0.0f), 0.6f);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Keeps each name at most once: a keep adds it only if absent, which is why a drop needs to erase
// just one entry. Other kinds change nothing.
void CBattleController::NoteReadyAsset(std::int32_t kind, std::string_view name) {
    try {
        auto it = std::find(readyAssets_.begin(), readyAssets_.end(), name);
        if (kind == kKeepBundle) {
            if (it == readyAssets_.end()) readyAssets_.emplace_back(name);
        } else if (kind == kDropBundle) {
            if (it != readyAssets_.end()) readyAssets_.erase(it);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ShowHudLabels(bool on) {
    try {
        for (int i = 0; i < kViewCount; ++i) {
            CBattleSlotHud* hud = GetSlotHud(i);
            // A missing overlay ends the loop: for index 3 the log names "slot overlay 4",
            // overlays 0 to 2 are already switched and the rest keep their state.
            if (!hud) throw engine::NullReferenceError("slot overlay " + std::to_string(i + 1));
            hud->ShowLabels(on);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RestoreMusic() {
    try {
        if (CSoundManager* sound = CSoundManager::Get()) sound->PlayMusic(musicBeforeBattle_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Play resumes in phase 7 during a replay and in phase 2 otherwise, so `replaying_` must be right
// before this is called.
void CBattleController::ResumePlayPhase() { phase_ = replaying_ ? 7 : 2; }

// Goes through the play button handler, so a debug skip takes the same path as a pressed skip
// button.
void CBattleController::DebugSkip() {
    if (AppGlobals::DebugFlag) HandlePlayButton(kButtonSkip);
}

void CBattleController::DebugReplayLog() {
    try {
        if (!AppGlobals::DebugFlag || messageLog_.empty()) return;
        CScreenLogger::Log(std::to_string(messageLog_.size()));
        // Set before the log is fed in, so the message handling already sees it. The early return
        // above leaves it untouched.
        localPlayback_ = true;
        // A copy: playing the log back must not read the text it may change.
        const std::string log = messageLog_;
        OnBattleMessage(log);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::SetButtonSpritesFromTable12(std::int32_t id, CImageButton& button) {
    try {
        CDataTable12* table = CTableRegistry::GetTable12();
        // The id is cut to 16 bits, so 65537 looks up 1. Without the table the number is 0, and
        // the names are still built from it.
        const std::string n = std::to_string(table ? table->GetIconNumber(static_cast<std::uint16_t>(id)) : 0);
        const std::string prefix(kButtonSpritePrefix);
        // For icon number 7 the name is the prefix, then "7", then the suffix; the three states
        // differ only in the suffix.
        button.normalSprite = prefix + n + std::string(kButtonNormalSuffix);
        button.pressedSprite = prefix + n + std::string(kButtonPressedSuffix);
        button.hoverSprite = prefix + n + std::string(kButtonHoverSuffix);
        // The button only stores the names, so the normal one is also put on the sprite here to
        // change the picture at once.
        if (UISprite* target = button.targetSprite.get()) target->set_spriteName(button.normalSprite);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::SuppressForWindow(std::string_view windowClassName) {
    suppressFlag_ = true;
    // Stored as an own copy, since the viewed text need not outlive the call. A later call
    // replaces the earlier name.
    windowAfterBattle_ = std::string(windowClassName);
}
