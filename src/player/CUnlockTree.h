#pragma once
// A player's unlock tree: the entries the player holds and their stages.
// Each player record owns one, created empty with the record. Until the tree
// itself lands it reads the full-state list (module 7 command 2), keeps the
// serial numbers it names, and tells the start-up gate that the list is there.
// Its checks on the rows of the unlock-tree table are complete.

#include <cstdint>
#include <set>
#include <string_view>

// joins: CUnlockTree
// Until the tree's list messages land it holds no entries, so every entry
// reads as absent: no chain gathers, no level or requirement is met and no
// stage passes. The queries are virtual so that the tree's owner may be
// given a tree of known entries.
class CUnlockTree {
public:
    static constexpr std::uint8_t kModule = 7;
    static constexpr std::uint8_t kCommandFullState = 2;
    static constexpr std::int32_t kLevelTextId = 500100;

    CUnlockTree() = default;
    virtual ~CUnlockTree() = default;

    // The entry and its prerequisites can be gathered and are open (with
    // `includeStart` false the entry itself is not tested).
    virtual bool CollectChain(std::int32_t entryId, bool includeStart) const;
    // The level reaches the entry's required level (CheckLevel on the tree's
    // table).
    virtual bool CheckEntryLevel(std::int32_t level, std::int32_t entryId, bool showText) const;
    // The entry's requirement is met by the local player's current values.
    virtual bool IsAvailable(std::int32_t entryId) const;
    // The held entry is not closed and stands at that stage.
    virtual bool HasStage(std::int32_t entryId, std::uint8_t stage, bool flag) const;

    // A module 7 message; command 2 is the full state: group bits of the held
    // serial numbers, value pairs and group bits of the marked ones. A
    // message cut short throws the reader's error before anything changes.
    void OnModule7(std::string_view message);

    // 0 absent, 1 held, 2 held and flagged. Entry ids map to serial numbers
    // through the unlock-tree table, which the tree joins with; until then
    // every entry answers absent.
    // joins: CUnlockTree (GetEntryState through table 07)
    virtual std::int32_t GetEntryState(std::int32_t id) const noexcept {
        (void)id;
        return 0;
    }
    // The mark of the id; marks are read by serial number and joined to ids
    // the same way, so until then no id is marked.
    // joins: CUnlockTree (IsMarked through table 07)
    bool IsMarked(std::int32_t id) const noexcept {
        (void)id;
        return false;
    }
    // Every non-zero prerequisite of the row has an unlocked entry; false
    // without table 07, true for a row without prerequisites.
    bool HasPrerequisites(std::int32_t id) const;

    // The row exists and is open.
    static bool IsRowOpen(std::int32_t id);
    // The row's required level (0 without a row) is at most `level`; a
    // failure shows text 500100 when asked. False without table 07.
    static bool CheckLevel(std::uint8_t level, std::int32_t id, bool showMessage);
    // Level, then threshold B against valueB (skipped for a marked row), then
    // threshold A against valueA.
    static bool CanUnlock(std::uint8_t level, std::uint8_t valueA, std::uint8_t valueB, std::int32_t id,
                          bool showMessage);

    std::uint16_t GetPendingGainId() const noexcept { return pendingGainId_; }
    void SetPendingGainId(std::uint16_t id) noexcept { pendingGainId_ = id; }

    const std::set<std::int32_t>& GetHeldSerials() const noexcept { return held_; }
    const std::set<std::int32_t>& GetMarkedSerials() const noexcept { return marked_; }

    void Reset() {
        held_.clear();
        marked_.clear();
        pendingGainId_ = 0;
    }

private:
    std::set<std::int32_t> held_;
    std::set<std::int32_t> marked_;
    std::uint16_t pendingGainId_ = 0;
};

inline bool CUnlockTree::CollectChain(std::int32_t, bool) const { return false; }
inline bool CUnlockTree::CheckEntryLevel(std::int32_t level, std::int32_t entryId, bool showText) const {
    return level >= 0 && level <= 255 && CheckLevel(static_cast<std::uint8_t>(level), entryId, showText);
}
inline bool CUnlockTree::IsAvailable(std::int32_t) const { return false; }
inline bool CUnlockTree::HasStage(std::int32_t, std::uint8_t, bool) const { return false; }
