// The module 23 window: the hub's one profile window, on its own child object.

#include "core/CManagerHub.h"
#include "screens/module23/CModule23Window.h"

namespace {

constexpr int kModule23WindowRow = 78;

void AddModule23Window(CManagerHub& hub) {
    if (CModule23Window* window = CManagerHub::CreateManagerObject<CModule23Window>())
        hub.SetSlot(CManagerHub::ESlot::Module23Window, window);
}

[[maybe_unused]] const bool kModule23HubRows[] = {
    CManagerHub::AddCreationRow({kModule23WindowRow, "module 23 window", &AddModule23Window}),
};

}  // namespace
