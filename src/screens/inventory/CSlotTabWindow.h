#pragma once
// The three-tab view under the line-up window's alternative panel: ten item
// icons, the first five showing the line-up's positions 1 to 5 on tab 1 and
// 6 to 10 on tab 2, the last five previewing the first or the second five
// entries of the design row the mark lists name, the row's current entry
// with its values at its level; tab 3 shows another area in place of the
// icons.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CItemIcon;

class CSlotTabWindow : public CWindowBase {
    ENGINE_COMPONENT(CSlotTabWindow, CWindowBase)
public:
    static constexpr std::int32_t kTabCount = 3;
    static constexpr std::int32_t kIconCount = 10;
    static constexpr std::array<std::string_view, kTabCount + 1> kTabNames{"", "Tab1", "Tab2", "Tab3"};
    static constexpr std::string_view kIconAreaName = "IconArea";
    static constexpr std::string_view kOtherAreaName = "OtherArea";
    static constexpr std::string_view kAnchorPrefix = "Anchor";
    static constexpr std::string_view kTabMethod = "OnTabSelected";
    static constexpr std::string_view kNoOtherAreaText = "slot tab window: no other area";
    static constexpr std::int32_t kMaxLevel = 255;
    // A flagged entry's values without a row percentage are multiplied by these.
    static constexpr std::int32_t kFirstFlagFactor = 3;
    static constexpr std::int32_t kSecondFlagFactor = 10;
    static constexpr float kIconScale = 0.7f;
    static const engine::Vector3 kIconOffset;

    // The name the icons are fetched under: the owning window's root, whose
    // release drops them.
    std::string iconOwnerName;

    // Tabs 1 to 3; any other is ignored, as is every tab before the icons are made.
    void OnTabSelected(std::int32_t tab);
    void RefreshCurrentTab() { OnTabSelected(currentTab_); }
    void ShowOtherArea(bool shown);
    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    CItemIcon* GetIcon(std::int32_t k) const;

protected:
    void Start() override;

private:
    void ResetIcons();
    void ShowSlotPage(std::int32_t page);
    void ShowPreview(std::int32_t tab);

    std::int32_t currentTab_ = 1;
    bool iconsMade_ = false;
    std::array<engine::Ref<CItemIcon>, kIconCount + 1> icons_;
    engine::Ref<engine::Transform> iconArea_;
    engine::Ref<engine::Transform> otherArea_;
};
