/*
 * Keeps rows of callbacks and runs those of one kind for a selected row. Register stores rows,
 * AddEntry copies the first row matching a target and kind into Current, and Fire uses that
 * selection up, so firing again needs another AddEntry. A locked kind restricts both selecting and
 * firing to itself, while a blocked kind stops only firing.
 */
#include "widgets/CRewardRowList.h"

#include <algorithm>

ENGINE_REGISTER(CRewardRowList);

TRewardRow::TRewardRow(engine::Object* owner, engine::Object* target) : Owner(owner), Target(target) {}

void TRewardRow::AddCallback(Callback callback, std::int32_t kind) {
    if ((kind != 1 && kind != 2) || !callback) return;
    // Callbacks and Kinds are parallel: entry i of one belongs to entry i of the other, so both
    // grow together.
    Callbacks.push_back(std::move(callback));
    Kinds.push_back(kind);
}

void TRewardRow::Clear() {
    Owner = nullptr;
    Target = nullptr;
    Callbacks.clear();
    Kinds.clear();
}

void CRewardRowList::Clear() {
    Rows.clear();
    BlockedKinds.clear();
    LockedKind = 0;
    Current.Clear();
    hasCurrent_ = false;
}

void CRewardRowList::Dispose() {
    Clear();
    Rows.shrink_to_fit();
    BlockedKinds.shrink_to_fit();
}

void CRewardRowList::Register(TRewardRow row) {
    if (!row.Owner || !row.Target) return;
    Rows.push_back(std::move(row));
}

bool CRewardRowList::HasRowsOf(const engine::Object* owner) const {
    if (!owner || owner->IsDestroyed() || Rows.empty()) return false;
    return std::any_of(Rows.begin(), Rows.end(), [owner](const TRewardRow& row) { return row.Owner == owner; });
}

bool CRewardRowList::AddEntry(const engine::Object* target, std::int32_t kind) {
    if (!target || target->IsDestroyed() || Rows.empty()) return false;
    // Refusal by the lock leaves the earlier selection in place, unlike a failed search, which
    // clears it.
    if (LockedKind != 0 && LockedKind != kind) return false;
    const auto match = std::find_if(Rows.begin(), Rows.end(), [target, kind](const TRewardRow& row) {
        return row.Target == target && std::find(row.Kinds.begin(), row.Kinds.end(), kind) != row.Kinds.end();
    });
    if (match == Rows.end()) {
        Current.Clear();
        hasCurrent_ = false;
        return false;
    }
    Current = *match;
    hasCurrent_ = true;
    return true;
}

void CRewardRowList::Fire(std::int32_t kind, bool dropRows) {
    if (!hasCurrent_) return;
    // A blocked or locked-out kind returns before the selection is taken, so it can still be fired
    // later.
    if (std::find(BlockedKinds.begin(), BlockedKinds.end(), kind) != BlockedKinds.end()) return;
    if (LockedKind != 0 && LockedKind != kind) return;
    // The callbacks may register rows, select another row or clear the list:
    // they run from a copy taken off the list.
    TRewardRow fired = std::move(Current);
    Current.Clear();
    hasCurrent_ = false;
    const std::size_t count = std::min(fired.Kinds.size(), fired.Callbacks.size());
    for (std::size_t i = 0; i < count; ++i)
        if (fired.Kinds[i] == kind && fired.Callbacks[i]) fired.Callbacks[i]();
    if (dropRows) {
        const engine::Object* owner = fired.Owner.get();
        const engine::Object* target = fired.Target.get();
        // Every row with this owner and target goes, whatever kinds it holds, not just the one
        // that fired.
        std::erase_if(Rows, [owner, target](const TRewardRow& row) {
            return row.Owner.get() == owner && row.Target.get() == target;
        });
    }
    Current.Clear();
    hasCurrent_ = false;
}

void CRewardRowList::BlockKind(std::int32_t kind) {
    if (!IsKind(kind)) return;
    if (std::find(BlockedKinds.begin(), BlockedKinds.end(), kind) == BlockedKinds.end()) BlockedKinds.push_back(kind);
}

void CRewardRowList::UnblockKind(std::int32_t kind) {
    if (!IsKind(kind)) return;
    std::erase(BlockedKinds, kind);
}

void CRewardRowList::LockKind(std::int32_t kind) {
    // The first lock holds: after locking 1, locking 2 changes nothing until UnlockKind(1) is
    // called.
    if (IsKind(kind) && LockedKind == 0) LockedKind = kind;
}

void CRewardRowList::UnlockKind(std::int32_t kind) {
    if (LockedKind == kind) LockedKind = 0;
}
