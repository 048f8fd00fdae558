/*
 * Runs the GUI of a frame: Drive sends a Layout event, the frame's input events and a Repaint
 * event through the scripts, and RunEvent wraps each script's OnGUI in BeginCall and EndCall.
 * Layout measures the groups into records, and later events read those records to place items;
 * Repaint appends draw calls to a list that is reused from frame to frame. Work is saved at three
 * levels: the whole frame may stand, a sleeping script may be passed over, or a script may replay
 * its last pass. All three rely on old entries staying in place in the lists.
 */
#include "engine/gui/GuiState.h"

#include <algorithm>
#include <limits>

#include "engine/gui/GuiReplay.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/platform/InputSource.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

namespace {

// Set only while RunEvent runs, which is how the controls know whether they are inside OnGUI.
GuiState* g_active = nullptr;
// Serials of GUI passes and OnGUI calls, shared by every world's GUI.
std::uint64_t g_serial = 0;

// The room a new draw call's text starts with.
constexpr std::size_t kGuiCallTextRoom = 128;

}  // namespace

GuiState::GuiState() {
    calls_.reserve(64);
    records_.reserve(16);
    groups_.reserve(16);
}

GuiState* GuiState::Active() noexcept { return g_active; }

// The list may still hold entries of an earlier, longer frame past callCount_, so the span ends
// there. If Drive has not run in this frame, nothing is returned.
std::span<const GuiDrawCall> GuiState::Drawn() const {
    if (frame_ != Time::frameCount()) return {};
    return std::span<const GuiDrawCall>(calls_.data(), callCount_);
}

// Takes the next entry of the list, reusing old ones. The reference is good only until the next
// Record, which may grow the list and move its entries.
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
    // A reused entry may carry these from an earlier frame, so they are cleared here; a caller
    // that needs them sets them on the returned entry.
    call.on = false;
    call.image = nullptr;
    return call;
}

// The number restarts at 1 for each call, so a control keeps its id from event to event only if
// the script runs its controls in the same order.
GuiState::ControlId GuiState::NextControl() { return ControlId{owner_, ++controlCounter_}; }

void GuiState::Drive(WorldSystems& systems, const std::vector<MonoBehaviour*>& behaviours) {
    // Set before the early return below, so that Drawn also answers for a frame whose drawing
    // simply stands.
    frame_ = Time::frameCount();
    now_ = Time::realtimeSinceStartup();
    const int width = Screen::width(), height = Screen::height();
    scene_ = systems.world().sceneChanges();
    // The frame is skipped only if all scripts slept at the end of the last one and nothing has
    // changed since: the wake count, the list and its length, the earliest due time, the input,
    // the screen and, if one of them depends on it, the scene.
    if (allAsleep_ && detail::g_frameCounts.guiWakes == asleepWakes_ && behaviours.size() == asleepCount_ &&
        &behaviours == behaviours_ && now_ < asleepDue_ && systems.input.frameEvents.empty() &&
        width == screenWidth_ && height == screenHeight_ && (!asleepOnScene_ || scene_ == asleepScene_))
        return;  // the last frame's drawing stands as a whole
    // Set again only at the end of Drive, so a frame that breaks off midway is not taken as one
    // that stands.
    allAsleep_ = false;
    callCount_ = 0;
    behaviours_ = &behaviours;
    // The count is fixed for the frame: a script appended during the passes is first called in the
    // next one.
    behaviourCount_ = behaviours.size();
    // Grown but not shrunk, so that the records of earlier frames remain for Stands and Replay.
    if (records_.size() < behaviourCount_) records_.resize(behaviourCount_);
    // Every script is asked in a frame with an event for it or a new screen.
    if (!systems.input.frameEvents.empty() || width != screenWidth_ || height != screenHeight_) WakeAll();
    screenWidth_ = width;
    screenHeight_ = height;

    const float screenHeight = static_cast<float>(screenHeight_);
    // Input counts y from the bottom of the screen and the GUI from the top: at height 600, a
    // mouse at 100 becomes 500.
    const Vector2 mouse(systems.input.mousePosition.x, screenHeight - systems.input.mousePosition.y);
    Event layout(EventType::Layout);
    layout.set_mousePosition(mouse);
    // Layout has to come first, as the events after it place groups by what it measured.
    RunEvent(systems, layout);
    for (const InputEvent& in : systems.input.frameEvents) {
        Event e;
        if (ToGuiEvent(in, screenHeight, e)) RunEvent(systems, e);
    }
    Event repaint(EventType::Repaint);
    repaint.set_mousePosition(mouse);
    RunEvent(systems, repaint);
    // Did every script of the frame end asleep?
    double due = std::numeric_limits<double>::infinity();
    bool asleep = true, onScene = false;
    for (MonoBehaviour* mb : behaviours) {
        if (!mb) continue;
        // One waking script is enough to make the next frame run. The earliest due time counts for
        // all: with 5 and 8 the frame stands until 5. An empty list counts as asleep with no due
        // time.
        asleep = asleep && mb->guiDue_ > now_;
        due = std::min(due, mb->guiDue_);
        onScene = onScene || mb->guiOnScene_;
    }
    allAsleep_ = asleep;
    asleepOnScene_ = onScene;
    asleepScene_ = scene_;
    asleepWakes_ = detail::g_frameCounts.guiWakes;
    asleepCount_ = behaviours.size();
    asleepDue_ = due;
    // With the count at 0, a SleepCall made outside the passes fails its index test.
    behaviourCount_ = 0;
}

