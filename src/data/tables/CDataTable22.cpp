#include "data/tables/CDataTable22.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable22, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable22* CTableRegistry::GetTable22() { return GetTableAt<CDataTable22>(22); }

CDataTable22::CDataTable22() : index_(kIndexSize, 0) {}

void CDataTable22::Awake() { SetTableName(kTableName); }

void CDataTable22::ClearRows() {
    for (CDataTable22Row& row : rows_) row = CDataTable22Row();
}

void CDataTable22::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
    keyMap_.clear();
}

bool CDataTable22::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable22Record>(
        *this,
        [](int count) { return count <= 1; },
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable22Record>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable22Row());
            std::size_t next = 1;
            for (std::size_t i = 0; i < records.size(); ++i) {
                try {
                    TDataTable22Record& r = records[i];
                    std::string key = r.keyPart1 + r.keyPart2;
                    if (keyMap_.contains(key)) {
                        if (AppGlobals::DebugFlag)
                            CScreenLogger::LogWarning(
                                fmt::format("{}{}{}{}", kDuplicateTextA, GetTableName(), kDuplicateTextB, key));
                        continue;
                    }
                    // Checked before anything is stored, so a refused record
                    // takes no row number.
                    if (next >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
                    std::uint16_t& indexEntry = engine::At(index_, r.id, "table 22 index");
                    const auto j = static_cast<std::uint16_t>(next++);
                    indexEntry = j;
                    keyMap_.emplace(key, j);
                    rows_[j].SetData(TDataTable22Row{r.id, std::move(key), std::move(r.text)});
                } catch (const std::exception& e) {
                    CScreenLogger::LogErrorWithContext(this, fmt::format("{}{}: {}", kRecordErrorText, i, e.what()));
                }
            }
        });
    return loaded_;
}

std::uint16_t CDataTable22::FindRowIndex(std::int32_t id) const { return engine::At(index_, id, "table 22 index"); }

std::uint16_t CDataTable22::FindRowIndexByKey(std::string_view key) const {
    auto it = keyMap_.find(key);
    return it == keyMap_.end() ? 0 : it->second;
}

const CDataTable22Row* CDataTable22::RowAt(std::uint16_t j) const {
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}

const CDataTable22Row* CDataTable22::GetRow(std::int32_t id) const { return RowAt(FindRowIndex(id)); }
const CDataTable22Row* CDataTable22::GetRowByKey(std::string_view key) const { return RowAt(FindRowIndexByKey(key)); }

std::string CDataTable22::GetText(std::int32_t id) const {
    const CDataTable22Row* row = GetRow(id);
    return row ? row->Data().text : std::string();
}

std::string CDataTable22::GetTextByKey(std::string_view key) const {
    const CDataTable22Row* row = GetRowByKey(key);
    return row ? row->Data().text : std::string();
}
