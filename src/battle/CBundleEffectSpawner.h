#pragma once
// Places short animated effects whose prefabs come from bundles (the bundle
// and the prefab share the effect's name): at once when the bundle is
// loaded, else after requesting it on route 21, which also carries the
// line-up panel's bundles. Every 30 s it unloads the bundles no request
// needs any more.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/KeptFind.h"
#include "engine/objects/MonoBehaviour.h"

struct TEffectRequest {
    using Callback = std::function<void(std::int32_t result, const std::string& name)>;

    std::string name;
    std::int32_t fps = 0;
    engine::Ref<engine::GameObject> parent;
    // Told (0, name) when the effect finished, (1, name) when dropped.
    Callback callback;
    engine::Ref<engine::GameObject> instance;
    bool placeOnLoad = true;
    bool keepVisible = false;
    engine::Vector3 position{};
    float zOffset = 0.0f;
};

class CBundleEffectSpawner : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleEffectSpawner, engine::MonoBehaviour)
public:
    static constexpr std::string_view kDefaultParentName = "EffectLayer";
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kBundleParam = 21;
    static constexpr float kSweepInterval = 30.0f;
    static constexpr float kSweepDelayAfterEffect = 15.0f;
    static constexpr std::string_view kUnloadFailedLine = "Effect bundle could not be unloaded: ";

    CBundleEffectSpawner() = default;
    CBundleEffectSpawner(const CBundleEffectSpawner& other);

    bool Spawn(std::string_view name, std::int32_t fps, float x, float y, float z);
    bool Spawn(std::string_view name, std::int32_t fps, TEffectRequest::Callback callback, engine::GameObject* parent,
               float x, float y, float z);
    bool AddRequest(TEffectRequest request);
    bool HasPendingRequest(std::string_view name) const;
    bool Instantiate(std::size_t index);
    void OnBundleLoaded(std::string_view name);
    void OnBundleFailed(std::string_view name);
    void DropRequest(std::size_t index);
    void DestroyInstance(std::string_view name, engine::GameObject* instance);
    void SweepUnusedBundles();

    std::size_t GetRequestCount() const noexcept { return requests_.size(); }
    const TEffectRequest& GetRequest(std::size_t i) const { return requests_.at(i); }
    const std::vector<std::string>& GetLoadedBundles() const noexcept { return loadedBundles_; }
    float GetLastSweep() const noexcept { return lastSweep_; }
    engine::GameObject* GetDefaultParent() const noexcept { return defaultParent_.get(); }

protected:
    void Update() override;

private:
    std::vector<TEffectRequest> requests_;
    std::vector<std::string> loadedBundles_;
    float lastSweep_ = 0.0f;
    engine::Ref<engine::GameObject> defaultParent_;
    engine::KeptFind parentLookup_;
};
