#pragma once
// What one target of a battle action takes at the hit: the life change and
// whether the hit only brings statuses.

#include <cstdint>
#include <utility>
#include <vector>

struct TTargetResult {
    std::int32_t amount = 0;
    bool statusOnly = false;  // amount 0 and the action row's effect type is 7
};

// Results of one action by view slot index, in the order the targets were
// listed (the first actor's animation walks them in this order).
using TTargetResults = std::vector<std::pair<std::int32_t, TTargetResult>>;
