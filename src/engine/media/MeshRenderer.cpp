/*
 * Hands MeshRenderer to the engine's registration macro and adds no behaviour.
 */
#include "engine/media/MeshRenderer.h"

#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer);

}  // namespace engine
