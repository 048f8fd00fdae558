#pragma once
// A component that can be switched on and off.

#include "engine/objects/Component.h"

namespace engine {

class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    virtual void OnEnabledChanged() {}

private:
    bool enabled_ = true;
};

}  // namespace engine
