/*
 * Registers the light component; its accessors are all inline in the header.
 */
#include "engine/media/Light.h"

#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(Light);

}  // namespace engine
