// The atlas texture registry's step of the main controller's numbered start-up.

#include "assets/CResourceRegistry.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"

namespace {

void AddResourceRegistry(CMainController& mc) {
    CResourceRegistry* registry = mc.GetComponent<CResourceRegistry>();
    if (!registry) registry = mc.gameObject()->AddComponent<CResourceRegistry>();
    CMainController::RegisterPart(CMainController::EPart::ResourceRegistry, registry);
}

[[maybe_unused]] const bool kStep = CMainController::AddStartupStep(
    {CMainController::kResourceRegistryStep, "atlas texture registry", &AddResourceRegistry});

}  // namespace
