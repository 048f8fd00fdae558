// The module 10 window's row of the hub's creation order (its root loaded
// from its prefab when it opens).

#include "core/CManagerHub.h"
#include "screens/module10/CModule10Window.h"

namespace {

constexpr int kModule10WindowRow = 170;

[[maybe_unused]] const bool kModule10HubRows[] = {
    CManagerHub::AddEmptySlotRow<CModule10Window, CManagerHub::ESlot::Module10Window>(
        kModule10WindowRow, "module 10 window"),
};

}  // namespace
