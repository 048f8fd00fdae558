/*
 * Draws and drives the guide's on-screen hints inside one prefab view, whose parts are looked up
 * by path on each use. Show makes the view at once or asks for its bundle, in which case
 * OnPrefabLoaded makes it later; both go through SetUp, which binds the buttons and hides the
 * parts until a lesson shows them. Update then checks for a tap on the blocker and animates the
 * hint chosen by mode_, and sleeps when no hint runs. Presses and taps run the stored callbacks or
 * advance the guide controller. ClearModel destroys the view and gives the main window back.
 */
#include "screens/main/CGuideOverlay.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenEngine.h"
#include "ui/CSpriteFrameAnim.h"
#include "guide/CGuideController.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "ui/CWindowHost.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CGuideOverlay);

namespace {

// Null when there is no hub, so each caller has to test the result before using it.
CGuideController* Guide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

void AdvanceGuide() {
    if (CGuideController* guide = Guide()) guide->AdvanceStep();
}

CMainWindow* MainWindowOfHub() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

}  // namespace

// Converts both paths in place, so this must run exactly once: a second pass would transform
// points that are already in world space. Without the anchor the points keep their original
// values.
void CGuideOverlay::Start() {
    const engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    if (!anchor) return;
    for (engine::Vector3& p : pathA_) p = anchor->TransformPoint(p);
    for (engine::Vector3& p : pathB_) p = anchor->TransformPoint(p);
}

void CGuideOverlay::Update() {
    // The tap comes first because the step it runs may start or stop a hint, and the switch below
    // then already works with the new mode_.
    CheckTap();
    switch (mode_) {
    case 3:
        PulseRing(kRingBName);
        break;
    case 4:
        PulseRing(kRingCName);
        break;
    case 1:
    case 2: {
        // False means the ring is missing or being held full. The hand then stays where the last
        // frame put it, at the end of its path. When the hold ends PulseRing returns true with a
        // fill of 0, and the hand jumps back to the start.
        if (!PulseRing(kRingAName)) break;
        const auto* ring = CCommonUtil::FindChildComponent<UISprite>(view_.get(), kRingAName);
        engine::GameObject* hand = FindPart(kHandName);
        if (ring && hand) {
            if (mode_ == 1) CTweenEngine::PlaceOnPath(hand, std::span<const engine::Vector3>(pathA_), ring->fillAmount());
            else CTweenEngine::PlaceOnPath(hand, std::span<const engine::Vector3>(pathB_), ring->fillAmount());
        }
        // The rings disappear while the mouse button is down and return on release. The fill goes
        // on underneath, so the hand keeps its pace.
        SetChildShown(kRingGroupName, !engine::Input::GetKey(engine::KeyCode::Mouse0));
        break;
    }
    // Mode 0 lands here. SetTapBlocker and the methods that start a hint call WakeUpdate, without
    // which neither the tap check nor the pulse would resume after this sleep.
    default:
        // No hint pulsing: only a tap the blocker waits for can matter, and
        // the hints wake the update when they start.
        SleepUpdate(waitingForTap_ ? engine::kWakeOnInput : engine::kWakeNone);
        break;
    }
}

// Fill grows by the frame time, so it takes about a second whatever the frame rate. With frames of
// 0.25 s the fill reads 0.25, 0.5, 0.75 and 1.0; the fourth frame also starts the hold at 0.25,
// below 0.3, and returns false. The fifth brings the hold to 0.5, empties the ring and returns
// true.
bool CGuideOverlay::PulseRing(std::string_view name) {
    auto* ring = CCommonUtil::FindChildComponent<UISprite>(view_.get(), name);
    if (!ring) return false;
    ring->set_fillAmount(ring->fillAmount() + engine::Time::deltaTime());
    if (ring->fillAmount() < kFullRing) return true;
    // One timer serves the three rings, which works because mode_ lets only one of them pulse at a
    // time.
    holdTimer_ += engine::Time::deltaTime();
    if (holdTimer_ < kRingHold) return false;
    ring->set_fillAmount(0.0f);
    holdTimer_ = 0.0f;
    return true;
}

