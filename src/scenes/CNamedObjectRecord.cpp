#include "scenes/CNamedObjectRecord.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/CStringUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"

std::string CNamedObjectRecord::FrameName(int frame) { return fmt::format("{}{}", kFrameFormatPrefix, frame); }

void CNamedObjectRecord::SetFrameName(std::string_view name) {
    frameName = name.empty() ? std::string() : std::string(CStringUtil::Trim(name));
}

UISprite* CNamedObjectRecord::FindSprite() {
    if (sprite) return sprite.get();
    engine::GameObject* go = object.get();
    if (!go) return nullptr;
    for (int i = 1; i <= kMaxSpriteChild; ++i) {
        engine::Transform* child = go->transform()->Find(FrameName(i));
        UISprite* found = child ? child->gameObject()->GetComponent<UISprite>() : nullptr;
        if (found) {
            sprite = found;
            return found;
        }
    }
    return nullptr;
}

void CNamedObjectRecord::ApplySpriteName(std::string_view name, bool force) {
    UISprite* target = FindSprite();
    if (!target) return;
    if (!force && target->spriteName() == name) return;
    UIAtlas* atlas = target->atlas();
    if (!atlas || !atlas->GetSprite(name)) {
        std::shared_ptr<UIAtlas> other = CCommonUtil::FindAtlasWithSprite(object.get(), name);
        if (!other) {
            if (AppGlobals::DebugFlag)
                CScreenLogger::LogWarning(fmt::format("{}{}{}", objectName, kMissingFrameWarning, name));
            return;
        }
        target->set_atlas(std::move(other));
    }
    target->set_spriteName(std::string(name));
    target->MakePixelPerfect();
}

void CNamedObjectRecord::StampShown() { shownTime = AppGlobals::GetGameClock(); }

bool CNamedObjectRecord::CheckExpired(bool unregister) {
    engine::GameObject* go = object.get();
    if (!go || visible || !releaseWhenHidden || !AppGlobals::HasElapsed(shownTime, kReleaseAfter)) return false;
    shownTime = AppGlobals::GetGameClock();
    Release(unregister);
    return true;
}

void CNamedObjectRecord::Release(bool unregister) {
    AppGlobals::DestroyUIObject(object.get(), unregister);
    sprite = nullptr;
    object = nullptr;
    objectName.clear();
    frameName.clear();
    soundSpec = TSoundSpec{};
    visible = false;
    shownTime = 0.0f;
    releaseWhenHidden = false;
    ResetMove();
    firstShownTime = 0.0f;
}

void CNamedObjectRecord::ResetMove() {
    moveStart = {0, 0, 0};
    moveEnd = {0, 0, 0};
    moveDuration = 0.0f;
    moveToken = 0;
}
