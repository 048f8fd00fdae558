#pragma once
// Makes a screen's UI object an event trigger: it carries the event id the
// object starts and the widget of its visual child, and registers itself
// with the event manager under its name key so that the binding rows can give
// it its id and widget value. The click handlers, the guide's restriction and
// the collider sizing join with the guide.
// joins: CUiBinding

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class UIWidget;

class CUiBinding : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUiBinding, engine::MonoBehaviour)
public:
    // The visual child whose widget the binding drives.
    static constexpr std::string_view kChildName = "Visual";

    const std::string& GetName() const noexcept { return name_; }
    UIWidget* GetTarget() const noexcept { return target_.get(); }
    std::int32_t GetId() const noexcept { return id_; }
    void SetId(std::int32_t id) noexcept { id_ = id; }

    // Takes the object's name, and with an event manager the visual child's
    // widget as target, then registers with the manager.
    virtual void Setup(std::int32_t ignored);

protected:
    void Start() override;

private:
    std::int32_t id_ = 0;
    engine::Ref<engine::GameObject> child_;
    engine::Ref<UIWidget> target_;
    std::string name_;
};
