// The module 18 window and its choice popup: made with the hub, the window
// following the interface-shown decision.

#include "core/CManagerHub.h"
#include "screens/module18/CModule18Popup.h"
#include "screens/module18/CModule18Window.h"

namespace {

constexpr int kModule18WindowRow = 63;
constexpr int kModule18PopupRow = 64;
constexpr int kModule18ShownRow = 40;

void AddModule18Window(CManagerHub& hub) {
    if (CModule18Window* window = CManagerHub::CreateManagerObject<CModule18Window>())
        hub.SetSlot(CManagerHub::ESlot::Module18Window, window);
}

void AddModule18Popup(CManagerHub& hub) {
    if (CModule18Popup* popup = CManagerHub::CreateManagerObject<CModule18Popup>())
        hub.SetSlot(CManagerHub::ESlot::Module18Popup, popup);
}

void OnModule18UIShown(CManagerHub& hub, bool shown) {
    if (CModule18Window* window = hub.GetModule18Window()) window->ApplyUIShown(shown);
}

[[maybe_unused]] const bool kModule18HubRows[] = {
    CManagerHub::AddCreationRow({kModule18WindowRow, "module 18 window", &AddModule18Window}),
    CManagerHub::AddCreationRow({kModule18PopupRow, "module 18 popup", &AddModule18Popup}),
    CManagerHub::AddUIShownRow({kModule18ShownRow, "module 18 window", &OnModule18UIShown}),
};

}  // namespace
