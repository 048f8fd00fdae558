// The player data's rows of the hub's creation order.

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CModule35View.h"

namespace {

// After the loading controller.
constexpr int kModule35ViewRow = CManagerHub::kLoadingControllerRow + 1;

void AddModule35View(CManagerHub& hub) {
    CModule35View* view = hub.GetComponent<CModule35View>();
    if (!view) view = hub.gameObject()->AddComponent<CModule35View>();
    hub.SetSlot(CManagerHub::ESlot::Module35View, view);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({kModule35ViewRow, "module 35 view", &AddModule35View}),
};

}  // namespace
