// The module 26 window: made with the hub on its own child object, its root
// loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/module26/CModule26Window.h"

namespace {

constexpr int kModule26WindowRow = 121;

void AddModule26Window(CManagerHub& hub) {
    if (hub.GetModule26Window()) return;
    if (CModule26Window* window = CManagerHub::CreateManagerObject<CModule26Window>())
        hub.SetSlot(CManagerHub::ESlot::Module26Window, window);
}

[[maybe_unused]] const bool kModule26HubRows[] = {
    CManagerHub::AddCreationRow({kModule26WindowRow, "module 26 window", &AddModule26Window}),
};

}  // namespace
