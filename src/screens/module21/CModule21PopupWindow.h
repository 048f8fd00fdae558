#pragma once
// A small popup of the module 21 screens that opens in front of another
// window: the caller names the object to stand in front of, and the popup's
// root comes 20 units nearer the camera. Its content is all in its prefab.

#include <string_view>

#include "ui/CWindowBase.h"
#include "ui/CWindowLoadedListener.h"

namespace engine {
class GameObject;
}

class CModule21PopupWindow : public CWindowBase, public CWindowLoadedListener {
    ENGINE_COMPONENT(CModule21PopupWindow, CWindowBase)
public:
    static constexpr float kInFront = 20.0f;

    CModule21PopupWindow() = default;
    CModule21PopupWindow(const CModule21PopupWindow& other) : CWindowBase(other), CWindowLoadedListener() {}

    // Nothing without an anchor; else it is kept and the window opens.
    void ShowInFrontOf(engine::GameObject* anchor);
    // Each loaded root: placed in front of the anchor (x and y kept) and
    // bound to the window's show and close.
    void OnWindowLoaded() override;
    void Init() override;

    engine::GameObject* GetAnchor() const;

private:
    engine::Ref<engine::GameObject> anchor_;
};
