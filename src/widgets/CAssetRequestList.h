#pragma once
// The hub's bookkeeping of item icons for every screen that shows items: the
// shared icon widget made from one prefab and handed out with a record of
// who took it, the icon ids whose bundles were requested with the widgets
// waiting for them, and a periodic trim that unloads icon bundles no
// recorded widget shows any more.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CItemIcon;

// One handed-out or registered widget under its requester's key.
struct TAssetRequest {
    std::string Name;
    engine::Ref<engine::Component> Target;
};

class CAssetRequestList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAssetRequestList, engine::MonoBehaviour)
public:
    static constexpr float kTrimInterval = 30.0f;
    // Bundles are unloaded only from this many requested ids on.
    static constexpr std::size_t kTrimAtIds = 22;
    // An arrival looks at no more waiting positions than indices 0 to this.
    static constexpr std::size_t kWaitingWalkLimit = 200;
    // An icon bundle's id follows the first separator of its name.
    static constexpr char kSeparator = '_';
    static constexpr std::string_view kTrimLogSuffix = " trimmed";

    // The hub's list; none without a hub.
    static CAssetRequestList* Find();

    // Requests the shared widget's prefab bundle (kind 5, code 20).
    static bool RequestPrefabBundle();
    // A shared icon widget object for the requester, recorded under its key;
    // none before the prefab arrived or for an empty key.
    engine::GameObject* Fetch(std::string_view name);
    void AddEntry(std::string_view name, engine::Component* target);
    // Removes the first record of that key and target.
    void FindEntry(std::string_view name, const engine::Component* target);
    void RemovePair(std::string_view name, const engine::Component* target) { FindEntry(name, target); }
    // Removes every record of that key, from the last to the first.
    void RemoveByName(std::string_view name);
    // Gives a fetched widget back: record gone, widget cleared, object pooled.
    void ReleaseIcon(std::string_view name, CItemIcon* icon);
    void RegisterWaitingIcon(CItemIcon* icon);
    void AddRequestedId(std::int32_t id);
    bool HasRequestedId(std::int32_t id) const;
    // A bundle of code 20 has arrived: the shared prefab, or an icon bundle
    // whose waiting widgets now load their art.
    void OnBundleLoaded(std::string_view name);
    void Trim();

    // The id in an icon bundle's name: the text after the first separator,
    // trimmed; 0 when it is no decimal integer.
    static std::int32_t IdOfBundle(std::string_view name);

    bool IsPrefabReady() const noexcept { return prefabReady_ != 0; }
    const std::vector<TAssetRequest>& GetRequests() const noexcept { return requests_; }
    const std::vector<std::int32_t>& GetRequestedIds() const noexcept { return requestedIds_; }
    std::size_t GetWaitingCount() const noexcept { return waitingIcons_.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::GameObject* InstantiatePrefab() const;

    float lastTrimTime_ = 0.0f;
    std::uint8_t prefabReady_ = 0;
    std::vector<engine::Ref<CItemIcon>> waitingIcons_;
    std::vector<TAssetRequest> requests_;
    std::vector<std::int32_t> requestedIds_;
};
