/*
 * Registers a reset hook that returns the gizmo colour to white.
 */
#include "engine/gui/Gizmos.h"

#include "engine/objects/ResetRegistry.h"

ENGINE_RESET_HOOK("gizmo colour", [] { engine::Gizmos::set_color(engine::Color::white); })