void CGuideOverlay::CheckTap() {
    if (!waitingForTap_ || !engine::Input::GetKeyDown(engine::KeyCode::Mouse0)) return;
    engine::GameObject* blocker = FindPart(kTapBlockerName);
    // The press counts only if the blocker is the object under the cursor. A press on another
    // control leaves the wait armed.
    if (!blocker || UICamera::hoveredObject() != blocker) return;
    RunPendingStep();
    SetTapBlocker(false);
    if (AppGlobals::IsGuideLogOn()) engine::Debug::LogError(kTapLogLine);
    waitingForTap_ = false;
}

void CGuideOverlay::RunPendingStep() {
    // The step is taken out of the member before it runs, so it can run only once and may itself
    // store the next step through SetPendingStep. The explicit null is needed because a moved-from
    // std::function has no guaranteed state.
    if (VoidCallback step = std::move(pendingStep_)) {
        pendingStep_ = nullptr;
        step();
    }
}

void CGuideOverlay::OnTargetButton() {
    RunPendingStep();
}

void CGuideOverlay::ShowTargetButton() {
    ShowInGroup(kTargetButtonName);
}

void CGuideOverlay::PlaceTargetButton(float x, float y, float z) {
    engine::GameObject* button = FindPart(kTargetButtonName);
    // The z argument counts only in this test for the zero vector; the button keeps its own depth.
    // So (0, 0, 5) does move the button to x 0 and y 0, while (0, 0, 0) leaves it alone.
    if (!button || engine::Vector3(x, y, z) == engine::Vector3()) return;
    engine::Transform* t = button->transform();
    t->set_position(engine::Vector3(x, y, t->position().z));
}

void CGuideOverlay::SetTargetAction(VoidCallback action) {
    if (auto* button = CCommonUtil::FindChildComponent<CImageButton>(view_.get(), kTargetButtonName))
        button->SetClickCallback(std::move(action));
}

// The group is hidden only if the target button was itself active, so a call made while button A
// or B is showing does not take the group away from them.
void CGuideOverlay::HideTargetButton() {
    engine::GameObject* button = FindPart(kTargetButtonName);
    if (!button || !button->activeSelf()) return;
    button->SetActive(false);
    SetChildShown(kButtonGroupName, false);
}

void CGuideOverlay::SetTapBlocker(bool active) {
    engine::GameObject* blocker = FindPart(kTapBlockerName);
    if (!blocker) return;
    blocker->SetActive(active);
    // Only showing the blocker arms the wait, and only when the view has one. Hiding it leaves
    // waitingForTap_ as it is; CheckTap clears the flag once it has taken a tap.
    if (active) {
        waitingForTap_ = true;
        WakeUpdate();
    }
    if (AppGlobals::IsGuideLogOn())
        engine::Debug::LogError(std::string(kBlockerLogPrefix) + (active ? "True" : "False"));
}

void CGuideOverlay::SetHandPrefix(std::string_view prefix) {
    if (auto* anim = CCommonUtil::FindChildComponent<CSpriteFrameAnim>(view_.get(), kHandName))
        anim->SetNamePrefix(prefix);
}

