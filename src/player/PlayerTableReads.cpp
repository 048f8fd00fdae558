// The local player's record as the design tables read it: the readers of
// their rules, and the record's part of a fill of table 31 (its module 28
// data sorts its kind lists from the rows).

#include "core/AppGlobals.h"
#include "data/CSessionReads.h"
#include "data/tables/CDataTable31.h"
#include "engine/objects/Errors.h"
#include "player/CModule28Data.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"

namespace {

void BuildKindLists(const CDataTable31& table) {
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("table 31: no local player record");
    player->GetModule28Data().BuildKindLists(table);
}

constexpr int kKindListsRow = 10;

[[maybe_unused]] const bool kHooks[] = {
    CSessionReads::SetReaders({
        .valueAt = [](const CPlayerInfo& p, std::int32_t position) { return p.GetValueAt(position); },
        .kindCount = [](const CPlayerInfo& p, std::int32_t kind) { return p.GetKindCount(kind); },
        .stat4 = [](const CPlayerInfo& p) { return p.GetStat4(); },
        .progressPoint = [](const CPlayerInfo& p) { return p.GetProgressPoint(); },
        .modeValue = [](const CPlayerInfo& p) { return p.GetModeValue(); },
        .level = [](const CPlayerInfo& p) { return p.GetLevel(); },
        .unlockState = [](const CPlayerInfo& p, std::int32_t id) { return p.GetUnlockTree().GetEntryState(id); },
    }),
    CDataTable31::FilledRows().Add({kKindListsRow, "module 28 kind lists", &BuildKindLists}),
};

}  // namespace
