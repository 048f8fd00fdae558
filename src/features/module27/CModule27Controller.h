#pragma once
// The module 27 controller: builds the entries of design table 30 and keeps
// the ids the player has seen. So far only the seen-id list and the match
// rules its list searches use are here.
// joins: CModule27Controller

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "player/TModule27Entry.h"

class CItemSlot;

class CModule27Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule27Controller, engine::MonoBehaviour)
public:
    using TEntryRule = std::function<bool(const TModule27Entry&)>;
    using TSlotRule = std::function<bool(const CItemSlot*)>;

    // Created empty on the first call; the same list from then on.
    std::vector<std::uint16_t>& GetSeenIds();

    // Rules for find, find-index and exists searches. An index outside the
    // captured list, a missing list or controller, and a missing table reach
    // the search's caller as errors.
    static TEntryRule MatchEntryAtIndex(const std::vector<TModule27Entry>* entries, std::int32_t index);
    static TEntryRule MatchSeenIdAtIndex(CModule27Controller* controller, std::int32_t index);
    static TEntryRule MatchEntryId(std::uint16_t id);
    static TEntryRule MatchEntryIdWide(std::int32_t value);
    static TSlotRule MatchSlotItemId(std::uint16_t itemId);
    // The entry's table 30 row has this progress position (never 0).
    static TEntryRule MatchRowGroup(std::uint8_t value);

private:
    std::unique_ptr<std::vector<std::uint16_t>> seenIds_;
};
