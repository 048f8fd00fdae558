/*
 * Registers Light with the engine, and does nothing else.
 */
#include "engine/Light.h"

#include "engine/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(Light);

}  // namespace engine
