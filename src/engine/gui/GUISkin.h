#pragma once
// The styles the GUI controls use unless given one.

#include <memory>
#include <string_view>

#include "engine/gui/GUIStyle.h"

namespace engine {

class Font;

class GUISkin {
public:
    GUISkin();

    // The skin every OnGUI pass starts with.
    static GUISkin& builtin();

    std::shared_ptr<Font> font;
    GUIStyle box;
    GUIStyle button;
    GUIStyle toggle;
    GUIStyle label;
    GUIStyle textField;
    GUIStyle textArea;
    GUIStyle window;

    // A style by name among the above; null when none has it.
    GUIStyle* FindStyle(std::string_view name);
    GUIStyle& GetStyle(std::string_view name);  // throws ArgumentError
};

}  // namespace engine
