// The module 23 window: the hub's one profile window, on its own child object.

#include "core/CManagerHub.h"
#include "screens/module23/CModule23Window.h"

namespace {

constexpr int kModule23WindowRow = 78;

[[maybe_unused]] const bool kModule23HubRows[] = {
    CManagerHub::AddSlotRow<CModule23Window, CManagerHub::ESlot::Module23Window>(
        kModule23WindowRow, "module 23 window"),
};

}  // namespace
