/*
 * Registers Behaviour and tracks its enabled flag; counting as active also takes a game object
 * that is active in the hierarchy.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(Behaviour);

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the call, so that OnEnabledChanged already reads the new value.
    enabled_ = value;
    OnEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
