#pragma once
// Deferred callbacks of the hub: a screen registers rows (owner, target,
// callbacks tagged kind 1 or 2); another screen later selects the row of a
// target for a kind and fires it, which runs that kind's callbacks and drops
// every row of the same owner and target. Kinds can be blocked, and one kind
// locked so that only it is accepted.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

struct TRewardRow {
    using Callback = std::function<void()>;

    TRewardRow() = default;
    TRewardRow(engine::Object* owner, engine::Object* target);
    ~TRewardRow() { Clear(); }
    TRewardRow(const TRewardRow&) = default;
    TRewardRow(TRewardRow&&) noexcept = default;
    TRewardRow& operator=(const TRewardRow&) = default;
    TRewardRow& operator=(TRewardRow&&) noexcept = default;

    // Only kinds 1 and 2 with a present callback are kept.
    void AddCallback(Callback callback, std::int32_t kind);
    void Clear();

    const std::vector<Callback>& GetCallbacks() const noexcept { return Callbacks; }
    void SetCallbacks(std::vector<Callback> callbacks) { Callbacks = std::move(callbacks); }
    const std::vector<std::int32_t>& GetKinds() const noexcept { return Kinds; }
    void SetKinds(std::vector<std::int32_t> kinds) { Kinds = std::move(kinds); }

    engine::Ref<engine::Object> Owner;
    engine::Ref<engine::Object> Target;
    std::vector<Callback> Callbacks;  // parallel to Kinds
    std::vector<std::int32_t> Kinds;
};

class CRewardRowList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CRewardRowList, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kKindFirst = 1;
    static constexpr std::int32_t kKindSecond = 2;

    void Clear();
    void ClearAll() { Clear(); }
    void Dispose();

    // Refused when the owner or the target is missing.
    void Register(TRewardRow row);
    bool HasRowsOf(const engine::Object* owner) const;

    // Selects the first row of the target holding the kind; false (and no
    // current row) when none, false and the current row kept for a missing
    // target, no rows or a kind other than the locked one.
    bool AddEntry(const engine::Object* target, std::int32_t kind);
    // Fires the kind on the current row and drops its owner's rows for its target.
    void AddEntryFlag(std::int32_t kind) { Fire(kind, true); }
    void Fire(std::int32_t kind, bool dropRows);

    void BlockKind(std::int32_t kind);
    void UnblockKind(std::int32_t kind);
    void LockKind(std::int32_t kind);
    void UnlockKind(std::int32_t kind);

    const std::vector<TRewardRow>& GetRows() const noexcept { return Rows; }
    const std::vector<std::int32_t>& GetBlockedKinds() const noexcept { return BlockedKinds; }
    std::int32_t GetLockedKind() const noexcept { return LockedKind; }
    const TRewardRow* GetCurrent() const noexcept { return hasCurrent_ ? &Current : nullptr; }

private:
    static bool IsKind(std::int32_t kind) noexcept { return kind == kKindFirst || kind == kKindSecond; }

    std::vector<TRewardRow> Rows;
    std::vector<std::int32_t> BlockedKinds;
    std::int32_t LockedKind = 0;
    TRewardRow Current;
    bool hasCurrent_ = false;
};