// Shared start of hints 1 and 2, which use the same ring A and hand but differ in path, size and
// tilt. Both the size and the tilt are set anew each time, so one hint does not inherit the look
// of the other.
void CGuideOverlay::StartPathHint(std::int32_t mode) {
    SetChildShown(kRingGroupName, true);
    if (auto* ring = CCommonUtil::FindChildComponent<UISprite>(view_.get(), kRingAName)) {
        ring->MakePixelPerfect();
        engine::Transform* t = ring->transform();
        engine::Quaternion rotation = t->localRotation();
        rotation.z = 0.0f;
        if (mode == 2) {
            // The factor multiplies the scale the ring has at this moment, which is why it comes
            // after MakePixelPerfect has sized the sprite.
            t->set_localScale(t->localScale() * kSmallRingScale);
            // This is a quaternion component, not an angle. With x and y at 0 and w at 1, a z of
            // -0.2 is a turn of about -23 degrees around z.
            rotation.z = kSmallRingTilt;
        }
        t->set_localRotation(rotation);
        ring->gameObject()->SetActive(true);
    }
    SetChildShown(kPointerName, false);
    SetHandPrefix(kHandPointPrefix);
    // Puts the hand at the start of its path right away, rather than leaving it at its old place
    // until the next Update.
    if (engine::GameObject* hand = FindPart(kHandName)) {
        if (mode == 1) CTweenEngine::PlaceOnPath(hand, std::span<const engine::Vector3>(pathA_), 0.0f);
        else CTweenEngine::PlaceOnPath(hand, std::span<const engine::Vector3>(pathB_), 0.0f);
    }
    mode_ = mode;
    WakeUpdate();
}

void CGuideOverlay::ShowPathHint() {
    StartPathHint(1);
}

void CGuideOverlay::ShowPathHintSmall() {
    StartPathHint(2);
}

// Ends hint 1 or 2. With mode_ at 0 the next Update finds nothing to pulse and goes to sleep.
void CGuideOverlay::HidePathHint() {
    mode_ = 0;
    SetChildShown(kRingAName, false);
    SetChildShown(kRingGroupName, false);
    SetChildShown(kPointerName, false);
    SetHandPrefix(kHandRestPrefix);
}

void CGuideOverlay::ShowRingHint(std::string_view ring, std::int32_t mode) {
    SetChildShown(kRingGroupName, true);
    SetChildShown(ring, true);
    SetChildShown(kPointerName, false);
    mode_ = mode;
    WakeUpdate();
}

// Sets mode_ to 0 and hides the whole ring group, whichever hint is running. Hiding ring C while
// ring B pulses therefore stops ring B as well, so hide the old hint before showing the next one,
// not after.
void CGuideOverlay::HideRingHint(std::string_view ring) {
    mode_ = 0;
    SetChildShown(ring, false);
    SetChildShown(kRingGroupName, false);
    SetChildShown(kPointerName, false);
}

void CGuideOverlay::ShowRingHintB() {
    ShowRingHint(kRingBName, 3);
}
void CGuideOverlay::HideRingHintB() {
    HideRingHint(kRingBName);
}
void CGuideOverlay::ShowRingHintC() {
    ShowRingHint(kRingCName, 4);
}
void CGuideOverlay::HideRingHintC() {
    HideRingHint(kRingCName);
}

engine::GameObject* CGuideOverlay::Instantiate(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, kSpawnDepth, 0, 0);
    engine::GameObject* view = AppGlobals::InstantiateUI(name, 1, options, false);
    // Gives the object the plain prefab name, whatever name instantiation left on it.
    if (view) view->set_name(std::string(name));
    return view;
}

// Tries three routes in order: the existing view, a new one from a prefab that is already there,
// and a bundle request whose result arrives through OnPrefabLoaded. The main window is hidden on
// all three, so also while the bundle is still on its way.
void CGuideOverlay::Show() {
    if (engine::GameObject* view = view_.get()) {
        view->SetActive(true);
    } else if (engine::GameObject* made = Instantiate(kPrefabName)) {
        SetUp(made);
    } else {
        AppGlobals::RequestBundle(kPrefabName, 5, true, kBundleCode, true);
    }
    if (CMainWindow* main = MainWindowOfHub()) main->HideForGuide();
}

void CGuideOverlay::OnPrefabLoaded(std::string_view prefabName) {
    if (!view_.get())
        if (engine::GameObject* made = Instantiate(prefabName)) SetUp(made);
    // SetUp has already done this for a view made just now; the call here serves a view that
    // existed before the bundle arrived. A caption shown once is cleared, so the repeat does
    // nothing.
    ShowPendingCaption();
    if (view_.get() && ready_) ready_();
}

