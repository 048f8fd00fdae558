#pragma once
// The start-up gate: the first scripted step after login runs once the event
// list, the binding rows and the player's unlock list are all there. It then
// opens the start window of a player past the start, or reports the opening
// event and prepares its sound.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CStateRefresher : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CStateRefresher, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kOpeningEvent = 800600;
    // A player holding this unlock entry flagged is past the start.
    static constexpr std::int32_t kStartPassedEntry = 10029;
    static constexpr std::string_view kStartPassedWindow = "StartWindow";
    // The opening sound: the table-07 row of this third key, else this sound.
    static constexpr std::int32_t kOpeningSoundKey = 14168;
    static constexpr std::int32_t kDefaultOpeningSound = 30016;
    static constexpr std::string_view kEventsLoadedLine = "start-up gate: event list installed";
    static constexpr std::string_view kBindingsLoadedLine = "start-up gate: binding rows installed";
    static constexpr std::string_view kUnlocksReceivedLine = "start-up gate: unlock list received";
    static constexpr std::string_view kOpeningReportedLine = "start-up gate: opening event reported";

    void SetEventsLoaded(bool on);
    void SetBindingsLoaded(bool on);
    void SetUnlocksReceived(bool on);
    bool IsEventsLoaded() const noexcept { return eventsLoaded_; }
    bool IsBindingsLoaded() const noexcept { return bindingsLoaded_; }
    bool IsUnlocksReceived() const noexcept { return unlocksReceived_; }
    // The hub exists and all three flags are set.
    bool IsReady() const;
    // The first-entry step; nothing until ready.
    void Refresh();
    // The hub's reset: the unlock flag only, without logging or refreshing.
    void ClearUnlocksReceived() noexcept { unlocksReceived_ = false; }

    // The sound id the opening step asks the clip store for.
    static std::int32_t OpeningSound();

private:
    void SetFlag(bool& flag, bool on, std::string_view line);

    bool eventsLoaded_ = false;
    bool bindingsLoaded_ = false;
    bool unlocksReceived_ = false;
};
