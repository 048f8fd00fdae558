/*
 * Turns flat text records with six numbered column sets into rows that hold a group list, and
 * answers a mode test on them. FillRows hands the base's FillById a converter. Convert pulls the
 * groups one at a time through TakeGroup and stops at the first incomplete one, so IsModeSatisfied
 * sees only the groups kept.
 */
#include "data/tables/CDataTable36.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable36, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable36* CTableRegistry::GetTable36() { return GetTableAt<CDataTable36>(36); }

CDataTable36::CDataTable36() : TBase(kIndexSize, "table 36 id") {}

void CDataTable36::Awake() { SetTableName(kTableName); }

std::uint16_t CDataTable36::OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const {
    CScreenLogger::LogException(this, e);
    return 0;
}

void CDataTable36::FillRows(std::vector<TDataTable36TextRow>& records, int count) {
    FillById(records, count, [](const TDataTable36TextRow& r) { return Convert(r); });
}

void CDataTable36::Clear() {
    for (CDataTable36Row& row : rows_) row = CDataTable36Row();
}

TDataTable36Group CDataTable36::TakeGroup(const TDataTable36TextRow& t, std::int32_t g) {
    switch (g) {
        case 1: return {t.kind1, t.a1, t.b1, t.c1};
        case 2: return {t.kind2, t.a2, t.b2, t.c2};
        case 3: return {t.kind3, t.a3, t.b3, t.c3};
        case 4: return {t.kind4, t.a4, t.b4, t.c4};
        case 5: return {t.kind5, t.a5, t.b5, t.c5};
        case 6: return {t.kind6, t.a6, t.b6, t.c6};
        default: throw engine::IndexOutOfRangeError("table 36 group number");
    }
}

TDataTable36Row CDataTable36::Convert(const TDataTable36TextRow& t) {
    TDataTable36Row row;
    row.id = t.id;
    row.mode = t.mode;
    row.byte3 = t.byte3;
    row.groups.reserve(kGroupCount + 1);
    // The empty element puts group g at index g.
    row.groups.emplace_back();
    for (std::int32_t g = 1; g <= kGroupCount; ++g) {
        const TDataTable36Group group = TakeGroup(t, g);
        // A zero a or b ends the list even when later groups are filled: with groups 1 and 2
        // complete and b3 zero, groups 4 to 6 are dropped and three elements remain. Only a
        // missing first group is logged, and the row is still returned.
        if (group.a == 0 || group.b == 0) {
            if (g == 1) CScreenLogger::LogError(fmt::format("{}{}{}", kNoGroupTextBefore, t.id, kNoGroupTextAfter));
            break;
        }
        row.groups.push_back(group);
    }
    row.groups.shrink_to_fit();
    return row;
}

bool CDataTable36::IsModeSatisfied(std::int32_t id) const {
    const CDataTable36Row* row = GetRow(id);
    if (!row) return false;
    const TDataTable36Row& d = row->Data();
    if (d.mode == 2) return true;
    if (d.mode != 1) return false;
    // Element 0 has kind 0 and can't fail the test, so a mode 1 row without any complete group
    // passes.
    return std::none_of(d.groups.begin(), d.groups.end(), [](const TDataTable36Group& g) { return g.kind == 1; });
}
