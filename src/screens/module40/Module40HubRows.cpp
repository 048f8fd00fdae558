// The module 40 window and offer panel: made with the hub, each on its own child object.

#include "core/CManagerHub.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"

namespace {

constexpr int kModule40WindowRow = 72;
constexpr int kModule40PanelRow = 275;

[[maybe_unused]] const bool kModule40HubRows[] = {
    CManagerHub::AddSlotRow<CModule40Window, CManagerHub::ESlot::Module40Window>(
        kModule40WindowRow, "module 40 window"),
    CManagerHub::AddSlotRow<CModule40Panel, CManagerHub::ESlot::Module40Panel>(kModule40PanelRow,
                                                                               "module 40 panel"),
};

}  // namespace
