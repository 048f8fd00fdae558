/*
 * Turns mouse, touch and keyboard input into messages such as OnHover, OnPress, OnDrag and
 * OnClick. Update reads the input, casts a ray through the listed cameras, deepest value first,
 * stores the object found in the pointer's record and hands press and release to ProcessTouch. The
 * pointer records, hover, selection and tooltip are static, so all dispatchers share them.
 * ProcessTouch works on currentTouch, which the caller must set first and clear afterwards. When
 * neither input nor anything that affects a cast has changed, Update goes to sleep until something
 * wakes it.
 */
#include "toolkit/UICamera.h"

#include <algorithm>
#include <limits>

#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/physics/Physics.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/platform/Screen.h"
#include "engine/objects/WorldSystems.h"
#include "toolkit/UITools.h"
#include "toolkit/UIPanel.h"

using namespace engine;

ENGINE_REGISTER(UICamera);

// The camera last tried by Raycast, not owned; OnDisable clears it when that camera's dispatcher
// goes.
Camera* UICamera::currentCamera = nullptr;
Vector2 UICamera::lastTouchPosition;
RaycastHit UICamera::lastHit;
int UICamera::currentTouchID = -1;
UICamera::MouseOrTouch* UICamera::currentTouch = nullptr;
bool UICamera::isDragging = false;
Ref<GameObject> UICamera::fallThrough;
Ref<GameObject> UICamera::genericEventHandler;

// Raw pointers kept in descending camera depth by SortList; OnEnable adds an entry, OnDisable and
// the destructor remove it.
std::vector<UICamera*> UICamera::list_;
Ref<GameObject> UICamera::hovered_;
Ref<GameObject> UICamera::selected_;
Ref<GameObject> UICamera::tooltip_;
// The time at which the tooltip falls due; 0 means none is pending.
float UICamera::tooltipTime_ = 0.0f;
UICamera::TCastCounts UICamera::mouseCast_;
UICamera::MouseOrTouch UICamera::mouse_[kMouseButtons];
UICamera::MouseOrTouch UICamera::controller_;
UICamera::TouchSlot UICamera::touches_[kMaxTouches];
std::vector<UICamera::Highlighted> UICamera::highlighted_;

namespace {

constexpr int kControllerId = -100;

float Now() { return Time::realtimeSinceStartup(); }

constexpr double kNever = std::numeric_limits<double>::infinity();

// Hits along one ray, reused so that raycasting does not allocate.
std::vector<RaycastHit>& HitBuffer() {
    // One buffer serves every cast, so its contents last only until the next one; Raycast copies
    // the chosen hit out.
    static std::vector<RaycastHit> hits = [] {
        std::vector<RaycastHit> v;
        v.reserve(32);
        return v;
    }();
    return hits;
}

}  // namespace

// Copies the settings only. The cached camera is left out, so the copy looks up the one on its own
// object.
UICamera::UICamera(const UICamera& other)
    : MonoBehaviour(other),
      useMouse(other.useMouse),
      useTouch(other.useTouch),
      useKeyboard(other.useKeyboard),
      useController(other.useController),
      eventReceiverMask(other.eventReceiverMask),
      clipRaycasts(other.clipRaycasts),
      tooltipDelay(other.tooltipDelay),
      stickyTooltip(other.stickyTooltip),
      mouseDragThreshold(other.mouseDragThreshold),
      mouseClickThreshold(other.mouseClickThreshold),
      touchDragThreshold(other.touchDragThreshold),
      touchClickThreshold(other.touchClickThreshold),
      rangeDistance(other.rangeDistance),
      raycastsOff(other.raycastsOff) {}

// The list holds raw pointers, so an entry must not outlive its object even if OnDisable did not
// run.
UICamera::~UICamera() { std::erase(list_, this); }

Camera* UICamera::cachedCamera() const {
    Camera* c = camera_.get();
    // Looked up again whenever the cached reference is empty, so a camera added later is still
    // found.
    if (!c) {
        c = GetComponent<Camera>();
        camera_ = c;
    }
    return c;
}

