#include "engine/gui/GuiState.h"

#include <algorithm>

#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/platform/InputSource.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

namespace {

GuiState* g_active = nullptr;

// The room a new draw call's text starts with.
constexpr std::size_t kGuiCallTextRoom = 128;

}  // namespace

GuiState::GuiState() {
    calls_.reserve(64);
    behaviours_.reserve(16);
    groups_.reserve(16);
}

GuiState* GuiState::Active() noexcept { return g_active; }

std::span<const GuiDrawCall> GuiState::Drawn() const {
    if (frame_ != Time::frameCount()) return {};
    return std::span<const GuiDrawCall>(calls_.data(), callCount_);
}

GuiDrawCall& GuiState::Record(GuiDrawKind kind, const Rect& rect, std::string_view text, const GUIStyle& style) {
    // A new entry has room for a line of the on-screen log, so that entries
    // passed longer and longer texts as lines move up do not grow each time.
    if (callCount_ == calls_.size()) calls_.emplace_back().text.reserve(kGuiCallTextRoom);
    GuiDrawCall& call = calls_[callCount_++];
    call.kind = kind;
    call.rect = rect;
    // The same text as the last frame's is left as it stands; another is
    // written into the entry's storage.
    if (std::string_view(call.text) != text) call.text.assign(text.data(), text.size());
    call.color = color;
    call.textColor = style.normal.textColor;
    call.fontSize = style.fontSize;
    call.alignment = style.alignment;
    call.on = false;
    call.image = nullptr;
    return call;
}

GuiState::ControlId GuiState::NextControl() { return ControlId{owner_, ++controlCounter_}; }

void GuiState::Drive(WorldSystems& systems, std::span<MonoBehaviour* const> behaviours) {
    frame_ = Time::frameCount();
    callCount_ = 0;
    behaviours_.clear();
    for (MonoBehaviour* mb : behaviours) behaviours_.emplace_back(mb);
    if (records_.size() < behaviours_.size()) records_.resize(behaviours_.size());

    const float screenHeight = static_cast<float>(Screen::height());
    const Vector2 mouse(systems.input.mousePosition.x, screenHeight - systems.input.mousePosition.y);
    Event layout(EventType::Layout);
    layout.set_mousePosition(mouse);
    RunEvent(systems, layout);
    for (const InputEvent& in : systems.input.frameEvents) {
        Event e;
        if (ToGuiEvent(in, screenHeight, e)) RunEvent(systems, e);
    }
    Event repaint(EventType::Repaint);
    repaint.set_mousePosition(mouse);
    RunEvent(systems, repaint);
    behaviours_.clear();
}

bool GuiState::ToGuiEvent(const InputEvent& in, float screenHeight, Event& out) {
    using Kind = InputEvent::Kind;
    const Vector2 gui(in.position.x, screenHeight - in.position.y);
    auto mouse = [&](EventType type, int button) {
        out = Event(type);
        out.set_mousePosition(gui);
        out.set_button(button);
        if (type == EventType::MouseDown || type == EventType::MouseUp) out.set_clickCount(1);
        return true;
    };
    switch (in.kind) {
        case Kind::MouseDown:
            buttons_ |= 1u << (in.button & 7);
            return mouse(EventType::MouseDown, in.button);
        case Kind::MouseUp:
            buttons_ &= ~(1u << (in.button & 7));
            return mouse(EventType::MouseUp, in.button);
        case Kind::MouseMove:
            return mouse(buttons_ ? EventType::MouseDrag : EventType::MouseMove, 0);
        case Kind::Touch:
            // The first finger down drives the GUI's mouse, as on the phone.
            if (in.phase == TouchPhase::Began) {
                if (touchFinger_ >= 0) return false;
                touchFinger_ = in.fingerId;
                buttons_ |= 1u;
                return mouse(EventType::MouseDown, 0);
            }
            if (in.fingerId != touchFinger_) return false;
            if (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Canceled) {
                touchFinger_ = -1;
                buttons_ &= ~1u;
                return mouse(EventType::MouseUp, 0);
            }
            return mouse(EventType::MouseDrag, 0);
        case Kind::KeyDown:
        case Kind::KeyUp:
            out = Event(in.kind == Kind::KeyDown ? EventType::KeyDown : EventType::KeyUp);
            out.set_keyCode(in.key);
            out.set_character(in.character);
            return true;
        case Kind::Scroll:
            out = Event(EventType::ScrollWheel);
            out.set_delta(in.delta);
            return true;
    }
    return false;
}

