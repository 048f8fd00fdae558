#pragma once
// One item as every list, window and notice shows it: the content of one
// inventory slot, or an item built from its item-table row. Always copied by
// value; a record whose ItemId is 0 is empty whatever else it holds.

#include <cstdint>
#include <string>

class CItemRow;
class CPacketReader;

struct TItemSlot {
    // Where the record comes from.
    static constexpr std::int32_t kOriginInventory = 1;
    static constexpr std::int32_t kOriginItemRow = 3;

    std::int32_t Origin = 0;
    std::int32_t RefId = 0;
    std::uint16_t ItemId = 0;
    std::uint16_t Reserved = 0;
    std::string Name;
    std::uint8_t Count = 0;
    // The server's number of the slot that holds the item (1 to 200);
    // requests name items by it.
    std::uint16_t UniqueId = 0;
    // Set only by the client; kept across server updates of the slot.
    std::int32_t ClientTag = 0;
    std::uint8_t Level = 0;
    std::uint32_t Experience = 0;
    std::int32_t Stat1 = 0;
    std::int32_t Stat2 = 0;
    std::int32_t Stat3 = 0;
    std::int32_t Stat4 = 0;
    std::uint16_t Stat2Bonus = 0;
    std::uint16_t Stat1Bonus = 0;
    // One bit per item mark list holding the slot: 1, 2, 4.
    std::int32_t MarkBits = 0;
    std::uint16_t OrderKey = 0;
    std::uint32_t OrderKey2 = 0;
    std::uint8_t Grade = 0;
    bool RefIdKnown = false;
    bool Locked = false;

    bool IsEmpty() const noexcept { return ItemId == 0; }

    void Clear();
    void Reset() { Clear(); }
    // A fresh item from its row; fields the row does not give are left as
    // they were, so callers clear the record first.
    void InitFromItem(const CItemRow* row);
    // The slot as a module 17 record message carries it, read at the
    // reader's position: unique id, item id, count, level, experience, the
    // four stats and the grade (the module 16 record is longer).
    void ReadFromMessage(CPacketReader& in);
    // Refreshes the row-derived fields; nothing for a missing row.
    void ApplyItemRow(const CItemRow* row);
    // 1 for an item with an active parent at grade 0, else the row's class;
    // 0 without a row. Throws NullReferenceError while the item table is missing.
    std::int32_t GetItemClass() const;
};
