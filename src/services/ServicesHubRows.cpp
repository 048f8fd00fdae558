// The runtime services' rows of the hub's creation order.

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "services/CSignedWebRequest.h"

namespace {

// A component the hub already has is reused, so running the row again adds no second one; the slot
// is filled either way.
void AddSignedWebRequest(CManagerHub& hub) {
    CSignedWebRequest* request = hub.GetComponent<CSignedWebRequest>();
    if (!request) request = hub.gameObject()->AddComponent<CSignedWebRequest>();
    hub.SetSlot(CManagerHub::ESlot::SignedWebRequest, request);
}

// The array's initialiser registers the row during static initialisation.
[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSignedWebRequestRow, "signed web request", &AddSignedWebRequest}),
};

}  // namespace
