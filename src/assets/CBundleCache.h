#pragma once
// Keeps the downloaded bundles of prefabs, textures, sounds and scenes by
// name until they are unloaded; loads assets out of them; sweeps unused
// engine assets after every tenth unload.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/CBundleRec.h"
#include "engine/objects/MonoBehaviour.h"

class CBundleCache : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleCache, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kKindObjects = 5;
    static constexpr std::uint8_t kSweepEvery = 10;
    // The localized text of a second arrival of a kept bundle, followed by its name.
    static constexpr std::int32_t kAlreadyKeptTextId = 501011;

    static CBundleCache* Get();

    void Add(std::string_view name, std::shared_ptr<engine::WWW> request, std::int32_t kind);
    bool Contains(std::string_view name) const;
    std::shared_ptr<engine::Prefab> LoadAsset(std::string_view name, bool setMark);
    std::shared_ptr<engine::Texture> LoadTexture(std::string_view name);
    template <class T>
    std::shared_ptr<T> LoadTyped(std::string_view name, std::int32_t kind);
    std::shared_ptr<engine::AssetBundle> FindBundle(std::string_view asset) const;
    std::string FindBundleNameWithBoth(std::string_view first, std::string_view second) const;
    bool UnloadBundle(std::string_view name);
    void ReleaseMarked();
    void UnloadAll();
    std::uint8_t GetUnloadCount() const noexcept { return unloadCount_; }
    std::size_t Count() const noexcept { return bundles_ ? bundles_->size() : 0; }

protected:
    void Awake() override;

private:
    CBundleRec* FindRecord(std::string_view name);
    void LogFailure(const std::exception& e);

    std::uint8_t unloadCount_ = 0;
    // In insertion order: the first bundle that holds an asset answers for it.
    std::optional<std::vector<CBundleRec>> bundles_{std::in_place};
};

template <class T>
std::shared_ptr<T> CBundleCache::LoadTyped(std::string_view name, std::int32_t kind) {
    if (name.empty() || !bundles_) return nullptr;
    bool searchAll = kind == 2;
    try {
        if (CBundleRec* own = FindRecord(name)) {
            if (std::shared_ptr<T> asset = own->LoadTyped<T>(name)) return asset;
            if (auto bundle = own->Bundle()) bundle->Unload(false);
        }
    } catch (const std::exception& e) {
        LogFailure(e);
        searchAll = true;
    }
    if (!searchAll) return nullptr;
    for (CBundleRec& rec : *bundles_) {
        if (kind != 0 && rec.kind != kind) continue;
        if (std::shared_ptr<T> asset = rec.LoadTyped<T>(name)) return asset;
        if (rec.Contains(name))
            if (auto bundle = rec.Bundle()) bundle->Unload(false);
    }
    return nullptr;
}
