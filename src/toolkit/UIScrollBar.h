#pragma once
// A bar whose foreground (a share `barSize` of the background) slides along
// it as `value` goes from 0 to 1. Dragging the foreground or pressing the
// background moves it; changes and the end of a drag are reported.

#include <functional>

#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"

class UIWidget;

class UIScrollBar : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIScrollBar, engine::MonoBehaviour)
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    UIScrollBar() = default;

    engine::Ref<UIWidget> background;
    engine::Ref<UIWidget> foreground;
    Direction direction = Direction::Horizontal;
    bool inverted = false;
    // Told the bar that changed.
    std::function<void(UIScrollBar*)> onChange;
    std::function<void()> onDragFinished;

    // The bar whose change is being reported.
    static UIScrollBar* current;

    float value() const noexcept { return value_; }
    // Clamped to 0..1.
    void set_value(float v);
    float scrollValue() const noexcept { return value_; }
    void set_scrollValue(float v) { set_value(v); }
    float barSize() const noexcept { return size_; }
    void set_barSize(float v);
    float alpha() const;
    void set_alpha(float a);

    // Places the foreground for the current value and size.
    void ForceUpdate();

protected:
    void Start() override;

private:
    void OnPressBackground(engine::GameObject* go, bool pressed);
    void OnDragBackground(engine::GameObject* go, engine::Vector2 delta);
    void OnPressForeground(engine::GameObject* go, bool pressed);
    void OnDragForeground(engine::GameObject* go, engine::Vector2 delta);
    // The pointer's position along the background, 0..1; false when unknown.
    bool PointerShare(float& share) const;

    float value_ = 0.0f;
    float size_ = 1.0f;
    float grabOffset_ = 0.0f;
    bool hooked_ = false;
};
