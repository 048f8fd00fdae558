/*
 * Opens a window in front of a given object: ShowAt stores the anchor before it requests the
 * opening, so that Setup, run from Init, can place the root by it.
 */
#include "screens/module19/CAnchoredWindow.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

ENGINE_REGISTER(CAnchoredWindow);

CAnchoredWindow::CAnchoredWindow() { destroyOnClose_ = true; }

void CAnchoredWindow::Init() {
    CWindowBase::Init();
    Setup();
}

void CAnchoredWindow::Setup() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        if (engine::GameObject* anchor = anchor_.get()) {
            engine::Transform* t = root->transform();
            const engine::Vector3 at = t->localPosition();
            // Only z follows the anchor: an anchor at local z -30 puts the root at -50.
            t->set_localPosition(engine::Vector3(at.x, at.y, anchor->transform()->localPosition().z - kInFront));
        }
        BindEvents();
    });
}

void CAnchoredWindow::ShowAt(engine::GameObject* anchor) {
    Guard([this, anchor] {
        if (!anchor) return;
        anchor_ = anchor;
        RequestOpen();
    });
}
