/*
 * Turns queued input events into the state of one frame and answers the game's queries from it.
 * BeginBusyFrame ends the last frame's edges, scroll and finished touches, then drains the source
 * and sends each event through Apply, which updates keys with Press and Release and touches with
 * TouchEvent. Mouse and touch mirror each other there: the primary button can produce a touch with
 * finger 0, and a first real touch drives the mouse position and Mouse0. The static Input methods
 * fetch the state through Read and give neutral answers when there is none.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/objects/Errors.h"
#include "engine/gui/GuiState.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

namespace {

constexpr int kMouse0 = static_cast<int>(KeyCode::Mouse0);
constexpr int kMouseButtons = 7;

// Code 0 and codes outside the key range become -1, which Press, Release and the key queries take
// as no key. This keeps the unchecked bitset indexing in range.
int KeyIndex(KeyCode key) {
    int code = static_cast<int>(key);
    return code > 0 && code < kKeyCodeCount ? code : -1;
}

// Relies on KeyCode numbering the seven mouse buttons in a row from Mouse0: button 2 is kMouse0 +
// 2, and button 7 throws.
int MouseIndex(int button) {
    if (button < 0 || button >= kMouseButtons) throw ArgumentError("Invalid mouse button index.");
    return kMouse0 + button;
}

const InputState* Read() {
    WorldSystems* systems = WorldSystems::Existing();
    return systems ? &systems->input : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The frame's state

InputState::InputState() {
    // Drain swaps the event buffer with the source's, so the storage reserved here passes back and
    // forth between the two.
    touches.reserve(16);
    frameEvents.reserve(32);
}

bool InputState::BeginBusyFrame() {
    // The flag spares clearing both bitsets when no key changed since the last frame began.
    if (edges_) {
        down.reset();
        up.reset();
        edges_ = false;
    }
    scrollDelta = Vector2();
    if (!touches.empty()) {
        // A finished touch stays listed for the frame in which it ended, so that scripts can see
        // its last phase; it goes only here, one frame later.
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        // Surviving touches count as still until an event says otherwise; without this, last
        // frame's movement would be reported again.
        for (Touch& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = Vector2();
            t.deltaTime = deltaTime_;
        }
    }
    // A real Touch event for finger 0 can end the mouse's touch without clearing the flag, so it
    // is dropped once no touch is left.
    if (touches.empty()) mouseTouch_ = false;
    if (source && !source->empty()) source->Drain(frameEvents);
    else frameEvents.clear();
    // Events apply in the order they were queued. A key pressed and released within one frame
    // therefore sets both its down and up bits and ends up not held.
    for (const InputEvent& e : frameEvents) Apply(e);
    quiet_ = frameEvents.empty() && touches.empty() && !held.any();
    return !quiet_;
}

void InputState::Press(int code) {
    // A repeated press of a held key gives no second down edge; Release likewise ignores a key
    // that is not held.
    if (code < 0 || held[static_cast<std::size_t>(code)]) return;
    held.set(static_cast<std::size_t>(code));
    down.set(static_cast<std::size_t>(code));
    edges_ = true;
}

void InputState::Release(int code) {
    if (code < 0 || !held[static_cast<std::size_t>(code)]) return;
    held.reset(static_cast<std::size_t>(code));
    up.set(static_cast<std::size_t>(code));
    edges_ = true;
}

// Finished touches are skipped, so a finger lifted and put down again in one frame can begin a new
// touch beside the ended one, if multi-touch is on.
Touch* InputState::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void InputState::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // Apply is public: after a direct call, the next BeginFrame must not take its quiet shortcut,
    // or the presses and scroll made here would outlast their frame.
    quiet_ = false;
    switch (e.kind) {
        case Kind::MouseMove: {
            mousePosition = e.position;
            if (mouseTouch_) {
                InputEvent moved = e;
                moved.fingerId = 0;
                moved.phase = TouchPhase::Moved;
                TouchEvent(moved, true);
            }
            break;
        }
        case Kind::MouseDown: {
            // Press rejects only negative codes, so a button number that is too high has to be
            // stopped here.
            if (e.button < 0 || e.button >= kMouseButtons) break;
            mousePosition = e.position;
            Press(kMouse0 + e.button);
            // While any touch is listed, even one that ended in this frame, a primary press stays
            // a plain mouse press and makes no touch.
            if (e.button == 0 && touches.empty()) {
                InputEvent began = e;
                began.fingerId = 0;
                began.phase = TouchPhase::Began;
                TouchEvent(began, true);
            }
            break;
        }
        case Kind::MouseUp: {
            if (e.button < 0 || e.button >= kMouseButtons) break;
            mousePosition = e.position;
            Release(kMouse0 + e.button);
            if (e.button == 0 && mouseTouch_) {
                InputEvent ended = e;
                ended.fingerId = 0;
                ended.phase = TouchPhase::Ended;
                TouchEvent(ended, true);
            }
            break;
        }
        case Kind::KeyDown:
            Press(KeyIndex(e.key));
            break;
        case Kind::KeyUp:
            Release(KeyIndex(e.key));
            break;
        case Kind::Touch:
            TouchEvent(e, false);
            break;
        case Kind::Scroll:
            // Scrolls add up within a frame: amounts of 1 and 2 read as 3.
            scrollDelta = scrollDelta + e.delta;
            break;
    }
}

// With fromMouse set, the mouse position and Mouse0 are left alone, as Apply has already updated
// them.
void InputState::TouchEvent(const InputEvent& e, bool fromMouse) {
    Touch* touch = FindTouch(e.fingerId);
    switch (e.phase) {
        case TouchPhase::Began: {
            if (touch) break;
            // Must be read before the push below, which makes the list non-empty.
            const bool first = touches.empty();
            if (!first && !multiTouchEnabled) break;
            Touch t;
            t.fingerId = e.fingerId;
            t.position = e.position;
            t.deltaTime = deltaTime_;
            t.phase = TouchPhase::Began;
            touches.push_back(t);
            if (fromMouse) mouseTouch_ = true;
            else if (first) {
                mousePosition = e.position;
                Press(kMouse0);
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!touch) break;
            // The delta grows over all moves of the frame and needs the old position, so it comes
            // before the assignment. Moving x from 10 to 14 and then to 20 adds 4 and 6, giving
            // 10.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            // A touch that began in this frame keeps Began even if it also moved; the movement
            // still shows in its delta.
            if (touch->phase != TouchPhase::Began) touch->phase = e.phase;
            if (!fromMouse && touch == &touches.front()) mousePosition = e.position;
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (!touch) break;
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            // The end replaces any earlier phase, so a tap that fits within one frame is seen only
            // as Ended or Canceled.
            touch->phase = e.phase;
            if (fromMouse) mouseTouch_ = false;
            else if (touch == &touches.front()) {
                mousePosition = e.position;
                Release(kMouse0);
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The engine's entry points

void Input::Attach(World& world, std::shared_ptr<InputSource> source) {
    WorldSystems& systems = WorldSystems::For(world);
    // An empty source keeps the one already set, whereas SetSource with an empty pointer removes
    // it.
    if (source) systems.input.source = std::move(source);
    world.DriveGui();
}

void Input::SetSource(World& world, std::shared_ptr<InputSource> source) {
    WorldSystems::For(world).input.source = std::move(source);
}

bool Input::GetKey(KeyCode key) {
    const InputState* s = Read();
    int i = KeyIndex(key);
    return s && i >= 0 && s->held[static_cast<std::size_t>(i)];
}

bool Input::GetKeyDown(KeyCode key) {
    const InputState* s = Read();
    int i = KeyIndex(key);
    return s && i >= 0 && s->down[static_cast<std::size_t>(i)];
}

bool Input::GetKeyUp(KeyCode key) {
    const InputState* s = Read();
    int i = KeyIndex(key);
    return s && i >= 0 && s->up[static_cast<std::size_t>(i)];
}

bool Input::anyKey() {
    const InputState* s = Read();
    return s && s->held.any();
}

bool Input::anyKeyDown() {
    const InputState* s = Read();
    return s && s->down.any();
}

bool Input::GetMouseButton(int button) {
    // The index is checked before the state is read, so a bad button throws even when there is no
    // state.
    int i = MouseIndex(button);
    const InputState* s = Read();
    return s && s->held[static_cast<std::size_t>(i)];
}

bool Input::GetMouseButtonDown(int button) {
    int i = MouseIndex(button);
    const InputState* s = Read();
    return s && s->down[static_cast<std::size_t>(i)];
}

bool Input::GetMouseButtonUp(int button) {
    int i = MouseIndex(button);
    const InputState* s = Read();
    return s && s->up[static_cast<std::size_t>(i)];
}

Vector3 Input::mousePosition() {
    const InputState* s = Read();
    return s ? Vector3(s->mousePosition.x, s->mousePosition.y, 0.0f) : Vector3();
}

Vector2 Input::mouseScrollDelta() {
    const InputState* s = Read();
    return s ? s->scrollDelta : Vector2();
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == kAxisScrollWheel) return mouseScrollDelta().y;
    throw ArgumentError("Input Axis " + std::string(axisName) + " is not set up");
}

int Input::touchCount() {
    const InputState* s = Read();
    return s ? static_cast<int>(s->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = Read();
    // Having no state counts as having no touches, so every index throws then.
    if (!s || index < 0 || index >= static_cast<int>(s->touches.size()))
        throw IndexOutOfRangeError("Index out of bounds.");
    return s->touches[static_cast<std::size_t>(index)];
}

// The span looks straight into the state's vector, which the next busy frame may change; GetTouch
// returns a copy to keep.
std::span<const Touch> Input::touches() {
    const InputState* s = Read();
    return s ? std::span<const Touch>(s->touches) : std::span<const Touch>();
}

bool Input::multiTouchEnabled() {
    const InputState* s = Read();
    return s ? s->multiTouchEnabled : true;
}

void Input::set_multiTouchEnabled(bool value) {
    // Without current systems the value is dropped, and the getter goes on answering true, the
    // same as a new state's default.
    if (WorldSystems* s = WorldSystems::Current()) s->input.multiTouchEnabled = value;
}

}  // namespace engine
