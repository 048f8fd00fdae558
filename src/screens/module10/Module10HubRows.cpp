// The module 10 window's row of the hub's creation order (its root loaded
// from its prefab when it opens).

#include "core/CManagerHub.h"
#include "screens/module10/CModule10Window.h"

namespace {

constexpr int kModule10WindowRow = 170;

void AddModule10Window(CManagerHub& hub) {
    if (hub.GetModule10Window()) return;
    if (CModule10Window* window = CManagerHub::CreateManagerObject<CModule10Window>())
        hub.SetSlot(CManagerHub::ESlot::Module10Window, window);
}

[[maybe_unused]] const bool kModule10HubRows[] = {
    CManagerHub::AddCreationRow({kModule10WindowRow, "module 10 window", &AddModule10Window}),
};

}  // namespace
