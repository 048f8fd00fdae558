// The module 31 window: the hub's one, on its own child object, and the
// hub's two calls into it.

#include "core/CManagerHub.h"
#include "screens/module31/CModule31Window.h"

namespace {

constexpr int kModule31WindowRow = 255;

void AddModule31Window(CManagerHub& hub) {
    if (CModule31Window* window = CManagerHub::CreateManagerObject<CModule31Window>())
        hub.SetSlot(CManagerHub::ESlot::Module31Window, window);
}

[[maybe_unused]] const bool kModule31HubRows[] = {
    CManagerHub::AddCreationRow({kModule31WindowRow, "module 31 window", &AddModule31Window}),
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
