/*
 * Loads rows into a map by key, leaving out incomplete ones and warning about repeated keys. The
 * map comes into being at the first EnsureRowsByKey and is from then on emptied rather than
 * removed, so GetRowsByKey tells a table that was never filled from an empty one. Reload loads
 * again and then runs the registered call rows.
 */
#include "data/tables/CDataTable13.h"

#include <string>
#include <vector>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable13, ENGINE_METHOD(Reload), ENGINE_METHOD(EnsureRowsByKey), ENGINE_METHOD(ClearRows));

CDataTable13* CTableRegistry::GetTable13() { return GetTableAt<CDataTable13>(13); }

namespace {

std::string RepeatedKeyText(std::size_t position) {
    std::string text = CTextManager::GetText(CDataTable13::kRepeatedKeyTextId);
    const std::string number = std::to_string(position);
    const std::size_t mark = text.find("{0}");
    // A text without the mark still shows the position, added at its end.
    if (mark == std::string::npos) text += number;
    else text.replace(mark, 3, number);
    return text;
}

}  // namespace

void CDataTable13::Awake() { SetTableName(kTableName); }

void CDataTable13::EnsureRowsByKey() {
    if (!rowsByKey_) rowsByKey_.emplace();
}

void CDataTable13::ClearRows() {
    if (rowsByKey_) rowsByKey_->clear();
}

bool CDataTable13::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<CDataTable13Row>(
        *this,
        [&](int /*count*/) {
            ClearRows();
            return true;
        },
        [&](std::vector<CDataTable13Row>& records, int count) {
            EnsureRowsByKey();
            rowsByKey_->clear();
            // The count line drives the walk: a text with fewer rows fails here.
            if (records.size() < static_cast<std::size_t>(count))
                CDesignTableReader::ThrowTooFewRecords(GetTableName(), count);
            // Walks exactly count records; any beyond that are ignored.
            for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
                CDataTable13Row& row = records[i];
                if (row.key < 1) continue;
                // Trimmed before the test below, so that a name of nothing but white space counts
                // as empty.
                row.name = std::string(CTableText::TrimWhite(row.name));
                if (row.iconNumber < 1 || row.unlockId < 1 || row.name.empty()) continue;
                if (rowsByKey_->contains(row.key)) {
                    // The position counts from 0 over all records, skipped ones included: a repeat
                    // in the third record is reported as 2.
                    CScreenLogger::ConsoleWarning(RepeatedKeyText(i));
                    continue;
                }
                rowsByKey_->emplace(row.key, std::move(row));
            }
        });
    return loaded_;
}

void CDataTable13::Reload() {
    Load();
    ReloadRows().RunAll();
}

// Built on the first call and shared by all instances, so a caller can reach it without having a
// table.
CCallRows<void()>& CDataTable13::ReloadRows() {
    static CCallRows<void()> rows;
    return rows;
}
