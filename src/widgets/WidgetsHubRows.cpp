// The shared widgets' rows of the hub's creation order: the asset store, the
// item icon bookkeeping and the prefab spawner, each on the hub's object.

#include "assets/CAssetStore.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CPrefabSpawner.h"

namespace {

template <class T>
T* FoundOrAdded(CManagerHub& hub) {
    T* part = hub.GetComponent<T>();
    return part ? part : hub.gameObject()->AddComponent<T>();
}

void AddAssetStore(CManagerHub& hub) { hub.SetSlot(CManagerHub::ESlot::AssetStore, FoundOrAdded<CAssetStore>(hub)); }

void AddAssetRequestList(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::AssetRequestList, FoundOrAdded<CAssetRequestList>(hub));
}

void AddPrefabSpawner(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::PrefabSpawner, FoundOrAdded<CPrefabSpawner>(hub));
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kAssetStoreRow, "asset store", &AddAssetStore}),
    CManagerHub::AddCreationRow({CManagerHub::kAssetRequestListRow, "asset request list", &AddAssetRequestList}),
    CManagerHub::AddCreationRow({CManagerHub::kPrefabSpawnerRow, "prefab spawner", &AddPrefabSpawner}),
};

}  // namespace
