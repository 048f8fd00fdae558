/*
 * Fills an item record from an item row or a server message and works out its item class through
 * the registry's item table. InitFromItem throws on a null row, while ApplyItemRow leaves the
 * record as it is.
 */
#include "data/TItemSlot.h"

#include "data/CTableRegistry.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketReader.h"

void TItemSlot::Clear() { *this = TItemSlot{}; }

void TItemSlot::InitFromItem(const CItemRow* row) {
    if (!row) throw engine::NullReferenceError("item slot: no item row to build from");
    const TItemRow& data = row->Data();
    Origin = kOriginItemRow;
    ItemId = data.id;
    Name = data.name;
    Count = 0;
    UniqueId = 0;
    ClientTag = 0;
    Level = 1;
    Experience = 0;
    Stat1 = data.slotNumber;
    Stat2 = data.slotValueA;
    Stat4 = data.slotValueB;
    Grade = 0;
}

// The order and widths of the reads are the message layout, 27 bytes in all, so they must not be
// rearranged; Name is not among them.
void TItemSlot::ReadFromMessage(CPacketReader& in) {
    UniqueId = in.ReadUInt16();
    ItemId = in.ReadUInt16();
    Count = in.ReadByte();
    Level = in.ReadByte();
    Experience = in.ReadUInt32();
    Stat1 = in.ReadInt32();
    Stat2 = in.ReadInt32();
    Stat3 = in.ReadInt32();
    Stat4 = in.ReadInt32();
    Grade = in.ReadByte();
}

void TItemSlot::ApplyItemRow(const CItemRow* row) {
    if (!row) return;
    const TItemRow& data = row->Data();
    ItemId = data.id;
    Level = 1;
    Stat4 = data.slotValueB;
    Stat2 = data.slotValueA;
    Stat1 = data.slotNumber;
    Name = data.name;
}

std::int32_t TItemSlot::GetItemClass() const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("item slot: no item table");
    // Tested before the row lookup, so such an item is class 1 even when it has no row.
    if (items->HasActiveParent(ItemId) && Grade == 0) return 1;
    const CItemRow* row = items->GetRow(ItemId);
    return row ? row->Data().itemClass : 0;
}
