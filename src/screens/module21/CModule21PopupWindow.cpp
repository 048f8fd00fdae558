/*
 * Opens a window just in front of an anchor: ShowInFrontOf stores the anchor, and OnWindowLoaded,
 * which Init also calls, reads it once there is a root to place.
 */
#include "screens/module21/CModule21PopupWindow.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CModule21PopupWindow);

engine::GameObject* CModule21PopupWindow::GetAnchor() const { return anchor_.get(); }

void CModule21PopupWindow::ShowInFrontOf(engine::GameObject* anchor) {
    Guard([this, anchor] {
        if (!anchor) return;
        // Stored before the open request, since loading reads it to place the root.
        anchor_ = anchor;
        RequestOpen();
    });
}

void CModule21PopupWindow::Init() {
    CWindowBase::Init();
    OnWindowLoaded();
}

void CModule21PopupWindow::OnWindowLoaded() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        if (engine::GameObject* anchor = anchor_.get()) {
            const engine::Vector3 at = root->transform()->localPosition();
            // An anchor at z 5 puts the root at z -15.
            root->transform()->set_localPosition(
                engine::Vector3(at.x, at.y, anchor->transform()->localPosition().z - kInFront));
        }
        BindEvents();
    });
}
