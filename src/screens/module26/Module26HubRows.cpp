// The module 26 window: made with the hub on its own child object, its root
// loaded from its prefab when it opens.

#include "core/CManagerHub.h"
#include "screens/module26/CModule26Window.h"

namespace {

constexpr int kModule26WindowRow = 121;

[[maybe_unused]] const bool kModule26HubRows[] = {
    CManagerHub::AddEmptySlotRow<CModule26Window, CManagerHub::ESlot::Module26Window>(
        kModule26WindowRow, "module 26 window"),
};

}  // namespace
