#pragma once
// One module 27 entry, built by the module 27 controller from a row of design
// table 30; copied by value. Id 0 marks an empty entry.

#include <cstdint>
#include <string>

struct TModule27Entry {
    std::uint16_t Id = 0;
    std::string Text;
    std::int32_t Value = 0;
    // The row's level requirement while the local player is below it, else 0.
    std::uint8_t LockedLevel = 0;
    // 1 to 3, else 0.
    std::int32_t Grade = 0;
    bool Flag = false;
    // The row's count less the player's progress; -1 when the row counts nothing.
    std::int32_t Remaining = 0;

    void Reset();
};
