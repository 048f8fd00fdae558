/*
 * Switches the badge's whole object on or off, if present.
 */
#include "data/CBadgeBase.h"

ENGINE_REGISTER(CBadgeBase, ENGINE_METHOD(SetVisible));

void CBadgeBase::SetVisible(bool visible) {
    if (engine::GameObject* object = gameObject()) object->SetActive(visible);
}
