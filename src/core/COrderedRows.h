#pragma once
// A table of rows kept in the order of their numbers, filled by the folders
// that own the rows (each adds its own from a static initialiser), so the
// table's owner does not include them. Rows of equal number keep the order
// they were added in.

#include <algorithm>
#include <span>
#include <vector>

template <class Row>
class COrderedRows {
public:
    // Returns true so that a namespace-scope constant can add a row.
    bool Add(const Row& row) {
        rows_.push_back(row);
        sorted_ = false;
        return true;
    }
    std::span<const Row> Rows() {
        if (!sorted_) {
            std::stable_sort(rows_.begin(), rows_.end(),
                             [](const Row& a, const Row& b) { return a.number < b.number; });
            sorted_ = true;
        }
        return rows_;
    }

private:
    std::vector<Row> rows_;
    bool sorted_ = true;
};
