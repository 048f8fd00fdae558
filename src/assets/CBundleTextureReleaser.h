#pragma once
// Hides a UI object and frees the textures its widgets draw with (sprites,
// sprite animations, atlases, label fonts; inactive children too) when a
// loaded bundle holds both the object and the texture. Each object is
// released once: released objects are remembered by their hierarchy path,
// and each texture key is recorded (and destroyed) once.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CBundleCache;

namespace engine {
class Texture;
}

class CBundleTextureReleaser : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleTextureReleaser, engine::MonoBehaviour)
public:
    // What a release scans: 0 every kind, else exactly one of these.
    static constexpr std::uint32_t kAll = 0;
    static constexpr std::uint32_t kSprites = 1;
    static constexpr std::uint32_t kAnimations = 2;
    static constexpr std::uint32_t kAtlases = 4;
    static constexpr std::uint32_t kLabels = 8;
    static constexpr int kPathLevels = 10;
    // Taken out of object names: an instantiated copy keys as its prefab.
    static constexpr std::string_view kNameCut = "(Clone)";
    static constexpr std::string_view kSeparator = "/";
    static constexpr std::string_view kNoBundleText1 = "texture release: no loaded bundle holds texture ";
    static constexpr std::string_view kNoBundleText2 = " with object ";
    static constexpr std::string_view kNoBundleText3 = "; it is kept";

    // False for no object, no bundle cache or an object whose path was
    // released before.
    bool Release(engine::GameObject* obj, std::uint32_t kinds);
    bool ReleaseAll(engine::GameObject* obj) { return Release(obj, kAll); }
    void Init();
    CBundleCache* GetBundleCache();

    // Up to kPathLevels ancestors, nearest last, each followed by the
    // separator; then the object's own name (without kNameCut) when asked.
    static std::string GetObjectPath(const engine::GameObject* obj, bool withName);

    // Texture key -> the bundle that holds it.
    const std::map<std::string, std::string>& GetTextureBundles() const noexcept { return textureBundles_; }

protected:
    void Start() override { Init(); }

private:
    void CollectTextures(engine::GameObject* obj, std::uint32_t kinds);
    void RecordTexture(std::string_view objectName, engine::Texture* texture, const std::string& path);
    void DestroyCollected();
    static std::string WithoutCut(std::string_view name);

    std::map<std::string, std::string> textureBundles_;
    std::map<std::string, engine::Ref<engine::GameObject>> released_;
    engine::Ref<CBundleCache> bundleCache_;
    std::vector<engine::Ref<engine::Texture>> pending_;
};
