#pragma once
// Keeps the few shared objects that several screens show, from bundles of
// kind 5: one inactive instance of each under its own object. Screens that
// wait for them register; bundles no live waiter needs go back to the
// bundle cache in passes every 30 s of real time, and after 17 such
// releases unused assets are swept.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CStateBadge;
class COneDownloadRec;
class UIAtlas;

namespace engine {
class Prefab;
}

struct TBundleObjectEntry {
    std::uint8_t requested = 0;
    engine::Ref<engine::GameObject> instance;
    // The built-in or kept prefab last answered for the name, held so that
    // the object handed out stays valid.
    std::shared_ptr<engine::Prefab> prefab;
};

class CBundleObjectCache : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBundleObjectCache, engine::MonoBehaviour)
public:
    static constexpr std::array<std::string_view, 3> kEntryNames = {"shared_frame", "shared_badge", "shared_glow"};
    static constexpr std::int32_t kKind = 5;
    static constexpr std::int32_t kParam = 24;
    static constexpr float kReleaseInterval = 30.0f;
    static constexpr std::size_t kReleaseAtNames = 20;
    static constexpr std::int16_t kSweepAfter = 17;

    static CBundleObjectCache* Get();

    void AddEntry(std::string_view name);
    void PreloadAll();
    // The kept instance, else the prefab of the resources or a kept bundle;
    // else the bundle is asked for once.
    engine::Object* GetObject(std::string_view name);
    bool IsNameListed(std::string_view bundleName) const;
    // The cached object of that name instantiated under the parent, inactive,
    // named without the engine's clone suffix; none for an empty name, a
    // missing parent or no such object.
    engine::GameObject* CloneObject(std::string_view name, engine::GameObject* parent);
    // The same, answering the clone's T (added when the clone has none).
    template <class T>
    T* CloneObject(std::string_view name, engine::GameObject* parent) {
        engine::GameObject* copy = CloneObject(name, parent);
        if (!copy) return nullptr;
        T* found = copy->GetComponent<T>();
        return found ? found : copy->AddComponent<T>();
    }
    UIAtlas* GetSpriteAtlas(std::string_view objectName, std::string_view childPath);
    void LoadObject(std::string_view name);
    void AddWaiter(CStateBadge* waiter);
    void OnBundleLoaded(std::string_view bundleName);
    void OnBundleFailed(const COneDownloadRec* record);
    void ReleasePass();

    const std::vector<std::string>& GetNames() const noexcept { return names_; }
    std::size_t GetWaiterCount() const noexcept { return waiters_.size(); }
    std::int16_t GetReleaseCount() const noexcept { return releaseCount_; }
    const TBundleObjectEntry* FindEntry(std::string_view name) const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::map<std::string, TBundleObjectEntry, std::less<>> entries_;
    std::vector<engine::Ref<CStateBadge>> waiters_;
    std::vector<std::string> names_;
    std::int16_t releaseCount_ = 0;
    float lastReleaseTime_ = 0.0f;
};
