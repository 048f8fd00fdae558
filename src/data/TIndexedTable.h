#pragma once
// The base of the design tables that keep numbered rows: the rows (row 0
// stays the empty row), the id index that points an id at its row, the
// loaded flag and the load itself. A table adds its record's conversion and
// its own lookups by overriding FillRows (and ResetIndex for the lookups it
// must drop before a new load).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/CDesignTableReader.h"
#include "data/CTableLoader.h"
#include "data/CTableReader.h"
#include "engine/objects/Errors.h"

// Row: the kept row (SetData/Data over the converted record); Record: the
// text's row record; Key: the id type of GetRow/FindRowIndex. A 16-bit key
// always falls inside the 65,536-entry index; a wider key outside it is
// handed to OnIdOutOfRange.
template <class Row, class Record, class Key = std::uint16_t>
class TIndexedTable : public CTableLoader {
public:
    static constexpr std::size_t kIndexSize = 65536;

    // A table that points ids at rows passes kIndexSize (or sizes its index
    // per load through IndexSizeFor); one with its own lookups passes none.
    // `indexName` names the index in its out-of-range errors.
    explicit TIndexedTable(std::size_t indexSize = 0, const char* indexName = "table index")
        : index_(indexSize, 0), indexName_(indexName) {}

    bool IsLoaded() const noexcept { return loaded_; }

    bool Load() override {
        loaded_ = false;
        loaded_ = CDesignTableReader::Load<Record>(
            *this, [this](int count) { return IsOneRow(count); }, [this](int count) { return BeginLoad(count); },
            [this](std::vector<Record>& records, int count) { FillRows(records, count); });
        return loaded_;
    }

    // Drops the rows and empties the index.
    virtual void ResetIndex() {
        rows_.clear();
        std::fill(index_.begin(), index_.end(), std::uint16_t{0});
    }

    // The row number of an id; 0 when the id has no row.
    std::uint16_t FindRowIndex(Key id) const {
        if constexpr (std::is_same_v<Key, std::uint16_t>) {
            return index_.empty() ? std::uint16_t{0} : index_[id];
        } else {
            if (id >= 0 && static_cast<std::size_t>(id) < index_.size()) return index_[static_cast<std::size_t>(id)];
            try {
                engine::ThrowIndexOutOfRange(indexName_, id, index_.size());
            } catch (const engine::IndexOutOfRangeError& e) {
                return OnIdOutOfRange(e);
            }
        }
    }
    // The row of an id; null when it has none.
    const Row* GetRow(Key id) const { return RowAt(FindRowIndex(id)); }

protected:
    // Step 5 of the load: the rows and lookups from the records. The common
    // form gives record i row i + 1 and points its id at it.
    // A table whose rows hold something else than its records overrides it.
    virtual void FillRows(std::vector<Record>& records, int count) {
        if constexpr (requires(Row row, Record record) {
                          row.SetData(std::move(record));
                          record.id;
                      })
            FillById(records, count, [](Record& r) -> Record&& { return std::move(r); });
        else
            throw engine::InvalidOperationError(GetTableName() + " has no conversion of its records");
    }

    // Drops the earlier rows once a text and its count are in hand; false
    // ends the load with false.
    virtual bool BeginLoad(int /*count*/) {
        ResetIndex();
        return true;
    }

    // The body's shape for a count: one row object or an array.
    virtual bool IsOneRow(int count) const { return CTableReader::IsOneRowCount(count); }

    // The index's size for a load of `count` rows: as constructed unless the
    // table sizes it per load.
    virtual std::size_t IndexSizeFor(int /*count*/) const { return index_.size(); }

    // A wider key beyond the index: the checked-access error is raised to
    // the caller unless the table reports it and answers a row number.
    virtual std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const { throw e; }

    // Rows 1..count from the records (record i is row i + 1, converted by
    // `convert`), each record's id pointing at its row; more records than
    // the count fail the load.
    template <class Convert>
    void FillById(std::vector<Record>& records, int count, Convert&& convert) {
        PrepareRows(count);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
            const auto id = records[i].id;
            const auto j = static_cast<std::uint16_t>(i + 1);
            rows_[j].SetData(convert(records[i]));
            IndexEntry(id) = j;
        }
    }

    // Rows 0..count of empty rows and an index of the load's size.
    void PrepareRows(int count) {
        rows_.assign(static_cast<std::size_t>(count) + 1, Row());
        const std::size_t size = IndexSizeFor(count);
        if (index_.size() != size) index_.assign(size, 0);
    }

    // The index entry of an id, checked against the index's size.
    template <class Id>
    std::uint16_t& IndexEntry(Id id) {
        return engine::At(index_, id, indexName_);
    }

    const Row* RowAt(std::uint16_t j) const { return j == 0 || j >= rows_.size() ? nullptr : &rows_[j]; }

    bool loaded_ = false;
    std::vector<Row> rows_;
    std::vector<std::uint16_t> index_;
    const char* indexName_;
};