void UICamera::Awake() {
    for (int i = 0; i < kMouseButtons; ++i) mouse_[i].isMouse = true;
    if (highlighted_.capacity() < 16) highlighted_.reserve(16);
}

void UICamera::OnEnable() {
    if (std::find(list_.begin(), list_.end(), this) == list_.end()) list_.push_back(this);
    SortList();
    // A changed camera list can change what lies under the pointer, so the counts of the last cast
    // are dropped.
    mouseCast_ = TCastCounts{};
    WakeDispatchers();
}

void UICamera::OnDisable() {
    // Removed before the wake-up below, so that only the remaining dispatchers are woken and one
    // of them can take over the events.
    std::erase(list_, this);
    // The camera may go with this object (a level loaded afresh): nothing
    // may keep reaching it as the camera of the last cast or of a press.
    if (Camera* c = cachedCamera()) {
        if (currentCamera == c) currentCamera = nullptr;
        for (MouseOrTouch& m : mouse_)
            if (m.pressedCam == c) m.pressedCam = nullptr;
        if (controller_.pressedCam == c) controller_.pressedCam = nullptr;
        for (TouchSlot& slot : touches_)
            if (slot.touch.pressedCam == c) slot.touch.pressedCam = nullptr;
    }
    mouseCast_ = TCastCounts{};
    WakeDispatchers();
}

void UICamera::WakeDispatchers() noexcept {
    for (UICamera* cam : list_) cam->WakeUpdate();
}

UICamera::TCastCounts UICamera::CastCounts() {
    // The world pointer is part of the result, so a new world whose counters happen to match the
    // old one's still compares as different.
    const World* world = World::Current();
    return TCastCounts{Transform::worldChanges(), Physics::sceneChanges(), world ? world->findableChanges() : 0,
                       Camera::settingsChanges(), world, Screen::width(), Screen::height()};
}

void UICamera::SortList() {
    // Greatest depth first, and a missing camera counts as depth 0. The stable sort keeps cameras
    // of equal depth in their existing order.
    std::stable_sort(list_.begin(), list_.end(), [](const UICamera* a, const UICamera* b) {
        const Camera* ca = a->cachedCamera();
        const Camera* cb = b->cachedCamera();
        return (ca ? ca->depth() : 0.0f) > (cb ? cb->depth() : 0.0f);
    });
}

UICamera* UICamera::eventHandler() {
    for (UICamera* cam : list_)
        if (cam->enabled() && cam->gameObject()->activeInHierarchy()) return cam;
    return nullptr;
}

UICamera* UICamera::FindCameraDispatcherForLayer(int layer) {
    // The layer must be a valid bit index: layer 5 tests bit 32 of the culling mask. The first
    // match wins, which is the camera of greatest depth.
    const int bit = 1 << layer;
    for (UICamera* cam : list_) {
        Camera* c = cam->cachedCamera();
        if (c && (c->cullingMask() & bit)) return cam;
    }
    return nullptr;
}

Camera* UICamera::FindCameraForLayer(int layer) {
    UICamera* d = FindCameraDispatcherForLayer(layer);
    return d ? d->cachedCamera() : nullptr;
}

GameObject* UICamera::hoveredObject() { return hovered_.get(); }
GameObject* UICamera::selectedObject() { return selected_.get(); }

void UICamera::set_selectedObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Cleared before the old object is told, so a handler that asks for the selection during
    // OnSelect(false) gets null rather than the object being left.
    selected_ = nullptr;
    if (old) Notify(old, "OnSelect", false);
    selected_ = go;
    if (go) Notify(go, "OnSelect", true);
}

bool UICamera::IsHighlighted(const GameObject* go) {
    if (!go) return false;
    for (const Highlighted& h : highlighted_)
        if (h.go.get() == go) return true;
    return false;
}

