// The design tables' steps of the main controller's numbered start-up.

#include "core/CMainController.h"
#include "data/CNamedObjectSource.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"

namespace {

// An existing registry is kept, so a repeated step does not add a second one.
void AddTableRegistry(CMainController& mc) {
    if (!mc.GetComponent<CTableRegistry>()) mc.gameObject()->AddComponent<CTableRegistry>();
}

// Init runs on each call, for a source found on the controller as well as for a new one.
void AddNamedObjectSource(CMainController& mc) {
    CNamedObjectSource* source = mc.GetComponent<CNamedObjectSource>();
    if (!source) source = mc.gameObject()->AddComponent<CNamedObjectSource>();
    source->Init();
}

// Nothing reads the array; initializing it is what registers the steps.
[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({CMainController::kTableRegistryStep, "table registry", &AddTableRegistry}),
    CMainController::AddStartupStep(
        {CMainController::kNamedObjectSourceStep, "named-object source", &AddNamedObjectSource}),
};

}  // namespace
