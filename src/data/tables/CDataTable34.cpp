#include "data/tables/CDataTable34.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable34, ENGINE_METHOD(ResetIndex));

CDataTable34* CTableRegistry::GetTable34() { return GetTableAt<CDataTable34>(34); }

void CDataTable34::Awake() { SetTableName(kTableName); }

void CDataTable34::ResetIndex() {
    rows_.clear();
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

bool CDataTable34::Load() {
    loaded_ = false;
    loaded_ = CDesignTableReader::Load<TDataTable34Row>(
        *this,
        [&](int /*count*/) {
            ResetIndex();
            return true;
        },
        [&](std::vector<TDataTable34Row>& records, int count) {
            rows_.assign(static_cast<std::size_t>(count) + 1, CDataTable34Row());
            index_.assign(static_cast<std::size_t>(count) + 1, 0);
            // The count line bounds the loop: extra records are ignored, missing
            // ones fail the load, and so does a key beyond the count.
            for (int n = 1; n <= count; ++n) {
                const TDataTable34Row& r = engine::At(records, n - 1, "table 34 records");
                rows_[static_cast<std::size_t>(n)].SetData(r);
                engine::At(index_, r.key, "table 34 index") = static_cast<std::uint16_t>(n);
            }
        });
    return loaded_;
}

std::uint16_t CDataTable34::FindRowIndex(std::int32_t key) const {
    try {
        return engine::At(index_, key, "table 34 index");
    } catch (const std::exception&) {
        CScreenLogger::LogError(kIndexErrorText);
        return 0;
    }
}

const CDataTable34Row* CDataTable34::GetRow(std::int32_t key) const {
    const std::uint16_t j = FindRowIndex(key);
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}

TDataTable34Row CDataTable34::GetData(std::int32_t key) const {
    const CDataTable34Row* row = GetRow(key);
    return row ? row->GetData() : TDataTable34Row{};
}
