/*
 * Implements the immediate-mode controls on top of the active GuiState and the current event. A
 * control is called again for each event: on Repaint it records a draw call, on input events it
 * compares the mouse or keyboard state with its control id and reports the result through its
 * return value. Ids come from NextControl in call order, so a script must make the same
 * interactive calls in each pass of a frame for press and release to meet. Outside a pass,
 * settings go to a fallback state and the controls do nothing.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/Event.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/platform/KeyCode.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

namespace {

// The values read and set outside OnGUI, so that they never fail.
GuiState& Idle() {
    static GuiState state;
    return state;
}

// During a pass this is the pass's own state. Values set outside one land in the Idle state and
// stay there, so they do not carry over into a pass.
GuiState& State() {
    GuiState* active = GuiState::Active();
    return active ? *active : Idle();
}

// The event when a GUI pass runs, else null.
Event* Current() { return GuiState::Active() ? Event::current() : nullptr; }

bool Repainting(const Event* e) { return e && e->type() == EventType::Repaint; }

// Encodes one code point as one to four bytes: U+00E9 becomes C3 A9. Values from 0x110000 up lie
// outside Unicode and append nothing.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) out.push_back(static_cast<char>(c));
    else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so C3 A9 counts as one character.
// This is the measure that TextField's maxLength uses.
std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A click: pressed inside, released over the same control.
bool Clickable(const Rect& position, Event* e, GuiState& s) {
    if (!e) return false;
    // The id is taken before the enabled test, so a disabled control still uses one up and the
    // controls after it keep their numbers.
    const GuiState::ControlId id = s.NextControl();
    if (!s.enabled) return false;
    switch (e->type()) {
        case EventType::MouseDown:
            if (position.Contains(e->mousePosition())) {
                // Remembers the pressed control across events, since press and release arrive in
                // separate calls.
                s.hotControl = id;
                e->Use();
            }
            return false;
        case EventType::MouseUp:
            if (s.hotControl == id) {
                // Released on any mouse-up that reaches the pressed control, even outside its
                // rectangle; otherwise it would stay hot after a cancelled click.
                s.hotControl = {};
                e->Use();
                return position.Contains(e->mousePosition());
            }
            return false;
        case EventType::MouseDrag:
            // The pressed control keeps the drag to itself even when the mouse has left its
            // rectangle.
            if (s.hotControl == id) e->Use();
            return false;
        default:
            return false;
    }
}

}  // namespace

Color GUI::color() { return State().color; }
void GUI::set_color(const Color& value) { State().color = value; }
Color GUI::backgroundColor() { return State().backgroundColor; }
void GUI::set_backgroundColor(const Color& value) { State().backgroundColor = value; }
Color GUI::contentColor() { return State().contentColor; }
void GUI::set_contentColor(const Color& value) { State().contentColor = value; }
bool GUI::enabled() { return State().enabled; }
void GUI::set_enabled(bool value) { State().enabled = value; }
bool GUI::changed() { return State().changed; }
void GUI::set_changed(bool value) { State().changed = value; }
int GUI::depth() { return State().depth; }
void GUI::set_depth(int value) { State().depth = value; }

GUISkin* GUI::skin() {
    GuiState& s = State();
    // The pointer is null until a skin is set, and the built-in skin stands in, so callers can use
    // the result without a test.
    return s.skin ? s.skin : &GUISkin::builtin();
}

void GUI::set_skin(GUISkin* value) { State().skin = value ? value : &GUISkin::builtin(); }

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, skin()->label); }

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    // A label only draws and takes no control id, so adding or dropping one between events does
    // not shift the ids of buttons and fields.
    if (Repainting(Current())) State().Record(GuiDrawKind::Label, position, text, style);
}

void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, skin()->label); }

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    // Record gives back the stored draw call, and the image is attached to it there.
    if (Repainting(Current())) State().Record(GuiDrawKind::Label, position, content.text, style).image = content.image;
}

void GUI::Box(const Rect& position, std::string_view text) { Box(position, text, skin()->box); }

void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (Repainting(Current())) State().Record(GuiDrawKind::Box, position, text, style);
}

void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (Repainting(Current())) State().Record(GuiDrawKind::Box, position, content.text, style).image = content.image;
}

bool GUI::Button(const Rect& position, std::string_view text) { return Button(position, text, skin()->button); }

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    Event* e = Current();
    if (!e) return false;
    GuiState& s = State();
    if (Repainting(e)) {
        // The id is not needed for drawing, but it must be used up as Clickable does on input
        // events, or later controls would get different ids on Repaint.
        s.NextControl();
        s.Record(GuiDrawKind::Button, position, text, style);
        return false;
    }
    return Clickable(position, e, s);
}

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    Event* e = Current();
    if (Repainting(e)) {
        State().NextControl();
        State().Record(GuiDrawKind::Button, position, content.text, style).image = content.image;
        return false;
    }
    // Outside a pass the event is null: Repainting is false for it and Clickable answers false
    // without taking an id.
    return Clickable(position, e, State());
}

bool GUI::Toggle(const Rect& position, bool value, std::string_view text) {
    return Toggle(position, value, text, skin()->toggle);
}

bool GUI::Toggle(const Rect& position, bool value, std::string_view text, const GUIStyle& style) {
    Event* e = Current();
    if (!e) return value;
    GuiState& s = State();
    if (Repainting(e)) {
        s.NextControl();
        s.Record(GuiDrawKind::Toggle, position, text, style).on = value;
        return value;
    }
    if (Clickable(position, e, s)) {
        // Set only on a flip, and never cleared here; a script that wants to detect a change
        // resets it first.
        s.changed = true;
        return !value;
    }
    return value;
}

std::string GUI::TextField(const Rect& position, std::string_view text, int maxLength) {
    return TextField(position, text, maxLength, skin()->textField);
}

std::string GUI::TextField(const Rect& position, std::string_view text, int maxLength, const GUIStyle& style) {
    std::string value(text);
    Event* e = Current();
    if (!e) return value;
    GuiState& s = State();
    // Taken once before the switch, so each event type advances the numbering alike.
    const GuiState::ControlId id = s.NextControl();
    switch (e->type()) {
        case EventType::Repaint:
            s.Record(GuiDrawKind::TextField, position, value, style);
            break;
        case EventType::MouseDown:
            if (s.enabled && position.Contains(e->mousePosition())) {
                s.keyboardControl = id;
                e->Use();
            } else if (s.keyboardControl == id) {
                // A press elsewhere, or on the field while it is disabled, gives up the focus. The
                // event is left unused so that a later control can take it. A press already used
                // by an earlier control no longer arrives as MouseDown and does not reach this
                // branch.
                s.keyboardControl = {};
            }
            break;
        case EventType::KeyDown:
            if (!s.enabled || !(s.keyboardControl == id)) break;
            if (e->keyCode() == KeyCode::Backspace) {
                while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.pop_back();
                // The loop has removed the continuation bytes and this removes the lead byte, so a
                // whole character goes: 61 C3 A9 loses A9, then C3, and leaves 61.
                if (!value.empty()) value.pop_back();
                s.changed = true;
                e->Use();
            } else if (e->character() >= 0x20 && e->character() != 0x7F) {
                // A negative maxLength means no limit. With a limit of 3 and three characters
                // present, the key is still used but neither the text nor the changed flag is
                // touched.
                if (maxLength < 0 || CodePoints(value) < static_cast<std::size_t>(maxLength)) {
                    AppendUtf8(value, e->character());
                    s.changed = true;
                }
                e->Use();
            }
            break;
        default:
            break;
    }
    // The field stores no text itself; the caller has to keep this result and pass it in again, or
    // the typing is lost.
    return value;
}

void GUI::DrawTexture(const Rect& position, Texture* image, ScaleMode scaleMode) {
    (void)scaleMode;
    if (Repainting(Current())) State().Record(GuiDrawKind::Texture, position, {}, GUIStyle::none()).image = image;
}

std::span<const GuiDrawCall> GUI::DrawnThisFrame() {
    WorldSystems* systems = WorldSystems::Existing();
    // Looks the systems up without making them, so asking before any exist gives an empty span.
    return systems ? systems->gui->Drawn() : std::span<const GuiDrawCall>();
}

void GUI::WakeSleepingScripts() noexcept {
    if (WorldSystems* systems = WorldSystems::Existing()) systems->gui->WakeAll();
}

}  // namespace engine
