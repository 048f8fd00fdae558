/*
 * Release walks the widgets under one object, collects the textures for which the bundle cache can
 * name a bundle, destroys them and then deactivates the object. Two memories last between calls:
 * released_ refuses an object path seen before, and textureBundles_ skips a texture already
 * recorded under that object. pending_ only carries textures from the collecting step to the
 * destroying one. Init empties both memories, after which the same paths can be released again.
 */
#include "assets/CBundleTextureReleaser.h"

#include <set>

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CBundleTextureReleaser, ENGINE_METHOD(Init), ENGINE_METHOD(ReleaseAll));

void CBundleTextureReleaser::Init() {
    textureBundles_.clear();
    released_.clear();
}

CBundleCache* CBundleTextureReleaser::GetBundleCache() {
    // Looked up on first use; while the main controller is absent or has no cache the result is
    // null, and the next call tries again.
    if (!bundleCache_)
        if (CMainController* mc = AppGlobals::GetMainController()) bundleCache_ = mc->GetBundleCache();
    return bundleCache_.get();
}

std::string CBundleTextureReleaser::WithoutCut(std::string_view name) {
    std::string out(name);
    // Only the first occurrence goes: "Panel(Clone)(Clone)" becomes "Panel(Clone)".
    if (const std::size_t at = out.find(kNameCut); at != std::string::npos) out.erase(at, kNameCut.size());
    return out;
}

std::string CBundleTextureReleaser::GetObjectPath(const engine::GameObject* obj, bool withName) {
    if (!obj) return {};
    std::string path = withName ? WithoutCut(obj->name()) : std::string();
    const engine::Transform* up = obj->transform()->parent();
    // Icon under Panel under Root gives "Root/Panel/Icon", or "Root/Panel/" without its own name.
    // Ancestors keep their names uncut, and those above the tenth level do not appear.
    for (int level = 0; up && level < kPathLevels; ++level, up = up->parent())
        path = up->gameObject()->name() + std::string(kSeparator) + path;
    return path;
}

bool CBundleTextureReleaser::Release(engine::GameObject* obj, std::uint32_t kinds) {
    if (!obj || !GetBundleCache()) return false;
    const std::string key = GetObjectPath(obj, true);
    // The test is on the path, not the object, so a fresh copy under the same parents is refused
    // too.
    if (released_.contains(key)) return false;
    // Remembered before the scan, so an object without any texture to free still counts as
    // released and is still hidden.
    released_.emplace(key, engine::Ref<engine::GameObject>(obj));
    CollectTextures(obj, kinds);
    DestroyCollected();
    obj->SetActive(false);
    return true;
}

void CBundleTextureReleaser::CollectTextures(engine::GameObject* obj, std::uint32_t kinds) {
    if (!obj || !GetBundleCache()) return;
    pending_.clear();
    const std::string path = GetObjectPath(obj, false);
    const std::string& name = obj->name();
    // True for 0 and 1, that is for kAll and kSprites.
    if (kinds <= kSprites)
        for (UISprite* sprite : obj->GetComponentsInChildren<UISprite>(true))
            if (engine::Texture* texture = sprite->mainTexture()) RecordTexture(name, texture, path);
    if (kinds == kAll || kinds == kAnimations)
        for (CSpriteFrameAnim* anim : obj->GetComponentsInChildren<CSpriteFrameAnim>(true))
            // The last frame is not visited.
            for (int i = 0; i + 1 < anim->GetFrameCount(); ++i) {
                const std::string* frame = anim->GetFrameName(i);
                if (!frame || frame->empty()) continue;
                for (const std::shared_ptr<UIAtlas>& atlas : anim->GetAtlases())
                    if (atlas && atlas->GetSprite(*frame)) {
                        if (engine::Texture* texture = atlas->texture()) RecordTexture(name, texture, path);
                        // The first atlas that has the frame settles it, even if that atlas has no
                        // texture.
                        break;
                    }
            }
    if (kinds == kAll || kinds == kAtlases) {
        // Atlases are assets here, not components: the ones the object's
        // sprites draw from, each once.
        std::set<const UIAtlas*> seen;
        for (UISprite* sprite : obj->GetComponentsInChildren<UISprite>(true))
            if (const UIAtlas* atlas = sprite->atlas(); atlas && seen.insert(atlas).second)
                if (engine::Texture* texture = atlas->texture()) RecordTexture(name, texture, path);
    }
    // A label whose font has no atlas is passed over.
    if (kinds == kAll || kinds == kLabels)
        for (UILabel* label : obj->GetComponentsInChildren<UILabel>(true))
            if (const UIFont* font = label->font(); font && font->atlas())
                if (engine::Texture* texture = font->atlas()->texture()) RecordTexture(name, texture, path);
}

void CBundleTextureReleaser::RecordTexture(std::string_view objectName, engine::Texture* texture,
                                           const std::string& path) {
    CBundleCache* cache = GetBundleCache();
    if (!cache || !texture) return;
    const std::string object = WithoutCut(objectName);
    // The object is the released one, not the widget. With path "Root/Panel/", object "Icon" and
    // texture "gold" the key is "Root/Panel//Icon/gold"; the path brings its own closing
    // separator, hence the double one.
    std::string key = path + std::string(kSeparator) + object + std::string(kSeparator) + texture->name();
    // Many widgets can share one atlas texture; only its first sighting queues it for destruction.
    if (textureBundles_.contains(key)) return;
    std::string bundle = cache->FindBundleNameWithBoth(object, texture->name());
    // Nothing is recorded here, so the next sighting asks the cache and logs again.
    if (bundle.empty()) {
        CScreenLogger::Log(std::string(kNoBundleText1) + texture->name() + std::string(kNoBundleText2) + object +
                           std::string(kNoBundleText3));
        return;
    }
    textureBundles_.emplace(std::move(key), std::move(bundle));
    pending_.emplace_back(texture);
}

void CBundleTextureReleaser::DestroyCollected() {
    while (!pending_.empty()) {
        // A reference that has gone empty is simply popped.
        if (engine::Texture* texture = pending_.back().get()) engine::Object::DestroyImmediate(texture);
        pending_.pop_back();
    }
}
