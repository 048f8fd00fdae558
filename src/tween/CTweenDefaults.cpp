/*
 * Names the CTweenDefaults settings for the engine's reset registry, as one group.
 */
#include "tween/CTweenDefaults.h"

#include "engine/objects/ResetRegistry.h"

// A setting added to the class must be added here too to belong to the group.
ENGINE_RESET_SLOTS("tween defaults", CTweenDefaults::duration, CTweenDefaults::delay, CTweenDefaults::colorProperty,
                   CTweenDefaults::easeKind, CTweenDefaults::localSpace, CTweenDefaults::space,
                   CTweenDefaults::lineColor, CTweenDefaults::followTimeScale, CTweenDefaults::followTime,
                   CTweenDefaults::fadeDepth, CTweenDefaults::aheadFraction, CTweenDefaults::realTimeSteps,
                   CTweenDefaults::up)