// Binds a fresh view and brings it to its resting state with the hints, buttons and choices
// hidden. Whole groups may be absent from the prefab, but a group that is present must have its
// required children. If one is missing, the exception is logged and the guide is finished instead
// of going on with half a view.
void CGuideOverlay::SetUp(engine::GameObject* view) {
    try {
        // Has to be stored first, because FindPart and the Bind methods below search through
        // view_.
        view_ = view;
        view->SetActive(true);
        CCommonUtil::SetLocalZ(view->transform(), kRootZ);
        BindCaptionBox();
        if (engine::GameObject* group = FindPart(kRingGroupName)) {
            for (std::string_view name : {kRingAName, kRingBName, kRingCName}) {
                auto* ring = CCommonUtil::FindChildComponent<UISprite>(view, name);
                if (!ring) throw engine::NullReferenceError("the guide overlay's rings lack " + std::string(name));
                if (name == kRingAName) ring->transform()->set_localPosition(kRingAAt);
                if (name == kRingCName) ring->transform()->set_localPosition(kRingCAt);
                ring->set_fillAmount(0.0f);  // the rings start empty
                ring->gameObject()->SetActive(false);
            }
            group->SetActive(false);
        }
        SetChildShown(kTapBlockerName, false);
        if (engine::GameObject* pointer = FindPart(kPointerName)) {
            if (!FindPart(kHandName)) throw engine::NullReferenceError("the guide overlay's pointer has no hand");
            pointer->SetActive(false);
        }
        if (engine::GameObject* go = FindPart(kContinueName))
            if (auto* button = go->GetComponent<CImageButton>())
                button->SetClickAction(&AdvanceGuide);
        BindButtonGroup();
        if (FindPart(kDecorationName)) {
            SetChildShown(kExtraAnimName, false);
            SetChildShown(kExtraSpriteName, false);
        }
        SetChildShown(kExtraObjectName, false);
        for (std::size_t i = 0; i < kChoiceNames.size(); ++i)
            if (engine::GameObject* go = FindPart(kChoiceNames[i])) {
                // The click reads choices_ when it happens, not when it is bound, so ShowChoices
                // can swap the callbacks without binding again. Choice1 runs choices_[0], and an
                // empty entry does nothing.
                if (auto* button = go->GetComponent<CImageButton>())
                    button->SetClickAction([this, i] {
                        if (choices_[i]) choices_[i]();
                    });
                go->SetActive(false);
            }
        ShowPendingCaption();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        if (CGuideController* guide = Guide()) guide->Finish();
    }
}

// The caption box is optional, but a box without a panel or label throws, and SetUp handles that.
void CGuideOverlay::BindCaptionBox() {
    engine::GameObject* box = FindPart(kCaptionName);
    if (!box) return;
    auto* panel = box->GetComponent<UIPanel>();
    if (!panel) throw engine::NullReferenceError("the guide overlay's caption box has no panel");
    // The prefab can close the caption by itself through the panel.
    engine::Ref<CGuideOverlay> self(this);
    // The handler holds a Ref and checks it, because the panel's event may fire after the overlay
    // is gone.
    panel->thirdEvent.Add([self] {
        if (CGuideOverlay* overlay = self.get()) overlay->HideMarker();
    });
    auto* label = CCommonUtil::FindChildComponent<UILabel>(view_.get(), kCaptionLabelName);
    if (!label) throw engine::NullReferenceError("the guide overlay's caption box has no label");
    CCommonUtil::SetLocalZ(label->transform(), kCaptionZ);
    box->SetActive(false);
    if (engine::GameObject* icon = FindPart(kCaptionIconName); icon && icon->activeSelf()) icon->SetActive(false);
}

