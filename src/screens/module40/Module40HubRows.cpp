// The module 40 window: made with the hub on its own child object.

#include "core/CManagerHub.h"
#include "screens/module40/CModule40Window.h"

namespace {

constexpr int kModule40WindowRow = 72;

void AddModule40Window(CManagerHub& hub) {
    if (CModule40Window* window = CManagerHub::CreateManagerObject<CModule40Window>())
        hub.SetSlot(CManagerHub::ESlot::Module40Window, window);
}

[[maybe_unused]] const bool kModule40HubRows[] = {
    CManagerHub::AddCreationRow({kModule40WindowRow, "module 40 window", &AddModule40Window}),
};

}  // namespace
