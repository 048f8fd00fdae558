#pragma once
// The module 40 controller: its pending entries, kept twice (every pending
// entry, and the same entries as they wait to be presented), its stage and
// its unread count. So far the entries that arrive and the stage.
// joins: CModule40Controller

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "features/module40/CModule40Entry.h"

class CModule40Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule40Controller, engine::MonoBehaviour)
public:
    // Each list keeps this many entries, the oldest dropped first.
    static constexpr std::size_t kMaxEntries = 100;
    static constexpr std::string_view kEntrySound = "se_notice";

    // The main controller's; none without it.
    static CModule40Controller* Find();

    bool HasUnread() const noexcept { return unread_ > 0; }
    void SetUnreadCount(int count) noexcept { unread_ = count; }

    std::uint8_t GetStage() const noexcept { return stage_; }
    void SetStage(std::uint8_t stage) noexcept { stage_ = stage; }
    // Appends the entry to both lists and tells the windows that show them.
    void AddEntry(const CModule40Entry& entry);
    void AddNotice(const CModule40Entry& entry) { AddEntry(entry); }
    const std::deque<CModule40Entry>& GetEntries() const noexcept { return allEntries_; }
    const std::deque<CModule40Entry>& GetQueuedEntries() const noexcept { return queuedEntries_; }

protected:
    void Awake() override;

private:
    std::deque<CModule40Entry> allEntries_;
    std::deque<CModule40Entry> queuedEntries_;
    std::uint8_t stage_ = 0;
    int unread_ = 0;
};
