/*
 * Registers MeshRenderer with the engine, and does nothing else.
 */
#include "engine/MeshRenderer.h"

#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer);

}  // namespace engine