void GuiState::RunEvent(WorldSystems& systems, Event& event) {
    GuiState* previousActive = g_active;
    Event* previousEvent = Event::current();
    g_active = this;
    current_ = &event;
    Event::set_current(&event);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        MonoBehaviour* mb = behaviours_[i].get();
        if (!mb) continue;
        if (event.type() == EventType::Layout && !mb->useGUILayout()) {
            // Nothing laid out: the other passes find no groups of an earlier frame's.
            records_[i].clear();
            continue;
        }
        BeginCall(i, mb->GetInstanceID());
        systems.world().CallOnGUI(mb);
        EndCall();
    }
    Event::set_current(previousEvent);
    current_ = nullptr;
    g_active = previousActive;
}

void GuiState::BeginCall(std::size_t index, int owner) {
    color = backgroundColor = contentColor = Color::white;
    enabled = true;
    changed = false;
    depth = 0;
    skin = &GUISkin::builtin();
    owner_ = owner;
    controlCounter_ = 0;
    behaviourIndex_ = index;
    groupCounter_ = 0;
    groups_.clear();
    if (layoutPass()) records_[index].clear();
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    BeginGroup(false, &screen);
}

void GuiState::EndCall() {
    // Groups a script left open are closed here, as the engine does.
    while (!groups_.empty()) EndGroup();
}

GuiState::GroupRecord* GuiState::RecordFor(std::size_t index) {
    auto& list = records_[behaviourIndex_];
    return index < list.size() ? &list[index] : nullptr;
}

void GuiState::BeginGroup(bool horizontal, const Rect* area) {
    Group g;
    g.horizontal = horizontal;
    g.ownsRect = area != nullptr;
    if (layoutPass()) {
        g.record = records_[behaviourIndex_].size();
        records_[behaviourIndex_].emplace_back();
        if (area) g.rect = *area;
    } else {
        g.record = groupCounter_++;
        const GroupRecord* rec = RecordFor(g.record);
        if (area) g.rect = *area;
        else if (!groups_.empty()) {
            // A nested group takes its parent's full breadth and its own measured length.
            const Group& parent = groups_.back();
            const float fixed = rec ? rec->fixed : 0.0f, cross = rec ? rec->cross : 0.0f;
            const float w = horizontal ? fixed : cross, h = horizontal ? cross : fixed;
            g.rect = Allocate(w, h, !parent.horizontal, parent.horizontal);
        }
        if (rec && rec->flexible > 0) {
            const float length = horizontal ? g.rect.width : g.rect.height;
            g.flexUnit = std::max(0.0f, length - rec->fixed) / static_cast<float>(rec->flexible);
        }
    }
    groups_.push_back(g);
}

void GuiState::EndGroup() {
    if (groups_.empty()) return;
    Group g = groups_.back();
    groups_.pop_back();
    if (!layoutPass() || g.ownsRect || groups_.empty()) return;
    const GroupRecord* rec = RecordFor(g.record);
    if (!rec) return;
    const float w = g.horizontal ? rec->fixed : rec->cross, h = g.horizontal ? rec->cross : rec->fixed;
    Allocate(w, h, false, false);
}

Rect GuiState::Allocate(float width, float height, bool fullWidth, bool fullHeight) {
    if (groups_.empty()) return Rect(0.0f, 0.0f, width, height);
    Group& g = groups_.back();
    Rect r;
    if (g.horizontal) {
        r = Rect(g.rect.x + g.cursor, g.rect.y, width, fullHeight ? g.rect.height : height);
        g.cursor += width;
    } else {
        r = Rect(g.rect.x, g.rect.y + g.cursor, fullWidth ? g.rect.width : width, height);
        g.cursor += height;
    }
    if (layoutPass())
        if (GroupRecord* rec = RecordFor(g.record)) {
            rec->fixed += g.horizontal ? width : height;
            rec->cross = std::max(rec->cross, g.horizontal ? height : width);
        }
    return r;
}

void GuiState::AddSpace(float pixels) {
    if (groups_.empty()) return;
    Group& g = groups_.back();
    g.cursor += pixels;
    if (layoutPass())
        if (GroupRecord* rec = RecordFor(g.record)) rec->fixed += pixels;
}

void GuiState::AddFlexibleSpace() {
    if (groups_.empty()) return;
    Group& g = groups_.back();
    if (layoutPass()) {
        if (GroupRecord* rec = RecordFor(g.record)) ++rec->flexible;
    } else {
        g.cursor += g.flexUnit;
    }
}

}  // namespace engine
