/*
 * Registers the trail component, whose behaviour is defined inline, with the engine.
 */
#include "scenes/CAfterimageTrail.h"

ENGINE_REGISTER(CAfterimageTrail);
