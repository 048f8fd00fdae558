#pragma once
// The cost panel's values: the sums of the first and the second five marked
// items of the active mark list, pushed by the item mark lists.

#include <cstdint>

class CCostRelay {
public:
    std::int32_t GetCost1() const noexcept { return cost1_; }
    std::int32_t GetCost2() const noexcept { return cost2_; }
    void SetCost1(std::int32_t cost);
    void SetCost2(std::int32_t cost);
    // The mark lists compute the sums again and push them here.
    static void Recompute();
    void Reset() noexcept { cost1_ = cost2_ = 0; }

private:
    std::int32_t cost1_ = 0;
    std::int32_t cost2_ = 0;
};
