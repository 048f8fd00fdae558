#include "events/CEventTokenButton.h"

#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "engine/objects/Transform.h"
#include "engine/math/Vector3.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CEventTokenButton, ENGINE_METHOD(Setup), ENGINE_METHOD(Trigger));

void CEventTokenButton::Setup() {
    eventManager_ = engine::GameObject::Find(kEventManagerObject);
    engine::Transform* t = transform();
    engine::Vector3 local = t->localPosition();
    local.z = inFront ? kFrontDepth : kBackDepth;
    t->set_localPosition(local);
    // The child sprite's switch shows which side the button is on; a missing
    // child or sprite is skipped.
    if (engine::Transform* child = t->Find(kFrontSpriteChild))
        if (auto* sprite = child->gameObject()->GetComponent<UISprite>()) sprite->set_flag(inFront ? 1 : 0);
}

void CEventTokenButton::Trigger() {
    if (!HasEventManager()) return;
    if (auto* manager = eventManager_->GetComponent<CEventManager>()) manager->RunEventToken(CEventToken::Make(eventId));
}
