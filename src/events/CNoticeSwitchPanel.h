#pragma once
// The notice window's sub-panel of two-state sliders for notice switches 2
// to 5. It reads the switches when shown and writes one when the player
// finishes dragging its slider. Each slider's parent object names the
// switch it stands for.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/GameObject.h"

class UIButton;
class UIPanel;
class UISlider;

class CNoticeSwitchPanel {
  public:
    static constexpr std::string_view kPanelName = "NoticeSwitchPanel";
    static constexpr std::string_view kCloseButtonName = "NoticeSwitchClose";
    static constexpr std::array<std::string_view, 4> kSliderNames{"GroupSlider", "BattleSlider",
                                                                  "TradeSlider", "SystemSlider"};
    // The sliders' parents, in the order of kSliderNames, and their switches.
    static constexpr std::array<std::string_view, 4> kParentNames{"GroupSwitch", "BattleSwitch",
                                                                  "TradeSwitch", "SystemSwitch"};
    static constexpr std::array<std::int32_t, 4> kPositions{2, 4, 3, 5};
    static constexpr std::string_view kCommittedLine = "notice switch panel: change committed";

    CNoticeSwitchPanel() = default;
    // The sliders and the close button call back into the panel.
    CNoticeSwitchPanel(const CNoticeSwitchPanel&) = delete;
    CNoticeSwitchPanel& operator=(const CNoticeSwitchPanel&) = delete;
    ~CNoticeSwitchPanel();

    bool logSwitch = false;

    void Bind(engine::GameObject* root);
    void Show();
    void Hide();
    bool RefreshVisible();
    void Close();
    void OnSliderChanged(UISlider* slider);
    void CommitPending();
    void SnapSliders();
    static void SyncSlider(UISlider* slider);

    // The switch position a slider's parent names; 0 for none.
    static std::int32_t PositionOf(const UISlider* slider);

    UIPanel* GetPanel() const noexcept { return panel_.get(); }
    UISlider* GetSlider(std::size_t index) const noexcept {
        return index < sliders_.size() ? sliders_[index].get() : nullptr;
    }
    UISlider* GetPendingSlider() const noexcept { return pending_.get(); }
    bool IsShown() const noexcept { return shown_; }

  private:
    void Unhook();

    bool shown_ = false;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<UIPanel> panel_;
    engine::Ref<UIButton> closeButton_;
    std::array<engine::Ref<UISlider>, 4> sliders_;
    engine::Ref<UISlider> pending_;
};
