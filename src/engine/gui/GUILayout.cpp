/*
 * Gives a control that has only text and options a rectangle, then hands it to the fixed-rectangle
 * GUI call that does the drawing and input. Place measures the text with the chosen style and asks
 * the active GuiState for room; groups, areas and spaces go to the same GuiState, whose stack of
 * open groups holds the cursor that placement moves. A script must open its groups in the same
 * order in Layout and in the events after it, as GuiState matches them by that order.
 */
#include "engine/gui/GUILayout.h"

#include <algorithm>

#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GuiState.h"

namespace engine {

namespace {

// The rectangle of the next item: its measured size, changed by the options;
// in a vertical group an item that stretches takes the group's width.
Rect Place(std::string_view text, const GUIStyle& style, GUILayout::Options options) {
    GuiState* s = GuiState::Active();
    if (!s) return Rect();
    Vector2 size = style.CalcSize(text);
    bool fullWidth = style.stretchWidth, fullHeight = style.stretchHeight;
    // Options apply in the order given, so a later one works on the result of those before:
    // Width(100) then MinWidth(120) gives 120, the other way round 100. Width and Height also turn
    // stretching off, while the minimum and maximum kinds leave it as it was.
    for (const GUILayoutOption& o : options) {
        switch (o.kind) {
            case GUILayoutOption::Kind::Width: size.x = o.value; fullWidth = false; break;
            case GUILayoutOption::Kind::Height: size.y = o.value; fullHeight = false; break;
            case GUILayoutOption::Kind::MinWidth: size.x = std::max(size.x, o.value); break;
            case GUILayoutOption::Kind::MinHeight: size.y = std::max(size.y, o.value); break;
            case GUILayoutOption::Kind::MaxWidth: size.x = std::min(size.x, o.value); break;
            case GUILayoutOption::Kind::MaxHeight: size.y = std::min(size.y, o.value); break;
            case GUILayoutOption::Kind::ExpandWidth: fullWidth = o.value != 0.0f; break;
            case GUILayoutOption::Kind::ExpandHeight: fullHeight = o.value != 0.0f; break;
        }
    }
    return s->Allocate(size.x, size.y, fullWidth, fullHeight);
}

}  // namespace

// An area is a vertical group with its own rectangle, so it takes no room in the group around it.
void GUILayout::BeginArea(const Rect& screenRect) {
    if (GuiState* s = GuiState::Active()) s->BeginGroup(false, &screenRect);
}

// Closes the innermost open group, whichever call opened it; the other End calls do the same.
void GUILayout::EndArea() {
    if (GuiState* s = GuiState::Active()) s->EndGroup();
}

// The null area makes the group take its place from the group around it.
void GUILayout::BeginGroupWith(bool horizontal, Options options) {
    (void)options;
    if (GuiState* s = GuiState::Active()) s->BeginGroup(horizontal, nullptr);
}

void GUILayout::EndHorizontal() {
    if (GuiState* s = GuiState::Active()) s->EndGroup();
}

void GUILayout::EndVertical() {
    if (GuiState* s = GuiState::Active()) s->EndGroup();
}

void GUILayout::Space(float pixels) {
    if (GuiState* s = GuiState::Active()) s->AddSpace(pixels);
}

void GUILayout::FlexibleSpace() {
    if (GuiState* s = GuiState::Active()) s->AddFlexibleSpace();
}

void GUILayout::LabelWith(std::string_view text, const GUIStyle* style, Options options) {
    const GUIStyle& st = style ? *style : GUI::skin()->label;
    GUI::Label(Place(text, st, options), text, st);
}

void GUILayout::BoxWith(std::string_view text, const GUIStyle* style, Options options) {
    const GUIStyle& st = style ? *style : GUI::skin()->box;
    GUI::Box(Place(text, st, options), text, st);
}

// Place runs in each event, clicked or not, so that the cursor moves on the same way for the items
// that follow.
bool GUILayout::ButtonWith(std::string_view text, const GUIStyle* style, Options options) {
    const GUIStyle& st = style ? *style : GUI::skin()->button;
    return GUI::Button(Place(text, st, options), text, st);
}

bool GUILayout::ToggleWith(bool value, std::string_view text, Options options) {
    const GUIStyle& st = GUI::skin()->toggle;
    return GUI::Toggle(Place(text, st, options), value, text, st);
}

// The width is measured from the current text, so a field that does not stretch changes width as
// the user types.
std::string GUILayout::TextFieldWith(std::string_view text, Options options) {
    const GUIStyle& st = GUI::skin()->textField;
    return GUI::TextField(Place(text, st, options), text, -1, st);
}

}  // namespace engine
