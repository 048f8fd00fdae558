#pragma once
// One kept bundle: its name, the finished download that carries it, the
// release mark and the kind of the request that fetched it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/AssetBundle.h"
#include "engine/io/WWW.h"

namespace engine {
class AudioClip;
class Prefab;
class Texture;
}  // namespace engine

class CBundleRec {
public:
    CBundleRec() = default;
    CBundleRec(std::string name, std::shared_ptr<engine::WWW> request, std::int32_t kind)
        : name(std::move(name)), request(std::move(request)), kind(kind) {}

    // The request's bundle; none without a request, or once it was unloaded.
    std::shared_ptr<engine::AssetBundle> Bundle() const { return request ? request->assetBundle() : nullptr; }

    std::shared_ptr<engine::AudioClip> LoadAudioClip(std::string_view asset) const;
    std::shared_ptr<engine::Texture> LoadTexture(std::string_view asset) const;
    std::shared_ptr<engine::Prefab> LoadGameObject(std::string_view asset) const;
    // The asset of that name when it is a T or derived from T.
    template <class T>
    std::shared_ptr<T> LoadTyped(std::string_view asset) const {
        std::shared_ptr<engine::AssetBundle> bundle = Bundle();
        if (!bundle || !bundle->Contains(asset)) return nullptr;
        return std::dynamic_pointer_cast<T>(bundle->Load(asset));
    }
    bool Contains(std::string_view asset) const;
    // Unloads the bundle with everything loaded from it and lets the request go.
    void Unload();

    std::string name;
    std::shared_ptr<engine::WWW> request;
    bool releaseMark = false;
    std::int32_t kind = 0;
};
