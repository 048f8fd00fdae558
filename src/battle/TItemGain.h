#pragma once
// One entry of the queue that shows item gains one after another.

#include <cstdint>

struct TItemGain {
    std::int32_t count = 0;
    std::uint16_t itemId = 0;
    std::uint8_t kind = 0;
};
