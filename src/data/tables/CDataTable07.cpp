#include "data/tables/CDataTable07.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable07, ENGINE_METHOD(ResetIndexes), ENGINE_METHOD(ClearRows));

CDataTable07* CTableRegistry::GetTable07() { return GetTableAt<CDataTable07>(7); }

CDataTable07::CDataTable07()
    : TBase(kIndexSize, "unlock-tree id index"), index2_(kIndexSize, 0), index3_(kIndexSize, 0) {}

void CDataTable07::Awake() { SetTableName(kTableName); }

void CDataTable07::ResetIndex() {
    TBase::ResetIndex();
    std::fill(index2_.begin(), index2_.end(), std::uint16_t{0});
    std::fill(index3_.begin(), index3_.end(), std::uint16_t{0});
    pairMap_.clear();
}

void CDataTable07::ClearRows() {
    for (CDataTable07Row& row : rows_) row = CDataTable07Row();
}

void CDataTable07::FillRows(std::vector<TDataTable07Row>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const auto j = static_cast<std::uint16_t>(i + 1);
        TDataTable07Row& record = records[i];
        rows_[j].SetData(record);
        IndexEntry(record.id) = j;
        engine::At(index2_, record.key2, "unlock-tree key index") = j;
        if (record.key3 != 0) engine::At(index3_, record.key3, "unlock-tree third index") = j;
        if (record.pairKeyA != 0 && !pairMap_.emplace(TDataTable07PairKey{record.pairKeyA, record.pairKeyB}, j).second)
            throw engine::ArgumentError(
                fmt::format("unlock-tree pair key ({}, {}) is already present", record.pairKeyA, record.pairKeyB));
        if (record.reverseFlag != 0 && record.reverseKey != 0) reverseMap_.try_emplace(record.reverseKey, record.id);
    }
}

// Id 0 has no row even when a record carries it.
std::uint16_t CDataTable07::FindIndex1(std::int32_t id) const { return id == 0 ? 0 : FindRowIndex(id); }

std::uint16_t CDataTable07::FindIndex2(std::int32_t key) const { return engine::At(index2_, key, "unlock-tree key index"); }

std::uint16_t CDataTable07::FindIndex3(std::int32_t key) const {
    return engine::At(index3_, key, "unlock-tree third index");
}

std::uint16_t CDataTable07::FindPairIndex(const TDataTable07PairKey& pair) const {
    auto it = pairMap_.find(pair);
    return it == pairMap_.end() ? 0 : it->second;
}

const CDataTable07Row* CDataTable07::GetRow(std::int32_t id) const { return RowAt(FindIndex1(id)); }
const CDataTable07Row* CDataTable07::GetRowByKey2(std::int32_t key) const { return RowAt(FindIndex2(key)); }
const CDataTable07Row* CDataTable07::GetRowByKey3(std::int32_t key) const { return RowAt(FindIndex3(key)); }
const CDataTable07Row* CDataTable07::GetRowByPair(const TDataTable07PairKey& pair) const {
    return RowAt(FindPairIndex(pair));
}

const CDataTable07Row* CDataTable07::GetRowBySerial(std::int32_t serial) const {
    if (serial < 1 || static_cast<std::size_t>(serial) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(serial)];
}

const CDataTable07Row* CDataTable07::GetSubRow(std::int32_t serial) const {
    if (serial < 1 || serial > 255) return nullptr;
    return GetRowByKey3(serial);
}

const CDataTable07Row* CDataTable07::GetGateRow(std::int32_t stepId, std::uint16_t gateId) const {
    if (stepId == 0) return nullptr;
    return GetRowByPair({stepId, gateId});
}

std::string CDataTable07::GetName(std::int32_t id) const {
    const CDataTable07Row* row = GetRow(id);
    return row ? row->Data().name : std::string();
}

bool CDataTable07::IsOpen(std::int32_t id) const {
    const CDataTable07Row* row = GetRow(id);
    return row && row->Data().closed == 0;
}

std::optional<std::array<std::uint16_t, 4>> CDataTable07::GetPrerequisites(std::int32_t id) const {
    const CDataTable07Row* row = GetRow(id);
    if (!row) return std::nullopt;
    const TDataTable07Row& d = row->Data();
    return std::array<std::uint16_t, 4>{0, static_cast<std::uint16_t>(d.prerequisite1),
                                        static_cast<std::uint16_t>(d.prerequisite2),
                                        static_cast<std::uint16_t>(d.prerequisite3)};
}

std::uint8_t CDataTable07::GetRequiredLevel(std::int32_t id) const {
    const CDataTable07Row* row = GetRow(id);
    return row ? row->Data().requiredLevel : 0;
}

std::int32_t CDataTable07::FindIdByReverseKey(std::int32_t key) const {
    auto it = reverseMap_.find(key);
    return it == reverseMap_.end() ? 0 : it->second;
}

std::uint8_t CDataTable07::CapLevel(std::int32_t n) noexcept {
    if (n <= 20) return static_cast<std::uint8_t>(n);
    return static_cast<std::uint8_t>((static_cast<std::int64_t>(n) - 20) / 2 + 20);
}
