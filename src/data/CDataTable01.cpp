/*
 * Loads a design table into rows and finds them by 16-bit id through an index of row positions.
 * Position 0 is a blank row that stands for an id without a record, so real rows start at 1.
 */
#include "data/CDataTable01.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/Errors.h"

ENGINE_REGISTER(CDataTable01, ENGINE_METHOD(ResetIndex));

CDataTable01* CTableRegistry::GetTable01() { return GetTableAt<CDataTable01>(1); }

CDataTable01::CDataTable01() : index_(kIndexSize, 0) {}

void CDataTable01::Awake() { SetTableName(kTableName); }

void CDataTable01::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable01::Load() {
    try {
        loaded_ = false;
        std::optional<std::string> text = CDesignTableReader::FetchText(GetTableName());
        if (!text || text->empty()) return false;
        // A missing or empty text has already returned, so it leaves the earlier rows in place.
        ResetIndex();
        const int count = CDesignTableReader::ReadCheckedCount(*text, GetTableName());
        std::vector<TDataTable01Row> records =
            CDesignTableReader::ReadRecords<TDataTable01Row>(*text, count == 1, GetTableName());
        // One more than the count, for the blank row: a count of 3 gives positions 0 to 3, and a
        // fourth record throws below.
        rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable01Row());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
            // The id must be read before the record is moved away; a repeated id ends up at its
            // last row.
            index_[records[i].id] = static_cast<std::uint16_t>(i + 1);
            rows_[i + 1].SetData(std::move(records[i]));
        }
        loaded_ = true;
        LogLoading();
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return false;
}

const CDataTable01Row* CDataTable01::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}

std::int32_t CDataTable01::GetUnitValue(std::uint16_t id) const {
    const CDataTable01Row* row = GetRow(id);
    return row ? row->Data().unitValue : 0;
}
