#include "data/tables/CDataTable08.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable08, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable08* CTableRegistry::GetTable08() { return GetTableAt<CDataTable08>(8); }

CDataTable08::CDataTable08() : TBase(kIndexSize, "table 8 index") {}

void CDataTable08::Awake() { SetTableName(kTableName); }

void CDataTable08::FillRows(std::vector<TDataTable08TextRow>& records, int count) {
    FillById(records, count, [](const TDataTable08TextRow& r) { return Convert(r); });
}

void CDataTable08::Clear() {
    for (CDataTable08Row& row : rows_) row = CDataTable08Row();
}

TDataTable08Row CDataTable08::Convert(const TDataTable08TextRow& t) {
    TDataTable08Row row;
    row.id = t.id;
    row.int2 = t.int2;
    row.word3 = t.word3;
    row.word4 = t.word4;
    row.listA = {{{}, {t.idA1, t.flagA1}, {t.idA2, t.flagA2}, {t.idA3, t.flagA3}, {t.idA4, t.flagA4},
                  {t.idA5, t.flagA5}}};
    row.listB = {{{}, {t.idB1, t.flagB1}, {t.idB2, t.flagB2}, {t.idB3, t.flagB3}, {t.idB4, t.flagB4},
                  {t.idB5, t.flagB5}}};
    return row;
}

const TDataTable08Entry* CDataTable08::Entry(const std::array<TDataTable08Entry, 6>& list, std::int32_t k) {
    if (k < 0) throw engine::IndexOutOfRangeError("table 8 entry number is negative");
    if (k == 0 || k > kEntryCount) return nullptr;
    return &list[static_cast<std::size_t>(k)];
}

std::uint16_t CDataTable08::GetEntryIdA(const CDataTable08Row& row, std::int32_t k) {
    const TDataTable08Entry* e = Entry(row.Data().listA, k);
    return e ? e->id : 0;
}

std::uint8_t CDataTable08::GetEntryFlagA(const CDataTable08Row& row, std::int32_t k) {
    const TDataTable08Entry* e = Entry(row.Data().listA, k);
    return e ? e->flag : 0;
}

std::uint16_t CDataTable08::GetEntryIdB(const CDataTable08Row& row, std::int32_t k) {
    const TDataTable08Entry* e = Entry(row.Data().listB, k);
    return e ? e->id : 0;
}

std::uint8_t CDataTable08::GetEntryFlagB(const CDataTable08Row& row, std::int32_t k) {
    const TDataTable08Entry* e = Entry(row.Data().listB, k);
    return e ? e->flag : 0;
}

std::int32_t CDataTable08::Count(const std::array<TDataTable08Entry, 6>& list) {
    std::int32_t n = 0;
    for (std::size_t k = 1; k <= kEntryCount; ++k)
        if (list[k].id != 0 && list[k].flag != 0) ++n;
    return n;
}

std::int32_t CDataTable08::CountEntriesA(const CDataTable08Row& row) { return Count(row.Data().listA); }
std::int32_t CDataTable08::CountEntriesB(const CDataTable08Row& row) { return Count(row.Data().listB); }
