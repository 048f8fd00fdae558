#pragma once
// The game's level and price formulas: experience step costs and their sums,
// the class-level code that caps an item's level, the daily price cap, and
// the rounding that scaled prices go through.

#include <cstdint>
#include <string>
#include <string_view>

struct TItemSlot;

class CGameFormula {
public:
    // The number format scaled values are written with before being read back
    // as integers; it rounds halves away from zero. The module 29 schedule
    // row uses the same literal as its no-effect value.
    static constexpr std::string_view kNumberFormat = "0";

    // Experience to go from level step n - 1 to n: 1.2 x (n - 1)^2.25 + 10,
    // rounded with halves to even, for 2 <= n <= 150; 0 for any other n.
    static std::int32_t StepCost(std::int32_t n);
    // StepCost(2) + ... + StepCost(count); 0 when count < 2. The experience
    // a player of level L needs is SumStepCosts(L + 1).
    static std::int32_t SumStepCosts(std::int32_t count);
    // (level x 5 + class x 10 + 5) mod 256 for class 1 to 10 and level >= 0;
    // 0 otherwise.
    static std::uint8_t ClassLevelCode(std::int32_t itemClass, std::int32_t level);
    // The level cap of a slot: ClassLevelCode of its item's class and its
    // rank; 0 while the item table is missing.
    static std::uint8_t SlotClassLevelCode(const TItemSlot& slot);
    // The level cap at the item's highest grade: (class x 15 + 5) mod 256
    // for class 1 to 10; 0 otherwise, without a row or while the table is missing.
    static std::uint8_t MaxGradeLevelCap(const TItemSlot& slot);
    // The share of the current level's step gained, 0 to 100; 0 for an empty
    // slot or one whose level has reached its cap.
    static float SlotLevelProgress(const TItemSlot& slot);
    // What feeding one material to the main item costs in currency 2: with L
    // the material's level and C its row's class, (C + L) x 200 - 200 when
    // both rows share a non-zero family, else L x 200 + C x 500 - 200; 0 when
    // either slot is empty or the material has no row.
    static std::int64_t MaterialFeedCost(const TItemSlot& main, const TItemSlot& material);
    // The sum at the module 29 rate: sum x P / 100 rounded as kNumberFormat
    // writes it, when the rate source answers a percentage P other than 0;
    // else the sum unchanged.
    static std::int64_t ApplyCostRate(std::int64_t sum);
    using TRateSource = std::uint8_t (*)();
    static bool SetCostRateSource(TRateSource source) noexcept;
    static TRateSource GetCostRateSource() noexcept;
    // The second text of the item's linked table 12 entry; empty without
    // one or while either table is missing.
    static std::string GetLinkedText(std::uint16_t itemId);
    // How far the experience has come within its level, in whole percent of
    // the next step's cost (floored); 0 from level 156 on. Every class climbs
    // the one step curve of StepCost.
    static float LevelProgressPercent(std::uint32_t experience, std::int32_t level, std::int32_t itemClass);
    // -1 for n < 0, else min(100, n(n + 1)/2 + 9).
    static std::int32_t CapTriangular(std::int32_t n);
    // The value written with kNumberFormat and read back as a 32-bit integer.
    // Throws OverflowError when the rounded value does not fit and
    // FormatError for a value that is not a number, as reading it back would.
    static std::int32_t RoundToInt(float value);

    // The caption of a player value type: types 1, 2, 3, 4, 7 and 10 are
    // localized texts, type 6 is the local player's name, any other type is
    // empty.
    static std::string GetValueTypeCaption(std::uint16_t valueType);
    // The player data gives the local player's name through this; without it
    // type 6 is empty.
    using TNameSource = std::string (*)();
    static bool SetLocalNameSource(TNameSource source) noexcept;
};
