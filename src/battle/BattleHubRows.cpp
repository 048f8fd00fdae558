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

void CloseBattle(CManagerHub& hub) {
    if (CBattleController* battle = hub.GetBattleController()) battle->CloseAndRefresh();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMarkerLayerRow, "marker layer", &AddMarkerLayer}),
    CManagerHub::AddSlotRow<CFloatingNumberLayer, CManagerHub::ESlot::FloatingNumberLayer>(
        CManagerHub::kFloatingNumberLayerRow, "floating number layer"),
    CManagerHub::AddCreationRow(
        {CManagerHub::kBattleControllerRow, "battle controller", &AddBattleController}),
    CManagerHub::AddSlotRow<CKeyInputPanel, CManagerHub::ESlot::KeyInputPanel>(
        CManagerHub::kKeyInputPanelRow, "key-input panel"),
    CManagerHub::AddTransientUIRow({CManagerHub::kBattleTransientRow, "battle", &CloseBattle}),
};

}  // namespace
