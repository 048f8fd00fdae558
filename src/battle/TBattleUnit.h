#pragma once
// One unit of a battle as the battle controller reads it from module 10 and
// hands it, by value, to the unit view it builds.

#include <cstdint>
#include <string>

struct TBattleUnit {
    std::int32_t ownerId = 0;
    std::uint16_t typeId = 0;
    std::int32_t level = 0;
    std::string name;
    std::int32_t kind = 0;  // 1, 2 (player character), 3, 4
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t value2 = 0;
    std::int32_t maxValue2 = 0;
    bool explicitPosition = false;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t viewSlot = 0;  // 1 to 5 left side, 6 to 10 right side
    std::int32_t recordValueA = 0;
    std::int32_t recordValueB = 0;
    std::uint16_t appearanceA = 0;
    std::uint16_t appearanceB = 0;
    std::int32_t statA = 0;
    std::int32_t statB = 0;
    std::uint32_t stateFlags = 0;
};
