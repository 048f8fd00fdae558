#pragma once
// The data side of module 40: its pending entries, kept twice (every
// pending entry, and the same entries as they wait to be presented), the
// state of two slots (a done flag and a countdown each, counted down once a
// second of wall-clock time), a stage byte and the id the progress page
// window shows next. The windows present, take and drop entries through it;
// the module 24 controller decides which pending entries still count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "features/module40/CModule40Entry.h"

class CPacketReader;

class CModule40Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule40Controller, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 40;
    // Each list keeps this many entries, the oldest dropped first.
    static constexpr std::size_t kMaxEntries = 100;
    static constexpr std::string_view kEntrySound = "se_notice";
    // The base names of the module 24 window's buttons of the two slots.
    static constexpr std::string_view kSlot1Badge = "WriteOne";
    static constexpr std::string_view kSlot2Badge = "WriteAll";

    // The main controller's; none without it.
    static CModule40Controller* Find();

    std::uint16_t GetSlotCountdown() const noexcept { return slot1Countdown_; }
    std::uint16_t GetSlot2Countdown() const noexcept { return slot2Countdown_; }
    std::int32_t GetShownId() const noexcept { return shownId_; }
    void SetShownId(std::int32_t id) noexcept { shownId_ = id; }
    std::uint8_t GetStage() const noexcept { return stage_; }
    // A raised stage wakes the module 19 popup, which presents the next entry.
    void SetStage(std::uint8_t stage);
    // False for a slot other than 1 or 2. With notify, a slot not done
    // first opens the module 40 panel on it (the hub and panel must exist).
    bool IsSlotDone(std::int32_t slot, bool notify);

    const std::deque<CModule40Entry>& GetEntries() const noexcept { return allEntries_; }
    const std::deque<CModule40Entry>& GetQueuedEntries() const noexcept { return queuedEntries_; }
    // The first queued entry; none while the queue is empty.
    const CModule40Entry* PeekQueued() const noexcept { return queuedEntries_.empty() ? nullptr : &queuedEntries_.front(); }

    // Appends the entry to both lists and tells the windows that show them.
    void AddEntry(const CModule40Entry& entry);
    void RemoveFlaggedEntries();
    // 0 nothing open; 1 one of the two sources (open entries here, open
    // progress entries) has some; 2 both.
    std::int32_t GetPendingState() const;
    bool HasUnflaggedEntry() const noexcept;
    void DropFirstEntry();
    void RemoveEntry(const CModule40Entry& entry);
    void RemoveQueuedEntry(const CModule40Entry& entry);
    void DropFirstQueued();
    bool HasOpenEntries() const { return CountOpenEntries() > 0; }
    // Distinct pending items among the open entries that the module 24
    // controller still holds.
    std::int32_t CountOpenEntries() const;
    std::int32_t CountMatching(std::int32_t id, std::string_view label) const noexcept;
    void PresentNextQueued(std::string_view text);
    // Takes the first entry of the id and label: its detail and the number of
    // that item's entries left. Nothing without a detail to fill.
    void TakeEntry(std::int32_t id, std::string_view label, std::string* detail, std::int32_t* remaining);
    void PresentEntry(std::int32_t id, std::string_view label);
    void ResetAll();
    void ClearLists();

    // The whole module 40 message; the command byte picks the handler.
    void HandleMessage(std::string_view message);
    void SendCmd4();
    void SendCmd5();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnNewEntry(CPacketReader& in);
    void OnSlotState(CPacketReader& in);
    static void RefreshMainWindow();
    static void RefreshPanel();
    void OpenClaimPopup() const;

    std::deque<CModule40Entry> allEntries_;
    std::deque<CModule40Entry> queuedEntries_;
    std::array<bool, 3> slotDone_{true, true, true};
    std::uint16_t slot1Countdown_ = 0;
    std::uint16_t slot2Countdown_ = 0;
    float clock_ = 0.0f;
    float lastStep_ = 0.0f;
    std::int32_t shownId_ = 0;
    std::uint8_t stage_ = 0;
};
