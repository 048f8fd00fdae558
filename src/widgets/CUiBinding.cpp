/*
 * Connects a UI object to the event system. Start leads to Setup, which finds the listener, fits
 * the collider, hooks the handlers and registers with the event manager; from then on the listener
 * drives the On methods. OnActivate sends a click to the guide or to the event manager, depending
 * on the static guide fields shared by all bindings, while OnPress and OnRelease meet in
 * ApplyHeld. A filled name_ marks a binding whose Setup got past the hooking, and Start relies on
 * that.
 */
#include "widgets/CUiBinding.h"

#include <cmath>

#include "assets/sound/CUiClickSounds.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/math/Rect.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "guide/CCursorLayers.h"
#include "guide/CGuideController.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "ui/CUiEventSource.h"

ENGINE_REGISTER(CUiBinding);
ENGINE_RESET_SLOTS("UI binding guide target", CUiBinding::GuideRestricted,
                   CUiBinding::GuideTargetId)

namespace {

// The sprite's size in pixels: its rectangle times its texture, halves to even.
bool SpritePixelSize(const UISprite& sprite, float& width, float& height) {
    // On false, width and height are left untouched.
    engine::Texture2D* texture = sprite.mainTexture2D();
    if (!texture || !sprite.GetAtlasSprite()) return false;
    const engine::Rect uv = sprite.outerUV();
    // A UV width of 0.125 on a 1024 texture gives 128; 62.5 would round to 62. The absolute value
    // covers a flipped UV rectangle.
    width = std::nearbyint(std::fabs(uv.width * static_cast<float>(texture->width())));
    height = std::nearbyint(std::fabs(uv.height * static_cast<float>(texture->height())));
    return true;
}

std::string Warning(const engine::GameObject* go, std::string_view text, const std::exception& e) {
    std::string out = go ? go->name() : std::string();
    out += text;
    out += e.what();
    out += CUiBinding::kTraceSeparator;
    out += CScreenLogger::DescribeException(e);
    return out;
}

}  // namespace

CEventManager* CUiBinding::GetEventManager() {
    return AppGlobals::GetUIManager();
}

bool CUiBinding::InMainPlay() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub && hub->GetGameState() == CManagerHub::kStateMainPlay;
}

void CUiBinding::Start() {
    try {
        // An explicit Setup before Start is not repeated. The base Setup catches its own standard
        // exceptions, so the catch below serves overrides that throw.
        if (name_.empty()) Setup(0);
    } catch (const std::exception& e) {
        CScreenLogger::LogWarning(Warning(gameObject(), kStartFailed, e));
    }
}

void CUiBinding::Setup(std::int32_t) {
    try {
        // Cleared first, so a repeated Setup cannot keep a listener the object no longer has. The
        // first event source found wins.
        listener_ = nullptr;
        for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
            if (auto* source = dynamic_cast<CUiEventSource*>(c)) {
                listener_ = source;
                break;
            }

        engine::Transform* childTransform = transform()->Find(kChildName);
        engine::GameObject* child = childTransform ? childTransform->gameObject() : nullptr;
        if (child) {
            float width = 0.0f;
            float height = 0.0f;
            if (UISprite* sprite = child->GetComponent<UISprite>();
                sprite && SpritePixelSize(*sprite, width, height)) {
                engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
                // The collider is required only when the child has a measurable sprite. The error
                // is caught at the end of Setup, so the handlers are not hooked, name_ is not
                // filled and nothing is registered.
                if (!box)
                    throw engine::NullReferenceError("the binding's object has no box collider");
                box->set_size(engine::Vector3(width, height, 0.0f));
            }
        }

        // Only empty slots are filled: handlers put there earlier by other code stay, and a second
        // Setup does not replace its own.
        if (CUiEventSource* l = listener_) {
            // Handlers call through the virtual operations, so a subclass's
            // overrides are what the listener reaches.
            if (!l->GetActivateHandler())
                l->SetActivateHandler([this](engine::GameObject* go) { OnActivate(go); });
            if (!l->GetPressHandler())
                l->SetPressHandler([this](engine::GameObject* go) { OnPress(go); });
            if (!l->GetReleaseHandler())
                l->SetReleaseHandler([this](engine::GameObject* go) { OnRelease(go); });
            if (!l->GetClickSoundHandler())
                l->SetClickSoundHandler([this](engine::GameObject* go) { OnClickSound(go); });
        }

        name_ = gameObject()->name();
        CEventManager* manager = GetEventManager();
        // Without a manager the handlers and name_ are in place, but child_ and target_ keep their
        // old values and nothing is registered.
        if (!manager) return;
        // Child and target are stored before registering, so the manager can already read them
        // from the binding.
        child_ = child;
        target_ = child ? child->GetComponent<UIWidget>() : nullptr;
        manager->RegisterBinding(gameObject());
    } catch (const std::exception& e) {
        CScreenLogger::LogWarning(Warning(gameObject(), kSetupFailed, e));
    }
}

void CUiBinding::OnActivate(engine::GameObject*) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->GetGameState() != CManagerHub::kStateMainPlay) return;
    // A hit the image button's transparent-pixel filter dropped is no click.
    if (auto* button = dynamic_cast<CImageButton*>(listener_);
        button && button->IsAlphaTestOn() && !button->GetLastHitOpaque())
        return;
    // While the guide restricts input, clicks on other ids are swallowed, and the expected one
    // returns before any event can run.
    if (GuideRestricted) {
        if (id_ != GuideTargetId) return;
        CGuideController* guide = hub->GetGuideController();
        if (!guide) throw engine::NullReferenceError("the hub has no guide controller");
        guide->AdvanceStep();
        return;
    }
    CEventManager* manager = GetEventManager();
    if (!manager) return;
    // Mode 0 runs the event of this id, mode 1 selects its chain instead of running it, and other
    // modes ignore the click.
    switch (manager->GetEditorDockMode()) {
        case 0:
            manager->RunEventToken(CEventToken::Make(id_));
            break;
        case 1:
            manager->SelectEventChain(id_, gameObject());
            break;
        default:
            break;
    }
}

// Shared by press and release, so both switch the same cursor request and mark. Both the name
// taken at Setup and the current one are tested, so a renamed object still counts by either.
void CUiBinding::ApplyHeld(bool held) {
    if (name_.starts_with(kCursorPrefix) || gameObject()->name().starts_with(kCursorPrefix))
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CCursorLayers* cursors = hub->GetCursorLayers())
                cursors->SetRequested(kCursorName, held);
    // The user object may be of any kind; one that is no game object of the expected name is left
    // alone.
    if (auto* button = dynamic_cast<CImageButton*>(listener_))
        if (auto* mark = dynamic_cast<engine::GameObject*>(button->GetUserObject());
            mark && mark->name() == kPressedMarkName)
            mark->SetActive(held);
}

void CUiBinding::OnPress(engine::GameObject*) {
    if (auto* button = dynamic_cast<CImageButton*>(listener_);
        button && !button->GetPressFeedback())
        return;
    if (!InMainPlay()) return;
    ApplyHeld(true);
}

// Has none of OnPress's conditions: if play state or feedback changes during the hold, the cursor
// request and the mark are still taken back.
void CUiBinding::OnRelease(engine::GameObject*) {
    ApplyHeld(false);
}

void CUiBinding::OnClickSound(engine::GameObject*) {
    // The sound is tied to the frame in which the primary button goes up; activations at other
    // times stay silent.
    if (!InMainPlay() || !engine::Input::GetMouseButtonUp(0)) return;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CUiClickSounds* sounds = hub->GetUiClickSounds()) sounds->PlayFor(gameObject());
}
