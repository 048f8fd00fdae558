#pragma once
// The hub's pools of reusable scene objects by name: windows take an object,
// show it and give it back instead of making and destroying it each time.
// Objects given back wait, inactive, under one hidden storage object.

#include <map>
#include <string>
#include <string_view>

#include "assets/CObjectPool.h"
#include "engine/objects/MonoBehaviour.h"

class CAssetStore : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAssetStore, engine::MonoBehaviour)
public:
    static constexpr std::string_view kStorageName = "AssetStorage";

    // The hub's store; none without a hub or before it was made.
    static CAssetStore* Find();

    // A free object of the name's pool, activated; none when the pool has none.
    engine::GameObject* Get(std::string_view name);
    // Puts the object under the storage, inactive, into the name's pool.
    void Return(std::string_view name, engine::GameObject* object);
    // Destroys the name's pool and its objects.
    void Drop(std::string_view name);
    CObjectPool& CreatePool(std::string_view name);

    const CObjectPool* FindPool(std::string_view name) const;
    engine::GameObject* GetStorage() const { return storage_.get(); }

protected:
    void Start() override;

private:
    std::map<std::string, CObjectPool, std::less<>> pools_;
    engine::Ref<engine::GameObject> storage_;
};
