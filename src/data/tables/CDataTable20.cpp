#include "data/tables/CDataTable20.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable20, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable20* CTableRegistry::GetTable20() { return GetTableAt<CDataTable20>(20); }

bool CDataTable20Row::IsEmpty() const noexcept {
    return data_.seq < 1 ||
           (data_.groupValue1 == 0 && data_.groupValue2 == 0 && data_.groupValue3 == 0 && data_.groupValue4 == 0);
}

CDataTable20::CDataTable20() : TBase(kIndexSize, "table 20 id") {}

void CDataTable20::Awake() { SetTableName(kTableName); }

void CDataTable20::Clear() {
    for (CDataTable20Row& row : rows_) row = CDataTable20Row();
}

void CDataTable20::ResetIndex() {
    TBase::ResetIndex();
    seqIndex_.clear();
}

bool CDataTable20::BeginLoad(int count) {
    ResetIndex();
    seqIndex_.assign(static_cast<std::size_t>(count) + 1, 0);
    return true;
}

void CDataTable20::FillRows(std::vector<TDataTable20Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const TDataTable20Row& record = records[i];
        const auto j = static_cast<std::uint16_t>(i + 1);
        rows_[j].SetData(record);
        engine::At(seqIndex_, record.seq, "table 20 sequence number") = j;
        IndexEntry(record.id) = j;
    }
}

std::uint16_t CDataTable20::FindRowIndexBySeq(std::int32_t seq) const {
    try {
        return engine::At(seqIndex_, seq, "table 20 sequence number");
    } catch (const std::exception&) {
        CScreenLogger::LogError(kIndexErrorText);
        return 0;
    }
}

std::uint16_t CDataTable20::OnIdOutOfRange(const engine::IndexOutOfRangeError& /*e*/) const {
    CScreenLogger::LogError(kIndexErrorText);
    return 0;
}

const CDataTable20Row* CDataTable20::GetRow(std::int32_t seq) const { return RowAt(FindRowIndexBySeq(seq)); }
