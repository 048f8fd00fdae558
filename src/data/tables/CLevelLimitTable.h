#pragma once
// The level limits by id that the player information message carries; the
// module 23 window asks whether the local player is still below one.

#include <cstdint>
#include <unordered_map>

#include "data/tables/CLevelLimitEntry.h"
#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

class CLevelLimitTable : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLevelLimitTable, engine::MonoBehaviour)
public:
    // The player modes in which the limits apply.
    static constexpr std::int32_t kLimitedModeA = 5;
    static constexpr std::int32_t kLimitedModeB = 6;

    // The registry's level-limit table; none without the main controller's registry.
    static CLevelLimitTable* Get();

    void Reset() { entries_.clear(); }
    void Clear() { entries_.clear(); }
    // Id 0 and an id that already has an entry add nothing.
    void Add(std::uint16_t id, std::uint8_t limit);
    // Replaces every entry with the pairs where the reader stands: an
    // unsigned 16-bit count, then that many (16-bit id, 8-bit limit) pairs.
    // Moves the reader past them; a message cut short throws
    // IndexOutOfRangeError before anything changes or moves.
    void ReadPairs(CPacketReader& in);
    // Needs the local player's record (NullReferenceError without one).
    bool IsBelowLimit(std::uint16_t id) const;
    std::size_t Count() const noexcept { return entries_.size(); }
    const CLevelLimitEntry* Find(std::uint16_t id) const;

private:
    std::unordered_map<std::uint16_t, CLevelLimitEntry> entries_;
};
