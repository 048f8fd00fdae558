#pragma once
// The calls a lower layer makes up into the features at one point of its
// work, as rows of a table kept in number order: each feature's folder adds
// its own row from a static initialiser, so the caller does not include it.

#include <string_view>

#include "core/COrderedRows.h"

template <class Signature>
class CCallRows;

template <class R, class... Args>
class CCallRows<R(Args...)> {
public:
    struct TRow {
        int number;
        std::string_view name;
        R (*run)(Args... args);
    };

    // Returns true so that a namespace-scope constant can add a row.
    bool Add(const TRow& row) { return rows_.Add(row); }
    // Every row in number order; a row that throws ends the pass.
    void RunAll(Args... args) {
        for (const TRow& row : rows_.Rows()) row.run(args...);
    }
    // True unless a row answers false; the rows after it do not run.
    bool AllAllow(Args... args) {
        for (const TRow& row : rows_.Rows())
            if (!row.run(args...)) return false;
        return true;
    }

private:
    COrderedRows<TRow> rows_;
};
