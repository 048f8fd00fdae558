#pragma once
// What changed from one item record to another: the ids and the name where
// both agree, and the later record's level, experience, stats and grade
// minus the earlier one's.

#include <cstdint>
#include <string>

struct TItemSlot;

struct TItemSlotDiff {
    std::int32_t RefId = 0;
    std::uint16_t ItemId = 0;
    std::uint16_t UniqueId = 0;
    std::string Name;
    std::int32_t Level = 0;
    std::int64_t Experience = 0;
    std::int64_t Stat1 = 0;
    std::int64_t Stat2 = 0;
    std::int64_t Stat3 = 0;
    std::int64_t Stat4 = 0;
    std::int32_t Grade = 0;

    // b minus a.
    static TItemSlotDiff Compute(const TItemSlot& a, const TItemSlot& b);
};
