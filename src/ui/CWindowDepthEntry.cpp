/*
 * Moves a window along z from its registered base, not from its current place, so repeated offsets
 * do not add up.
 */
#include "ui/CWindowDepthEntry.h"

#include "engine/objects/Transform.h"

void CWindowDepthEntry::RestoreZ() const { OffsetZ(0.0f); }

void CWindowDepthEntry::OffsetZ(float dz) const {
    engine::GameObject* go = window.get();
    if (!go) return;
    engine::Transform* t = go->transform();
    engine::Vector3 p = t->localPosition();
    p.z = baseZ + dz;
    t->set_localPosition(p);
}
