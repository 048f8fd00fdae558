#pragma once
// Table 43: progress rows by the pair (pairA, kind), with the collectors of
// the kind-1 rows that the progress lists show.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable43Row {
    std::int32_t value1 = 0;
    std::uint16_t pairA = 0;
    std::int32_t unlockEntry = 0;
    std::int32_t kind = 0;
    std::int32_t value5 = 0;
    std::int32_t value6 = 0;
    std::int32_t value7 = 0;
    std::string text;

    void Reset() { *this = TDataTable43Row{}; }
};
BOOST_DESCRIBE_STRUCT(TDataTable43Row, (), (value1, pairA, unlockEntry, kind, value5, value6, value7, text))

class CDataTable43Row {
public:
    void SetData(TDataTable43Row value) { data_ = std::move(value); }
    TDataTable43Row GetData() const { return data_; }
    const TDataTable43Row& Data() const noexcept { return data_; }

private:
    TDataTable43Row data_;
};

// Rows are found by their pair in a map beside them; the base's id index
// stays empty.
class CDataTable43 : public TIndexedTable<CDataTable43Row, TDataTable43Row> {
    using TBase = TIndexedTable<CDataTable43Row, TDataTable43Row>;
    ENGINE_COMPONENT(CDataTable43, TBase)
public:
    static constexpr std::string_view kTableName = "design43";

    void ClearRows();
    void ResetIndex() override;
    const CDataTable43Row* FindRow(std::int32_t pairA, std::int32_t kind) const;
    // The progress chapter row of an item: pairA is the item id and kind the
    // chapter; value5 is the chapter's first node, value6 and value7 the
    // follow-up nodes for a score below 90 and for 90 or more.
    const CDataTable43Row* FindChapter(std::int32_t itemId, std::int32_t chapter) const {
        return FindRow(itemId, chapter);
    }
    // Empties the list, then the pairA of every kind-1 row.
    void CollectKindOne(std::vector<std::uint16_t>& list) const;
    // Appends the pairA of every kind-1 row whose unlock entry is 0 or held
    // and flagged in the local player's unlock tree.
    void CollectUnlockedKindOne(std::vector<std::uint16_t>& list) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable43Row>& records, int count) override;

private:
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint16_t> pairMap_;
};
