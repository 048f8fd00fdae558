#include "net/CEventTokenButton.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/math/Vector3.h"

ENGINE_REGISTER(CEventTokenButton, ENGINE_METHOD(Setup), ENGINE_METHOD(Trigger));

void CEventTokenButton::Setup() {
    eventManager_ = engine::GameObject::Find(kEventManagerObject);
    engine::Transform* t = transform();
    engine::Vector3 local = t->localPosition();
    local.z = inFront ? kFrontDepth : kBackDepth;
    t->set_localPosition(local);
    // The child sprite's switch (1 in front, 0 behind) is set here once the
    // toolkit's sprite exists; a missing child or sprite is skipped.
}

void CEventTokenButton::Trigger() {
    if (!HasEventManager()) return;
    // The token of eventId for the local player (the event engine's scramble
    // of the player's id and name, written in decimal and converted to the
    // code page) goes to CEventManager.RunEventToken once the event engine
    // exists.
}
