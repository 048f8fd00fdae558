#include "data/tables/CDataTable34.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable34, ENGINE_METHOD(ResetIndex));

CDataTable34* CTableRegistry::GetTable34() { return GetTableAt<CDataTable34>(34); }

void CDataTable34::Awake() { SetTableName(kTableName); }

CDataTable34::CDataTable34() : TBase(0, "table 34 index") {}

void CDataTable34::FillRows(std::vector<TDataTable34Row>& records, int count) {
    PrepareRows(count);
    // The count line bounds the loop: extra records are ignored, missing
    // ones fail the load, and so does a key beyond the count.
    for (int n = 1; n <= count; ++n) {
        const TDataTable34Row& r = engine::At(records, n - 1, "table 34 records");
        rows_[static_cast<std::size_t>(n)].SetData(r);
        IndexEntry(r.key) = static_cast<std::uint16_t>(n);
    }
}

std::uint16_t CDataTable34::OnIdOutOfRange(const engine::IndexOutOfRangeError& /*e*/) const {
    CScreenLogger::LogError(kIndexErrorText);
    return 0;
}

TDataTable34Row CDataTable34::GetData(std::int32_t key) const {
    const CDataTable34Row* row = GetRow(key);
    return row ? row->GetData() : TDataTable34Row{};
}
