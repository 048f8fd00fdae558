// The battle's rows of the hub's creation order: the marker layer and the
// battle controller on the hub's own object, the floating-number layer and
// the key-input panel.

#include "battle/CBattleController.h"
#include "battle/CFloatingNumberLayer.h"
#include "battle/CKeyInputPanel.h"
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

void AddKeyInputPanel(CManagerHub& hub) {
    if (CKeyInputPanel* panel = CManagerHub::CreateManagerObject<CKeyInputPanel>())
        hub.SetSlot(CManagerHub::ESlot::KeyInputPanel, panel);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMarkerLayerRow, "marker layer", &AddMarkerLayer}),
    CManagerHub::AddCreationRow(
        {CManagerHub::kFloatingNumberLayerRow, "floating number layer", &AddFloatingNumberLayer}),
    CManagerHub::AddCreationRow({CManagerHub::kBattleControllerRow, "battle controller", &AddBattleController}),
    CManagerHub::AddCreationRow({CManagerHub::kKeyInputPanelRow, "key-input panel", &AddKeyInputPanel}),
};

}  // namespace
