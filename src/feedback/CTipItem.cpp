/*
 * Moves one tip through its phases by two means: tween callbacks and the clock read in Tick. Awake
 * finds the prefab's parts and switches the object off, Setup stores the text and switches it on,
 * and Begin enters the first phase. The end of the first rise leads to kHold, and Tick later leads
 * on to kFadeRise. The callback given to Setup belongs to the last rise; when it forwards to
 * OnTweenFinished, done_ is set and the owner can remove the item.
 */
#include "feedback/CTipItem.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"

ENGINE_REGISTER(CTipItem);

CTipItem::CTipItem(const CTipItem& other) : MonoBehaviour(other) {}

void CTipItem::Awake() {
    tipObject_ = gameObject();
    engine::GameObject* go = tipObject_.get();
    if (!go) return;
    if (engine::Transform* fontChild = go->transform()->Find(kFontLabelPath)) {
        if (UILabel* label = fontChild->gameObject()->GetComponent<UILabel>()) {
            fontLabel_ = label;
            label->set_text("");
        }
        fontChild->gameObject()->SetActive(false);
    }
    panel_ = go->GetComponent<UIPanel>();
    if (UILabel* label = GetTextLabel()) label->set_text("");
    go->SetActive(false);
}

// Looks the label up again on each call until it is found, then returns the kept one.
UILabel* CTipItem::GetTextLabel() {
    if (!textLabel_.get())
        if (engine::GameObject* go = tipObject_.get())
            if (engine::Transform* child = go->transform()->Find(kTextLabelPath))
                textLabel_ = child->gameObject()->GetComponent<UILabel>();
    return textLabel_.get();
}

TweenPosition* CTipItem::GetTween() const { return tween_.get(); }

void CTipItem::Setup(std::string_view text, UITweener::FinishedCallback finishCallback) {
    Setup(text, std::move(finishCallback), kDefaultPivot, kDefaultPosition, kDefaultScale);
}

void CTipItem::Setup(std::string_view text, UITweener::FinishedCallback finishCallback, int pivot,
                     const engine::Vector3& position, const engine::Vector3& scale) {
    // Empty text leaves the item untouched, so an object switched off by Awake stays off.
    if (text.empty()) return;
    text_ = text;
    finishCallback_ = std::move(finishCallback);
    engine::GameObject* go = tipObject_.get();
    if (go) go->transform()->set_localPosition(position);
    if (UILabel* label = GetTextLabel()) {
        label->transform()->set_localScale(scale);
        label->set_pivot(pivot);
    }
    if (go) go->SetActive(true);
}

void CTipItem::SetFont(int fontChoice) {
    UILabel* label = GetTextLabel();
    if (!label) return;
    // Labels without a font of their own draw with the default font.
    if (fontChoice == 1 && fontLabel_.get()) label->set_font(fontLabel_->fontAsset());
    else label->set_font(nullptr);
}

void CTipItem::Begin(int phase) {
    if (!tipObject_.get()) {
        // Without an object no tween will end, so the callback runs at once. With the tip
        // manager's callback, null then equals the unset tween_ in OnTweenFinished, and the item
        // counts as done.
        if (finishCallback_) finishCallback_(nullptr);
        return;
    }
    SetPhase(phase);
    started_ = true;
}

void CTipItem::StartRise(float duration, float height, UITweener::FinishedCallback onFinished) {
    if (UILabel* label = GetTextLabel()) label->set_text(text_);
    engine::GameObject* go = tipObject_.get();
    if (!go) return;
    // The rise starts from the current place, so rises add up: from y 105 the first ends at 129,
    // and a second from there at 153.
    const engine::Vector3 from = go->transform()->localPosition();
    TweenPosition* tween = TweenPosition::Begin(go, duration, engine::Vector3(from.x, from.y + height, from.z));
    tween_ = tween;
    if (tween) tween->onFinished = std::move(onFinished);
}

void CTipItem::SetPhase(int phase) {
    phase_ = phase;
    switch (phase) {
        case kFirstRise: {
            engine::Ref<CTipItem> self(this);
            StartRise(kRiseSeconds, kRiseHeight, [self](UITweener* t) {
                if (CTipItem* item = self.get()) item->OnRiseFinished(t);
            });
            break;
        }
        case kHold:
            // Starts the wait that Tick measures; kFirstRise sets no time because its tween ends
            // it.
            phaseStartTime_ = engine::Time::realtimeSinceStartup();
            break;
        case kFadeRise:
            StartRise(kRiseSeconds, kRiseHeight, finishCallback_);
            phaseStartTime_ = engine::Time::realtimeSinceStartup();
            break;
        case kAmountRise:
            StartRise(amountRiseSeconds, kAmountRiseHeight, finishCallback_);
            phaseStartTime_ = engine::Time::realtimeSinceStartup();
            break;
        default:
            break;
    }
}

void CTipItem::Tick() {
    engine::GameObject* go = tipObject_.get();
    if (!go) {
        done_ = true;
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    // After 1.0 second of hold the phase changes here and phaseStartTime_ is renewed, so the fade
    // test below fails in this tick and passes 0.2 seconds later.
    if (phase_ == kHold && now >= phaseStartTime_ + waitSeconds) SetPhase(kFadeRise);
    if (phase_ == kFadeRise && now >= phaseStartTime_ + fadeDelaySeconds)
        if (UIPanel* panel = panel_.get()) {
            // The step is per tick, not per second: alpha 1.0 needs about 20 ticks to reach 0, so
            // a higher frame rate fades faster.
            const float alpha = panel->alpha() - kFadeStep;
            panel->set_alpha(alpha <= 0.0f ? 0.0f : alpha);
        }
    go->SetActive(true);
}

void CTipItem::OnRiseFinished(UITweener* tween) {
    (void)tween;
    SetPhase(kHold);
}

void CTipItem::OnTweenFinished(UITweener* tween) {
    // Compares with the latest tween, so the end of an older one does not finish the item.
    if (static_cast<UITweener*>(tween_.get()) == tween) done_ = true;
}
