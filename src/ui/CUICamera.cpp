/*
 * Steers the toolkit's pointer handling through its overridable hooks: a hit is first tested for
 * transparency, a press then has to pass the input gate, and a pointer beyond the screen edges
 * counts as released. The transparency test leaves its latest answer in the image button it looked
 * at. The gate's rows live in one static list shared by every dispatcher.
 */
#include "ui/CUICamera.h"

#include "core/AppGlobals.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "ui/CImageButton.h"
#include "ui/CUiRegistries.h"

ENGINE_REGISTER(CUICamera);


void CUICamera::Awake() {
    UICamera::Awake();
    CUiRegistries::InstallPanelHooks();
    const engine::RuntimePlatform platform = engine::Application::platform();
    // Android keeps the keyboard and controller settings left by the base wake-up; the iPhone
    // turns those off as well.
    if (platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::Android) {
        useMouse = false;
        useTouch = true;
        if (platform == engine::RuntimePlatform::IPhonePlayer) {
            useKeyboard = false;
            useController = false;
        }
    }
}

engine::Camera* CUICamera::GetFirstCamera() {
    UICamera* handler = eventHandler();
    return handler ? handler->cachedCamera() : nullptr;
}

// Null and objects without an image button are never filtered, so their hits stand.
bool CUICamera::FilterTransparentHit(engine::GameObject* go) {
    if (!go) return false;
    CImageButton* button = go->GetComponent<CImageButton>();
    if (!button) return false;
    if (button->IsTransparentAt(GetFirstCamera())) {
        button->SetLastHitOpaque(false);
        return true;
    }
    button->SetLastHitOpaque(true);
    return false;
}

engine::GameObject* CUICamera::ResolvePointerObject(engine::GameObject* hovered) {
    // The pointer gets the fall-through object in place of the button.
    if (FilterTransparentHit(hovered)) return fallThrough.get();
    return hovered;
}

bool CUICamera::ForceRelease(const MouseOrTouch& touch) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The edges themselves count as inside: on a screen 800 wide, x = 800 is kept and x = 800.5 is
    // released.
    return touch.pos.x < 0.0f || touch.pos.x > w || touch.pos.y < 0.0f || touch.pos.y > h;
}

bool CUICamera::GateAllows(engine::GameObject* hovered) {
    if (!AppGlobals::inputGateOn) return true;
    return GateRows().AllAllow(hovered);
}

CCallRows<bool(engine::GameObject*)>& CUICamera::GateRows() {
    static CCallRows<bool(engine::GameObject*)> rows;
    return rows;
}
