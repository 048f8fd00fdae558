/*
 * Loads rows with 32-bit ids and splits the nine flat values of each record into three triples.
 * Loading drops the old rows and map, then stores each record in a slot and files its id in
 * idMap_. Lookups run from id to slot in FindRowIndex, from slot to row in GetRow and from row to
 * triple in GetTriple, with slot 0 meaning no row.
 */
#include "data/tables/CDataTable42.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable42, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable42* CTableRegistry::GetTable42() { return GetTableAt<CDataTable42>(42); }

void CDataTable42::Awake() { SetTableName(kTableName); }

// The slots and idMap_ stay, so GetRow still finds a known id but returns a blank row.
void CDataTable42::ClearRows() {
    for (CDataTable42Row& row : rows_) row = CDataTable42Row();
}

void CDataTable42::ResetIndex() {
    rows_.clear();
    idMap_.clear();
}

bool CDataTable42::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable42Record>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable42Record>& records, int count) {
            // A count of 3 gives slots 0 to 3, with slot 0 left blank.
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable42Row());
            for (std::size_t i = 0; i < records.size(); ++i) {
                // With a count of 3, a fourth record has i + 1 equal to 4 and is refused before
                // rows_ is indexed; too few records leave blank slots at the end.
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                TDataTable42Record& r = records[i];
                // The zeroed first triple makes the numbering start at 1: value1 lands in
                // triples[1].a and value6 in triples[2].c.
                TDataTable42Row row{r.id, r.valueA, r.valueB, std::move(r.text),
                                    {TDataTable42Triple{},
                                     {r.value1, r.value2, r.value3},
                                     {r.value4, r.value5, r.value6},
                                     {r.value7, r.value8, r.value9}}};
                rows_[i + 1].SetData(std::move(row));
                if (!idMap_.emplace(r.id, static_cast<std::int32_t>(i + 1)).second)
                    throw engine::ArgumentError(fmt::format("table 42 id {} is already present", r.id));
            }
        });
    return loaded_;
}

std::int32_t CDataTable42::FindRowIndex(std::int32_t id) const {
    try {
        auto it = idMap_.find(id);
        return it == idMap_.end() ? 0 : it->second;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return 0;
    }
}

const CDataTable42Row* CDataTable42::GetRow(std::int32_t id) const {
    const std::int32_t j = FindRowIndex(id);
    if (j < 1 || static_cast<std::size_t>(j) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(j)];
}

TDataTable42Triple CDataTable42::GetTriple(std::int32_t id, std::int32_t k) const {
    const CDataTable42Row* row = GetRow(id);
    if (!row) return TDataTable42Triple{};
    // k is checked only once a row is found, so an unknown id gives a zeroed triple even for k 9.
    return engine::At(row->Data().triples, k, "table 42 triple");
}
