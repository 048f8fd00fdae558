// The core's rows of the hub's creation order.

#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

namespace {

// Reuses the hub's loading controller or adds one to the hub's object, then stores it in its slot.
// The row table below registers this function during static initialisation.
void AddLoadingController(CManagerHub& hub) {
    CLoadingController* controller = hub.GetComponent<CLoadingController>();
    if (!controller) controller = hub.gameObject()->AddComponent<CLoadingController>();
    hub.SetSlot(CManagerHub::ESlot::LoadingController, controller);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kLoadingControllerRow, "loading controller", &AddLoadingController}),
};

}  // namespace
