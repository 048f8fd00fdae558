#pragma once
// The cells of one layout of the layout grid panel, in the order their
// table rows were added.

#include <cstddef>
#include <string_view>
#include <vector>

#include "battle/CLayoutCell.h"

struct CDataTable13Row;

class CLayoutCellList {
public:
    // The texts of a row: "x,y" and "stage,stage,...".
    static constexpr std::string_view kSeparator = ",";
    // At most this many pieces of the stage text are read ...
    static constexpr int kMaxStagePieces = 249;
    // ... and only while fewer stages than this are collected.
    static constexpr std::size_t kMaxStages = 251;
    static constexpr std::string_view kLogPrefix = "layout grid row not read: ";

    // Adds the row's cell; a row without any stage adds none. A row whose
    // texts cannot be read adds none and logs one line.
    void AddFromRow(const CDataTable13Row& row);
    void Drop() { cells_.clear(); }

    const std::vector<CLayoutCell>& GetCells() const noexcept { return cells_; }
    std::size_t Count() const noexcept { return cells_.size(); }
    bool IsEmpty() const noexcept { return cells_.empty(); }

private:
    std::vector<CLayoutCell> cells_;
};
