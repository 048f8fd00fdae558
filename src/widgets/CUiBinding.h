#pragma once
// Makes a screen's UI object a clickable event trigger: it hooks its handlers
// into the object's listener, sizes the object's collider to the sprite its
// visual child shows, carries the event id a click starts and registers with
// the event manager under its name key, so that the binding rows can give it
// its id and its widget value. While the guide waits for one binding, a click
// on that binding advances the guide instead of running an event.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CEventManager;
class CUiEventSource;
class UIWidget;

class CUiBinding : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUiBinding, engine::MonoBehaviour)
  public:
    // The visual child whose sprite sizes the collider and whose widget the
    // binding drives.
    static constexpr std::string_view kChildName = "Visual";
    // A binding whose object's name starts with this asks for kCursorName
    // while it is held down.
    static constexpr std::string_view kCursorPrefix = "Grab";
    static constexpr std::string_view kCursorName = "GrabCursor";
    // An image button's user object of this name shows while it is held.
    static constexpr std::string_view kPressedMarkName = "PressedMark";
    static constexpr std::string_view kStartFailed = ": binding start failed: ";
    static constexpr std::string_view kSetupFailed = ": binding set-up failed: ";
    static constexpr std::string_view kTraceSeparator = " | ";

    // Set while the guide waits for a click on the binding of GuideTargetId;
    // the guide's ArmInput and DisarmInput write both with the input gate.
    static inline bool GuideRestricted = false;
    static inline std::int32_t GuideTargetId = 0;

    CUiBinding() = default;
    // A copy keeps the id only; it hooks, sizes and registers itself again.
    CUiBinding(const CUiBinding& other) : engine::MonoBehaviour(other), id_(other.id_) {}

    const std::string& GetName() const noexcept { return name_; }
    UIWidget* GetTarget() const noexcept { return target_.get(); }
    engine::GameObject* GetChild() const noexcept { return child_.get(); }
    std::int32_t GetId() const noexcept { return id_; }
    void SetId(std::int32_t id) noexcept { id_ = id; }
    CUiEventSource* GetListener() const noexcept { return listener_; }

    // The event manager (the UI manager's component); none while it does not exist.
    static CEventManager* GetEventManager();

    // Hooks the handlers into the listener's empty slots, sizes the collider,
    // takes the object's name and, with an event manager, the visual child's
    // widget as target and registers. Failures are logged as warnings and
    // leave the binding partly set up.
    virtual void Setup(std::int32_t ignored);
    // The listener's four handlers.
    virtual void OnActivate(engine::GameObject* source);
    virtual void OnPress(engine::GameObject* source);
    virtual void OnRelease(engine::GameObject* source);
    virtual void OnClickSound(engine::GameObject* source);

  protected:
    void Start() override;

  private:
    void ApplyHeld(bool held);
    static bool InMainPlay();

    // The listener is a component of this object, so it lives as long as the binding.
    CUiEventSource* listener_ = nullptr;
    std::int32_t id_ = 0;
    engine::Ref<engine::GameObject> child_;
    engine::Ref<UIWidget> target_;
    std::string name_;
};
