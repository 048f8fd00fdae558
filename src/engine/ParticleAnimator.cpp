/*
 * Registers ParticleAnimator with the engine, and does nothing else.
 */
#include "engine/ParticleAnimator.h"

#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleAnimator);

}  // namespace engine
