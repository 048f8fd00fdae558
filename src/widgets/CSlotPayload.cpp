/*
 * Awake points ownerObject at the component's own game object.
 */
#include "widgets/CSlotPayload.h"

#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CSlotPayload);

void CSlotPayload::Awake() {
    if (engine::GameObject* own = gameObject()) ownerObject = own;
}
