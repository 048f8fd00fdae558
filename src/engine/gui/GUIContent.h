#pragma once
// What a GUI control shows: a text, an image, or both, and a tooltip.

#include <string>

namespace engine {

class Texture;

struct GUIContent {
    std::string text;
    Texture* image = nullptr;  // for the call only
    std::string tooltip;

    GUIContent() = default;
    explicit GUIContent(std::string text_) : text(std::move(text_)) {}
    explicit GUIContent(Texture* image_) : image(image_) {}
    GUIContent(std::string text_, Texture* image_) : text(std::move(text_)), image(image_) {}
    GUIContent(std::string text_, std::string tooltip_) : text(std::move(text_)), tooltip(std::move(tooltip_)) {}

    static const GUIContent none;
};

inline const GUIContent GUIContent::none{};

}  // namespace engine
