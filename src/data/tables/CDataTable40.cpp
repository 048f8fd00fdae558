/*
 * Loads progress rows and keeps three ways from a value to a row number: the base's id index,
 * keyMap_ and pointMap_. BeginLoad resets them and stops a table without rows; FillRows then fills
 * the rows and the lookups in one pass. MakeKey gives the point number used both in pointMap_ and
 * in the comparison with the player's progress.
 */
#include "data/tables/CDataTable40.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CSessionReads.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable40, ENGINE_METHOD(Clear));

CDataTable40* CTableRegistry::GetTable40() { return GetTableAt<CDataTable40>(40); }

CDataTable40::CDataTable40() : TBase(kIndexSize, "table 40 index") {}

void CDataTable40::Awake() { SetTableName(kTableName); }

void CDataTable40::ResetIndex() {
    // The maps must be emptied along with the base: keys left from an earlier load would make the
    // duplicate checks in FillRows throw on a reload.
    TBase::ResetIndex();
    keyMap_.clear();
    pointMap_.clear();
}

bool CDataTable40::BeginLoad(int count) {
    ResetIndex();
    return count > 0;
}

void CDataTable40::FillRows(std::vector<TDataTable40Row>& records, int count) {
    PrepareRows(count);
    // The count line bounds the loop: extra records are ignored, missing
    // ones fail the load.
    for (int n = 1; n <= count; ++n) {
        CDataTable40Row& row = rows_[static_cast<std::size_t>(n)];
        row.SetData(engine::At(records, n - 1, "table 40 records"));
        const TDataTable40Row& d = row.Data();
        // A repeated id moves the entry to the later row, whereas a repeated key below throws.
        index_[d.id] = static_cast<std::uint16_t>(n);
        if (!keyMap_.emplace(d.key, n).second)
            throw engine::ArgumentError(fmt::format("table 40 key {} is already present", d.key));
        const std::uint16_t point = MakeKey(d);
        // The emplace comes last, so only a row with an id, a non-zero point and pointFlag 1 is
        // filed or can count as a duplicate.
        if (d.id != 0 && point != 0 && d.pointFlag == 1 && !pointMap_.emplace(point, n).second)
            throw engine::ArgumentError(fmt::format("table 40 progress point {} is already present", point));
    }
}

std::uint16_t CDataTable40::MakeKey(const TDataTable40Row& row) noexcept {
    if (row.id == 0) return 0;
    // Major 12 and minor 34 give 12034.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(row.major) * 1000u + row.minor);
}

bool CDataTable40::IsReachedByPlayer(const TDataTable40Row& row) {
    CDataTable40* table = CTableRegistry::GetTable40();
    if (!table) throw engine::NullReferenceError("table 40 is missing");
    const CPlayerInfo& player = CSessionReads::Require("table 40");
    // A row with major 2 and minor 5 is reached from 2005 on. A row with id 0 has point 0, so a
    // progress of 0 is enough.
    return CSessionReads::Readers().progressPoint(player) >= MakeKey(row);
}

// The maps hold row numbers 1 to the row count, which is 16-bit.
const CDataTable40Row* CDataTable40::GetRowByKeyA(std::int32_t key) const {
    auto it = keyMap_.find(key);
    return it == keyMap_.end() ? nullptr : RowAt(static_cast<std::uint16_t>(it->second));
}

const CDataTable40Row* CDataTable40::GetRowByKeyB(std::uint16_t point) const {
    auto it = pointMap_.find(point);
    return it == pointMap_.end() ? nullptr : RowAt(static_cast<std::uint16_t>(it->second));
}

const CDataTable40Row* CDataTable40::GetRowAt(std::int32_t n) const {
    // Slot 0 holds no record. Testing n < 1 first keeps a negative number from reaching the
    // unsigned cast.
    if (n < 1 || static_cast<std::size_t>(n) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(n)];
}
