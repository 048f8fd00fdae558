/*
 * Spawns, moves and destroys a single marker object: showing reuses the live one, and hiding drops
 * the reference too, so the next show makes a fresh one.
 */
#include "feedback/CHoldMarker.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CHoldMarker);

// Only the base is copied; the copy starts without a marker, so hiding it cannot destroy the
// source's.
CHoldMarker::CHoldMarker(const CHoldMarker& other) : MonoBehaviour(other) {}

void CHoldMarker::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::HoldMarker, this);
}

void CHoldMarker::SetShownAt(bool shown, float x, float y, float z) {
    if (!shown) {
        AppGlobals::DestroyUIObject(markerObject_.get(), true);
        markerObject_ = nullptr;
        return;
    }
    if (!markerObject_.get()) {
        TSpawnOptions options;
        options.Init(true, 1, kMarkerDepth, 0, 1);
        markerObject_ = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
    }
    if (engine::GameObject* marker = markerObject_.get()) marker->transform()->set_localPosition({x, y, z});
}
