// The shared widgets' rows of the hub's creation order: the asset store, the
// item icon bookkeeping, the prefab spawner and the reward row list, each on the hub's object;
// the window layout table's placing at the hub's start; and the prefab
// spawner's release when the game interface is shown again.

#include "assets/CAssetStore.h"
#include "core/CManagerHub.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/objects/GameObject.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CPrefabSpawner.h"
#include "widgets/CRewardRowList.h"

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

void AddRewardRowList(CManagerHub& hub) {
    hub.SetSlot(CManagerHub::ESlot::RewardRowList, FoundOrAdded<CRewardRowList>(hub));
}

void SpawnLayoutRows(CManagerHub&) {
    if (CUiLayoutTable* table = CUiLayoutTable::Find()) table->SpawnAll();
}

// Hidden instances go first, then every other one with its request cancelled.
void ReleaseSpawnedPrefabs(CManagerHub& hub, bool shown) {
    if (!shown) return;
    if (CPrefabSpawner* spawner = hub.GetPrefabSpawner()) {
        spawner->ReleaseHidden();
        spawner->CancelAndReleaseAll();
    }
}

// Every instance goes, requests still under way cancelled.
void ReleaseAllPrefabs(CManagerHub& hub) {
    if (CPrefabSpawner* spawner = hub.GetPrefabSpawner()) spawner->CancelAndReleaseAll();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kAssetStoreRow, "asset store", &AddAssetStore}),
    CManagerHub::AddCreationRow({CManagerHub::kAssetRequestListRow, "asset request list", &AddAssetRequestList}),
    CManagerHub::AddCreationRow({CManagerHub::kPrefabSpawnerRow, "prefab spawner", &AddPrefabSpawner}),
    CManagerHub::AddCreationRow({CManagerHub::kRewardRowListRow, "reward row list", &AddRewardRowList}),
    CManagerHub::AddStartRow({CManagerHub::kLayoutSpawnStartRow, "window layout table", &SpawnLayoutRows}),
    CManagerHub::AddUIShownRow({CManagerHub::kPrefabSpawnerShownRow, "prefab spawner release", &ReleaseSpawnedPrefabs}),
    CManagerHub::AddTransientUIRow({CManagerHub::kPrefabSpawnerTransientRow, "prefab spawner", &ReleaseAllPrefabs}),
};

}  // namespace
