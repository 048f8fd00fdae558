// The battle views' rows of the hub's creation order: the marker layer on
// the hub's own object and the floating-number layer.

#include "battle/CFloatingNumberLayer.h"
#include "battle/CMarkerLayer.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

namespace {

void AddMarkerLayer(CManagerHub& hub) {
    if (!hub.GetComponent<CMarkerLayer>()) hub.gameObject()->AddComponent<CMarkerLayer>();
}

void AddFloatingNumberLayer(CManagerHub& hub) {
    if (CFloatingNumberLayer* layer = CManagerHub::CreateManagerObject<CFloatingNumberLayer>())
        hub.SetSlot(CManagerHub::ESlot::FloatingNumberLayer, layer);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMarkerLayerRow, "marker layer", &AddMarkerLayer}),
    CManagerHub::AddCreationRow(
        {CManagerHub::kFloatingNumberLayerRow, "floating number layer", &AddFloatingNumberLayer}),
};

}  // namespace
