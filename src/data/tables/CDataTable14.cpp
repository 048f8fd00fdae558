/*
 * Loads the rows and derives several lookups from them in a single pass: lists that ResetLists
 * empties before each load, and maps that carry over from one load to the next. Some queries walk
 * the rows, others read only the derived data, so after a reload a map can still answer for an id
 * or key that is no longer among the rows.
 */
#include "data/tables/CDataTable14.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"

ENGINE_REGISTER(CDataTable14, ENGINE_METHOD(ResetLists));

CDataTable14* CTableRegistry::GetTable14() { return GetTableAt<CDataTable14>(14); }

void CDataTable14::Awake() { SetTableName(kTableName); }

void CDataTable14::ResetLists() {
    rowCount_ = 0;
    maxLevel_ = 0;
    rows_.clear();
    values_.clear();
    levelLists_.clear();
}

bool CDataTable14::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable14Row>(
        *this,
        [&](int count) {
            ResetLists();
            rowCount_ = count;
            return true;
        },
        [&](std::vector<TDataTable14Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable14Row());
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                const TDataTable14Row& r = records[i];
                rows_[i + 1].SetData(r);
                if (r.level > maxLevel_) maxLevel_ = r.level;
                // Disabled rows add nothing to the values, the level lists or enabledMap_, but
                // their key and text are still filed below.
                if (r.enabled != 0) {
                    if (std::find(values_.begin(), values_.end(), r.value) == values_.end()) values_.push_back(r.value);
                    std::vector<std::uint8_t>& list = levelLists_[r.level];
                    if (std::find(list.begin(), list.end(), r.subValue) == list.end()) list.push_back(r.subValue);
                    enabledMap_.try_emplace(r.id, r.enabled);
                }
                // keyOrder_ grows only when keyMap_ accepts a new key, so it holds each key once,
                // in the order first seen.
                if (r.key != 0 && keyMap_.try_emplace(r.key, r.id).second) keyOrder_.emplace_back(r.key, r.id);
                textMap_.try_emplace(r.id, r.text);
            }
        });
    return loaded_;
}

void CDataTable14::CollectRowsOfLevel(std::uint8_t level, std::vector<const CDataTable14Row*>& list) const {
    list.clear();
    // Starts at 1, since the placeholder in row 0 has level 0 and would be collected for that
    // level. The pointers lead into rows_ and end with the next reset or load.
    for (std::size_t j = 1; j < rows_.size(); ++j)
        if (rows_[j].Data().level == level) list.push_back(&rows_[j]);
}

const CDataTable14Row* CDataTable14::FindRowByKey(std::int32_t key) const {
    // This walk includes the placeholder, whose key is 0, so key 0 has to be turned away first.
    if (key == 0) return nullptr;
    for (const CDataTable14Row& row : rows_)
        if (row.Data().key == key) return &row;
    return nullptr;
}

bool CDataTable14::HasValue(std::int32_t v) const { return std::find(values_.begin(), values_.end(), v) != values_.end(); }

const std::vector<std::uint8_t>* CDataTable14::GetLevelList(std::uint8_t level) const {
    auto it = levelLists_.find(level);
    return it == levelLists_.end() ? nullptr : &it->second;
}

const std::string* CDataTable14::GetText(std::uint16_t id) const {
    auto it = textMap_.find(id);
    return it == textMap_.end() ? nullptr : &it->second;
}

std::uint16_t CDataTable14::FindIdByKey(std::int32_t key) const {
    auto it = keyMap_.find(key);
    return it == keyMap_.end() ? 0 : it->second;
}

// Only nonzero values are stored, so 0 covers both a disabled row and an unknown id.
std::uint8_t CDataTable14::GetEnabled(std::uint16_t id) const {
    auto it = enabledMap_.find(id);
    return it == enabledMap_.end() ? 0 : it->second;
}

// Several keys may share an id: if 5 and then 8 were filed for id 3, this returns 5. The walk uses
// keyOrder_ because an unordered map has no fixed order to define a first key.
std::int32_t CDataTable14::FindKeyById(std::uint16_t id) const {
    for (const auto& [key, rowId] : keyOrder_)
        if (rowId == id) return key;
    return 0;
}
