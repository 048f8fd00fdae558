// The module 40 window and offer panel: made with the hub, each on its own child object.

#include "core/CManagerHub.h"
#include "screens/module40/CModule40Panel.h"
#include "screens/module40/CModule40Window.h"

namespace {

constexpr int kModule40WindowRow = 72;
constexpr int kModule40PanelRow = 275;

void AddModule40Window(CManagerHub& hub) {
    if (CModule40Window* window = CManagerHub::CreateManagerObject<CModule40Window>())
        hub.SetSlot(CManagerHub::ESlot::Module40Window, window);
}

void AddModule40Panel(CManagerHub& hub) {
    if (CModule40Panel* panel = CManagerHub::CreateManagerObject<CModule40Panel>())
        hub.SetSlot(CManagerHub::ESlot::Module40Panel, panel);
}

[[maybe_unused]] const bool kModule40HubRows[] = {
    CManagerHub::AddCreationRow({kModule40WindowRow, "module 40 window", &AddModule40Window}),
    CManagerHub::AddCreationRow({kModule40PanelRow, "module 40 panel", &AddModule40Panel}),
};

}  // namespace
