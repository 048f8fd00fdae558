#pragma once
// The content of one item notice: the gained item's line-up entry, its text,
// the amount and a second value, and its icon bundle. Copied by value.

#include <cstdint>
#include <string>

struct TNoticeEntry {
    std::int32_t entryId = 0;
    std::string itemText;
    std::int32_t value = 0;
    std::int32_t amount = 0;
    std::string iconBundle;

    void Reset() { *this = TNoticeEntry(); }
    // Every number at least 1 and no text empty.
    bool IsValid() const noexcept {
        return entryId >= 1 && !itemText.empty() && value >= 1 && amount >= 1 && !iconBundle.empty();
    }
};
