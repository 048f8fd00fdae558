#pragma once
// The header both ranking windows share: the local player's two currency
// amounts and the two gauges (player values 1 of 2 and 3 of 4), each with a
// button that opens the module 3/103 window in its mode. Bound from the
// root's header group; every widget is optional.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CImageButton;
class UICheckbox;
class UILabel;
class UISlider;

class CRankingHeader {
public:
    static constexpr std::string_view kGroupName = "Header";
    static constexpr std::string_view kCurrency1Name = "Currency1";
    static constexpr std::string_view kCurrency2Name = "Currency2";
    static constexpr std::array<std::string_view, 2> kCurrentNames = {"Gauge1Current", "Gauge2Current"};
    static constexpr std::array<std::string_view, 2> kMaximumNames = {"Gauge1Max", "Gauge2Max"};
    static constexpr std::array<std::string_view, 2> kBarNames = {"Gauge1Bar", "Gauge2Bar"};
    static constexpr std::array<std::string_view, 2> kButtonNames = {"Gauge1Button", "Gauge2Button"};
    // Put before a gauge's maximum.
    static constexpr std::int32_t kMaximumText = 1000001;

    // How a bar fills from a value and its maximum; the ranking windows' own
    // rule reads a maximum of 0 as empty.
    using TFillRule = float (*)(float value, float maximum) noexcept;
    static float EmptyAtZeroMaximum(float value, float maximum) noexcept;
    void SetFillRule(TFillRule rule) noexcept { fill_ = rule; }

    // The header group's widgets; the currency labels show the local
    // record's amounts at once. The buttons' clicks call onGauge(1 or 2).
    void Bind(engine::GameObject* root, const std::function<void(std::int32_t gauge)>& onGauge);
    // Gauge 1 or 2: the current label and the bar against the record's
    // maximum (value 2 or 4).
    void ShowCurrent(std::int32_t gauge, std::uint16_t value);
    // The maximum label and the bar from the current label's number; a
    // current text that is no number throws once the label is written.
    void ShowMaximum(std::int32_t gauge, std::uint16_t value);
    // The four values of the local record, each maximum after its current.
    void ShowRecordGauges();

    // The module 3/103 window, forced, in the gauge's mode.
    static void OpenRefill(std::int32_t gauge);
    // Tab checkbox i (1 to 3) is on exactly for the tab.
    static void UpdateTabChecks(const std::array<engine::Ref<UICheckbox>, 4>& tabs, std::int32_t tab);

    UISlider* GetBar(std::int32_t gauge) const;

private:
    struct TGauge {
        engine::Ref<CImageButton> button;
        engine::Ref<UISlider> bar;
        engine::Ref<UILabel> current;
        engine::Ref<UILabel> maximum;
    };
    // The bar when the record can be read; none otherwise.
    UISlider* ReachableBar(std::int32_t gauge) const;

    TFillRule fill_ = &EmptyAtZeroMaximum;
    engine::Ref<UILabel> currency1_;
    engine::Ref<UILabel> currency2_;
    std::array<TGauge, 2> gauges_;
};