void UICamera::Highlight(GameObject* go, bool highlighted) {
    if (!go) return;
    // Each entry counts how many times its object was highlighted. Going from 1 to 2 or back to 1
    // sends nothing; only the first highlight and the last release send OnHover. Entries whose
    // object is gone are dropped on the way.
    for (std::size_t i = 0; i < highlighted_.size(); ++i) {
        Highlighted& h = highlighted_[i];
        if (!h.go) {
            // The erased slot now holds the next entry, so the index steps back. At 0 it wraps
            // round, and the loop's increment brings it back to 0.
            highlighted_.erase(highlighted_.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        if (h.go.get() != go) continue;
        if (highlighted) {
            ++h.counter;
        } else if (--h.counter <= 0) {
            // The list is updated before the message goes out, so IsHighlighted already gives the
            // new answer inside the handler, and the loop is left straight after because a handler
            // may change the list.
            highlighted_.erase(highlighted_.begin() + static_cast<std::ptrdiff_t>(i));
            Notify(go, "OnHover", false);
        }
        return;
    }
    if (highlighted) {
        highlighted_.push_back({Ref<GameObject>(go), 1});
        Notify(go, "OnHover", true);
    }
}

UICamera::MouseOrTouch& UICamera::GetMouse(int button) { return At(mouse_, button, "mouse button"); }

UICamera::MouseOrTouch* UICamera::GetTouch(int fingerId) {
    // The whole array is searched before a free slot is used, since the finger's own slot may come
    // after a free one. With every slot taken the result is null and ProcessTouches skips that
    // finger.
    TouchSlot* free = nullptr;
    for (TouchSlot& slot : touches_) {
        if (slot.used && slot.fingerId == fingerId) return &slot.touch;
        if (!slot.used && !free) free = &slot;
    }
    if (!free) return nullptr;
    free->used = true;
    free->fingerId = fingerId;
    free->touch = MouseOrTouch{};
    return &free->touch;
}

void UICamera::RemoveTouch(int fingerId) {
    for (TouchSlot& slot : touches_)
        if (slot.used && slot.fingerId == fingerId) {
            slot.used = false;
            slot.touch = MouseOrTouch{};
        }
}

int UICamera::activeTouchCount() {
    int n = 0;
    for (const TouchSlot& slot : touches_) n += slot.used ? 1 : 0;
    return n;
}

void UICamera::ResetState() {
    for (int i = 0; i < kMouseButtons; ++i) {
        mouse_[i] = MouseOrTouch{};
        // A blank record must be marked as a mouse again, because ProcessTouch chooses its drag
        // and click thresholds by this flag.
        mouse_[i].isMouse = true;
    }
    controller_ = MouseOrTouch{};
    for (TouchSlot& slot : touches_) slot = TouchSlot{};
    highlighted_.clear();
    hovered_ = nullptr;
    selected_ = nullptr;
    tooltip_ = nullptr;
    tooltipTime_ = 0.0f;
    mouseCast_ = TCastCounts{};
    currentTouch = nullptr;
    currentTouchID = -1;
    currentCamera = nullptr;
    lastHit = RaycastHit{};
    lastTouchPosition = Vector2();
    isDragging = false;
    WakeDispatchers();
}

bool UICamera::IsVisible(const RaycastHit& hit) {
    GameObject* go = hit.gameObject();
    UIPanel* panel = go ? UITools::FindInParents<UIPanel>(go) : nullptr;
    // An object outside any panel counts as visible; otherwise the panel judges the hit point.
    return !panel || panel->IsVisible(hit.point);
}

bool UICamera::Raycast(const Vector3& screenPos, RaycastHit& hit) {
    std::vector<RaycastHit>& hits = HitBuffer();
    for (UICamera* cam : list_) {
        if (!cam->enabled() || !cam->gameObject()->activeInHierarchy()) continue;
        Camera* c = cam->cachedCamera();
        if (!c) continue;
        // Set before the cast, so after a miss it still names the last camera tried. The mouse and
        // touch paths copy it into pressedCam on a press.
        currentCamera = c;
        const Vector3 vp = c->ScreenToViewportPoint(screenPos);
        // Viewport coordinates run from 0 to 1, so a pointer outside this camera's rectangle falls
        // through to the next camera.
        if (vp.x < 0.0f || vp.x > 1.0f || vp.y < 0.0f || vp.y > 1.0f) continue;
        const Ray ray = c->ScreenPointToRay(screenPos);
        const int mask = c->cullingMask() & cam->eventReceiverMask;
        // A range of 0 or less means the depth of the view: near 1 and far 100 give 99.
        const float dist = cam->rangeDistance > 0.0f ? cam->rangeDistance : c->farClipPlane() - c->nearClipPlane();
        if (cam->clipRaycasts) {
            const int n = Physics::RaycastAll(ray, hits, dist, mask);
            if (n > 1) {
                // Nearest first; the first that its panel shows and the filter keeps.
                for (const RaycastHit& h : hits) {
                    if (!IsVisible(h)) continue;
                    if (cam->IgnoreHit(h.gameObject())) continue;
                    hit = h;
                    return true;
                }
            } else if (n == 1 && IsVisible(hits[0])) {
                hit = hits[0];
                return true;
            }
        } else if (Physics::Raycast(ray, hit, dist, mask)) {
            return true;
        }
    }
    return false;
}

bool UICamera::RaycastChecked(const Vector3& screenPos, RaycastHit& hit) {
    if (raycastsOff) return false;
    return Raycast(screenPos, hit);
}

void UICamera::Notify(GameObject* go, std::string_view message, const MessageArg& arg) {
    if (go && go->activeInHierarchy()) go->SendMessage(message, arg, SendMessageOptions::DontRequireReceiver);
    // The generic handler hears every message as well, even when there is no target, but not twice
    // when it is the target itself.
    GameObject* generic = genericEventHandler.get();
    if (generic && generic != go && generic->activeInHierarchy())
        generic->SendMessage(message, arg, SendMessageOptions::DontRequireReceiver);
}

void UICamera::RaycastPointer(MouseOrTouch& touch, const Vector2& pos) {
    // The order of preference is the object hit, then fallThrough, then the generic handler. The
    // pointer's current object comes from ResolvePointerObject and may differ from hovered_.
    if (RaycastChecked(Vector3(pos.x, pos.y, 0.0f), lastHit)) hovered_ = lastHit.gameObject();
    else hovered_ = fallThrough;
    if (!hovered_) hovered_ = genericEventHandler;
    touch.current = ResolvePointerObject(hovered_.get());
}

void UICamera::Update() {
    // A dispatcher that does not handle the events has nothing to do until
    // the first live one changes: a dispatcher joining or leaving the list
    // wakes the others, an object switched on or off is a scene change.
    if (!handlesEvents()) {
        SleepUpdate(engine::kWakeOnScene);
        return;
    }
    // The current pointer is cleared here as well, so code running between updates does not see an
    // old one.
    if (Idle()) {
        currentTouch = nullptr;
        currentTouchID = -1;
        // Idle stays true until input comes, something that can change a
        // cast changes (a move, a collider, the screen, the scene) or the
        // tooltip falls due; the steps that set what it reads wake it.
        SleepUpdate(engine::kWakeOnInput | engine::kWakeOnScene | engine::kWakeOnMove,
                    tooltipTime_ != 0.0f ? static_cast<double>(tooltipTime_) : kNever);
        return;
    }
    if (useMouse) ProcessMouse();
    if (useTouch) ProcessTouches();
    if (useKeyboard || useController) ProcessOthers();
    currentTouch = nullptr;
    currentTouchID = -1;
}

bool UICamera::Idle() const {
    const WorldSystems* systems = WorldSystems::Existing();
    if (!systems) return false;
    const InputState& in = systems->input;
    // An input event, or a key, button or touch held: there is something to take.
    if (!in.quiet()) return false;
    // Without the mouse, quiet input alone is enough, as there is no resting pointer whose hover
    // could change.
    if (!useMouse) return true;
    // The pointer must stand where the last frame left it, over casts that
    // still stand, with its hover taken and no tooltip due.
    const MouseOrTouch& m0 = mouse_[0];
    const auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
    if (!same(in.mousePosition, m0.pos) || !same(lastTouchPosition, m0.pos)) return false;
    if (m0.last.get() != m0.current.get()) return false;
    if (tooltipTime_ != 0.0f && tooltipTime_ < Now()) return false;
    return CastCounts() == mouseCast_;
}

void UICamera::ProcessMouse() {
    const Vector3 mp = Input::mousePosition();
    const Vector2 pos(mp.x, mp.y);
    const float now = Now();
    MouseOrTouch& m0 = mouse_[0];
    m0.isMouse = true;
    m0.delta = pos - m0.pos;
    m0.pos = pos;
    // Compares the squared length, so jitter below about 0.03 pixels does not count as movement,
    // while a move of one pixel gives 1 and does.
    const bool moved = m0.delta.sqrMagnitude() > 0.001f;
    // The buttons share one position, delta and object under the pointer, but each keeps its own
    // press, drag and click state.
    for (int i = 1; i < kMouseButtons; ++i) {
        mouse_[i].isMouse = true;
        mouse_[i].pos = pos;
        mouse_[i].delta = m0.delta;
    }

    bool held = false, anyDown = false;
    for (int b = 0; b < kMouseButtons; ++b) {
        if (Input::GetMouseButton(b)) held = true;
        // A press seen this frame counts as held too, even if the button is already up again, so
        // hover stays put for that frame.
        if (Input::GetMouseButtonDown(b)) anyDown = held = true;
    }
    // A still pointer over a still scene finds what it found: the cast is
    // made again when the pointer moves or presses, or once something that
    // can change what lies under it changed.
    const TCastCounts counts = CastCounts();
    if (anyDown || moved || counts != mouseCast_) {
        mouseCast_ = counts;
        RaycastPointer(m0, pos);
        for (int i = 1; i < kMouseButtons; ++i) mouse_[i].current = m0.current;
    }
    lastTouchPosition = pos;

    // Hover follows the pointer while no button is held; a held press keeps
    // the hover it had until the release.
    const bool hoverChanged = m0.last.get() != m0.current.get();
    if (!held && hoverChanged) {
        currentTouch = &m0;
        currentTouchID = -1;
        if (tooltip_) ShowTooltip(false);
        // The old object loses its highlight before the new one gains it. Either may be null,
        // which Highlight ignores.
        Highlight(m0.last.get(), false);
        Highlight(m0.current.get(), true);
        m0.last = m0.current;
        tooltipTime_ = now + tooltipDelay;
    }

    for (int b = 0; b < kMouseButtons; ++b) {
        const bool pressed = Input::GetMouseButtonDown(b);
        const bool unpressed = Input::GetMouseButtonUp(b);
        currentTouch = &mouse_[b];
        // Buttons 0, 1 and 2 get the ids -1, -2 and -3, which sets them apart from finger ids
        // counted from 0.
        currentTouchID = -1 - b;
        if (pressed) currentTouch->pressedCam = currentCamera;
        ProcessTouch(pressed, unpressed);
    }

    // ShowTooltip resets the due time to 0, so one hover shows its tooltip once, until the hover
    // changes and sets a new time.
    if (!held && tooltipTime_ != 0.0f && tooltipTime_ < now) {
        currentTouch = &m0;
        currentTouchID = -1;
        ShowTooltip(true);
    }

    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.y != 0.0f) Notify(hovered_.get(), "OnScroll", scroll.y);
    currentTouch = nullptr;
}

void UICamera::ProcessTouches() {
    const float now = Now();
    const auto all = Input::touches();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // With the mouse on too, the first touch is the one the engine
        // mirrors onto the mouse, which the mouse path already handled.
        if (useMouse && i == 0) continue;
        const Touch& input = all[i];
        MouseOrTouch* t = GetTouch(input.fingerId);
        if (!t) continue;
        const bool pressed = input.phase == TouchPhase::Began;
        const bool unpressed = input.phase == TouchPhase::Ended || input.phase == TouchPhase::Canceled;
        t->touchBegan = pressed;
        // A new finger has no earlier position; measured from the blank record, its first delta
        // would be a jump from the origin.
        t->delta = pressed ? Vector2() : input.position - t->pos;
        t->pos = input.position;
        RaycastPointer(*t, input.position);
        lastTouchPosition = input.position;
        currentTouchID = input.fingerId;
        currentTouch = t;
        if (pressed) {
            t->pressedCam = currentCamera;
            // A slot is wiped on release, so the time of the previous tap is lost. Stamping the
            // press time on a repeated tap lets a quick release pass the double-click test in
            // ProcessTouch.
            if (input.tapCount > 1) t->clickTime = now;
        }
        ProcessTouch(pressed, unpressed);
        // Only after ProcessTouch, which still works on this slot through currentTouch.
        if (unpressed) RemoveTouch(input.fingerId);
        currentTouch = nullptr;
    }
}

