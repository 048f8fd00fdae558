#pragma once
// The count panel's values: the local player's count and its limit, pushed
// by the player record whenever they change; shown by the group window's
// count view and re-marking its cost view.

#include <cstdint>

class CCountRelay {
public:
    void SetCount(std::int32_t count);
    void SetLimit(std::int32_t limit);
    void Reset() noexcept { count_ = limit_ = 0; }
    std::int32_t GetCount() const noexcept { return count_; }
    std::int32_t GetLimit() const noexcept { return limit_; }

private:
    std::int32_t count_ = 0;
    std::int32_t limit_ = 0;
};
