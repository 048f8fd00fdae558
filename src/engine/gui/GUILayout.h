/*
 * The public templates take any number of options, pack them into an array on the stack and pass a
 * view of it to the non-template functions ending in With, which the source file defines. A call
 * without a style passes null there, which stands for the style of the current skin. Begin and End
 * calls must pair up, since the items between them are placed in the group that was opened last.
 */
#pragma once
// GUI controls placed one after another in areas and horizontal or vertical
// groups. Sizes are measured in the Layout event and used in the events
// after it, so flexible space shares what the fixed items leave.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

class GUIStyle;

// One request about an item's size. The meaning of the value depends on the kind: pixels for the
// sizes, and a yes or no for the two Expand kinds.
struct GUILayoutOption {
    enum class Kind { Width, Height, MinWidth, MinHeight, MaxWidth, MaxHeight, ExpandWidth, ExpandHeight };
    Kind kind = Kind::Width;
    float value = 0.0f;
};

class GUILayout {
public:
    using Options = std::span<const GUILayoutOption>;

    static GUILayoutOption Width(float w) { return {GUILayoutOption::Kind::Width, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Kind::Height, h}; }
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Kind::MinWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Kind::MinHeight, h}; }
    static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Kind::MaxWidth, w}; }
    static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Kind::MaxHeight, h}; }
    // The flag travels as a float, 1 for on and 0 for off; Place tests it against zero. Passing
    // false switches off a stretch that the style asks for.
    static GUILayoutOption ExpandWidth(bool on) { return {GUILayoutOption::Kind::ExpandWidth, on ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool on) { return {GUILayoutOption::Kind::ExpandHeight, on ? 1.0f : 0.0f}; }

    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    template <class... O>
    static void BeginHorizontal(const O&... options) {
        // The packed array is a temporary that lives until this call returns, so the called
        // function may read the options but must not keep the span.
        BeginGroupWith(true, Pack(options...));
    }
    static void EndHorizontal();
    template <class... O>
    static void BeginVertical(const O&... options) {
        BeginGroupWith(false, Pack(options...));
    }
    static void EndVertical();
    static void Space(float pixels);
    static void FlexibleSpace();

    template <class... O>
    static void Label(std::string_view text, const O&... options) {
        LabelWith(text, nullptr, Pack(options...));
    }
    // With a style as second argument both overloads fit; this one wins as the more specialised
    // template, so the style is not taken for an option.
    template <class... O>
    static void Label(std::string_view text, const GUIStyle& style, const O&... options) {
        LabelWith(text, &style, Pack(options...));
    }
    template <class... O>
    static void Box(std::string_view text, const O&... options) {
        BoxWith(text, nullptr, Pack(options...));
    }
    template <class... O>
    static void Box(std::string_view text, const GUIStyle& style, const O&... options) {
        BoxWith(text, &style, Pack(options...));
    }
    template <class... O>
    static bool Button(std::string_view text, const O&... options) {
        return ButtonWith(text, nullptr, Pack(options...));
    }
    template <class... O>
    static bool Button(std::string_view text, const GUIStyle& style, const O&... options) {
        return ButtonWith(text, &style, Pack(options...));
    }
    // Returns the value to store, so the caller passes the old state in and keeps the result.
    template <class... O>
    static bool Toggle(bool value, std::string_view text, const O&... options) {
        return ToggleWith(value, text, Pack(options...));
    }
    template <class... O>
    static std::string TextField(std::string_view text, const O&... options) {
        return TextFieldWith(text, Pack(options...));
    }

    // Public so far as access goes, but meant to be reached through the templates above, which
    // supply the packed options.
    static void BeginGroupWith(bool horizontal, Options options);
    static void LabelWith(std::string_view text, const GUIStyle* style, Options options);
    static void BoxWith(std::string_view text, const GUIStyle* style, Options options);
    static bool ButtonWith(std::string_view text, const GUIStyle* style, Options options);
    static bool ToggleWith(bool value, std::string_view text, Options options);
    static std::string TextFieldWith(std::string_view text, Options options);

private:
    // The array's length is the number of arguments, none included, so no heap memory is used.
    // Pack(Width(100), ExpandHeight(true)) gives two entries, {Width, 100} and {ExpandHeight, 1}.
    template <class... O>
    static std::array<GUILayoutOption, sizeof...(O)> Pack(const O&... options) {
        return {options...};
    }
};

}  // namespace engine
