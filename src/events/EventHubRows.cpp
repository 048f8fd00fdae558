// The event engine's rows of the hub's creation order.

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/CStateRefresher.h"

namespace {

// Reuses a refresher already on the hub, so a repeated call adds no second one. The slot is where
// GetStateRefresher finds it.
void AddStateRefresher(CManagerHub& hub) {
    CStateRefresher* refresher = hub.GetComponent<CStateRefresher>();
    if (!refresher) refresher = hub.gameObject()->AddComponent<CStateRefresher>();
    hub.SetSlot(CManagerHub::ESlot::StateRefresher, refresher);
}

// Initialising this array is what registers the row.
[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kStateRefresherRow, "state refresher", &AddStateRefresher}),
};

}  // namespace
