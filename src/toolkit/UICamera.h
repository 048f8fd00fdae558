#pragma once
// The UI's event dispatcher, one per UI camera. The first live dispatcher
// (highest camera depth) reads the mouse, the touches and the keys each
// frame, finds the collider under each pointer through all dispatchers'
// cameras and delivers the notifications by message name, no receiver
// required: OnHover(bool), OnPress(bool), OnClick, OnDoubleClick,
// OnDrag(Vector2 delta), OnDrop(GameObject* dragged), OnSelect(bool),
// OnKey(KeyCode), OnInput(std::string), OnScroll(float), OnTooltip(bool).
//
// A subclass changes it at these points: IgnoreHit (a hit filter inside the
// raycast), ResolvePointerObject (the object a pointer takes from a
// raycast), raycastsOff (this dispatcher's pointers find nothing),
// ForceRelease (a pointer released without its button going up, e.g. off
// the screen) and AllowPress (a gate consulted before a press is delivered).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/KeyCode.h"
#include "engine/objects/MessageArg.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/physics/RaycastHit.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class World;
}

class UICamera : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UICamera, engine::MonoBehaviour)
public:
    static constexpr float kDoubleClickSeconds = 0.35f;
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxTouches = 16;

    enum class ClickNotification { None, Always, BasedOnDelta };

    // What the dispatcher keeps per mouse button, finger and the keyboard.
    struct MouseOrTouch {
        engine::Vector2 pos;
        engine::Vector2 delta;
        engine::Vector2 totalDelta;
        engine::Ref<engine::GameObject> last;
        engine::Ref<engine::GameObject> current;
        engine::Ref<engine::GameObject> pressed;
        engine::Ref<engine::GameObject> dragged;
        engine::Camera* pressedCam = nullptr;
        float clickTime = -1000.0f;
        ClickNotification clickNotification = ClickNotification::Always;
        bool touchBegan = true;
        bool pressStarted = false;
        bool dragStarted = false;
        bool isMouse = false;
    };

    UICamera() = default;
    UICamera(const UICamera& other);
    ~UICamera() override;

    // Settings of this dispatcher.
    bool useMouse = true;
    bool useTouch = false;
    bool useKeyboard = true;
    bool useController = true;
    // Layers whose colliders receive events (and'ed with the camera's mask).
    int eventReceiverMask = -1;
    // Hits clipped away by their panel are skipped.
    bool clipRaycasts = true;
    float tooltipDelay = 1.0f;
    bool stickyTooltip = true;
    float mouseDragThreshold = 4.0f;
    float mouseClickThreshold = 10.0f;
    float touchDragThreshold = 40.0f;
    float touchClickThreshold = 40.0f;
    // Ray length; 0 or less: the camera's far minus near plane.
    float rangeDistance = -1.0f;
    // This dispatcher's pointers find no hit while set.
    bool raycastsOff = false;

    engine::Camera* cachedCamera() const;
    // The dispatcher that processes the input: the first live one.
    bool handlesEvents() const { return eventHandler() == this; }

    // Raycast through this dispatcher: nothing while raycastsOff, else Raycast.
    bool RaycastChecked(const engine::Vector3& screenPos, engine::RaycastHit& hit);

    // --- the shared state ---
    // Every enabled dispatcher, highest camera depth first.
    static const std::vector<UICamera*>& list() { return list_; }
    static UICamera* eventHandler();
    // The dispatcher whose camera draws the layer; null when none does.
    static UICamera* FindCameraDispatcherForLayer(int layer);
    static engine::Camera* FindCameraForLayer(int layer);
    // The camera of the raycast or the notification in progress.
    static engine::Camera* currentCamera;
    static engine::Vector2 lastTouchPosition;
    static engine::RaycastHit lastHit;
    // Negative for mouse buttons (−1 − button), the finger id for touches,
    // −100 for the keyboard.
    static int currentTouchID;
    static MouseOrTouch* currentTouch;
    static bool isDragging;
    // Gets the events nothing under the pointer takes.
    static engine::Ref<engine::GameObject> fallThrough;
    // Gets a copy of every notification.
    static engine::Ref<engine::GameObject> genericEventHandler;
    static engine::GameObject* hoveredObject();
    static engine::GameObject* selectedObject();
    static void set_selectedObject(engine::GameObject* go);
    static bool IsHighlighted(const engine::GameObject* go);
    static MouseOrTouch& GetMouse(int button);
    // The record of a finger, made on first use; null when all are in use.
    static MouseOrTouch* GetTouch(int fingerId);
    static void RemoveTouch(int fingerId);
    static int activeTouchCount();

    // Through every dispatcher in order: the first hit of a live one whose
    // camera sees the point. Sets currentCamera.
    static bool Raycast(const engine::Vector3& screenPos, engine::RaycastHit& hit);
    // Whether the hit lies within the clip area of its panel.
    static bool IsVisible(const engine::RaycastHit& hit);

    // Sends the message to the object (when active) and to the generic event handler.
    static void Notify(engine::GameObject* go, std::string_view message, const engine::MessageArg& arg = {});

    // Forgets every pointer, the selection and the highlights (a new scene).
    static void ResetState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // --- hook points ---
    // True drops this hit inside a raycast with several hits along the ray,
    // so that the next one behind is taken.
    virtual bool IgnoreHit(engine::GameObject* go) { (void)go; return false; }
    // The object a pointer takes after the raycast gave `hovered`.
    virtual engine::GameObject* ResolvePointerObject(engine::GameObject* hovered) { return hovered; }
    // True processes the pointer as released this frame.
    virtual bool ForceRelease(const MouseOrTouch& touch) { (void)touch; return false; }
    // False drops a press (and its drags, release and click) before anything
    // of it is delivered.
    virtual bool AllowPress(engine::GameObject* hovered) { (void)hovered; return true; }

    // A frame with no input whose every step would find nothing to do: the
    // pointer still, its casts standing, no tooltip due.
    bool Idle() const;
    void ProcessMouse();
    void ProcessTouches();
    void ProcessOthers();
    // Press and release processing of currentTouch.
    void ProcessTouch(bool pressed, bool unpressed);
    void ShowTooltip(bool show);

private:
    static void Highlight(engine::GameObject* go, bool highlighted);
    static void SortList();
    static void WakeDispatchers() noexcept;
    void RaycastPointer(MouseOrTouch& touch, const engine::Vector2& pos);

    mutable engine::Ref<engine::Camera> camera_;

    static std::vector<UICamera*> list_;
    static engine::Ref<engine::GameObject> hovered_;
    static engine::Ref<engine::GameObject> selected_;
    static engine::Ref<engine::GameObject> tooltip_;
    static float tooltipTime_;
    // The counts of the changes that can change a cast's answer, as they
    // stood at the mouse pointer's last cast; the default matches none.
    struct TCastCounts {
        std::uint64_t moves = 0, scene = 0, findable = 0, cameras = 0;
        const engine::World* world = nullptr;
        int width = -1, height = -1;
        friend bool operator==(const TCastCounts&, const TCastCounts&) = default;
    };
    static TCastCounts CastCounts();
    static TCastCounts mouseCast_;
    static MouseOrTouch mouse_[kMouseButtons];
    static MouseOrTouch controller_;
    struct TouchSlot {
        int fingerId = 0;
        bool used = false;
        MouseOrTouch touch;
    };
    static TouchSlot touches_[kMaxTouches];
    struct Highlighted {
        engine::Ref<engine::GameObject> go;
        int counter = 0;
    };
    static std::vector<Highlighted> highlighted_;
};
