/*
 * Reads ranking records from a packet and files them in two kinds of list. Read turns one record
 * into an entry through Set; StoreRanked places an entry in the slot of its own id, while
 * ReadFeatured ignores the id's value except for 0 and packs the entries from slot 1.
 */
#include "screens/module21/CModule21Entry.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/objects/Errors.h"
#include "net/CPacketReader.h"

namespace {

// The ranking's extra value as the float it narrows to: a double beyond a
// float's range is an infinity of its sign, and the side window shows it so.
// Nothing orders or counts with this value, so it is not held finite.
float NarrowToFloat(double value) noexcept {
    // The range is tested before the cast because converting a double outside float's range is
    // undefined. A NaN fails both tests and stays a NaN.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

void CModule21Entry::Clear() { *this = CModule21Entry(); }

void CModule21Entry::Set(std::int32_t entryId, std::int32_t ownerId, std::int32_t iconItemId, std::string name,
                         std::int32_t gradedCount, float extraValue) {
    entryId_ = entryId;
    ownerId_ = ownerId;
    // Keeps the low 16 bits: 65537 is stored as 1, and 65536 as 0, which GetIconItemId then gives
    // as the default item.
    iconItemId_ = static_cast<std::uint16_t>(iconItemId);
    name_ = std::move(name);
    gradedCount_ = static_cast<std::uint16_t>(gradedCount);
    extraValue_ = extraValue;
}

CModule21Entry CModule21Entry::Read(CPacketReader& in) {
    // Each field is read in its own statement to keep the record's order; as arguments of one call
    // the reads could run in any order.
    const std::int32_t entryId = in.ReadInt32();
    const std::int32_t ownerId = in.ReadInt32();
    std::string name = in.ReadText();
    const std::int32_t icon = in.ReadInt32();
    const float extra = NarrowToFloat(in.ReadDouble());
    const std::uint16_t count = in.ReadUInt16();
    CModule21Entry entry;
    entry.Set(entryId, ownerId, icon, std::move(name), count, extra);
    return entry;
}

void CModule21Entry::StoreRanked(std::vector<CModule21Entry>& ranking, const CModule21Entry& entry) {
    const std::int32_t id = entry.GetEntryId();
    if (id < 0 || id >= static_cast<std::int32_t>(kRankingSlots))
        throw engine::IndexOutOfRangeError("module 21: ranking entry id " + std::to_string(id) + " outside 0 to 100");
    if (ranking.size() != kRankingSlots) throw engine::NullReferenceError("module 21: the ranking list was never reset");
    ranking[static_cast<std::size_t>(id)] = entry;
}

bool CModule21Entry::ReadFeatured(CPacketReader& in, TFeatured& featured) {
    for (CModule21Entry& entry : featured) entry.Clear();
    if (!in.ReadBool()) return false;
    TFeatured read{};
    std::size_t slot = 1;
    while (in.Remaining() > 0) {
        if (slot >= kFeaturedSlots) throw engine::IndexOutOfRangeError("module 21: more than five featured entries");
        read[slot++] = Read(in);
    }
    std::size_t to = 1;
    for (std::size_t from = 1; from < kFeaturedSlots; ++from) {
        // Id 0 marks an empty record, so ids 4, 0, 9 end up as 4 in slot 1 and 9 in slot 2.
        if (read[from].GetEntryId() == 0) continue;
        featured[to] = read[from];
        // The getter turns a stored 0 into 10000, so the featured copy holds the default item
        // itself.
        featured[to].SetIconItemId(read[from].GetIconItemId());
        ++to;
    }
    return true;
}
