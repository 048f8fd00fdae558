#pragma once
// One module 19 entry as the server reports it; a new one is all zeros.

#include <cstdint>

struct TModule19Entry {
    std::int32_t Id = 0;        // a table 21 key
    std::uint8_t Flag1 = 0;     // the window shows the row's item only when set
    std::uint8_t Flag2 = 0;
    std::uint8_t Progress = 0;  // 0 to 100; 100 is complete

    static constexpr std::uint8_t kComplete = 100;
};
