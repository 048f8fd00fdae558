/*
 * Registers ParticleEmitter with the engine, and does nothing else.
 */
#include "engine/ParticleEmitter.h"

#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleEmitter);

}  // namespace engine
