#pragma once
// Keeps one atlas texture per texture name: UI prefabs from different bundles
// (or from a bundle and the built-in resources) often bring their own copy of
// the same sheet, so every atlas using that name is pointed at the kept one
// and the duplicates are destroyed. The kept texture is dropped once the last
// atlas using it is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine
class UIAtlas;

// One texture name: the kept texture and the atlases that draw from it.
class CAtlasTextureRec {
public:
    // PurgeDestroyed looks at no more entries than this per call.
    static constexpr std::size_t kPurgeBatch = 100;

    CAtlasTextureRec(std::shared_ptr<engine::Texture2D> texture, std::int32_t kind);

    // Keeps `texture` (a copy of it with makeCopy, when its pixels can be
    // read) and points every listed atlas at it; nothing for none.
    void SetTexture(std::shared_ptr<engine::Texture2D> texture, bool makeCopy, std::int32_t kind);
    // Bundle textures (kind 1) are kept as copies, built-in ones as they are.
    void SetTextureForKind(std::shared_ptr<engine::Texture2D> texture, std::int32_t kind);
    // Lists the atlas (taking its texture when none is kept); true when the
    // record then serves more than one atlas.
    bool AddAtlas(UIAtlas* atlas, std::int32_t kind);
    // False when the atlas is not listed; else PurgeAndRelease after removing it.
    bool RemoveAtlas(UIAtlas* atlas);
    void PurgeDestroyed();
    // True when no atlas is left (the texture then dropped, except the
    // default font's); false while atlases remain or on a failure.
    bool ReleaseIfUnused();
    bool PurgeAndRelease();

    const std::string& name() const noexcept { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    std::int32_t kind() const noexcept { return kind_; }
    void set_kind(std::int32_t kind) noexcept { kind_ = kind; }
    std::uint8_t isCopy() const noexcept { return isCopy_; }
    void set_isCopy(std::uint8_t value) noexcept { isCopy_ = value; }
    engine::Texture2D* texture() const noexcept { return texture_.get(); }
    const std::shared_ptr<engine::Texture2D>& textureAsset() const noexcept { return texture_; }
    const std::vector<engine::Ref<UIAtlas>>& atlases() const noexcept { return atlases_; }
    std::size_t atlasCount() const noexcept { return atlases_.size(); }

private:
    void ReplaceTexture(std::shared_ptr<engine::Texture2D> texture, const std::string& name);
    bool Lists(const UIAtlas* atlas) const;

    std::uint8_t isCopy_ = 0;
    std::shared_ptr<engine::Texture2D> texture_;
    std::vector<engine::Ref<UIAtlas>> atlases_;
    std::string name_;
    std::int32_t kind_ = 0;
};

class CResourceRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CResourceRegistry, engine::MonoBehaviour)
public:
    // Every this many unregistrations that left a record unused, all records
    // are purged; at kEngineSweepAt the engine's unused assets are swept too
    // and the count starts again.
    static constexpr std::int32_t kRecordSweepInterval = 16;
    static constexpr std::int32_t kEngineSweepAt = 33;

    CResourceRegistry() = default;
    // A copied registry would share nothing with the textures it keeps.
    CResourceRegistry(const CResourceRegistry&) = delete;

    // The record of the atlas's texture key; none when there is none.
    CAtlasTextureRec* FindRecord(const UIAtlas* atlas) const;
    // An atlas gives itself, a sprite its atlas, a label its own font's atlas;
    // anything else none.
    static UIAtlas* AtlasOf(engine::Object* component);

    void RegisterAtlasesOf(engine::Object* component, engine::GameObject* root, std::int32_t kind);
    void UnregisterAtlasesOf(engine::Object* component);
    void RegisterAtlas(UIAtlas* atlas, engine::GameObject* root, std::int32_t kind);
    void UnregisterAtlas(UIAtlas* atlas);
    // Purges destroyed atlases from every record and drops unused textures.
    void SweepRecords();
    // The atlases of every sprite and label under the root, inactive ones
    // included, with the root's source kind (0 with skipLookup).
    void RegisterUI(engine::GameObject* root, bool skipLookup);
    void UnregisterUI(engine::GameObject* root);
    // Every UI root that holds a sprite of the scene, once each, skipping the lookup.
    void ScanAll();
    // Destroys the kept bundle textures (kind 1), then sweeps unused assets.
    void DestroyBundleTextures();
    // One line per record whose texture exists: position, texture name,
    // copy or shared, and the number of atlases; empty when there is none.
    std::string Report() const;

    static constexpr std::string_view kUIRootName = "UI Root";
    static constexpr std::int32_t kKindBundle = 1;

    // The atlas's texture name, else its own name.
    static std::string TextureKey(const UIAtlas* atlas);
    // Goes to the console while the resource log is on and the line passes
    // its filter.
    static void ResourceLog(std::string_view line);

    const std::vector<std::unique_ptr<CAtlasTextureRec>>& records() const noexcept { return records_; }
    std::int32_t releaseCount() const noexcept { return releaseCount_; }

protected:
    void Start() override;

private:
    std::vector<std::unique_ptr<CAtlasTextureRec>> records_;
    std::unordered_map<std::string, std::int32_t> index_;
    std::int32_t releaseCount_ = 0;
};
