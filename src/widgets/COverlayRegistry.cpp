/*
 * Collects hidden overlay objects under the window host and finds them by their current name, the
 * earliest registered first when names are equal.
 */
#include "widgets/COverlayRegistry.h"

#include "core/AppGlobals.h"
#include "engine/objects/Transform.h"
#include "ui/CWindowHost.h"

ENGINE_REGISTER(COverlayRegistry);

void COverlayRegistry::Register(engine::GameObject* object) {
    if (!object) return;
    if (CWindowHost* host = AppGlobals::GetWindowHost()) object->transform()->SetParent(host->transform(), false);
    // Set after the parent, so the position is relative to the host.
    object->transform()->set_localPosition({0.0f, 0.0f, kOverlayDepth});
    object->SetActive(false);
    // Registering an object again moves and hides it again but does not list it twice.
    for (const auto& ref : overlays_)
        if (ref.get() == object) return;
    overlays_.emplace_back(object);
}

engine::GameObject* COverlayRegistry::Find(std::string_view name) const {
    for (const auto& ref : overlays_)
        if (engine::GameObject* go = ref.get(); go && go->name() == name) return go;
    return nullptr;
}
