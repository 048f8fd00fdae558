// The unit view's statuses, stat arrows, hits, defeat and revival.

#include <stdexcept>

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CModelMotion.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CItemRow.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "battle/figures/CSceneObjectController.h"
#include "scenes/CShaderFxPanel.h"
#include "services/CCommonUtil.h"
#include "services/CUITweenUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

namespace {

CBattleController* Controller() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetBattleController() : nullptr;
}

CModelMotion* MotionOf(engine::GameObject* model) { return model ? model->GetComponent<CModelMotion>() : nullptr; }

std::int32_t DefaultMotion(const CItemRow* row) { return row ? row->Data().battleByteB : 0; }

}  // namespace

// Each status handler shows mark n - 1 for status n, then refreshes the shared visuals it affects.
// When on is false, those helpers read statusBits_ to see what still holds, so a bit that is still
// set there keeps its look in place.
void CBattleUnitView::OnStatus1(bool on) {
    try {
        ShowMark(0, on);
        UpdateFreeze(on);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}
void CBattleUnitView::OnStatus2(bool on) {
    ShowMark(1, on);
    UpdateTint(on);
}
void CBattleUnitView::OnStatus3(bool on) {
    ShowMark(2, on);
    UpdateTint(on);
    UpdateFreeze(on);
}
void CBattleUnitView::OnStatus4(bool on) { ShowMark(3, on); }
void CBattleUnitView::OnStatus5(bool on) {
    ShowMark(4, on);
    UpdateTint(on);
}
void CBattleUnitView::OnStatus6(bool on) {
    ShowMark(5, on);
    UpdateFreeze(on);
}
void CBattleUnitView::OnStatus7(bool on) { MotionStatus(on, 3, 6); }
void CBattleUnitView::OnStatus8(bool on) { MotionStatus(on, 4, 7); }
void CBattleUnitView::OnStatus10(bool on) { ShowMark(9, on); }
void CBattleUnitView::OnStatus11(bool on) { ShowMark(10, on); }

void CBattleUnitView::OnStatus9(bool on) {
    try {
        ShowMark(8, on);
        if (UISprite* body = BodySprite()) body->gameObject()->SetActive(!on);
        // With hp_ at 0 the highlight is left alone, so ending this status on a defeated unit does
        // not undo what ShowDefeated switched off.
        if (hp_ > 0)
            if (CSceneObjectController* soc = SceneController()) soc->SetHighlight(!on);
        UpdateFreeze(on);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Switching on forces the motion state. Switching off restores the default one, but just when the
// model is still in the state this status set: if status 7 ends while the model is already in
// state 4, the motion is left as it is.
void CBattleUnitView::MotionStatus(bool on, std::int32_t state, int markIndex) {
    try {
        if (!unitObject_.get()) return;
        ShowMark(markIndex, on);
        UpdateStatusLayerFlag(on);
        CModelMotion* motion = MotionOf(modelObject_.get());
        if (!motion) return;
        if (on) {
            motion->SetState(state);
        } else if (motion->GetState() == state) {
            const std::int32_t target = itemRow_ ? DefaultMotion(itemRow_) : 0;
            if (itemRow_ && target == state) return;
            motion->Reset();
            motion->SetState(target);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Several statuses share one freeze. Switching off releases the scene object and unpauses the
// motion once no bit of kFreezeMask is left, so with two freezing statuses on, the end of the
// first changes nothing here. Without a scene controller the motion is not touched either.
void CBattleUnitView::UpdateFreeze(bool on) {
    try {
        if (!unitObject_.get()) return;
        CSceneObjectController* soc = SceneController();
        if (!soc) return;
        const bool anyFreeze = (statusBits_ & kFreezeMask) != 0;
        if (on) {
            if (!soc->IsActive()) soc->RequestFreeze(true);
        } else if (!anyFreeze) {
            soc->SetActive(false);
        }
        if (CModelMotion* motion = MotionOf(modelObject_.get())) {
            if (on) motion->SetPaused(true);
            else if (!anyFreeze) motion->SetPaused(false);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Switching off first goes back to white, then the remaining bits are painted again. Their order
// sets the priority: with statusBits_ at 12, grey is written first and pink replaces it; once bit
// 4 is cleared, the next off call leaves grey.
void CBattleUnitView::UpdateTint(bool on) {
    try {
        UISprite* body = BodySprite();
        if (!body) return;
        if (!on) body->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        if (statusBits_ & 8) body->set_color(engine::Color(0.6666667f, 0.6666667f, 0.6666667f, 1.0f));
        if (statusBits_ & 4) body->set_color(engine::Color(1.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1.0f));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// An off call keeps the flag while either bit of 0x300 is set: statusBits_ 0x200 still gives true,
// 0 gives false.
void CBattleUnitView::UpdateStatusLayerFlag(bool on) {
    if (CSceneObjectController* soc = SceneController()) soc->SetLayerFlag(on || (statusBits_ & 0x300) != 0);
}

void CBattleUnitView::SetBodyAlpha(float alpha) {
    try {
        if (UISprite* body = BodySprite()) body->set_alpha(alpha);
        bodyAlpha_ = alpha;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Statuses 1 and 3 are applied again before the early return, so this happens even without an
// effect template.
void CBattleUnitView::SpawnHitEffect() {
    try {
        if (statusBits_ & 2) OnStatus1(true);
        if (statusBits_ & 8) OnStatus3(true);
        UISprite* effect = effectTemplate_.get();
        engine::GameObject* unit = unitObject_.get();
        if (!effect || !unit) return;
        engine::GameObject* templateObject = effect->gameObject();
        engine::GameObject* copy = UITools::AddChild(unit, templateObject);
        if (!copy) return;
        copy->SetActive(true);
        // The copy is created under the unit, then moved beside the template. Local position and
        // scale are set after the move because they are relative to the new parent.
        copy->transform()->SetParent(templateObject->transform()->parent(), false);
        copy->transform()->set_localPosition(templateObject->transform()->localPosition());
        copy->transform()->set_localScale(templateObject->transform()->localScale());
        hitEffects_.emplace_back(copy);
        CCommonUtil::BeginTween(copy, nullptr, "", 1.0f, engine::Vector3(0.0f, 127.0f, 0.0f),
                                engine::Vector3(0.0f, 216.0f, 0.0f));
        CUITweenUtil::BeginAlphaTween(copy, [this](UITweener*) { PruneHitEffects(); }, 1.0f, 1.0f, 0.0f);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Removes at most one entry per call, searching from the newest. With three entries where the
// newest is still moving, index 2 is skipped, a finished index 1 is hidden and erased, and index 0
// waits for a later call.
void CBattleUnitView::PruneHitEffects() {
    try {
        for (std::size_t i = hitEffects_.size(); i-- > 0;) {
            engine::GameObject* go = hitEffects_[i].get();
            TweenPosition* tween = go ? go->GetComponent<TweenPosition>() : nullptr;
            // An entry whose object or position tween is gone has nothing left to wait for, so it
            // is dropped at once.
            if (!tween) {
                hitEffects_.erase(hitEffects_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
            if (tween->enabled()) continue;
            go->SetActive(false);
            hitEffects_.erase(hitEffects_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Equal values hide both arrows whatever the hp. A difference is shown while hp_ is at least 1: 12
// against a base of 10 lights the up arrow. At 0 hp with differing values the arrows keep their
// present state.
void CBattleUnitView::RefreshStatArrows() {
    try {
        auto arrows = [this](std::int32_t current, std::int32_t base, int up, int down) {
            if (current == base) {
                ShowMark(up, false);
                ShowMark(down, false);
            }
            if (hp_ >= 1) {
                ShowMark(up, current > base);
                ShowMark(down, current < base);
            }
        };
        arrows(statA_, baseStatA_, kStatAUp, kStatADown);
        arrows(statB_, baseStatB_, kStatBUp, kStatBDown);
        // Runs last because it reads which arrows are active.
        LayoutStatArrows();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Puts the arrows at y 0 first, so repeated calls do not add up. Then, if a stat B arrow is
// visible, the visible stat A arrow goes to y -10 so that the two do not share a height.
void CBattleUnitView::LayoutStatArrows() {
    auto place = [](UISprite* arrow, float y) {
        engine::Vector3 p = arrow->transform()->localPosition();
        arrow->transform()->set_localPosition(engine::Vector3(p.x, y, p.z));
    };
    for (int i : {kStatAUp, kStatADown, kStatBUp, kStatBDown})
        if (UISprite* arrow = marks_[static_cast<std::size_t>(i)].get()) place(arrow, 0.0f);
    bool bShown = false;
    for (int i : {kStatBUp, kStatBDown})
        if (UISprite* arrow = marks_[static_cast<std::size_t>(i)].get(); arrow && arrow->gameObject()->activeSelf())
            bShown = true;
    if (!bShown) return;
    for (int i : {kStatAUp, kStatADown})
        if (UISprite* arrow = marks_[static_cast<std::size_t>(i)].get(); arrow && arrow->gameObject()->activeSelf())
            place(arrow, -10.0f);
}

void CBattleUnitView::ShowDefeated() {
    try {
        ++defeatCount_;
        engine::GameObject* model = modelObject_.get();
        if (model && unitObject_.get()) {
            if (UILabel* name = nameLabel_.get()) name->gameObject()->SetActive(false);
            if (UISlider* bar = hpBar_.get()) bar->gameObject()->SetActive(false);
            if (engine::GameObject* marker = markerObject_.get()) marker->SetActive(false);
            if (CSceneObjectController* soc = SceneController()) soc->SetHighlight(false);
            // A missing HUD ends the method here: the catch below logs it, and neither the
            // clearing nor the controller refresh runs.
            if (!slotHud_) throw engine::NullReferenceError("slot overlay");
            slotHud_->OnStatus0(false);
            if (auto* fx = model->GetComponent<CShaderFxPanel>()) {
                if (CModelMotion* motion = MotionOf(model)) motion->Reset();
                if (kind_ == 4) fx->PlayRandomDefeatEffect();
                else fx->PlayDefeatEffect();
            }
        }
        ClearStatusEffects();
        if (UILabel* name = nameLabel_.get()) name->gameObject()->SetActive(false);
        // Zeroed before the controller calls below, so whatever they read from these fields is
        // already cleared.
        stateFlags_ = 0;
        statusBits_ = 0;
        if (CBattleController* controller = Controller()) {
            controller->ReapplyStateFlags();
            controller->RefreshAllStatArrows();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::Revive() {
    try {
        if (CSceneObjectController* soc = SceneController()) soc->ApplyAction(unitObject_.get(), 1);
        SetHp(startHp_);
        SetValue2(startValue2_);
        if (engine::GameObject* model = modelObject_.get()) {
            // Kind 4 alone gets its name label and highlight switched back on here.
            if (kind_ == 4) {
                if (UILabel* name = nameLabel_.get()) name->gameObject()->SetActive(true);
                if (CSceneObjectController* soc = SceneController()) soc->SetHighlight(true);
            }
            if (auto* fx = model->GetComponent<CShaderFxPanel>()) fx->ResetEffects();
            else CScreenLogger::ConsoleLog(kNoShaderPanelLine);
            if (itemRow_)
                if (CModelMotion* motion = MotionOf(model)) motion->SetState(DefaultMotion(itemRow_));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
    // Outside the try block, so the effects are cleared and the HUD is shown even when restoring
    // the values above threw.
    ClearStatusEffects();
    if (slotHud_) slotHud_->SetVisible(true);
}

void CBattleUnitView::ClearStatusEffects() {
    try {
        // viewSlot_ is passed on as a zero-based index: slot 1 becomes 0.
        if (CBattleController* controller = Controller()) controller->CallAllStatusCallbacks(viewSlot_ - 1, false);
        for (int i : {kStatAUp, kStatADown, kStatBUp, kStatBDown})
            if (UISprite* arrow = marks_[static_cast<std::size_t>(i)].get(); arrow && arrow->gameObject()->activeSelf())
                arrow->gameObject()->SetActive(false);
        // Drops a hit still being awaited together with its hp change, so it cannot carry over
        // past defeat or revival.
        hitAwaited_ = false;
        pendingHpChange_ = 0;
        SetBodyAlpha(1.0f);
        if (CSceneObjectController* soc = SceneController()) soc->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::SetStateIconActive(bool on) {
    if (UISprite* icon = stateIcon_.get()) icon->gameObject()->SetActive(on);
}

// The value is stored before the HUD check, so it stays changed when a missing HUD throws. Nothing
// here catches that error; it reaches the caller.
void CBattleUnitView::SetShownStatA(std::int32_t v) {
    shownStatA_ = v;
    if (!slotHud_) throw engine::NullReferenceError("slot overlay");
    slotHud_->RefreshDebugStats();
}

void CBattleUnitView::SetShownStatB(std::int32_t v) {
    shownStatB_ = v;
    if (!slotHud_) throw engine::NullReferenceError("slot overlay");
    slotHud_->RefreshDebugStats();
}
