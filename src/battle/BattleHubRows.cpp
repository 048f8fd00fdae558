// The battle views' rows of the hub's creation order: the marker layer on
// the hub's own object.

#include "battle/CMarkerLayer.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

namespace {

void AddMarkerLayer(CManagerHub& hub) {
    if (!hub.GetComponent<CMarkerLayer>()) hub.gameObject()->AddComponent<CMarkerLayer>();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMarkerLayerRow, "marker layer", &AddMarkerLayer}),
};

}  // namespace