void CGuideOverlay::BindButtonGroup() {
    engine::GameObject* group = FindPart(kButtonGroupName);
    if (!group) return;
    for (std::string_view name : {kButtonAName, kButtonBName}) {
        engine::GameObject* go = FindPart(name);
        auto* button = go ? go->GetComponent<CImageButton>() : nullptr;
        if (!button) throw engine::NullReferenceError("the guide overlay's button group lacks " + std::string(name));
        // Copying name into the handler is enough, since it views a string constant that lives as
        // long as the program.
        button->SetClickAction([this, name] { OnButton(name); });
        go->SetActive(false);
    }
    if (engine::GameObject* go = FindPart(kTargetButtonName)) {
        if (auto* button = go->GetComponent<CImageButton>()) button->SetClickAction([this] { OnTargetButton(); });
        go->SetActive(false);
    }
    // The group and its buttons are switched off separately, so showing one button means switching
    // on both, as ShowInGroup does.
    group->SetActive(false);
}

void CGuideOverlay::ShowPendingCaption() {
    if (!view_.get() || pendingCaption_.empty()) return;
    // The text is taken out and the member cleared first, so GetPendingCaption is empty once the
    // caption has gone to the box.
    std::string text = std::move(pendingCaption_);
    pendingCaption_.clear();
    SetCaption(std::move(text));
}

void CGuideOverlay::ShowInGroup(std::string_view name) {
    SetChildShown(kButtonGroupName, true);
    SetChildShown(name, true);
}

void CGuideOverlay::OnButton(std::string_view name) {
    engine::GameObject* go = FindPart(name);
    // The button's binding advances the guide itself while the gate waits
    // for it (its id armed): the press then counts once, not twice.
    const CUiBinding* binding = go ? go->GetComponent<CUiBinding>() : nullptr;
    // Worked out before the guide advances, since advancing may change what the gate waits for. If
    // the gate is on and waits for id 7 and this button's binding has id 7, the binding advances
    // the guide and the call below is skipped.
    const bool takenByBinding =
        binding && CUiBinding::GuideRestricted && binding->GetId() == CUiBinding::GuideTargetId;
    if (!takenByBinding) AdvanceGuide();
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        CWindowBase* window = nullptr;
        if (name == kButtonAName) window = hub->GetSlotListWindow();
        else window = hub->GetModule17ItemWindow();
        if (window) window->RequestOpen();
    }
    SetChildShown(kButtonGroupName, false);
    if (go) go->SetActive(false);
}

void CGuideOverlay::ClearModel() {
    engine::GameObject* view = view_.get();
    // Cleared before the destruction, so that from here on FindPart returns null instead of a part
    // of a dying view.
    view_ = nullptr;
    if (view) AppGlobals::DestroyUIObject(view, true);
    // Runs even without a view, because Show also hides the main window when it has only requested
    // the bundle.
    if (CMainWindow* main = MainWindowOfHub()) main->RestoreAfterGuide();
}

void CGuideOverlay::OnResumeState(bool state) {
    if (skipNextResume_) {
        skipNextResume_ = false;
        return;
    }
    // Works once for each SetResumeCallback: the callback is taken out before it runs, so it may
    // register a new one for the next notification.
    if (BoolCallback callback = std::move(resume_)) {
        resume_ = nullptr;
        callback(state);
    }
}

