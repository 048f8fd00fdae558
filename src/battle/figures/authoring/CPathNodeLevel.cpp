/*
 * Registers the component holding one clip frame's settings and lists all eight of its fields with
 * the engine.
 */
#include "battle/figures/authoring/CPathNodeLevel.h"

#include "engine/objects/Fields.h"

ENGINE_REGISTER(CPathNodeLevel);
ENGINE_FIELDS(CPathNodeLevel, ENGINE_FIELD(speed), ENGINE_FIELD(hold), ENGINE_FIELD(anchor), ENGINE_FIELD(share),
              ENGINE_FIELD(soundName), ENGINE_FIELD(effectName), ENGINE_FIELD(followMode), ENGINE_FIELD(shake));
