/*
 * Keeps one level limit per id and tells whether the local player is still below it. ReadPairs
 * swaps the whole set for the one in a message, and IsBelowLimit combines an entry with the
 * player's mode and level.
 */
#include "data/tables/CLevelLimitTable.h"

#include "data/CSessionReads.h"
#include "data/CTableRegistry.h"
#include "engine/objects/Errors.h"
#include "net/CPacketReader.h"

ENGINE_REGISTER(CLevelLimitTable, ENGINE_METHOD(Reset), ENGINE_METHOD(Clear));

CLevelLimitTable* CLevelLimitTable::Get() { return dynamic_cast<CLevelLimitTable*>(CTableRegistry::GetExtraTable()); }

void CLevelLimitTable::Add(std::uint16_t id, std::uint8_t limit) {
    if (id == 0) return;
    entries_.try_emplace(id, id, limit);
}

void CLevelLimitTable::ReadPairs(CPacketReader& in) {
    // Three bytes a pair: the whole list is there before the old one goes.
    const std::uint16_t count = in.ReadUInt16Count(3);
    // Add keeps the first entry of an id, so without this a new limit would lose to the old one.
    Reset();
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t id = in.ReadUInt16();
        const std::uint8_t limit = in.ReadByte();
        Add(id, limit);
    }
}

const CLevelLimitEntry* CLevelLimitTable::Find(std::uint16_t id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

// Id 0 is answered before the player's record is needed. The limit itself is excluded: with limit
// 10, level 9 gives true and level 10 false.
bool CLevelLimitTable::IsBelowLimit(std::uint16_t id) const {
    if (id == 0) return false;
    const CPlayerInfo& player = CSessionReads::Require("level limits");
    const CSessionReads::TReaders& reads = CSessionReads::Readers();
    const std::int32_t mode = reads.modeValue(player);
    if (mode != kLimitedModeA && mode != kLimitedModeB) return false;
    const CLevelLimitEntry* entry = Find(id);
    return entry && reads.level(player) < entry->GetLimit();
}
