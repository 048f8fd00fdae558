/*
 * Draws overlay text as GUI labels, using static styles that outlive the calls and are shared by
 * all callers. Coloured and shadowed text picks a prepared style by colour code and sizes the
 * label to the text, while the outlined label rewrites one style per call and fills the rectangle
 * it is given. Both paths test for the repaint event before touching a style.
 */
#include "services/CDrawHelper.h"

#include "engine/gui/Event.h"
#include "engine/media/Font.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIStyle.h"

namespace {

// One style per colour code and one for the outlined labels, so that the
// overlays allocate nothing of their own per frame.
engine::GUIStyle& CodeStyle(int index) {
    static engine::GUIStyle styles[CDrawHelper::kColourCount];
    static bool ready = false;
    if (!ready) {
        // The first call fills the whole table, so later calls only index it.
        for (int i = 0; i < CDrawHelper::kColourCount; ++i) styles[i].normal.textColor = CDrawHelper::kColours[i];
        ready = true;
    }
    return styles[index];
}

engine::GUIStyle& LabelStyle() {
    static engine::GUIStyle style;
    return style;
}

void DrawAt(std::string_view text, const engine::GUIStyle& style, float x, float y) {
    const engine::Vector2 size = style.CalcSize(text);
    engine::GUI::Label(engine::Rect(x, y, size.x, size.y), text, style);
}

}  // namespace

bool CDrawHelper::IsRepaint() noexcept {
    const engine::Event* e = engine::Event::current();
    return e && e->type() == engine::EventType::Repaint;
}

const engine::Color& CDrawHelper::ColourOf(int code) noexcept {
    return code >= 1 && code <= kColourCount ? kColours[code - 1] : kColours[0];
}

void CDrawHelper::DrawColoredText(std::string_view text, int colourCode, float x, float y) {
    if (!IsRepaint()) return;
    // Unlike ColourOf this needs the index: code 4 gives 3, while 0 and 7 both give 0, which keeps
    // CodeStyle inside its array.
    const int index = colourCode >= 1 && colourCode <= kColourCount ? colourCode - 1 : 0;
    DrawAt(text, CodeStyle(index), x, y);
}

void CDrawHelper::DrawShadowedText(std::string_view text, float x, float y, int colourCode) {
    // The shadow goes first so that the text covers it.
    DrawColoredText(text, kShadowColour, x + 1.0f, y + 1.0f);
    DrawColoredText(text, colourCode, x, y);
}

void CDrawHelper::DrawOutlinedLabel(std::string_view text, engine::TextAnchor alignment, bool shadow, int fontSize,
                                    const std::shared_ptr<engine::Font>& font, int padding,
                                    const engine::Color& colour, const engine::Rect& rect,
                                    const engine::Vector2& offset) {
    if (!IsRepaint()) return;
    engine::GUIStyle& style = LabelStyle();
    style.alignment = alignment;
    style.fontSize = fontSize;
    style.font = font;
    style.padding = engine::RectOffset(padding, padding, padding, padding);
    const engine::Rect at(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
    if (shadow) {
        // The shadow takes the label's alpha, so both fade together.
        style.normal.textColor = engine::Color(0.0f, 0.0f, 0.0f, colour.a);
        for (int k = 0; k < 3; ++k) {
            const float d = static_cast<float>(k);
            engine::GUI::Label(engine::Rect(at.x + d, at.y + d, at.width, at.height), text, style);
        }
    }
    // Set only after the shadow loop, which draws with this same style in black.
    style.normal.textColor = colour;
    engine::GUI::Label(at, text, style);
    // The style lives on between calls; this stops it from referring to the caller's font.
    style.font = nullptr;
}
