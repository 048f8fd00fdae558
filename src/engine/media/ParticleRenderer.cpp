/*
 * Hands ParticleRenderer to the engine's registration macro and adds no behaviour.
 */
#include "engine/media/ParticleRenderer.h"

#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(ParticleRenderer);

}  // namespace engine
