// The module 31 window: the hub's one, on its own child object, and the
// hub's two calls into it.

#include "core/CManagerHub.h"
#include "screens/module31/CModule31Window.h"

namespace {

constexpr int kModule31WindowRow = 255;

[[maybe_unused]] const bool kModule31HubRows[] = {
    CManagerHub::AddSlotRow<CModule31Window, CManagerHub::ESlot::Module31Window>(
        kModule31WindowRow, "module 31 window"),
};

}  // namespace

CModule31Window* CManagerHub::GetShownModule31Window() const {
    CModule31Window* window = GetModule31Window();
    return window && window->IsShown() ? window : nullptr;
}

void CManagerHub::ReloadModule31Window() const {
    CModule31Window* window = GetModule31Window();
    if (window && window->GetRoot()) window->Reload();
}
