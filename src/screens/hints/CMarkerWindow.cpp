/*
 * Keeps the last show request and loads, places or releases the marker's prefab to match it. Open
 * stores the request before anything else, because Place reads it.
 */
#include "screens/hints/CMarkerWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CMarkerWindow, ENGINE_METHOD(Place), ENGINE_METHOD(Dismiss));

CMarkerWindow::CMarkerWindow(const CMarkerWindow& other)
    : CWindowBase(other), shown_(other.shown_), position_(other.position_) {}

CMarkerWindow* CMarkerWindow::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetComponent<CMarkerWindow>() : nullptr;
}

void CMarkerWindow::Open(bool show, float x, float y, float z) {
    shown_ = show;
    position_ = {x, y, z};
    if (show && !GetRoot()) {
        TSpawnOptions options;
        options.InitWithRef(true, 1, kDepth, 0, 1, nullptr);
        SetRoot(AppGlobals::InstantiateUI(kPrefabName, 1, options, true));
        if (GetRoot()) {
            Place();
            return;
        }
    }
    // After a show whose load gave no root, shown_ stays true: GetShown reports the request, not
    // the screen.
    RequestClose();
}

void CMarkerWindow::Place() {
    if (!shown_) {
        RequestClose();
        return;
    }
    engine::GameObject* root = GetRoot();
    if (!root) return;
    root->transform()->set_localPosition(position_);
    // Overwrites the z just set: a stored z of 3 still ends up at -54.
    CCommonUtil::SetLocalZ(root->transform(), kDepth);
    if (engine::GameObject* anim = CCommonUtil::FindChild(root, kAnimChildName))
        CCommonUtil::PlaySpriteAnimOn(anim, kFramesPerSecond, nullptr);
}
