// The module 18 window and its choice popup: made with the hub, the window
// following the interface-shown decision.

#include "core/CManagerHub.h"
#include "screens/module18/CModule18Popup.h"
#include "screens/module18/CModule18Window.h"

namespace {

constexpr int kModule18WindowRow = 63;
constexpr int kModule18PopupRow = 64;
constexpr int kModule18ShownRow = 40;

void OnModule18UIShown(CManagerHub& hub, bool shown) {
    if (CModule18Window* window = hub.GetModule18Window()) window->ApplyUIShown(shown);
}

[[maybe_unused]] const bool kModule18HubRows[] = {
    CManagerHub::AddSlotRow<CModule18Window, CManagerHub::ESlot::Module18Window>(
        kModule18WindowRow, "module 18 window"),
    CManagerHub::AddSlotRow<CModule18Popup, CManagerHub::ESlot::Module18Popup>(kModule18PopupRow,
                                                                               "module 18 popup"),
    CManagerHub::AddUIShownRow({kModule18ShownRow, "module 18 window", &OnModule18UIShown}),
};

}  // namespace
