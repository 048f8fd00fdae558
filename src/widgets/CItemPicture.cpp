/*
 * Places the picture object under the scene's stage object and turns presses on it into dragValue,
 * which is 1 while it is held and 0 otherwise. Attach adds the two message components that call
 * back into the same object, and Detach removes them and unparents the object, with attached_
 * pairing the two calls.
 */
#include "widgets/CItemPicture.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"

ENGINE_REGISTER(CItemPicture, ENGINE_METHOD(OnPicturePress), ENGINE_METHOD(OnPictureRelease));

void CItemPicture::Attach() {
    if (engine::GameObject* stage = engine::GameObject::Find(kStageName))
        transform()->SetParent(stage->transform(), false);
    engine::GameObject* self = gameObject();
    self->SetActive(true);
    // A repeated Attach still reparents and activates the object, but a second pair of messages
    // would call each handler twice.
    if (!attached_) {
        // Two messages of their own: the press and the release.
        for (const auto& [method, trigger] : {std::pair{kPressMethod, UIButtonMessage::Trigger::OnPress},
                                              std::pair{kReleaseMethod, UIButtonMessage::Trigger::OnRelease}}) {
            UIButtonMessage* message = self->AddComponent<UIButtonMessage>();
            message->target = self;
            message->functionName = std::string(method);
            message->trigger = trigger;
        }
    }
    attached_ = true;
}

void CItemPicture::Detach() {
    if (!attached_) return;
    attached_ = false;
    // The release message goes away below, so a picture detached while held would otherwise keep
    // its 1.
    dragValue = 0.0f;
    for (UIButtonMessage* message : gameObject()->GetComponents<UIButtonMessage>())
        if (message->functionName == kPressMethod || message->functionName == kReleaseMethod)
            CCommonUtil::DestroyObject(message, true);
    transform()->SetParent(nullptr, false);
}
