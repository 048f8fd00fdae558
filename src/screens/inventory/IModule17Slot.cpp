/*
 * Looks up held items by inventory position, decides whether a slot may take them, and sends a
 * position over the connection. Nothing is kept between calls: each one asks AppGlobals again. A
 * missing inventory gives an empty record or a silent refusal, while a missing connection throws.
 */
#include "screens/inventory/IModule17Slot.h"

#include <string>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"

TItemSlot IModule17Slot::InventorySlot(std::int32_t position) {
    const CInventory* inventory = AppGlobals::GetInventory();
    return inventory ? inventory->FindByUniqueId(position) : TItemSlot{};
}

bool IModule17Slot::CanTake(std::int32_t position, std::int32_t refusedFlag, std::int32_t refusedTip,
                            std::int32_t lockedTip) {
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return false;
    const TItemSlot rec = inventory->FindByUniqueId(position);
    if (rec.ItemId == 0) return false;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(rec.ItemId) : nullptr;
    if (!row) return false;
    std::int32_t tip = 0;
    // The row flag is tested first, so an item both flagged and locked shows refusedTip. A
    // lockedTip of 0 turns the lock test off. Below, a tip of 0 means accepted, so refusedTip must
    // not be 0.
    if (row->HasFlag(refusedFlag)) tip = refusedTip;
    else if (lockedTip != 0 && rec.Locked) tip = lockedTip;
    if (tip == 0) return true;
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(AppGlobals::GetText(tip), false);
    return false;
}

void IModule17Slot::SendPosition(std::uint8_t command, std::uint16_t position) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 17 slot: no connection");
    std::string payload{static_cast<char>(17), static_cast<char>(command)};
    payload += CPacketCodec::EncodeUInt16(position);
    connection->SendPacketDefault(payload);
}
