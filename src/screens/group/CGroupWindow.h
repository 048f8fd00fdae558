#pragma once
// The group window: lists the groups in three tabs. Only what the group
// lists and the group detail window call of it is here so far; a refresh is
// recorded until the window's rows are built.
// joins: CGroupWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CGroupWindow : public CWindowBase {
    ENGINE_COMPONENT(CGroupWindow, CWindowBase)
  public:
    // 1, 2: the group list split by category; 3: the player's own groups.
    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    void SetCurrentTab(std::int32_t tab) noexcept { currentTab_ = tab; }
    // The tab the window returns to when the detail window goes back to it.
    std::uint8_t GetReturnTab() const noexcept { return returnTab_; }
    void SetReturnTab(std::uint8_t tab) noexcept { returnTab_ = tab; }

    // Shows the groups of a tab; recorded for now.
    void ShowGroup(std::int32_t tab);
    std::int32_t GetShowCount() const noexcept { return showCount_; }
    std::int32_t GetLastShownTab() const noexcept { return lastShownTab_; }

    // Empties the group lists' pending-id list.
    void ClearPendingIds();

  protected:
    void Awake() override;

  private:
    std::int32_t currentTab_ = 1;
    std::uint8_t returnTab_ = 0;
    std::int32_t showCount_ = 0;
    std::int32_t lastShownTab_ = 0;
};
