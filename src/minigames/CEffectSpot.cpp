/*
 * Turns event requests into objects on the UI layer and into a weather preset on the window host's
 * holder. PlaceObject tries Place at once and requests the bundle when that fails; OnPrefabLoaded
 * then runs Place again with the arrived name. PlacedObjects, keyed by that name, is what
 * RemoveObject and GetPlaced search, so a copy must be entered there to be found again. PlayEffect
 * is separate and touches only the holder and LastPreset.
 */
#include "minigames/CEffectSpot.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/TEventContent.h"
#include "minigames/CParticlePreset.h"
#include "services/CCommonUtil.h"
#include "ui/CWindowHost.h"

ENGINE_REGISTER(CEffectSpot);

void CEffectSpot::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::EffectSpot, this);
}

void CEffectSpot::PlayEffect(const TEventContent* record) {
    if (!record) return;
    CWindowHost* host = AppGlobals::GetWindowHost();
    engine::GameObject* holder = host ? host->FindChildObject(CParticlePresetBase::kHolderName) : nullptr;
    if (!holder) return;
    // The component is reused when the holder already has one, so repeated events reconfigure one
    // preset instead of stacking several.
    auto* preset = CCommonUtil::GetOrAddComponent<CParticlePreset>(holder);
    holder->SetActive(true);
    preset->Apply(*record);
    SetLastPreset(preset);
}

engine::GameObject* CEffectSpot::GetPlaced(std::string_view name) const {
    const auto it = PlacedObjects.find(name);
    return it == PlacedObjects.end() ? nullptr : it->second.get();
}

void CEffectSpot::PlaceObject(std::string_view name) {
    // The name comes from a server event: a plain asset name only.
    if (!AppGlobals::IsSafeBundleName(name)) {
        CScreenLogger::LogWarning(std::string(kUnsafeNameLine) + std::string(name));
        return;
    }
    // Place also returns false when the prefab loads but cannot be copied, so that case requests
    // the bundle too.
    if (!Place(name)) AppGlobals::RequestBundle(name, kBundleKind, true, kBundleCode, true);
}

void CEffectSpot::OnPrefabLoaded(std::string_view name) {
    if (AppGlobals::IsSafeBundleName(name)) Place(name);
}

// Nothing is recorded until a copy exists, so on a false return an earlier copy of that name stays
// in place.
bool CEffectSpot::Place(std::string_view name) {
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadUIAsset(name, true, true, source);
    if (!prefab) return false;
    engine::GameObject* copy = engine::Object::Instantiate(prefab.get());
    if (!copy) return false;
    copy->set_name(std::string(name));
    // The prefab's local position and scale are read before the parent changes and written back
    // afterwards, so the copy keeps them relative to the anchor.
    const engine::Vector3 position = copy->transform()->localPosition();
    const engine::Vector3 scale = copy->transform()->localScale();
    if (engine::Transform* anchor = AppGlobals::GetUIAnchorTransform()) copy->transform()->SetParent(anchor, false);
    copy->transform()->set_localPosition(position);
    copy->transform()->set_localScale(scale);
    // Placing a placed name again replaces its copy: one copy, one entry.
    auto& entry = PlacedObjects[std::string(name)];
    if (engine::GameObject* old = entry.get(); old && old != copy) engine::Object::Destroy(old);
    entry = engine::Ref<engine::GameObject>(copy);
    return true;
}

void CEffectSpot::RemoveObject(std::string_view name) {
    const auto it = PlacedObjects.find(name);
    if (it == PlacedObjects.end()) return;
    // The object may already be gone while its entry remains; the entry is erased in both cases.
    if (engine::GameObject* copy = it->second.get()) engine::Object::Destroy(copy);
    PlacedObjects.erase(it);
}
