#pragma once
// The group window: lists the groups in three tabs. Only what the group
// lists, the group detail window and the main window call of it is here so
// far: its tabs, a refresh (recorded until the window's rows are built) and
// its notice counts.
// joins: CGroupWindow

#include <array>
#include <cstdint>

#include "ui/CWindowBase.h"

class CGroupWindow : public CWindowBase {
    ENGINE_COMPONENT(CGroupWindow, CWindowBase)
public:
    static constexpr int kKinds = 5;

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

    // Kind 1 to 5; 0 for any other kind.
    int CountGroupNotices(int kind) const noexcept;
    // 0 no notice, 1 a pending entry of the special id range with a target,
    // 2 other entries pending.
    int GetGroupNoticeState(int kind) const noexcept;
    void SetNotices(int kind, int count, int state) noexcept;

protected:
    void Awake() override;

private:
    std::int32_t currentTab_ = 1;
    std::uint8_t returnTab_ = 0;
    std::int32_t showCount_ = 0;
    std::int32_t lastShownTab_ = 0;
    std::array<int, kKinds + 1> counts_{};
    std::array<int, kKinds + 1> states_{};
};
