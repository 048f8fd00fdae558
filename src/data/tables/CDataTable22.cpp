#include "data/tables/CDataTable22.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable22, ENGINE_METHOD(ClearRows), ENGINE_METHOD(ResetIndex));

CDataTable22* CTableRegistry::GetTable22() { return GetTableAt<CDataTable22>(22); }

CDataTable22::CDataTable22() : TBase(kIndexSize, "table 22 index") {}

void CDataTable22::Awake() { SetTableName(kTableName); }

void CDataTable22::ClearRows() {
    for (CDataTable22Row& row : rows_) row = CDataTable22Row();
}

void CDataTable22::ResetIndex() {
    TBase::ResetIndex();
    keyMap_.clear();
}

void CDataTable22::FillRows(std::vector<TDataTable22Record>& records, int count) {
    PrepareRows(count);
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
            std::uint16_t& indexEntry = IndexEntry(r.id);
            const auto j = static_cast<std::uint16_t>(next++);
            indexEntry = j;
            keyMap_.emplace(key, j);
            rows_[j].SetData(TDataTable22Row{r.id, std::move(key), std::move(r.text)});
        } catch (const std::exception& e) {
            CScreenLogger::LogErrorWithContext(this, fmt::format("{}{}: {}", kRecordErrorText, i, e.what()));
        }
    }
}

std::uint16_t CDataTable22::FindRowIndexByKey(std::string_view key) const {
    auto it = keyMap_.find(key);
    return it == keyMap_.end() ? 0 : it->second;
}

const CDataTable22Row* CDataTable22::GetRowByKey(std::string_view key) const { return RowAt(FindRowIndexByKey(key)); }

std::string CDataTable22::GetText(std::int32_t id) const {
    const CDataTable22Row* row = GetRow(id);
    return row ? row->Data().text : std::string();
}

std::string CDataTable22::GetTextByKey(std::string_view key) const {
    const CDataTable22Row* row = GetRowByKey(key);
    return row ? row->Data().text : std::string();
}
