/*
 * Registers the path node component and its three fields with the engine.
 */
#include "battle/figures/authoring/CPathNode.h"

#include "engine/objects/Fields.h"

ENGINE_REGISTER(CPathNode);
ENGINE_FIELDS(CPathNode, ENGINE_FIELD(speed), ENGINE_FIELD(hold), ENGINE_FIELD(relative));
