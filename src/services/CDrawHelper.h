#pragma once
// Immediate-mode text for the developer overlays: coloured text by colour
// code, shadowed text and outlined labels. Drawn on repaint events only;
// outside OnGUI nothing happens.

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/gui/TextAnchor.h"
#include "engine/math/Vector2.h"

namespace engine {
class Font;
}

class CDrawHelper {
public:
    static constexpr int kColourCount = 6;
    // Colour codes 1 to 6; any other code draws in code 1's colour.
    static constexpr engine::Color kColours[kColourCount] = {
        engine::Color(1.0f, 1.0f, 1.0f, 1.0f),  // 1 white
        engine::Color(0.0f, 0.0f, 0.0f, 1.0f),  // 2 black, the shadow colour
        engine::Color(1.0f, 0.2f, 0.2f, 1.0f),  // 3 red
        engine::Color(1.0f, 0.92f, 0.016f, 1.0f),  // 4 yellow
        engine::Color(0.2f, 1.0f, 0.2f, 1.0f),  // 5 green
        engine::Color(0.0f, 1.0f, 1.0f, 1.0f),  // 6 cyan
    };
    static constexpr int kShadowColour = 2;

    static const engine::Color& ColourOf(int code) noexcept;

    // The text at (x, y) in the code's colour.
    static void DrawColoredText(std::string_view text, int colourCode, float x, float y);
    // At (x + 1, y + 1) in colour 2, then at (x, y) in the code's colour.
    static void DrawShadowedText(std::string_view text, float x, float y, int colourCode);
    // A label in `rect` moved by `offset`; with `shadow`, three black copies
    // (the colour's alpha) moved a further 0, 1 and 2 units go first.
    static void DrawOutlinedLabel(std::string_view text, engine::TextAnchor alignment, bool shadow, int fontSize,
                                  const std::shared_ptr<engine::Font>& font, int padding, const engine::Color& colour,
                                  const engine::Rect& rect, const engine::Vector2& offset);

private:
    static bool IsRepaint() noexcept;
};
