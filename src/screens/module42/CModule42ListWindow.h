#pragma once
// The module 42 list window: the module 42 lists on tabs. So far its tab,
// its rebuilds and the player summary it is handed.
// joins: CModule42ListWindow

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule42ListWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule42ListWindow, CWindowBase)
public:
    // The tab that shows the second list.
    static constexpr std::int32_t kSecondListTab = 3;

    std::int32_t GetTab() const noexcept { return tab_; }
    void SetTab(std::int32_t tab) noexcept { tab_ = tab; }
    // joins: CModule42ListWindow (rebuilds the tab's rows from the controller's lists)
    void RebuildList(std::int32_t tab) noexcept {
        lastRebuiltTab_ = tab;
        ++rebuilds_;
    }
    // The module 24 command 9 answer. joins: CModule42ListWindow (the player's summary)
    void OnPlayerSummary(std::string_view message) { lastSummary_ = message; }

    std::int32_t GetRebuilds() const noexcept { return rebuilds_; }
    std::int32_t GetLastRebuiltTab() const noexcept { return lastRebuiltTab_; }
    const std::string& GetLastSummary() const noexcept { return lastSummary_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t tab_ = 1;
    std::int32_t rebuilds_ = 0;
    std::int32_t lastRebuiltTab_ = 0;
    std::string lastSummary_;
};
