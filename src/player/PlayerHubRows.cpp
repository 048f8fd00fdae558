// The player data's rows of the hub's creation order.

#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CItemMarkLists.h"
#include "player/CModule35View.h"

namespace {

// After the loading controller.

void AddModule35View(CManagerHub& hub) {
    CModule35View* view = hub.GetComponent<CModule35View>();
    if (!view) view = hub.gameObject()->AddComponent<CModule35View>();
    hub.SetSlot(CManagerHub::ESlot::Module35View, view);
}

// Right after the module 35 view.

void AddItemMarkLists(CManagerHub& hub) {
    CItemMarkLists* lists = hub.GetComponent<CItemMarkLists>();
    if (!lists) lists = hub.gameObject()->AddComponent<CItemMarkLists>();
    hub.SetSlot(CManagerHub::ESlot::ItemMarkLists, lists);
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule35ViewRow, "module 35 view", &AddModule35View}),
    CManagerHub::AddCreationRow({CManagerHub::kItemMarkListsRow, "item mark lists", &AddItemMarkLists}),
};

}  // namespace
