#pragma once
// The texts the module 40 controller records per player for the module 24
// controller: the last open module 40 entry taken from each sender.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/module40/CModule40Entry.h"

class CModule24NoteStore {
public:
    std::vector<std::unique_ptr<CModule40Entry>>* GetList() noexcept { return notes_.get(); }
    void Clear();
    // The same, then the list is dropped.
    void ClearAndDrop();
    // Only open records (state 0); a record of the same id and label moves
    // to the end with the new texts.
    void AddOrReplace(const CModule40Entry* entry);
    // The detail of the first record of that id and label; empty for an
    // empty label, an empty list or none.
    std::string GetText(std::int32_t id, std::string_view label) const;

private:
    std::unique_ptr<std::vector<std::unique_ptr<CModule40Entry>>> notes_ =
        std::make_unique<std::vector<std::unique_ptr<CModule40Entry>>>();
};
