#pragma once
// One group of rows of the module 26 result list: the draws that went into
// one inventory slot (1 to 200), or one draw of an item above 200 (its id).

#include <cstdint>

class CModule26ResultEntry {
public:
    CModule26ResultEntry() = default;
    explicit CModule26ResultEntry(std::uint16_t ref) : itemRef(ref) {}

    std::uint16_t itemRef = 0;
    std::int32_t count = 1;
    // The module 17 record's first value; a non-zero value marks the rows.
    std::int32_t value = 0;
};
