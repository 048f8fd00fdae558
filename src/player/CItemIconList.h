#pragma once
// Gets item icons onto the screen: icon bundles (one per icon number) are
// requested for the slots that show them and for callers that wait, the
// arrived assets that callers still use are held, and bundles no slot shows
// any more are unloaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CItemSlot;
class COneDownloadRec;
class UIAtlas;
struct TDownloadResult;
namespace engine {
class Prefab;
}

class CItemIconList : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemIconList, engine::MonoBehaviour)
public:
    // Called with (bundle name, 1) when the icon is there, (bundle name, 0) when not.
    using ObjectIntHandler = std::function<void(const std::string&, std::int32_t)>;

    static constexpr std::string_view kIconPrefix = "itemicn_";
    static_assert(kIconPrefix.size() == 8);
    static constexpr std::string_view kTemplateBundle = "itemslot";
    static constexpr std::string_view kAtlasBundle = "itematlas";
    // The atlas bundle's object is valid only with a child of this name.
    static constexpr std::string_view kDefaultFrameName = "frame_default";
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestParam = 17;
    static constexpr std::int32_t kWaitingMode = 4;
    static constexpr std::size_t kRequestedKept = 20;
    static constexpr std::size_t kSweepAtNumbers = 20;
    static constexpr float kSweepInterval = 20.0f;
    static constexpr float kSettledMotion = 2.0f;
    static constexpr std::size_t kSlotWalkLimit = 200;
    static constexpr std::int16_t kAtlasUnloadWeight = 16;
    static constexpr std::int16_t kAssetSweepAt = 17;

    static CItemIconList* Find();

    bool HasPending() const noexcept { return !pending_.empty(); }
    bool HasWaitingSlots() const noexcept { return !waitingSlots_.empty(); }
    bool Contains(std::int32_t number) const;
    void AddBundleNumber(std::int32_t number);
    void RegisterSlot(CItemSlot* slot, std::int32_t number);
    void QueueBundle(std::string_view name);
    void AddWaitingSlot(CItemSlot* slot);
    void RemoveIfPresent(CItemSlot* slot);
    bool IsHeld(std::string_view name) const;
    void SetPreloadView(engine::Component* view) { preloadView_ = view; }
    void ClearPending();
    void RequestAtlasBundle();

    // The inactive slot widget every list copies; asks for its bundle once
    // and answers none until it has arrived.
    engine::GameObject* GetSlotTemplate();
    void RequestTemplateBundle();
    // A new copy of the template under the parent; none without template.
    engine::GameObject* AddSlotInstance(engine::GameObject* parent);
    // The parent's slot child (named as the template), made when missing.
    CItemSlot* GetOrCreateSlot(engine::GameObject* parent);
    CItemSlot* FindSlot(engine::GameObject* parent) const;
    // The first listed atlas with a sprite of that name; none when none has it.
    std::shared_ptr<UIAtlas> FindAtlasWithSprite(std::string_view spriteName) const;
    const std::shared_ptr<UIAtlas>& GetDefaultIconAtlas() const noexcept { return defaultIconAtlas_; }
    const std::vector<std::shared_ptr<UIAtlas>>& GetAtlases() const noexcept { return atlases_; }

    // The icon bundle name of the item's first or second icon; empty without a row.
    static std::string FormatItemValue(std::int32_t itemId, bool second);
    // The icon number of a bundle name: what follows the prefix. Throws
    // FormatError when that is not a number.
    static std::int32_t IconNumberOf(std::string_view name);

    void RequestIcon(std::string_view name, ObjectIntHandler callback);
    void RequestItemIcon(std::int32_t itemId, bool second, ObjectIntHandler callback);
    bool TryLoadCached(std::string_view name, ObjectIntHandler callback);
    void InvokePending(std::string_view name, std::int32_t flag);

    void HoldAsset(std::string_view name, std::shared_ptr<engine::Prefab> asset);
    void ReleaseAsset(std::string_view name, std::shared_ptr<engine::Prefab> asset);
    void ReleaseAssetForced(std::string_view name);
    void ReleaseIconBundle(std::string_view name);

    // Download outcomes of requests with parameter 17.
    void OnBundleLoaded(std::string_view name, COneDownloadRec* record);
    void OnBundleFailed(std::string_view name, std::int32_t param);

    void ProcessQueue(bool onlyShown);
    void MarkRequested(std::string_view name);
    void SweepIconBundles();
    void Tick();

    const std::vector<std::int32_t>& GetNumbersInUse() const noexcept { return numbers_; }
    const std::vector<std::string>& GetRequestedNames() const noexcept { return requested_; }
    const std::vector<std::string>& GetQueue() const noexcept { return queue_; }

protected:
    void Update() override;

private:
    bool DeliverPending(std::string_view name, bool load);
    void OnIconBundleLoaded(std::string_view name, COneDownloadRec* record);
    void CreateTemplate();
    void OnAtlasBundleLoaded();
    void PruneWaitingSlots();
    // The slot's icon number (the second when usable); false without an item row.
    static bool SlotNumber(const CItemSlot& slot, std::int32_t& number);
    void LogInfo(const std::string& text) const;

    std::vector<engine::Ref<CItemSlot>> slots_;
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<engine::Prefab>>>> held_;
    std::vector<std::int32_t> numbers_;
    std::vector<std::string> queue_;
    std::vector<std::string> requested_;
    std::vector<std::pair<std::string, ObjectIntHandler>> pending_;
    std::vector<engine::Ref<CItemSlot>> waitingSlots_;
    float lastSweep_ = 0.0f;
    std::int16_t sweepCounter_ = 0;
    bool atlasRequested_ = false;
    bool templateRequested_ = false;
    engine::Ref<engine::GameObject> slotTemplate_;
    std::shared_ptr<UIAtlas> defaultIconAtlas_;
    std::vector<std::shared_ptr<UIAtlas>> atlases_;
    bool lookUpMode_ = false;
    engine::Ref<engine::Component> preloadView_;
};