void UICamera::ProcessOthers() {
    WorldSystems* systems = WorldSystems::Existing();
    GameObject* sel = selected_.get();
    if (!systems || !sel) return;
    currentTouchID = kControllerId;
    currentTouch = &controller_;

    static std::string typed = [] {
        std::string s;
        s.reserve(64);
        return s;
    }();
    typed.clear();
    for (const InputEvent& e : systems->input.frameEvents)
        if (e.kind == InputEvent::Kind::KeyDown && e.character != 0) {
            const char32_t c = e.character;
            // Encodes the character as UTF-8, in one to four bytes by its size. For example U+00E9
            // gives 0xC3 0xA9 and U+20AC gives 0xE2 0x82 0xAC.
            if (c < 0x80) typed.push_back(static_cast<char>(c));
            else if (c < 0x800) {
                typed.push_back(static_cast<char>(0xC0 | (c >> 6)));
                typed.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                typed.push_back(static_cast<char>(0xE0 | (c >> 12)));
                typed.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                typed.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                typed.push_back(static_cast<char>(0xF0 | (c >> 18)));
                typed.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                typed.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                typed.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    if (!typed.empty() && useKeyboard) Notify(sel, "OnInput", typed);

    static constexpr KeyCode kKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                        KeyCode::RightArrow, KeyCode::Tab, KeyCode::Escape,
                                        KeyCode::Backspace, KeyCode::Delete};
    // The selection is read anew for each key, since the handler of an earlier key may have moved
    // it.
    for (KeyCode k : kKeys)
        if (Input::GetKeyDown(k)) Notify(selected_.get(), "OnKey", k);

    // Submit keys press the selected object like a pointer does.
    const bool submitDown = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    const bool submitUp = Input::GetKeyUp(KeyCode::Return) || Input::GetKeyUp(KeyCode::KeypadEnter);
    if ((submitDown || submitUp) && selected_) {
        // The selected object stands in for the object under the pointer, so a submit key pressed
        // and released on it ends in OnClick.
        controller_.current = selected_;
        ProcessTouch(submitDown, submitUp);
    }
    currentTouch = nullptr;
}

void UICamera::ShowTooltip(bool show) {
    tooltipTime_ = 0.0f;
    if (show) {
        // The current pointer's object comes first; hovered_ serves only when no pointer is being
        // processed.
        GameObject* target = currentTouch ? currentTouch->current.get() : hovered_.get();
        tooltip_ = target;
        if (target) Notify(target, "OnTooltip", true);
    } else {
        GameObject* shown = tooltip_.get();
        // Forgotten before the message, so a handler that hides the tooltip again finds nothing
        // left to hide.
        tooltip_ = nullptr;
        if (shown) Notify(shown, "OnTooltip", false);
    }
}

void UICamera::ProcessTouch(bool pressed, bool unpressed) {
    if (!currentTouch) return;
    MouseOrTouch& t = *currentTouch;
    // ForceRelease can end a press although the input reported no release.
    if (ForceRelease(t)) unpressed = true;
    const bool isMouse = t.isMouse;
    const float drag = isMouse ? mouseDragThreshold : touchDragThreshold;
    const float click = isMouse ? mouseClickThreshold : touchClickThreshold;

    if (pressed) {
        if (tooltip_) ShowTooltip(false);
        if (!AllowPress(hovered_.get())) return;
        t.pressStarted = true;
        // A press that never saw its release is closed first, so the old object does not stay in
        // its pressed state.
        if (GameObject* previous = t.pressed.get()) Notify(previous, "OnPress", false);
        t.pressed = t.current;
        t.dragged = t.current;
        // Each press starts out able to click; the drag code below withdraws that once the pointer
        // strays too far.
        t.clickNotification = ClickNotification::BasedOnDelta;
        t.totalDelta = Vector2();
        t.dragStarted = false;
        if (GameObject* p = t.pressed.get()) Notify(p, "OnPress", true);
        // Pressing elsewhere moves the selection.
        if (t.pressed.get() != selected_.get()) set_selectedObject(t.pressed.get());
    } else if (t.pressed && t.delta.sqrMagnitude() > 0.0f) {
        t.totalDelta += t.delta;
        const float mag = t.totalDelta.magnitude();
        bool justStarted = false;
        // Movement adds up until it passes the threshold. With a threshold of 4, moves of 3 and
        // then 2 along one axis start the drag on the second, and the first OnDrag carries the
        // whole 5, so the dragged object catches up; later ones carry only their own delta.
        if (!t.dragStarted && mag > drag) {
            t.dragStarted = true;
            justStarted = true;
        }
        if (t.dragStarted) {
            // True only while the OnDrag message is being delivered.
            isDragging = true;
            Notify(t.dragged.get(), "OnDrag", justStarted ? t.totalDelta : t.delta);
            isDragging = false;
            // Once withdrawn, the click stays withdrawn for this press, even if the pointer
            // returns to where it started.
            if (mag > click && t.clickNotification == ClickNotification::BasedOnDelta)
                t.clickNotification = ClickNotification::None;
        }
    }

    if (unpressed) {
        t.pressStarted = false;
        if (GameObject* p = t.pressed.get()) {
            Notify(p, "OnPress", false);
            // Release over the pressed object clicks unless a drag withdrew the click. Release
            // elsewhere still clicks if the total movement stayed below the drag threshold;
            // otherwise the object under the pointer gets OnDrop with the dragged object.
            const bool over = t.current.get() == p;
            if (over || (t.clickNotification != ClickNotification::None && t.totalDelta.magnitude() < drag)) {
                // The pressed object is checked again after a message, because a handler can clear
                // it, for example through ResetState.
                if (t.clickNotification != ClickNotification::None && t.pressed) {
                    const float now = Now();
                    Notify(p, "OnClick");
                    // Compared with the previous click before that time is overwritten: clicks at
                    // 10.0 and 10.2 make a double click if the window is longer than 0.2 seconds.
                    if (t.clickTime + kDoubleClickSeconds > now && t.pressed) Notify(p, "OnDoubleClick");
                    t.clickTime = now;
                }
            } else if (GameObject* target = t.current.get()) {
                Notify(target, "OnDrop", t.dragged.get());
            }
        }
        // Cleared last, because the messages above still need the pressed and dragged objects.
        t.pressed = nullptr;
        t.dragged = nullptr;
        t.dragStarted = false;
    }
}
