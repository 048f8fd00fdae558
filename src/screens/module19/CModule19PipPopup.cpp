/*
 * Plays a short reveal that ends with an icon flying to the module 19 window. Open finds the parts
 * by name and starts StepScale, which scales the icon step by step; then the burst animation runs,
 * OnAnimDone shows the blinking prompt, and a tap sends the icon to the position the window gives.
 * OnFlyDone has the window spend the pip and requests the close. state_ follows these phases, and
 * only the waiting phase accepts a tap.
 */
#include "screens/module19/CModule19PipPopup.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CModule19PipPopup, ENGINE_METHOD(OnTap), ENGINE_METHOD(StepScale), ENGINE_METHOD(OnAnimDone),
                ENGINE_METHOD(Blink), ENGINE_METHOD(OnFlyDone), ENGINE_METHOD(Open), ENGINE_METHOD(Reset));

void CModule19PipPopup::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::PipPopup, this);
}

void CModule19PipPopup::SetActiveSafe(engine::GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

void CModule19PipPopup::Show() {
    CWindowBase::Show();
    OpenRaised();
}

void CModule19PipPopup::Close() {
    CancelSteps();
    CWindowBase::Close();
}

void CModule19PipPopup::Open() {
    Guard([this] {
        engine::Transform* root = GetRoot() ? GetRoot()->transform() : nullptr;
        if (!root) throw engine::NullReferenceError("the pip popup has no root");
        engine::Vector3 at = root->localPosition();
        // Relative to the present z; OpenRaised subtracts kRaisedLift on top of this.
        at.z -= kOpenLift;
        root->set_localPosition(at);
        state_ = kPoppingIn;
        step_ = 0;
        engine::GameObject* rootObject = GetRoot();
        icon_ = CCommonUtil::FindChild(rootObject, kIconName);
        burst_ = CCommonUtil::FindChild(rootObject, kBurstName);
        backdrop_ = CCommonUtil::FindChild(rootObject, kBackdropName);
        prompt_ = CCommonUtil::FindChild(rootObject, kPromptName);
        tapButton_ = CCommonUtil::FindChild(rootObject, kTapButtonName);
        SetActiveSafe(icon_.get(), true);
        SetActiveSafe(burst_.get(), false);
        SetActiveSafe(backdrop_.get(), false);
        SetActiveSafe(prompt_.get(), false);
        SetActiveSafe(tapButton_.get(), true);
        if (engine::GameObject* tap = tapButton_.get()) CCommonUtil::SetButtonMessage(tap, 0, gameObject(), kTapMethod, 0);
        // Called directly, so the first scale applies at once and only the later ones wait for the
        // timer.
        StepScale();
    });
}

void CModule19PipPopup::OpenRaised() {
    Open();
    Guard([this] {
        if (engine::GameObject* root = GetRoot()) {
            engine::Vector3 at = root->transform()->localPosition();
            at.z -= kRaisedLift;
            root->transform()->set_localPosition(at);
        }
    });
}

void CModule19PipPopup::Reset() {
    state_ = kIdle;
    Init();
}

// Reschedules itself once per scale. With three scales they apply at 0, 1 and 2 intervals, and the
// burst starts at the third. An empty list or a missing icon goes straight to the burst.
void CModule19PipPopup::StepScale() {
    Guard([this] {
        engine::GameObject* icon = icon_.get();
        if (step_ < static_cast<std::int32_t>(scaleSteps_.size()) && icon) {
            icon->transform()->set_localScale(scaleSteps_[static_cast<std::size_t>(step_)]);
            ++step_;
            Invoke("StepScale", kScaleStepSeconds);
            return;
        }
        state_ = kAnimating;
        SetActiveSafe(backdrop_.get(), true);
        SetActiveSafe(burst_.get(), true);
        if (engine::GameObject* burst = burst_.get()) {
            // The callback holds a reference instead of the bare pointer, so that it can find the
            // popup gone when the animation ends.
            engine::Ref<CModule19PipPopup> self(this);
            CCommonUtil::PlaySpriteAnimWithPrefix(burst, kBurstFramePrefix, kBurstFramesPerSecond, [self] {
                if (CModule19PipPopup* popup = self.get()) popup->OnAnimDone();
            });
        }
    });
}

void CModule19PipPopup::OnAnimDone() {
    SetActiveSafe(burst_.get(), false);
    SetActiveSafe(prompt_.get(), true);
    state_ = kWaitingForTap;
    Invoke("Blink", kWhiteSeconds);
}

// Each call flips the colour and schedules the next, with separate times for white and dark. The
// chain ends when the prompt or its sprite is missing, or through CancelSteps.
void CModule19PipPopup::Blink() {
    engine::GameObject* prompt = prompt_.get();
    UISprite* sprite = prompt ? prompt->GetComponent<UISprite>() : nullptr;
    if (!sprite) return;
    if (dark_) {
        sprite->set_color({1.0f, 1.0f, 1.0f, 1.0f});
        dark_ = false;
        Invoke("Blink", kWhiteSeconds);
    } else {
        sprite->set_color({0.2f, 0.2f, 0.2f, 1.0f});
        dark_ = true;
        Invoke("Blink", kDarkSeconds);
    }
}

void CModule19PipPopup::OnTap() {
    // The button is active from Open on, so earlier taps arrive and are dropped here. Once the
    // flight has begun, a second tap cannot start another.
    if (state_ == kWaitingForTap) Guard([this] { FlyToPip(); });
}

void CModule19PipPopup::FlyToPip() {
    engine::GameObject* icon = icon_.get();
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    if (!icon || !window) return;
    SetActiveSafe(tapButton_.get(), false);
    const engine::Vector3 target = window->TakePipPosition();
    engine::Transform* parent = icon->transform()->parent();
    // The window's position is converted into the space of the icon's parent, because the tween
    // moves the icon within that parent.
    const engine::Vector3 to = parent ? parent->InverseTransformPoint(target) : target;
    CCommonUtil::BeginTween(icon, gameObject(), "OnFlyDone", kFlySeconds, flyFrom_, to);
    state_ = kFlying;
}

void CModule19PipPopup::OnFlyDone() {
    Guard([] {
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule19Window* window = hub->GetModule19Window()) window->SpendPip();
    });
    // A failed spend still closes the popup: its flight is over.
    Guard([this] { RequestClose(); });
}

void CModule19PipPopup::OnCloseRequest() {
    CancelSteps();
    CWindowBase::RequestClose();
}

// Both steps run on timers that would otherwise still fire after the close. The names must match
// those given to Invoke.
void CModule19PipPopup::CancelSteps() {
    CancelInvoke("Blink");
    CancelInvoke("StepScale");
}
