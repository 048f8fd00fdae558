/*
 * Loads table 33 and merges the value lists of its rows into nested maps, found first by list key
 * and then by row key. Load clears the old state, stores each record, indexes its key and sends
 * three of its list texts through ParseValueList and AddListValue, which drop bad or repeated
 * values with a warning. The finders scan the rows or use the maps, and return null or 0 when
 * nothing matches.
 */
#include "data/tables/CDataTable33.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable33, ENGINE_METHOD(Clear));

CDataTable33* CTableRegistry::GetTable33() { return GetTableAt<CDataTable33>(33); }

void CDataTable33::Awake() { SetTableName(kTableName); }

void CDataTable33::Clear() {
    rowCount_ = 0;
    keyIndex_.clear();
    valueLists_.clear();
}

std::int32_t CDataTable33::ListKey(std::int32_t group, std::int32_t k) {
    // Group 12 with list 3 gives 12003. The product is formed in 64 bits so that the checked cast
    // sees the true value, not an overflowed one.
    return engine::CheckedCast<std::int32_t>(static_cast<std::int64_t>(group) * 1000 + k, "table 33 list key");
}

bool CDataTable33::Load() {
    // Cleared first, so the flag stays false if the load throws.
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable33Row>(
        *this,
        [&](int count) {
            // Clear must come before the count is stored, since it sets rowCount_ to 0.
            Clear();
            rowCount_ = count;
            // Sized from each load's count, so a later load with more rows
            // than the first has room for them.
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable33Row());
            return true;
        },
        [&](std::vector<TDataTable33Row>& records, int count) {
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                const auto n = static_cast<std::int32_t>(i + 1);
                rows_[i + 1].SetData(std::move(records[i]));
                // The record has been moved from, so everything below reads the stored row.
                const TDataTable33Row& r = rows_[i + 1].Data();
                // A later row with the same key is not indexed, but its lists are still merged
                // below.
                keyIndex_.try_emplace(r.key, n);
                ParseValueList(ListKey(r.group, 1), r.key, r.list1, r.maximum);
                ParseValueList(ListKey(r.group, 2), r.key, r.list2, r.maximum);
                ParseValueList(ListKey(r.group, 3), r.key, r.list3, r.maximum);
                // Runs after the three lists because it looks up their accepted values in
                // valueLists_.
                if (AppGlobals::DebugFlag) CheckSpareList(r.key, r.group, r.list4, r.maximum);
            }
        });
    return loaded_;
}

template <class F>
void CDataTable33::ForEachPiece(std::string_view text, F&& f) {
    // An empty text also takes this path and gives one empty piece.
    if (text.find(kListSeparator) == std::string_view::npos) {
        f(text);
        return;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void CDataTable33::ParseValueList(std::int32_t listKey, std::uint8_t rowKey, std::string_view text,
                                  std::uint8_t maximum) {
    ForEachPiece(text, [&](std::string_view piece) {
        std::int32_t v = 0;
        // A piece that is not a number becomes 0, which fails the range check and is logged like
        // any other bad value.
        if (!CTableText::ParseInteger(piece, v)) v = 0;
        if (v >= 1 && v <= maximum) {
            AddListValue(listKey, rowKey, static_cast<std::uint8_t>(v));
        } else {
            CScreenLogger::LogWarning(fmt::format("{}{}{}{}", kBadValueText, rowKey, kListText, listKey));
        }
    });
}

void CDataTable33::AddListValue(std::int32_t listKey, std::uint8_t rowKey, std::uint8_t v) {
    // Creates the inner map and list on first use, so a list key exists only once a value has been
    // accepted for it.
    std::vector<std::uint8_t>& list = valueLists_[listKey][rowKey];
    if (std::find(list.begin(), list.end(), v) != list.end()) {
        CScreenLogger::LogWarning(fmt::format("{}{}{}{}", kRepeatedValueText, rowKey, kListText, listKey));
        return;
    }
    list.push_back(v);
}

// Only logs. It starts from 1 to the maximum, removes what the row's three lists hold, and warns
// for each number of the text that remains. With a maximum of 5 and 1, 2 and 4 in the lists, the
// text "3,4" gives one warning, for 3.
void CDataTable33::CheckSpareList(std::uint8_t rowKey, std::int32_t group, std::string_view text,
                                  std::uint8_t maximum) const {
    std::vector<std::int32_t> candidates;
    for (std::int32_t v = 1; v <= maximum; ++v) candidates.push_back(v);
    for (std::int32_t k = 1; k <= 3; ++k) {
        auto lists = valueLists_.find(ListKey(group, k));
        if (lists == valueLists_.end()) continue;
        auto list = lists->second.find(rowKey);
        if (list == lists->second.end()) continue;
        for (std::uint8_t v : list->second) std::erase(candidates, static_cast<std::int32_t>(v));
    }
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        std::int32_t v = 0;
        if (!CTableText::ParseInteger(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), v))
            v = 0;
        if (v != 0 && std::find(candidates.begin(), candidates.end(), v) != candidates.end())
            CScreenLogger::LogWarning(fmt::format("{}{}{}{}", kSpareText, rowKey, kSpareValueText, v));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

const CDataTable33Row* CDataTable33::GetRowByKey(std::uint8_t key) const {
    auto it = keyIndex_.find(key);
    if (it == keyIndex_.end()) return nullptr;
    return &engine::At(rows_, it->second, "table 33 rows");
}

const CDataTable33Row* CDataTable33::FindRowByKey(std::int32_t group) const {
    // Slot 0 is skipped and rowCount_ bounds the scan, so after Clear nothing is found although
    // the rows are still there.
    const std::size_t end = std::min(rows_.size(), static_cast<std::size_t>(rowCount_) + 1);
    // The match is on the group, not the key; the first row in load order wins.
    for (std::size_t n = 1; n < end; ++n)
        if (rows_[n].Data().group == group) return &rows_[n];
    return nullptr;
}

std::uint8_t CDataTable33::FindKeyByGroup(std::int32_t group) const {
    const CDataTable33Row* row = FindRowByKey(group);
    return row ? row->Data().key : 0;
}

const CDataTable33Row* CDataTable33::FindRowByByte(std::uint8_t value) const {
    const std::size_t end = std::min(rows_.size(), static_cast<std::size_t>(rowCount_) + 1);
    for (std::size_t n = 1; n < end; ++n)
        if (rows_[n].Data().matchByte == value) return &rows_[n];
    return nullptr;
}

const CDataTable33::TValueMap* CDataTable33::Lookup(std::int32_t listKey) const {
    // Expects a key as ListKey builds it. The returned map belongs to the table and is gone after
    // the next Clear.
    auto it = valueLists_.find(listKey);
    return it == valueLists_.end() ? nullptr : &it->second;
}
