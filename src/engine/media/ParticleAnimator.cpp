/*
 * Hands ParticleAnimator to the engine's registration macro and adds no behaviour.
 */
#include "engine/media/ParticleAnimator.h"

#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleAnimator);

}  // namespace engine
