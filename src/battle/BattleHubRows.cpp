// The battle's rows of the hub's creation order: the marker layer and the
// battle controller on the hub's own object, and the floating-number layer.

#include "battle/CBattleController.h"
#include "battle/CFloatingNumberLayer.h"
#include "battle/CMarkerLayer.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

namespace {

void AddMarkerLayer(CManagerHub& hub) {
    if (!hub.GetComponent<CMarkerLayer>()) hub.gameObject()->AddComponent<CMarkerLayer>();
}

void AddBattleController(CManagerHub& hub) {
    if (!hub.GetComponent<CBattleController>()) hub.gameObject()->AddComponent<CBattleController>();
}

void AddFloatingNumberLayer(CManagerHub& hub) {
    if (CFloatingNumberLayer* layer = CManagerHub::CreateManagerObject<CFloatingNumberLayer>())
        hub.SetSlot(CManagerHub::ESlot::FloatingNumberLayer, layer);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMarkerLayerRow, "marker layer", &AddMarkerLayer}),
    CManagerHub::AddCreationRow(
        {CManagerHub::kFloatingNumberLayerRow, "floating number layer", &AddFloatingNumberLayer}),
    CManagerHub::AddCreationRow({CManagerHub::kBattleControllerRow, "battle controller", &AddBattleController}),
};

}  // namespace
