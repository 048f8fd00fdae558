/*
 * Turns the parsed records of table 29 into rows and answers lookups, scaled values and limit
 * checks from them. FillRows hands each record to BuildRow, which stores the row, points the id
 * index at it and extends two side lists; the FilledRows callbacks then see the finished table.
 * The checks go through GetRowOrDefault, which falls back to one shared empty row and asks for a
 * reload when a valid id has no row. Percentages come from a function set through
 * SetPercentLookup.
 */
#include "data/tables/CDataTable29.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CCommaList.h"
#include "data/CDesignTableReader.h"
#include "data/CSessionReads.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "services/CGameFormula.h"

ENGINE_REGISTER(CDataTable29, ENGINE_METHOD(ResetIndex), ENGINE_METHOD(RequestReload));

CDataTable29* CTableRegistry::GetTable29() { return GetTableAt<CDataTable29>(29); }

namespace {

// Handed out for ids without a row; nobody can change it.
const CDataTable29Row kEmptyRow;

}  // namespace

// For example, 1 gives 0 + 2 + 8 = 10 and 5 gives 6 + 10 + 8 = 24.
std::int32_t TDataTable29Row::LevelValue(std::int32_t a) noexcept {
    if (a < 1) return 0;
    return (a - 1) * (a - 2) / 2 + 2 * a + 8;
}

namespace {

CDataTable29Row::TPercentLookup g_percentLookup = nullptr;

}  // namespace

bool CDataTable29Row::SetPercentLookup(TPercentLookup lookup) noexcept {
    g_percentLookup = lookup;
    return true;
}

std::int32_t CDataTable29Row::GetCurrentValue() const {
    const std::optional<TPercents> percents = g_percentLookup ? g_percentLookup(data_.id) : std::nullopt;
    if (!percents) return data_.baseValue;
    return ComputeCurrentValue(data_.id, data_.baseValue, percents->tablePercent, percents->rowPercent,
                               percents->playerByte);
}

std::int32_t CDataTable29Row::ComputeCurrentValue(std::uint16_t id, std::int32_t baseValue, std::uint8_t globalPercent,
                                                  std::optional<std::uint8_t> entryPercent, std::uint8_t playerByte) {
    std::uint8_t d = globalPercent;
    if (d == 0) {
        if (!entryPercent) {
            if (id != kFormulaRowId) return baseValue;
            const std::int32_t m = playerByte;
            // A byte of 4 gives 6 + 8 + 10 = 24, the same as LevelValue(5): this byte counts from
            // 0, LevelValue from 1.
            return (m - 1) * m / 2 + 2 * m + 10;
        }
        d = *entryPercent;
    }
    // A row percentage of 0 means unscaled, not a value of 0. Otherwise a base of 200 at 50
    // percent becomes 100.
    if (d == 0) return baseValue;
    return CGameFormula::RoundToInt(static_cast<float>(baseValue) * (static_cast<float>(d) / 100.0f));
}

CDataTable29::CDataTable29() : TBase(kIndexSize, "table 29 id") {}

void CDataTable29::Awake() { SetTableName(kTableName); }

void CDataTable29::ResetIndex() {
    TBase::ResetIndex();
    listedIds_.clear();
    secondIds_.clear();
}

void CDataTable29::BuildRow(std::uint16_t j, TDataTable29TextRow&& t) {
    TDataTable29Row row;
    row.id = t.id;
    CCommaList::ReadDistinctPositive(t.values, row.values);
    row.secondId = t.secondId;
    row.byte4 = t.byte4;
    row.word5 = t.word5;
    row.text6 = std::move(t.text6);
    row.listed = t.listed;
    row.baseValue = t.baseValue;
    row.byte9 = t.byte9;
    row.restricted = t.restricted;
    row.limit = t.limit;
    row.limitSource = t.limitSource;
    row.byte13 = t.byte13;
    row.byte14 = t.byte14;
    row.byte15 = t.byte15;
    engine::At(rows_, j, "table 29 row").SetData(std::move(row));
    // If an id repeats, the index ends up at the later row.
    IndexEntry(t.id) = j;
    if (t.listed == 1) listedIds_.push_back(t.id);
    if (t.secondId != 0 && !ContainsSecondId(t.secondId)) secondIds_.push_back(t.secondId);
}

void CDataTable29::FillRows(std::vector<TDataTable29TextRow>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Slot 0 holds no record, because GetRowOrDefault reads index 0 as "no row"; record i
        // therefore goes to slot i + 1.
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        BuildRow(static_cast<std::uint16_t>(i + 1), std::move(records[i]));
    }
    FilledRows().RunAll(*this);
}

CCallRows<void(const CDataTable29&)>& CDataTable29::FilledRows() {
    static CCallRows<void(const CDataTable29&)> rows;
    return rows;
}

bool CDataTable29::ContainsSecondId(std::uint16_t id) const {
    return std::find(secondIds_.begin(), secondIds_.end(), id) != secondIds_.end();
}

const CDataTable29Row& CDataTable29::GetRowOrDefault(std::int32_t id) {
    if (id < 1) return kEmptyRow;
    const std::uint16_t j = engine::At(index_, id, "table 29 id");
    if (j == 0 || j >= rows_.size()) {
        RequestReload();
        return kEmptyRow;
    }
    return rows_[j];
}

void CDataTable29::RequestReload() {
    const float t = engine::Time::realtimeSinceStartup();
    // The stored time starts at 0, so no request goes out in the first 60 seconds of the clock
    // either.
    if (!(t > lastReloadRequest_ + kReloadInterval)) return;
    lastReloadRequest_ = t;
    CTableRegistry::Require().SetLoadFlag(0, GetTableName(), true);
}

void CDataTable29::CheckRowCount(std::int32_t count) {
    if (static_cast<std::int64_t>(rows_.size()) != count) RequestReload();
}

bool CDataTable29::IsAllowed(std::int32_t id, std::int32_t a) {
    // An id without a row reads the empty row, whose restricted is 0, so it is allowed for every
    // a.
    return GetRowOrDefault(id).Data().restricted == 0 || a < 2;
}

bool CDataTable29::IsWithinLimit(std::int32_t id, std::uint16_t a) {
    const TDataTable29Row& row = GetRowOrDefault(id).Data();
    if (row.limit == 0) return true;
    const CPlayerInfo& player = CSessionReads::Require("table 29 limit");
    const std::uint32_t v = CSessionReads::Readers().valueAt(player, row.limitSource);
    // The sum wraps at 16 bits and is then capped at 255, so a limit of 255 admits every sum. With
    // a limit of 10, a = 4 passes while v is at most 6.
    const std::uint32_t s = (a + v) & 0xFFFFu;
    const std::uint32_t c = s >= 256 ? 255 : s;
    return c <= row.limit;
}
