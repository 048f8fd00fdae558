#pragma once
// What one hit brings to one target of an acting figure: the life change
// (negative a loss, positive a gain) and whether the hit only brings
// statuses (no change; the target is marked at the end of the act).

#include <cstdint>

struct TTargetResult {
    std::int32_t amount = 0;
    bool statusOnly = false;

    void Clear() noexcept {
        amount = 0;
        statusOnly = false;
    }
    bool operator==(const TTargetResult&) const = default;
};
