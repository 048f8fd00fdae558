#pragma once
// Fills the module 3/69 list with the given items and counts, numbered from 1,
// in place of the server's list.

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "features/module3/CModule3Cmd69List.h"

namespace testing_support {

inline void HoldModule3Cmd69(CModule3Cmd69List& list,
                             std::initializer_list<std::pair<std::uint16_t, std::int32_t>> held) {
    list.Entries().clear();
    for (const auto& [itemId, count] : held) {
        TModule3Cmd69Entry entry;
        entry.entryId = static_cast<std::uint8_t>(list.Entries().size() + 1);
        entry.itemId = itemId;
        entry.count = count;
        list.Entries().push_back(entry);
    }
}

}  // namespace testing_support
