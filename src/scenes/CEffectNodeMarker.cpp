/*
 * Registers the plain data component, which needs no other code.
 */
#include "scenes/CEffectNodeMarker.h"

ENGINE_REGISTER(CEffectNodeMarker);
