#pragma once
// The local player's unlock tree: which rows of the unlock table (design
// table 07) the player has unlocked, a small value per row and the marked
// rows. Rows form a tree through their prerequisites; the server sends the
// state with module 7. Each player record owns one, created empty with it.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class UILabel;

struct TUnlockEntry {
    std::uint32_t id = 0;
    std::uint8_t value = 0;
    bool unlocked = false;
};

// A cell of a window that shows one row of the tree: its label, two marks
// and two numbers.
struct TUnlockCellView {
    engine::Ref<UILabel> label;
    engine::Ref<engine::GameObject> second;
    engine::Ref<engine::GameObject> third;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;

    // Shows the label with the text; with `show` false only hides it.
    void SetLabel(std::string_view text, bool show);
    // A request to show with a false condition is ignored.
    void ShowSecond(bool show, bool condition = true);
    void ShowThird(bool show);
    // Empty hidden label, both marks hidden, both numbers 0.
    void Clear();
};

class CUnlockTree {
public:
    static constexpr std::uint8_t kModule = 7;
    static constexpr std::uint8_t kCommandSet = 1;
    static constexpr std::uint8_t kCommandFullState = 2;
    static constexpr std::uint8_t kCommandCurrent = 3;
    static constexpr std::uint8_t kCommandMark = 4;
    static constexpr std::int32_t kLevelTextId = 500100;
    // The prerequisite chain expands at most this many rows, so a cycle in
    // the table cannot loop for ever.
    static constexpr int kMaxChainExpansions = 500;
    static constexpr std::int32_t kMaxAvailable = 99;
    static constexpr std::string_view kChainErrorPrefix = "unlock tree: chain collection failed at id ";

    using TEntries = std::map<std::uint32_t, TUnlockEntry>;
    using TMarks = std::map<std::uint32_t, bool>;

    CUnlockTree() = default;
    // The queries are virtual so that the tree's owner may be given a tree
    // of known entries.
    virtual ~CUnlockTree() = default;

    const TEntries& GetEntries() const noexcept { return entries_; }
    const std::vector<TUnlockEntry>& GetOrderedEntries() const noexcept { return orderedEntries_; }
    const TMarks& GetMarks() const noexcept { return marks_; }
    std::uint16_t GetCurrentId() const noexcept { return currentId_; }

    // None when there is no such entry.
    const TUnlockEntry* GetEntry(std::int32_t id) const;
    // 0 no entry, 1 entry not unlocked, 2 entry unlocked.
    virtual std::int32_t GetEntryState(std::int32_t id) const noexcept;
    bool IsMarked(std::int32_t id) const noexcept;
    // Every non-zero prerequisite of the row has an unlocked entry; false
    // without table 07, true for a row without prerequisites.
    bool ArePrerequisitesUnlocked(std::int32_t id) const;
    // The id and every row it depends on through the prerequisites (at most
    // 500 rows expanded) have unlocked entries; with `includeSelf` false the
    // id itself is not tested. False without table 07.
    virtual bool IsChainUnlocked(std::int32_t id, bool includeSelf) const;
    // An entry exists, its prerequisites are unlocked (when asked) and its
    // value equals `value`.
    virtual bool HasValue(std::int32_t id, std::uint8_t value, bool checkPrerequisites) const;

    // The row's required level (0 without a row) is at most `level`; a
    // failure shows text 500100 when asked. False without table 07.
    static bool CheckLevel(std::uint8_t level, std::int32_t id, bool showMessage);
    // The row exists and belongs to no group (its group byte, the goal
    // list's key, is 0); a group row needs no threshold check.
    static bool IsRowOpen(std::int32_t id);
    // Level, then threshold B against valueB (skipped for a marked row), then
    // threshold A against valueA (a failure opens the module 3 command 103
    // window when asked).
    static bool CanUnlock(std::uint8_t level, std::uint8_t valueA, std::uint8_t valueB, std::int32_t id,
                          bool showMessage);
    // The row has no module 18 condition, or it names the local player's
    // current module 18 step and gate.
    static bool MatchesModule18Step(std::int32_t id);

    // Rows of table 07 whose prerequisites' chains are unlocked, not hidden
    // and not unlocked themselves (only goal-list rows when asked); at most 99.
    std::int32_t CountAvailable(bool onlyGroupRows) const;

    void SetUnlocked(std::int32_t id, bool unlocked, bool refreshLayout);
    void SetValue(std::int32_t id, std::uint8_t value, bool refreshLayout);
    void SetMark(std::int32_t id, bool mark);
    // Rebuilds the display order and refreshes the screens that show the tree.
    void OnChanged();

    // A module 7 message; errors are logged with the tree.
    void OnModule7(std::string_view message);

    std::uint16_t GetPendingGainId() const noexcept { return pendingGainId_; }
    void SetPendingGainId(std::uint16_t id) noexcept { pendingGainId_ = id; }

    // The game reset: no current id, no entries, no marks.
    void Reset();
    // Reset, then the entries and marks are dropped: later changes do nothing.
    void Release();

private:
    void HandleModule7(std::string_view message);

    TEntries entries_;
    std::vector<TUnlockEntry> orderedEntries_;
    TMarks marks_;
    std::uint16_t currentId_ = 0;
    std::uint16_t pendingGainId_ = 0;
    bool released_ = false;
};
