#pragma once
// A player's unlock tree: the entries the player holds and their stages.
// Each player record owns one, created empty with the record. The server's
// module 7 messages that fill it are not read yet, so it holds no entries
// and no marks; its checks on the table rows are complete.

// joins: CUnlockTree

#include <cstdint>
#include <map>

struct TUnlockEntry {
    std::uint32_t id = 0;
    std::uint8_t value = 0;
    bool unlocked = false;
};

class CUnlockTree {
public:
    static constexpr std::int32_t kLevelTextId = 500100;

    CUnlockTree() = default;

    // 0 no entry, 1 entry not unlocked, 2 entry unlocked.
    std::int32_t GetEntryState(std::int32_t id) const;
    bool IsMarked(std::int32_t id) const;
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

private:
    std::map<std::uint32_t, TUnlockEntry> entries_;
    std::map<std::uint32_t, bool> marks_;
};
