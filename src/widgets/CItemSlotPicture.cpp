// The item slot widget's large picture of its item.

#include <string>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "widgets/CItemPicture.h"
#include "widgets/CItemSlot.h"

// Ids outside 1 to 65535 give null before the cast to 16 bits, which would otherwise turn 65537
// into row 1. The asset's name is the prefix followed by the row's ValueA, so a row with 0 there
// has no picture.
CItemPicture* CItemSlot::LoadItemPicture(std::int32_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items && itemId > 0 && itemId <= 0xFFFF ? items->GetRow(static_cast<std::uint16_t>(itemId)) : nullptr;
    if (!row || row->GetValueA() == 0) return nullptr;
    std::int32_t source = 0;
    const auto prefab = AppGlobals::LoadUIAsset(std::string(kPicturePrefix) + std::to_string(row->GetValueA()), true,
                                                false, source);
    engine::GameObject* picture = prefab ? prefab->Instantiate() : nullptr;
    if (!picture) return nullptr;
    CItemPicture* component = picture->GetComponent<CItemPicture>();
    // A prefab without the component still works: one is added to the new instance.
    return component ? component : picture->AddComponent<CItemPicture>();
}
