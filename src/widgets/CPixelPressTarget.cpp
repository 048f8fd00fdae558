/*
 * Decides by the sprite's alpha whether a press belongs to this object. Start aims a button
 * message at the object itself; the message calls OnPressed, which runs HitTest and on a miss
 * offers the press to the neighbours through TryTake. Whoever accepts calls Fire, which reports to
 * the owner found in Start.
 */
#include "widgets/CPixelPressTarget.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/media/Camera.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"
#include "ui/CUICamera.h"
#include "widgets/CPressPanel.h"

ENGINE_REGISTER(CPixelPressTarget, ENGINE_METHOD(OnPressed));

void CPixelPressTarget::EnsureButtonMessage(engine::GameObject* object, bool includeChildren,
                                            engine::GameObject* target, std::string_view functionName,
                                            int trigger) {
    if (!object || object->IsDestroyed()) return;
    // A message component already present is aimed anew, not doubled.
    UIButtonMessage* message = CCommonUtil::GetOrAddComponent<UIButtonMessage>(object);
    message->target = target;
    message->functionName = std::string(functionName);
    message->set_trigger(trigger);
    message->includeChildren = includeChildren;
}

void CPixelPressTarget::Start() {
    engine::Transform* t = transform();
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(p.x, p.y, kLocalZ));
    EnsureButtonMessage(gameObject(), true, gameObject(), kPressMethod, kPressTrigger);
    Sprite = gameObject()->GetComponent<UISprite>();
    CCommonUtil::GetOrAddComponent<engine::BoxCollider>(gameObject())
        ->set_size(engine::Vector3(1.0f, 1.0f, ColliderDepth));
    // Without a grandparent or its press panel Owner stays null, and Fire then does nothing.
    engine::Transform* parent = t->parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    Owner = grandparent ? grandparent->gameObject()->GetComponent<CPressPanel>() : nullptr;
}

void CPixelPressTarget::OnPressed() {
    if (HitTest()) {
        Fire();
        return;
    }
    for (const engine::Ref<CPixelPressTarget>* neighbour :
         {&Neighbour1, &Neighbour2, &Neighbour3, &Neighbour4, &Neighbour5}) {
        CPixelPressTarget* other = neighbour->get();
        // The first empty slot ends the search, so neighbours have to be filled from Neighbour1 on
        // without gaps. TryTake does not pass the press further, so targets may name each other
        // without a loop.
        if (!other || other->TryTake()) return;
    }
}

void CPixelPressTarget::Fire() {
    if (CPressPanel* owner = Owner.get()) owner->OnTargetPressed(this);
}

bool CPixelPressTarget::HitTest() {
    // An exception counts as a miss: it is logged, and the press moves on to the neighbours.
    try {
        UISprite* sprite = Sprite.get();
        engine::Camera* camera = CUICamera::GetFirstCamera();
        if (!sprite || !camera || !sprite->mainTexture()) return false;
        const engine::Texture2D* texture = sprite->mainTexture2D();
        if (!texture || !texture->isReadable()) return false;
        const engine::Rect rect = UIMath::ConvertToPixels(sprite->outerUV(), texture->width(), texture->height(), true);
        // Pointer and target both in UI units of the anchor.
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        if (!anchor) throw engine::NullReferenceError("pixel press target: no UI anchor");
        const engine::Vector3 scale = anchor->localScale();
        engine::Vector3 pointer = engine::Input::mousePosition();
        engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
        pointer = engine::Vector3(pointer.x / scale.x, pointer.y / scale.y, pointer.z);
        screen = engine::Vector3(screen.x / scale.x, screen.y / scale.y, screen.z);
        // The offset from the centre is halved: centre 100 and pointer 120 give 110, so 20 UI
        // units span 10 texels.
        const float pointX = (pointer.x + screen.x) * 0.5f;
        const float pointY = (pointer.y + screen.y) * 0.5f;
        const auto halfW = static_cast<float>(static_cast<int>(std::trunc(rect.width)) / 2);
        const auto halfH = static_cast<float>(static_cast<int>(std::trunc(rect.height)) / 2);
        const float left = std::floor(screen.x - halfW);
        const float top = std::floor(screen.y + halfH);
        // With rect.x 200, a width of 32 and the centre at 100, left is 84 and point 110 reads
        // texel 226.
        const float texelX = rect.x + (pointX - left);
        const float texelY = rect.y + (top - pointY);
        const int x = static_cast<int>(std::trunc(texelX));
        // Rows are counted from the top up to here and GetPixel counts from the bottom: texel row
        // 56 of a texture 256 high becomes 200.
        const int y = static_cast<int>(std::trunc(static_cast<float>(texture->height()) - texelY));
        return texture->GetPixel(x, y).a != 0.0f;
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleError(e.what());
        return false;
    }
}

bool CPixelPressTarget::InBounds() const {
    engine::Camera* camera = CUICamera::GetFirstCamera();
    if (!camera) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    const engine::Vector3 pointer = engine::Input::mousePosition();
    const engine::Vector3& size = transform()->localScale();
    // The full scale is allowed on either side of the centre, so a scale of 40 accepts 40 pixels
    // both left and right.
    return std::fabs(pointer.x - screen.x) <= size.x && std::fabs(pointer.y - screen.y) <= size.y;
}

bool CPixelPressTarget::TryTake() {
    // HitTest does not limit the texel to the sprite's own rectangle, so the bounds come first; a
    // distant pointer could otherwise read another sprite's texel in the atlas.
    if (!InBounds() || !HitTest()) return false;
    Fire();
    return true;
}
