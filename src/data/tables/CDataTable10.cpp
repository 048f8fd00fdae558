/*
 * Loads rows in text order and, in the same pass, files the ids of type 1 and type 2 rows in two
 * lists without repeats. Lookups by id walk the rows, while lookups by type go through ListOf to
 * one of the lists.
 */
#include "data/tables/CDataTable10.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable10, ENGINE_METHOD(Reset), ENGINE_METHOD(ResetRows));

CDataTable10* CTableRegistry::GetTable10() { return GetTableAt<CDataTable10>(10); }

namespace {

void AddOnce(std::vector<std::uint16_t>& list, std::uint16_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

void CDataTable10::Awake() { SetTableName(kTableName); }

void CDataTable10::Reset() {
    rows_.clear();
    rowCount_ = 0;
}

bool CDataTable10::Load() {
    // Cleared first, so that a load that throws leaves the table marked as not loaded.
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable10Row>(
        *this,
        [&](int count) {
            Reset();
            // A reload files only the ids of the rows it reads: ids of rows that
            // left the table must not stay listed.
            typeOneIds_.clear();
            typeTwoIds_.clear();
            rowCount_ = count;
            return true;
        },
        [&](std::vector<TDataTable10Row>& records, int count) {
            // One extra element, because row 0 is a placeholder: a count of 3 gives four elements,
            // with records 0 to 2 in rows 1 to 3.
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable10Row());
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                // Id and type are read before the record is moved into its row, so the filing
                // below does not depend on a moved-from record.
                const std::uint16_t id = records[i].id;
                const std::uint8_t type = records[i].type;
                rows_[i + 1].SetData(std::move(records[i]));
                if (type == 1) AddOnce(typeOneIds_, id);
                else if (type == 2) AddOnce(typeTwoIds_, id);
            }
        });
    return loaded_;
}

const CDataTable10Row* CDataTable10::FindRowByKey(std::uint16_t id) const {
    // Starts at 1 because the placeholder has id 0 and would otherwise answer a search for id 0.
    for (std::size_t j = 1; j < rows_.size(); ++j)
        if (rows_[j].Data().id == id) return &rows_[j];
    return nullptr;
}

const std::vector<std::uint16_t>* CDataTable10::ListOf(std::int32_t type) const {
    if (type == 1) return &typeOneIds_;
    if (type == 2) return &typeTwoIds_;
    return nullptr;
}

std::int32_t CDataTable10::GetIdCount(std::int32_t type) const {
    const auto* list = ListOf(type);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

std::uint16_t CDataTable10::GetIdAt(std::int32_t type, std::int32_t k) const {
    if (k <= 0) throw engine::IndexOutOfRangeError("table 10 id number must be 1 or more");
    const auto* list = ListOf(type);
    if (!list || list->size() < static_cast<std::size_t>(k)) return 0;
    return (*list)[static_cast<std::size_t>(k) - 1];
}
