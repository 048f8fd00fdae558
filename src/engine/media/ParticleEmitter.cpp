/*
 * Hands ParticleEmitter to the engine's registration macro and adds no behaviour.
 */
#include "engine/media/ParticleEmitter.h"

#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleEmitter);

}  // namespace engine