void GuiState::WakeAll() noexcept {
    if (behaviours_)
        for (MonoBehaviour* mb : *behaviours_)
            if (mb) mb->WakeGUI();
}

// Tells whether a sleeping script can be passed over in this event. If not, it is woken, so that
// it also runs in the rest of the frame's events.
bool GuiState::Stands(std::size_t index, MonoBehaviour& mb, EventType type) {
    if (!(mb.guiDue_ > now_)) return false;
    if (mb.guiOnScene_ && mb.guiScene_ != scene_) {
        mb.WakeGUI();
        return false;
    }
    // The owner is checked because the records go by place in the list, and another script may now
    // have this place. For Repaint the draw calls must also start where they did: with first 3 and
    // count 5 the script stands if callCount_ is 3, but draws again if the scripts before it now
    // end at 4.
    Records& records = records_[index];
    // Its drawing stands where the drawing before it ends as it did; else it draws again.
    if (records.owner == mb.GetInstanceID() &&
        (type != EventType::Repaint ||
         (records.drawnFirst == callCount_ && records.drawnFirst + records.drawnCount <= calls_.size()))) {
        // Moving the count past the old entries is all it takes to keep them in this frame's
        // drawing.
        if (type == EventType::Repaint) callCount_ += records.drawnCount;
        return true;
    }
    mb.WakeGUI();
    return false;
}

// Accepted only in Repaint and only from the script whose call is running. The request is just
// noted here; EndCall puts it into effect once the drawing is complete.
void GuiState::SleepCall(const MonoBehaviour& mb, bool onScene, double dueRealtime) {
    if (!current_ || current_->type() != EventType::Repaint || behaviourIndex_ >= behaviourCount_ ||
        BehaviourAt(behaviourIndex_) != &mb)
        return;
    sleepAsked_ = true;
    sleepOnScene_ = onScene;
    sleepDue_ = dueRealtime;
}

void MonoBehaviour::SleepGUI(std::uint8_t wake, double dueRealtime) {
    // Only the scene flag is read from the wake bits here; the due time is passed on as it is.
    if (GuiState* gui = GuiState::Active()) gui->SleepCall(*this, (wake & kWakeOnScene) != 0, dueRealtime);
}

