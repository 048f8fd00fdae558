#pragma once
// A value 0..1 shown by stretching a foreground along a full size, with an
// optional thumb at its end; dragged or pressed on its collider. With a
// number of steps above 1 the value snaps to them. The release of a press
// or drag on the collider is reported as the end of a drag.

#include <functional>
#include <string>

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "toolkit/UIValueWatcher.h"

class UISlider : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UISlider, engine::MonoBehaviour)
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    UISlider() = default;

    engine::Ref<engine::Transform> foreground;
    engine::Ref<engine::Transform> thumb;
    Direction direction = Direction::Horizontal;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnSliderChange";
    std::function<void(float)> onValueChange;
    // Told when the pointer that pressed or dragged the slider is released.
    std::function<void()> onDragFinished;
    int numberOfSteps = 0;
    // Told of every value the slider reports, so that a script that follows
    // the value may leave the Update pass until then.
    engine::Ref<UIValueWatcher> valueWatcher;

    // The slider whose change is being reported.
    static UISlider* current;

    float sliderValue() const;
    void set_sliderValue(float value);
    // The foreground's size at value 1 (its scale when the slider starts, unless set).
    const engine::Vector2& fullSize() const noexcept { return fullSize_; }
    void set_fullSize(const engine::Vector2& value);
    // Lays the foreground and thumb out for the current value and reports it.
    void ForceUpdate();

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);

protected:
    void Awake() override;

private:
    void Set(float value, bool force);
    void UpdateDrag();
    float rawValue_ = 1.0f;
    engine::Vector2 fullSize_;
    bool sized_ = false;
};