// The name is a path below the view's root, such as Pointer/Hand. Since nothing is cached, a view
// made after ClearModel needs no references refreshed.
engine::GameObject* CGuideOverlay::FindPart(std::string_view name) const {
    engine::GameObject* view = view_.get();
    if (!view) return nullptr;
    engine::Transform* t = view->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void CGuideOverlay::SetChildShown(std::string_view name, bool shown) {
    if (engine::GameObject* go = FindPart(name)) go->SetActive(shown);
}

void CGuideOverlay::SetCaption(std::string text) {
    if (!view_.get()) {
        // A later caption replaces one still waiting. An empty one is never shown from here, as
        // ShowPendingCaption skips it, whereas with a view present an empty text still opens the
        // box.
        pendingCaption_ = std::move(text);
        return;
    }
    engine::GameObject* box = FindPart(kCaptionName);
    if (!box) return;
    box->SetActive(true);
    if (auto* label = CCommonUtil::FindChildComponent<UILabel>(view_.get(), kCaptionLabelName)) label->set_text(text);
}

bool CGuideOverlay::IsCaptionShown() const {
    const engine::GameObject* box = FindPart(kCaptionName);
    return box && box->activeSelf();
}

void CGuideOverlay::HideMarker() {
    SetChildShown(kCaptionName, false);
}

void CGuideOverlay::SetCaptionIconVisible(bool visible) {
    SetChildShown(kCaptionIconName, visible);
}

void CGuideOverlay::ShowPointerAt(float x, float y, float z) {
    engine::GameObject* go = FindPart(kPointerName);
    engine::GameObject* hand = FindPart(kHandName);
    // Unlike the hint methods, which skip a missing part, this one throws, so the caller must have
    // a view with both the pointer and its hand.
    if (!go || !hand) throw engine::NullReferenceError("the guide overlay has no pointer");
    go->SetActive(true);
    hand->transform()->set_localPosition(engine::Vector3(x, y, z));
}

void CGuideOverlay::ShowPointerOn(const engine::GameObject* target) {
    if (!target) return;
    engine::GameObject* hand = FindPart(kHandName);
    if (!hand) throw engine::NullReferenceError("the guide overlay has no pointer");
    const engine::Transform* space = hand->transform()->parent();
    const engine::Vector3 world = target->transform()->position();
    // ShowPointerAt takes a position in the space of the hand's parent, so the target's world
    // position is converted to that space first. Depth is then flattened to 0, keeping the hand in
    // its parent's plane.
    const engine::Vector3 at = space ? space->InverseTransformPoint(world) : world;
    ShowPointerAt(at.x, at.y, 0.0f);
}

void CGuideOverlay::HidePointer() {
    SetChildShown(kPointerName, false);
}

void CGuideOverlay::SetFrameShown(std::int32_t frame, bool shown) {
    switch (frame) {
    case 1:
        shown ? ShowPathHint() : HidePathHint();
        break;
    case 2:
        shown ? ShowPathHintSmall() : HidePathHint();
        break;
    case 3:
        shown ? ShowRingHintB() : HideRingHintB();
        break;
    case 4:
        shown ? ShowRingHintC() : HideRingHintC();
        break;
    default:
        break;
    }
}

void CGuideOverlay::AllowButton(std::string_view name) {
    engine::GameObject* go = FindPart(name);
    if (!go) throw engine::NullReferenceError("the guide overlay has no " + std::string(name));
    CGuideController* guide = Guide();
    if (!guide) throw engine::NullReferenceError("the hub has no guide controller");
    // Both lookups have succeeded by now, so a failure leaves the gate and the view untouched. The
    // button is allowed through the gate before it becomes visible.
    guide->AllowObject(go);
    ShowInGroup(name);
}

void CGuideOverlay::AllowButtonA() {
    AllowButton(kButtonAName);
}
void CGuideOverlay::AllowButtonB() {
    AllowButton(kButtonBName);
}

void CGuideOverlay::SetPartShown(std::int32_t part, bool shown) {
    if (part < 1 || part > static_cast<std::int32_t>(kPartNames.size())) return;
    // Parts count from 1 and the array from 0: part 2 is kPartNames[1], the extra animation. Only
    // that child is switched on, so its parent must be active too for it to be seen.
    SetChildShown(kPartNames[static_cast<std::size_t>(part - 1)], shown);
}

void CGuideOverlay::ShowChoices(std::array<VoidCallback, 4> callbacks) {
    choices_ = std::move(callbacks);
    for (std::string_view name : kChoiceNames) SetChildShown(name, true);
}
