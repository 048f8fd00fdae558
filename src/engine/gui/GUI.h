#pragma once
// Immediate-mode GUI controls, called from OnGUI. Controls answer the
// frame's injected mouse and key events; what the Repaint pass draws is
// recorded (GUI::DrawnThisFrame) so that it can be checked. Outside OnGUI the
// controls do nothing.

#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GuiState.h"
#include "engine/math/Rect.h"

namespace engine {

class GUISkin;
class GUIStyle;
class Texture;

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class GUI {
public:
    // Tints everything drawn after it (reset to white before each OnGUI).
    static Color color();
    static void set_color(const Color& value);
    static Color backgroundColor();
    static void set_backgroundColor(const Color& value);
    static Color contentColor();
    static void set_contentColor(const Color& value);
    static bool enabled();
    static void set_enabled(bool value);
    // Set when a control's value changed in this call.
    static bool changed();
    static void set_changed(bool value);
    static int depth();
    static void set_depth(int value);
    // The skin of this OnGUI call (the built-in one unless set; the caller keeps it alive).
    static GUISkin* skin();
    static void set_skin(GUISkin* value);

    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // True in the event where a click (press and release inside) completes.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // The value, flipped by a click.
    static bool Toggle(const Rect& position, bool value, std::string_view text);
    static bool Toggle(const Rect& position, bool value, std::string_view text, const GUIStyle& style);
    // The text as typed into: a click gives the field the keyboard, typed
    // characters are added, Backspace takes the last one away.
    static std::string TextField(const Rect& position, std::string_view text, int maxLength = -1);
    static std::string TextField(const Rect& position, std::string_view text, int maxLength,
                                 const GUIStyle& style);
    static void DrawTexture(const Rect& position, Texture* image, ScaleMode scaleMode = ScaleMode::StretchToFill);

    // What this frame's Repaint pass drew, in order; empty outside a frame that ran the GUI.
    static std::span<const GuiDrawCall> DrawnThisFrame();
    // Wakes every script whose GUI sleeps (MonoBehaviour::SleepGUI): for a
    // change that what many of them draw may hang on, such as a setting.
    static void WakeSleepingScripts() noexcept;
};

}  // namespace engine
