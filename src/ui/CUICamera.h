#pragma once
// The game's UI camera dispatcher. It changes the toolkit's in four places:
// a hit on a fully transparent pixel of an image button is not taken as the
// object under the pointer; while the guide waits for a press (the input
// gate), a press reaches only an object the guide allows; a per-dispatcher
// switch turns its raycasts off (raycastsOff); and a pointer outside the
// screen is processed as released. At wake-up it takes the phone platforms'
// input: touches only.

#include "core/CCallRows.h"
#include "toolkit/UICamera.h"

class CUICamera : public UICamera {
    ENGINE_COMPONENT(CUICamera, UICamera)
public:
    CUICamera() = default;
    CUICamera(const CUICamera& other) = default;

    // True when a hit on this object must be ignored; records the answer in
    // the image button's lastHitOpaque.
    static bool FilterTransparentHit(engine::GameObject* go);
    // The camera of the first live dispatcher; null when there is none.
    static engine::Camera* GetFirstCamera();
    // Whether the input gate lets a press on `hovered` through: while the
    // guide has armed it, only what every gate row allows (the hub's guide
    // controller: an object of its allowed list, itself, not its children;
    // without hub or guide controller every press passes).
    static bool GateAllows(engine::GameObject* hovered);
    // The askers of the armed input gate, added by their folders.
    static CCallRows<bool(engine::GameObject* hovered)>& GateRows();

protected:
    void Awake() override;
    bool IgnoreHit(engine::GameObject* go) override { return FilterTransparentHit(go); }
    engine::GameObject* ResolvePointerObject(engine::GameObject* hovered) override;
    bool ForceRelease(const MouseOrTouch& touch) override;
    bool AllowPress(engine::GameObject* hovered) override { return GateAllows(hovered); }
};
