/*
 * Flips a component's own switch, calling OnEnabledChanged only on a real change, and combines it
 * with the object's active state.
 */
#include "engine/objects/Behaviour.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(Behaviour);

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    OnEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
