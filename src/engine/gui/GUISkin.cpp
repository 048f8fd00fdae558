/*
 * Builds the default look of the controls and finds styles by name. One built-in skin is shared by
 * the whole program.
 */
#include "engine/gui/GUISkin.h"

#include <fmt/format.h>

#include "engine/objects/Errors.h"

namespace engine {

GUISkin::GUISkin()
    : box("box"), button("button"), toggle("toggle"), label("label"), textField("textfield"),
      textArea("textarea"), window("window") {
    const Color text(0.9f, 0.9f, 0.9f, 1.0f);
    // Only these three states get a light colour; the focused and the on states keep the black
    // that GUIStyleState starts with.
    for (GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &window}) {
        s->normal.textColor = text;
        s->hover.textColor = Color::white;
        s->active.textColor = Color::white;
    }
    // RectOffset takes left, right, top, bottom, so the window's 18 below is its top padding.
    label.padding = RectOffset(3, 3, 3, 3);
    label.wordWrap = true;
    box.padding = RectOffset(4, 4, 4, 4);
    box.alignment = TextAnchor::UpperCenter;
    button.padding = RectOffset(6, 6, 3, 3);
    button.alignment = TextAnchor::MiddleCenter;
    toggle.padding = RectOffset(15, 0, 3, 0);
    textField.padding = RectOffset(3, 3, 3, 3);
    textArea.padding = RectOffset(3, 3, 3, 3);
    textArea.wordWrap = true;
    window.padding = RectOffset(8, 8, 18, 8);
    window.alignment = TextAnchor::UpperCenter;
}

// Made on first use. OnGUI calls are given this object itself, so a change to its styles lasts
// beyond the call that made it.
GUISkin& GUISkin::builtin() {
    static GUISkin skin;
    return skin;
}

// Compares with each style's present name, case included; renaming a style changes what finds it.
GUIStyle* GUISkin::FindStyle(std::string_view name) {
    for (GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &window})
        if (s->name == name) return s;
    return nullptr;
}

GUIStyle& GUISkin::GetStyle(std::string_view name) {
    if (GUIStyle* s = FindStyle(name)) return *s;
    throw ArgumentError(fmt::format("Unable to find style '{}' in skin", name));
}

}  // namespace engine
