/*
 * Keeps a copy of one inventory slot and writes its numbers to a group of labels. ShowByPosition
 * is the main path: TakeSlot replaces the kept slot from the inventory, Render draws it, and the
 * caller gets the slot kept before. Render does nothing until Bind has supplied labels, and after
 * Clear both SetOwner and Bind are needed again.
 */
#include "screens/inventory/CModule17ItemDetail.h"

#include <exception>
#include <string>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "player/CInventory.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "services/CGameFormula.h"
#include "widgets/CLabelGroup.h"

// A null window is ignored and the old owner stays; a real one also empties the kept slot.
void CModule17ItemDetail::SetOwner(CModule17ItemWindow* window) {
    if (!window) return;
    owner_ = window;
    kept_.Reset();
}

CLabelGroup* CModule17ItemDetail::GetLabels() const { return labels_.get(); }

void CModule17ItemDetail::Bind(engine::GameObject* object) {
    if (!object) return;
    object_ = object;
    // Labels from an earlier bind are reused first, then a group already on the object. One is
    // added only when both are missing, so binding again doesn't stack groups.
    CLabelGroup* labels = labels_.get();
    if (!labels) labels = object->GetComponent<CLabelGroup>();
    if (!labels) labels = object->AddComponent<CLabelGroup>();
    labels_ = labels;
    labels->SetLineCount(kLabelCount);
    labels->SetNamePrefix(kLabelPrefix);
}

bool CModule17ItemDetail::HasItemRow(std::int32_t position) {
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return false;
    const TItemSlot slot = inventory->FindByUniqueId(position);
    const CItemTable* items = CTableRegistry::GetItemTable();
    // An item id alone is not enough: the table needs a row for it too.
    return slot.ItemId != 0 && items && items->GetRow(slot.ItemId);
}

TItemSlot CModule17ItemDetail::TakeSlot(std::int32_t position) {
    // Copied before the reset, so the old slot is returned even if the lookup throws. A position
    // without a known item leaves the kept slot empty.
    TItemSlot previous = kept_;
    try {
        kept_.Reset();
        if (HasItemRow(position)) kept_ = AppGlobals::GetInventory()->FindByUniqueId(position);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(owner_.get(), e);
    }
    return previous;
}

TItemSlot CModule17ItemDetail::ShowByPosition(std::int32_t position) {
    TItemSlot previous = TakeSlot(position);
    Render(kept_);
    return previous;
}

void CModule17ItemDetail::Render(const TItemSlot& slot) {
    CLabelGroup* labels = labels_.get();
    if (!labels) return;
    try {
        if (!AppGlobals::GetMainController()) throw engine::NullReferenceError("item detail: no main controller");
        const CItemTable* items = CTableRegistry::GetItemTable();
        if (!items) throw engine::NullReferenceError("item detail: no item table");
        const CItemRow* row = items->GetRow(slot.ItemId);
        labels->ClearLines();
        labels->SetLine(kFixedText, 3);
        labels->SetLine(kFixedText, 8);
        if (!row) {
            for (const std::int32_t n : {1, 2, 4, 6, 7}) labels->SetLineNumber(0, n);
            labels->SetLine({}, 5);
            return;
        }
        labels->SetLineNumber(slot.Stat1, 1);
        labels->SetLineNumber(slot.Grade, 2);
        labels->SetLineNumber(row->Data().itemClass, 4);
        labels->SetLine(std::string(kLinkedPrefix) + CGameFormula::GetLinkedText(slot.ItemId), 5);
        labels->SetLineNumber(slot.Level, 6);
        labels->SetLineNumber(CGameFormula::SlotClassLevelCode(slot), 7);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(owner_.get(), e);
    }
}

void CModule17ItemDetail::Clear() {
    try {
        kept_.Reset();
        owner_ = nullptr;
        object_ = nullptr;
        if (CLabelGroup* labels = labels_.get()) labels->ClearLines();
        labels_ = nullptr;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(std::string_view("module 17 item detail"), e);
    }
}
