#pragma once
// The group window's cost panel: the two sums of the active mark list, each
// marked when the player's count does not cover it.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"

class UILabel;
namespace engine {
class GameObject;
}

class CCostView {
public:
    static constexpr std::array<std::string_view, 3> kLabelNames{"", "Cost1", "Cost2"};
    static constexpr std::string_view kUncoveredPrefix = "[ff4040]";

    void Bind(engine::GameObject* panel);
    void ShowCost1(std::int32_t cost);
    void ShowCost2(std::int32_t cost);
    UILabel* FindLabel(std::string_view name) const;

private:
    std::array<engine::Ref<UILabel>, kLabelNames.size()> labels_;
};
