#pragma once
// Watches the server's initial data after a login: which activity channels
// have been marked since the last reset. Main play (game state 4) is refused
// until every channel a built subsystem marks has arrived; when the last one
// arrives the monitor moves the hub from 2 through 3 to 4.

#include <array>
#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CIdleMonitor : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CIdleMonitor, engine::MonoBehaviour)
public:
    static constexpr int kChannelPlayerInfo = 0;
    static constexpr int kChannelMarkLists = 1;
    static constexpr int kChannelInventory = 2;
    static constexpr int kChannelUnlockTree = 3;
    static constexpr int kChannelCount = 4;

    CIdleMonitor();

    // Activity on a channel; out-of-range channels are ignored.
    void MarkActivity(int channel);
    // The message form: false is channel 0, true channel 1.
    void MarkActivity(bool seen) { MarkActivity(seen ? kChannelMarkLists : kChannelPlayerInfo); }
    bool HasActivity(int channel) const;
    // Game clock of the last mark (0 before any).
    float GetLastActivityTime() const noexcept { return lastActivity_; }

    // Main play waits for this channel (each subsystem that marks one).
    void RequireChannel(int channel);
    bool IsRequired(int channel) const;
    // Whether main play may begin: every required channel arrived, or the
    // one-time action forced it.
    bool AllowsMainPlay() const;

    // The one-time action: lets main play begin whatever has arrived and moves
    // the hub on; later calls do nothing.
    void TriggerOnce();
    bool HasTriggered() const noexcept { return triggered_; }

    // When the hub waits in state 2 and main play is allowed, moves it 2 → 3 → 4.
    void TryAdvance();
    // Back to the start (a game reset): no channel seen, nothing forced.
    void Reset();

private:
    std::array<bool, kChannelCount> seen_{};
    std::array<bool, kChannelCount> required_{};
    float lastActivity_ = 0.0f;
    bool forced_ = false;
    bool triggered_ = false;
};
