/*
 * Reads assets out of the bundle that a finished request carries and ends that bundle's life. The
 * loaders fetch the bundle anew on each call, so after Unload they return null.
 */
#include "assets/CBundleRec.h"

#include "engine/bundles/Prefab.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"

namespace {
template <class T>
std::shared_ptr<T> Exactly(const std::shared_ptr<engine::Object>& asset) {
    // Demands the exact type name, so a derived type is refused, unlike in LoadTyped; the match is
    // what makes the static cast valid.
    if (!asset || std::string_view(asset->TypeName()) != T::kTypeName) return nullptr;
    return std::static_pointer_cast<T>(asset);
}
}  // namespace

std::shared_ptr<engine::AudioClip> CBundleRec::LoadAudioClip(std::string_view asset) const {
    std::shared_ptr<engine::AssetBundle> bundle = Bundle();
    if (!bundle || !bundle->Contains(asset)) return nullptr;
    return Exactly<engine::AudioClip>(bundle->Load(asset));
}

std::shared_ptr<engine::Texture> CBundleRec::LoadTexture(std::string_view asset) const {
    return LoadTyped<engine::Texture>(asset);
}

std::shared_ptr<engine::Prefab> CBundleRec::LoadGameObject(std::string_view asset) const {
    std::shared_ptr<engine::AssetBundle> bundle = Bundle();
    if (!bundle || !bundle->Contains(asset)) return nullptr;
    return Exactly<engine::Prefab>(bundle->Load(asset));
}

bool CBundleRec::Contains(std::string_view asset) const {
    std::shared_ptr<engine::AssetBundle> bundle = Bundle();
    return bundle && bundle->Contains(asset);
}

void CBundleRec::Unload() {
    if (!request) return;
    // The bundle is reached through the request, so it goes first. Resetting the pointer makes a
    // second call do nothing.
    if (std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle()) bundle->Unload(true);
    request->Dispose();
    request.reset();
}