// Turns an input event into a GUI event and tracks which buttons are held. False means that the
// event is not passed to the scripts.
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
            // The mask keeps the shift within 0 to 7: button 1 sets bit value 2, and button 9
            // would share that bit.
            buttons_ |= 1u << (in.button & 7);
            return mouse(EventType::MouseDown, in.button);
        case Kind::MouseUp:
            buttons_ &= ~(1u << (in.button & 7));
            return mouse(EventType::MouseUp, in.button);
        case Kind::MouseMove:
            // With a button held, movement is a drag; buttons_ is kept up to date by the down and
            // up cases and by touches.
            return mouse(buttons_ ? EventType::MouseDrag : EventType::MouseMove, 0);
        case Kind::Touch:
            // The first finger down drives the GUI's mouse, as on the phone.
            if (in.phase == TouchPhase::Began) {
                // While one finger is followed, others are ignored, from their first touch to
                // their last. The value -1 means that no finger is followed.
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
            // Each phase other than the start and the end counts as a drag.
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

// Sends one event to the frame's scripts in list order. The active state and current event from
// before are put back afterwards, so a run inside another one does not disturb it.
void GuiState::RunEvent(WorldSystems& systems, Event& event) {
    GuiState* previousActive = g_active;
    Event* previousEvent = Event::current();
    g_active = this;
    current_ = &event;
    Event::set_current(&event);
    passSerial_ = ++g_serial;
    if (event.type() == EventType::Layout) {
        // The serial of the pass before is kept, so that Replay can tell whether a record comes
        // from exactly the last pass of the same type. A skipped frame runs no passes and so does
        // not break this chain.
        lastLayoutSerial_ = layoutSerial_;
        layoutSerial_ = passSerial_;
    } else if (event.type() == EventType::Repaint) {
        lastRepaintSerial_ = repaintSerial_;
        repaintSerial_ = passSerial_;
    }
    for (std::size_t i = 0; i < behaviourCount_; ++i) {
        MonoBehaviour* mb = BehaviourAt(i);
        // The entry is looked up anew for each turn and may be null, for which there is nothing to
        // call.
        if (!mb || Stands(i, *mb, event.type())) continue;
        if (event.type() == EventType::Layout && !mb->useGUILayout()) {
            // Nothing laid out: the other passes find no groups of an earlier frame's.
            if (records_[i].used) records_[i].used = 0;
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

// Resets what a script can change, such as tint, skin and depth, so that nothing carries over from
// one script or event to the next.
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
    // Unique to this call; Replay notes it so that a later Keep counts only within the call that
    // was told to draw.
    callSerial_ = ++g_serial;
    callStart_ = callCount_;
    keeping_ = nullptr;
    sleepAsked_ = false;
    if (layoutPass()) {
        // The last frame's records stay readable for a call that stands on them.
        Records& records = records_[index];
        // The count and the root record are saved because the BeginGroup below overwrites entry 0.
        // Setting used to 0 leaves the other entries in the list, where Replay can bring them
        // back.
        keptUsed_ = records.used;
        keptRoot_ = records.used > 0 ? records.list[0] : GroupRecord{};
        records.used = 0;
    }
    const Rect screen(0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    // A vertical root group over the whole screen gives a place to items outside any area.
    BeginGroup(false, &screen);
}

void GuiState::EndCall() {
    // Groups a script left open are closed here, as the engine does.
    while (!groups_.empty()) EndGroup();
    MonoBehaviour* mb = BehaviourAt(behaviourIndex_);
    // Comes after the groups are closed, since closing them in Layout still adds their sizes to
    // their parents' records.
    if (keeping_ && mb) Capture(*keeping_);
    keeping_ = nullptr;
    // The drawn range and the sleep request belong to Repaint only. Stands compares the range with
    // callCount_ in later frames.
    if (passSerial_ != repaintSerial_) return;
    Records& records = records_[behaviourIndex_];
    records.owner = owner_;
    records.drawnFirst = callStart_;
    records.drawnCount = callCount_ - callStart_;
    // A script destroyed or switched off during its call does not sleep.
    if (sleepAsked_ && mb && mb->enabledCalled_) {
        mb->guiDue_ = sleepDue_;
        mb->guiOnScene_ = sleepOnScene_;
        mb->guiScene_ = scene_;
    }
    sleepAsked_ = false;
}

// Null when this event opens more groups than Layout did; such a group has no measures. The
// pointer must not be kept while groups are opened, as the list may grow.
GuiState::GroupRecord* GuiState::RecordFor(std::size_t index) {
    Records& records = records_[behaviourIndex_];
    return index < records.used ? &records.list[index] : nullptr;
}

// Lets a script's last pass stand if its record matches in full. Input events answer false before
// anything is changed, so the script always handles them itself.
bool GuiState::Replay(GuiReplay& replay, std::uint64_t key) {
    if (!current_) return false;
    const EventType type = current_->type();
    if (type != EventType::Layout && type != EventType::Repaint) return false;
    const bool layout = type == EventType::Layout;
    GuiReplay::Pass& pass = layout ? replay.layout_ : replay.repaint_;
    const std::uint64_t last = layout ? lastLayoutSerial_ : lastRepaintSerial_;
    Records& records = records_[behaviourIndex_];
    // The record must be from the last pass of this type, with the same key, script, place and
    // screen. Layout also needs the same number of groups as last time, and Repaint the same
    // starting point in the draw calls.
    const bool same = pass.serial != 0 && pass.serial == last && pass.key == key && pass.owner == owner_ &&
                      pass.behaviour == behaviourIndex_ && pass.screenWidth == screenWidth_ &&
                      pass.screenHeight == screenHeight_ &&
                      (layout ? pass.count == keptUsed_ && pass.count <= records.list.size()
                              : pass.first == callStart_ && pass.first + pass.count <= calls_.size());
    if (!same) {
        // The old record is dropped at once, so a call that ends without Keep leaves nothing to
        // replay.
        pass.serial = 0;
        replay.pendingCall_ = callSerial_;
        replay.pendingKey_ = key;
        return false;
    }
    // Everything the call wrote last time is still in place: the draw calls
    // after the ones before it, its layout records in its own list.
    if (layout) {
        // Brings the saved groups back into use. Entry 0 was overwritten by this call's root
        // group, so the saved copy goes back in.
        records.used = pass.count;
        if (pass.count > 0) records.list[0] = keptRoot_;
    } else {
        // With first 10 and count 4 the list now ends at 14, where the next script goes on.
        callCount_ = pass.first + pass.count;
    }
    controlCounter_ = pass.controls;
    // Renewing the serial lets the same record serve again in the next frame.
    pass.serial = passSerial_;
    return true;
}

// Only marks the replay: groups may still be open here, so EndCall does the capture. A call that
// was not told to draw by Replay is ignored.
void GuiState::KeepAtEnd(GuiReplay& replay) {
    if (replay.pendingCall_ == callSerial_ && (passSerial_ == layoutSerial_ || passSerial_ == repaintSerial_))
        keeping_ = &replay;
}

void GuiState::Capture(GuiReplay& replay) {
    const bool layout = passSerial_ == layoutSerial_;
    GuiReplay::Pass& pass = layout ? replay.layout_ : replay.repaint_;
    pass.serial = passSerial_;
    pass.key = replay.pendingKey_;
    pass.owner = owner_;
    pass.controls = controlCounter_;
    pass.behaviour = static_cast<std::uint32_t>(behaviourIndex_);
    // Layout groups start at 0 in the script's own list, while draw calls lie in the list shared
    // by the scripts.
    pass.first = layout ? 0 : static_cast<std::uint32_t>(callStart_);
    pass.count = static_cast<std::uint32_t>(layout ? records_[behaviourIndex_].used : callCount_ - callStart_);
    pass.screenWidth = screenWidth_;
    pass.screenHeight = screenHeight_;
    replay.pendingCall_ = 0;
}

// Opens a group. Layout adds an empty record for it; later events find that record by counting
// groups in the order they open, which is why the order must not differ between events.
void GuiState::BeginGroup(bool horizontal, const Rect* area) {
    Group g;
    g.horizontal = horizontal;
    g.ownsRect = area != nullptr;
    if (layoutPass()) {
        Records& records = records_[behaviourIndex_];
        if (records.used == records.list.size()) records.list.emplace_back();
        records.list[records.used] = GroupRecord{};
        g.record = records.used++;
        if (area) g.rect = *area;
    } else {
        // A nested group's rectangle is not known in Layout, so only from here on are its items at
        // their final places.
        g.record = groupCounter_++;
        const GroupRecord* rec = RecordFor(g.record);
        if (area) g.rect = *area;
        else if (!groups_.empty()) {
            // A nested group takes its parent's full breadth and its own measured length.
            const Group& parent = groups_.back();
            const float fixed = rec ? rec->fixed : 0.0f, cross = rec ? rec->cross : 0.0f;
            // The fixed length runs along the group's direction and the cross size is its breadth,
            // so a row measured as 120 long and 20 high gives w 120 and h 20.
            const float w = horizontal ? fixed : cross, h = horizontal ? cross : fixed;
            // The parent is still on top of the stack here, so the room is taken from it; that is
            // why the push comes last.
            g.rect = Allocate(w, h, !parent.horizontal, parent.horizontal);
        }
        if (rec && rec->flexible > 0) {
            const float length = horizontal ? g.rect.width : g.rect.height;
            // Shares out the room that is left: length 300, fixed 200 and two flexible spaces give
            // 50 each. If the items are longer than the group, the spaces shrink to 0. A group
            // nested in one of the same direction gets just its fixed length, so nothing is left
            // to share.
            g.flexUnit = std::max(0.0f, length - rec->fixed) / static_cast<float>(rec->flexible);
        }
    }
    groups_.push_back(g);
}

void GuiState::EndGroup() {
    if (groups_.empty()) return;
    Group g = groups_.back();
    groups_.pop_back();
    // Only Layout passes a group's size up to its parent; in later events BeginGroup has already
    // taken the room. An area with its own rectangle adds nothing, and the root has no parent.
    if (!layoutPass() || g.ownsRect || groups_.empty()) return;
    const GroupRecord* rec = RecordFor(g.record);
    if (!rec) return;
    const float w = g.horizontal ? rec->fixed : rec->cross, h = g.horizontal ? rec->cross : rec->fixed;
    // The group is already popped, so this adds to the parent's cursor and record.
    Allocate(w, h, false, false);
}

// Places an item at the cursor of the innermost group and moves the cursor on. In a vertical group
// at (10, 20), items 17 and 23 high get y 20 and 37, and the cursor ends at 40. Stretching works
// only across the group's direction.
Rect GuiState::Allocate(float width, float height, bool fullWidth, bool fullHeight) {
    // Reached when an extra End call has closed the root group as well: the item goes to the top
    // left corner at its own size.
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
            // The measured size is recorded, not the stretched one; lengths add up, while the
            // breadth is that of the widest item.
            rec->fixed += g.horizontal ? width : height;
            rec->cross = std::max(rec->cross, g.horizontal ? height : width);
        }
    return r;
}

void GuiState::AddSpace(float pixels) {
    if (groups_.empty()) return;
    Group& g = groups_.back();
    g.cursor += pixels;
    // Counted as fixed length, so flexible spaces in the group get that much less.
    if (layoutPass())
        if (GroupRecord* rec = RecordFor(g.record)) rec->fixed += pixels;
}

// Layout only counts the space, since its size depends on items still to come; later events move
// the cursor by the share that BeginGroup worked out.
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
