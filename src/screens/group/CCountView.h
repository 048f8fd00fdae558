#pragma once
// The group window's count panel: the player's count and limit as two
// numbers and a filled bar, and a button to the module 3/103 window.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"

class CImageButton;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class CCountView {
public:
    // Element 0 of each table is never used.
    static constexpr std::array<std::string_view, 3> kLabelNames{"", "Count", "Limit"};
    static constexpr std::array<std::string_view, 2> kSpriteNames{"", "Bar"};

    void Bind(engine::GameObject* panel);
    void ShowCount(std::int32_t count);
    void ShowLimit(std::int32_t limit);
    void UpdateBar();
    UILabel* FindLabel(std::string_view name) const;
    UISprite* FindSprite(std::string_view name) const;
    CImageButton* GetButton() const { return button_.get(); }

private:
    engine::Ref<CImageButton> button_;
    std::array<engine::Ref<UILabel>, kLabelNames.size()> labels_;
    std::array<engine::Ref<UISprite>, kSpriteNames.size()> sprites_;
};
