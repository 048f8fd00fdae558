/*
 * Holds the hub back from main play until the required channels have been seen or the force flag
 * is set. MarkActivity and TriggerOnce change that state and then call TryAdvance, which acts only
 * while the hub is in its initial state. A mark made in another state is remembered, but the hub
 * moves only at a later TryAdvance.
 */
#include "core/CIdleMonitor.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"

ENGINE_REGISTER(CIdleMonitor, ENGINE_METHOD(TriggerOnce), ENGINE_METHOD(TryAdvance));

namespace {

// The channels that main play waits for: each subsystem adds its channel
// here as it lands (mark lists 1, inventory 2 and unlock tree 3 join with
// their lists).
constexpr std::array<int, 1> kBuiltChannels{CIdleMonitor::kChannelPlayerInfo};

bool InRange(int channel) { return channel >= 0 && channel < CIdleMonitor::kChannelCount; }

}  // namespace

CIdleMonitor::CIdleMonitor() {
    for (int channel : kBuiltChannels)
        if (InRange(channel)) required_[static_cast<std::size_t>(channel)] = true;
}

void CIdleMonitor::MarkActivity(int channel) {
    if (!InRange(channel)) return;
    seen_[static_cast<std::size_t>(channel)] = true;
    lastActivity_ = AppGlobals::GetGameClock();
    TryAdvance();
}

bool CIdleMonitor::HasActivity(int channel) const {
    return InRange(channel) && seen_[static_cast<std::size_t>(channel)];
}

// Does not call TryAdvance or pull the hub back, so a channel has to be required before the hub
// advances to have an effect.
void CIdleMonitor::RequireChannel(int channel) {
    if (InRange(channel)) required_[static_cast<std::size_t>(channel)] = true;
}

bool CIdleMonitor::IsRequired(int channel) const {
    return InRange(channel) && required_[static_cast<std::size_t>(channel)];
}

bool CIdleMonitor::AllowsMainPlay() const {
    if (forced_) return true;
    for (int c = 0; c < kChannelCount; ++c)
        if (required_[static_cast<std::size_t>(c)] && !seen_[static_cast<std::size_t>(c)]) return false;
    return true;
}

void CIdleMonitor::TriggerOnce() {
    if (triggered_) return;
    triggered_ = true;
    // Set before TryAdvance, whose check through AllowsMainPlay reads it.
    forced_ = true;
    TryAdvance();
}

void CIdleMonitor::TryAdvance() {
    CManagerHub* hub = AppGlobals::GetHub();
    // The state check makes repeated calls harmless: once the hub has left the initial state,
    // further marks change nothing there.
    if (!hub || hub->GetGameState() != CManagerHub::kStateInitial || !AllowsMainPlay()) return;
    hub->SetGameState(CManagerHub::kStateIdleTimeout);
    hub->SetGameState(CManagerHub::kStateMainPlay);
}

// Required channels and triggered_ survive, so after a reset the channels must be marked again and
// TriggerOnce stays spent.
void CIdleMonitor::Reset() {
    seen_.fill(false);
    forced_ = false;
    lastActivity_ = 0.0f;
}
