#include "data/tables/CDataTable16.h"

#include <algorithm>
#include <cmath>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable16, ENGINE_METHOD(ResetIndex));

CDataTable16* CTableRegistry::GetTable16() { return GetTableAt<CDataTable16>(16); }

CDataTable16::CDataTable16() : TBase(kIndexSize, "table 16 index") {}

void CDataTable16::Awake() { SetTableName(kTableName); }

std::uint16_t CDataTable16::OnIdOutOfRange(const engine::IndexOutOfRangeError&) const {
    CScreenLogger::LogError(kIndexErrorText);
    return 0;
}

std::int32_t CDataTable16::ComputeValue(const CDataTable16Row* row, std::uint32_t level) {
    if (!row || level < 2) return 0;
    const TDataTable16Row& d = row->Data();
    const float k = static_cast<float>(level - 1);
    const float value = std::pow(k, d.exponent) * static_cast<float>(d.base) + k * d.step;
    // The default rounding mode rounds halves to the even integer.
    const float rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f))
        throw engine::OverflowError("table 16 value out of range");
    return static_cast<std::int32_t>(rounded);
}

std::int32_t CDataTable16::AddValue(std::int32_t id, std::uint32_t level, std::int32_t value) const {
    const CDataTable16Row* row = GetRow(id);
    if (!row || level <= 1) return value;
    return value + ComputeValue(row, level);
}
