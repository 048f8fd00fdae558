/*
 * Keeps a pool of pip objects cloned on demand from a template and plays the spending of one. Init
 * has to succeed first, since Show and PlaySpend do nothing on a row that is not enabled. Show
 * sets the full count; TakePip lowers it, and PlaySpend then works on the pip at the lowered
 * index, so TakePip comes before PlaySpend.
 */
#include "screens/module19/CPipRow.h"

#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"

namespace {

void SetPipSprite(engine::GameObject* pip, std::string_view name) {
    CCommonUtil::SetSpriteName(pip->GetComponent<UISprite>(), name);
}

}  // namespace

void CPipRow::Init(engine::GameObject* templatePip, engine::GameObject* marker) {
    // A missing or destroyed object leaves the row as it was, so a failed first call keeps it
    // disabled.
    if (!templatePip || templatePip->IsDestroyed() || !marker || marker->IsDestroyed()) return;
    enabled_ = true;
    template_ = templatePip;
    marker_ = marker;
    templatePip->SetActive(false);
    marker->SetActive(false);
}

void CPipRow::Show(std::int32_t count, std::int32_t full) {
    if (!enabled_) return;
    fullCount_ = full;
    engine::GameObject* templatePip = template_.get();
    for (std::int32_t i = 0; i < count; ++i) {
        // The pool only grows here: showing 3 pips and then 5 clones two more, under the
        // template's parent.
        if (static_cast<std::size_t>(i) >= pips_.size()) {
            engine::Transform* parent = templatePip ? templatePip->transform()->parent() : nullptr;
            pips_.emplace_back(UITools::AddChild(parent ? parent->gameObject() : nullptr, templatePip));
        }
        engine::GameObject* pip = pips_[static_cast<std::size_t>(i)].get();
        if (!pip) continue;
        pip->SetActive(true);
        pip->transform()->set_localPosition(PipPosition(i));
        SetPipSprite(pip, i < full ? kFullSprite : kSpentSprite);
    }
    // A negative count starts at 0 and hides the whole pool; the cast alone would give a huge
    // index and hide nothing.
    for (std::size_t i = count < 0 ? 0 : static_cast<std::size_t>(count); i < pips_.size(); ++i)
        if (engine::GameObject* pip = pips_[i].get()) pip->SetActive(false);
}

// Reaches only the pips already made, so it belongs after the Show that makes them.
void CPipRow::SetClickHandler(const Callback& handler) {
    for (const engine::Ref<engine::GameObject>& ref : pips_) {
        engine::GameObject* pip = ref.get();
        if (!pip) continue;
        if (CImageButton* button = pip->GetComponent<CImageButton>()) button->SetClickAction(handler);
    }
}

engine::Vector3 CPipRow::TakePip() {
    // With 3 full pips the count becomes 2, which is also the index of the last full pip, the one
    // to spend.
    fullCount_ = fullCount_ < 1 ? 0 : fullCount_ - 1;
    const engine::Vector3 local = PipPosition(fullCount_);
    if (static_cast<std::size_t>(fullCount_) >= pips_.size()) return local;
    engine::GameObject* pip = pips_[static_cast<std::size_t>(fullCount_)].get();
    if (!pip) return local;
    engine::Transform* parent = pip->transform()->parent();
    const engine::Vector3 at = pip->transform()->localPosition();
    return parent ? parent->TransformPoint(at) : at;
}

void CPipRow::PlaySpend(Callback callback) {
    if (!enabled_) return;
    engine::GameObject* pip = engine::At(pips_, fullCount_, "pip").get();
    if (pip) SetPipSprite(pip, kSpentSprite);
    spendCallback_ = std::move(callback);
    engine::GameObject* marker = marker_.get();
    if (!marker) return;
    marker->SetActive(true);
    marker->transform()->set_localPosition(PipPosition(fullCount_));
    // The lambda holds a plain this, so it tests this token first; a weak copy does not prolong
    // the row's life.
    std::weak_ptr<char> life = life_;
    CCommonUtil::PlaySpriteAnimWithPrefix(marker, kSpendFramePrefix, kSpendFramesPerSecond, [this, life] {
        if (!life.expired()) OnSpendDone();
    });
}

void CPipRow::OnSpendDone() {
    if (engine::GameObject* marker = marker_.get()) marker->SetActive(false);
    if (spendCallback_) {
        // The callback may start the next spend.
        Callback callback = std::move(spendCallback_);
        // A moved-from std::function has an unspecified value, so it is emptied by hand, and
        // before the call: clearing it afterwards would wipe the callback stored by a nested
        // PlaySpend.
        spendCallback_ = nullptr;
        callback();
    }
}
