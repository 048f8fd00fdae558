/*
 * Adds the holder to the hub's own object through a creation row, so Find can fetch it from that
 * object later. CreateCell then clones the icon list's slot template beneath it.
 */
#include "screens/inventory/CItemCellHolder.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "toolkit/UITools.h"

ENGINE_REGISTER(CItemCellHolder);

namespace {

constexpr int kItemCellHolderRow = 79;

void AddItemCellHolder(CManagerHub& hub) { hub.gameObject()->AddComponent<CItemCellHolder>(); }

[[maybe_unused]] const bool kItemCellHolderRows[] = {
    CManagerHub::AddCreationRow({kItemCellHolderRow, "item cell holder", &AddItemCellHolder}),
};

}  // namespace

CItemCellHolder* CItemCellHolder::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->gameObject()->GetComponent<CItemCellHolder>() : nullptr;
}

engine::GameObject* CItemCellHolder::CreateCell() {
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    if (!prefab) return nullptr;
    engine::GameObject* cell = UITools::AddChild(gameObject(), prefab);
    // Handed back inactive, so the caller has to activate it; a missing icon list, template or
    // child gives null.
    if (cell) cell->SetActive(false);
    return cell;
}
