/*
 * Registers the class with the engine; its limits are compile-time constants.
 */
#include "data/CFixedLimits.h"

ENGINE_REGISTER(CFixedLimits);
