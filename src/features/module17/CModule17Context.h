#pragma once
// The module 17 context: tells whether the player is busy with a module 17
// presentation and, while busy, holds back what other features would show at
// once (module 17 window entries, item gains, the receiver's and the
// controller's records); at the end of a presentation it replays them in
// arrival order, or runs the waiting callback when nothing was held back.
// A manager that does not exist (yet) counts as not busy, so nothing that
// arrives before the hub or the controllers is lost.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "features/module17/CModule17State.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/module17/CModule17Window.h"

class CMainController;
class CModule17Controller;
class CPacketReader;

class CModule17Context {
public:
    using TCallback = std::function<void()>;

    // Made once by the main controller's start-up, when it holds none.
    static void Install(CMainController& mc);
    // The main controller's; none without them.
    static CModule17Context* Find();

    CModule17Context() { Reset(); }

    // The held-back records dropped unreplayed (a return to the start).
    void Reset();
    // Whether a module 17 presentation keeps the player busy.
    bool IsBlocked() const;
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
    // A module 17 window entry held back.
    void QueueWindowEntry(std::uint8_t key, std::uint8_t variant, std::uint8_t extra) {
        pendingWindowEntries_.push_back({key, variant, extra});
    }
    // An item gain held back: the value (the key of the entry that brought
    // it), the item id and the count.
    void QueueItemGain(std::int32_t value, std::uint16_t itemId, std::uint8_t count);
    void ClearItemGains() { pendingItemGains_.clear(); }
    // A whole 3/26 message (module and command bytes first), held back for the receiver.
    void QueueReceiverRecords(std::string_view message);
    // A module 17 record message at the reader's position, held back for the controller.
    void QueueControllerRecord(CPacketReader& in) { controllerRecords_.ReadRecord(in); }
    const CModule17State& GetControllerRecords() const noexcept { return controllerRecords_; }
    const CModule17State& GetReceiverRecords() const noexcept { return receiverRecords_; }
    const std::vector<CModule17WindowEntry>& GetPendingWindowEntries() const noexcept {
        return pendingWindowEntries_;
    }
    const std::vector<CItemGain>& GetPendingItemGains() const noexcept { return pendingItemGains_; }
    void SetFinishCallback(TCallback callback) { finishCallback_ = std::move(callback); }
    const TCallback& GetFinishCallback() const noexcept { return finishCallback_; }
    // Replays what was held back: window entries, gains, receiver records,
    // controller records, each in arrival order; whether anything was.
    bool Flush();
    // The controller's presentation ended: what was held back is replayed
    // and the module 17 window opens for the waiting callback (handed to it),
    // else the callback runs once and the receiver's pending mark clears.
    void OnModule17Finished(CModule17Controller* controller);

private:
    bool enabled_ = true;
    std::vector<CModule17WindowEntry> pendingWindowEntries_;
    std::vector<CItemGain> pendingItemGains_;
    CModule17State receiverRecords_;
    CModule17State controllerRecords_;
    TCallback finishCallback_;
};
