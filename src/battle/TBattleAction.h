#pragma once
// One action of a battle round as the server sends it in module 10 command 4:
// who acts, whom it hits and by how much, every unit's state after it and the
// life corrections. Copied whole into the playback queue and the history.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The state of one unit after an action; viewSlot 0 means no entry.
struct TUnitAfterState {
    std::uint8_t viewSlot = 0;
    std::int32_t stateBits = 0;
    std::int32_t statusBits = 0;
    std::int32_t markedValue1 = 0;
    std::int32_t markedValue2 = 0;
};

struct TBattleAction {
    // Per actor; a slot of 0 stands for an entry whose wire slot was not 1..10.
    std::vector<std::uint8_t> actorSlots;
    std::vector<std::uint8_t> targetSlots;
    std::vector<std::uint16_t> actorActionIds;
    std::vector<std::int32_t> actorHudValues1;
    std::vector<std::int32_t> actorHudValues2;
    std::vector<std::int32_t> actorMaxHps;
    // Per target.
    std::vector<std::int32_t> targetAmounts;
    std::vector<std::int32_t> targetHudValues1;
    std::vector<std::int32_t> targetHudValues2;
    std::vector<std::int32_t> targetMaxHps;
    std::vector<std::int32_t> targetExtra;
    std::vector<std::int32_t> targetGauges;
    std::vector<std::int32_t> actorGauges;
    std::int32_t round = 0;
    std::vector<std::uint32_t> actorBits;
    std::vector<std::uint32_t> targetBits;
    std::int32_t kind = 0;
    // By view slot number; element 0 is never filled.
    std::array<TUnitAfterState, 11> afterStates{};
    // The unit list that follows the action on the wire, unparsed.
    std::string afterSideText;
    std::vector<std::uint8_t> lifeSlots;
    std::vector<std::int32_t> lifeMaxHps;
    std::vector<std::int32_t> lifeHps;
};
