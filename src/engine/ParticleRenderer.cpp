/*
 * Registers ParticleRenderer with the engine, and does nothing else.
 */
#include "engine/ParticleRenderer.h"

#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleRenderer);

}  // namespace engine
