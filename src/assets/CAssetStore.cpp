/*
 * Hands out pooled objects by name and takes them back. Get activates a free object; Return moves
 * it under the storage object made in Start and deactivates it before pooling it. Get and Return
 * create a missing pool, while FindPool and Drop do not.
 */
#include "assets/CAssetStore.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UITools.h"

ENGINE_REGISTER(CAssetStore);

CAssetStore* CAssetStore::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetAssetStore() : nullptr;
}

void CAssetStore::Start() {
    UIAnchor* anchor = AppGlobals::GetUIAnchor();
    engine::GameObject* storage = UITools::AddChild(anchor ? anchor->gameObject() : nullptr);
    storage->set_name(std::string(kStorageName));
    storage_ = storage;
}

CObjectPool& CAssetStore::CreatePool(std::string_view name) {
    // Finds an existing pool as well, so a second call for a name keeps the pool and its objects.
    CObjectPool& pool = pools_[std::string(name)];
    pool.Name = name;
    return pool;
}

const CObjectPool* CAssetStore::FindPool(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : &it->second;
}

engine::GameObject* CAssetStore::Get(std::string_view name) {
    auto it = pools_.find(name);
    CObjectPool& pool = it == pools_.end() ? CreatePool(name) : it->second;
    engine::GameObject* object = pool.TakeFree();
    if (object) object->SetActive(true);
    return object;
}

void CAssetStore::Return(std::string_view name, engine::GameObject* object) {
    // An object already destroyed must not enter a pool, or a later Get could hand it out.
    if (name.empty() || !object || object->IsDestroyed()) return;
    auto it = pools_.find(name);
    CObjectPool& pool = it == pools_.end() ? CreatePool(name) : it->second;
    if (engine::GameObject* storage = storage_.get()) object->transform()->SetParent(storage->transform(), false);
    object->SetActive(false);
    pool.Return(object);
}

void CAssetStore::Drop(std::string_view name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return;
    // The objects are released before the pool's record goes.
    it->second.ReleaseAll();
    pools_.erase(it);
}
