#pragma once
// What one hit brings to one target of an acting figure: the life change
// (negative a loss, positive a gain) and whether the hit only brings
// statuses (no change; the target is marked at the end of the act).

#include <cstdint>
#include <utility>
#include <vector>

struct TTargetResult {
    std::int32_t amount = 0;
    bool statusOnly = false;  // amount 0 and the action row's effect type is 7

    void Clear() noexcept {
        amount = 0;
        statusOnly = false;
    }
    bool operator==(const TTargetResult&) const = default;
};

// Results of one action by view slot index, in the order the targets were
// listed (the first actor's animation walks them in this order).
using TTargetResults = std::vector<std::pair<std::int32_t, TTargetResult>>;
