#pragma once
// A player's unlock tree: the entries the player holds and their stages.
// Each player record owns one, created empty with the record.

#include <cstdint>

// joins: CUnlockTree
// Until the tree's list messages land it holds no entries, so every entry
// reads as absent: no chain gathers, no level or requirement is met and no
// stage passes. The queries are virtual so that the tree's owner may be
// given a tree of known entries.
class CUnlockTree {
public:
    CUnlockTree() = default;
    virtual ~CUnlockTree() = default;

    // The entry and its prerequisites can be gathered and are open (with
    // `includeStart` false the entry itself is not tested).
    virtual bool CollectChain(std::int32_t entryId, bool includeStart) const;
    // The level reaches the entry's required level.
    virtual bool CheckLevel(std::int32_t level, std::int32_t entryId, bool showText) const;
    // 0 absent, 1 held, 2 held and flagged.
    virtual std::int32_t GetEntryState(std::int32_t entryId) const noexcept;
    // The entry's requirement is met by the local player's current values.
    virtual bool IsAvailable(std::int32_t entryId) const;
    // The held entry is not closed and stands at that stage.
    virtual bool HasStage(std::int32_t entryId, std::uint8_t stage, bool flag) const;
};

inline bool CUnlockTree::CollectChain(std::int32_t, bool) const { return false; }
inline bool CUnlockTree::CheckLevel(std::int32_t, std::int32_t, bool) const { return false; }
inline std::int32_t CUnlockTree::GetEntryState(std::int32_t) const noexcept { return 0; }
inline bool CUnlockTree::IsAvailable(std::int32_t) const { return false; }
inline bool CUnlockTree::HasStage(std::int32_t, std::uint8_t, bool) const { return false; }
