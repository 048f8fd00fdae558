#pragma once
// The hub's named instances of UI prefabs: made from a prefab name (asked
// for as a bundle when it is not on the device yet), kept under that name,
// shown or hidden, placed, with one child selected as the visible variant.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "widgets/CPrefabSpawnEntry.h"

class CPrefabSpawner : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPrefabSpawner, engine::MonoBehaviour)
public:
    // The placeholder icon the item icon list keeps; built from its icon bundle.
    static constexpr std::string_view kDefaultPrefabName = "ItemIconDefault";  // D
    static constexpr std::string_view kNoneText = "none";                       // Z
    static constexpr std::string_view kTable2Prefix = "model_";                 // G
    static constexpr std::string_view kCountLogText = "prefab spawner entries: ";
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 2;

    CPrefabSpawner() = default;
    // A copy starts without entries: its instances are the original's.
    CPrefabSpawner(const CPrefabSpawner& other) : MonoBehaviour(other) {}

    static CPrefabSpawner* Find();

    CPrefabSpawnEntry* GetOrCreate(std::string_view name, bool create);
    void SpawnByRowId(std::int32_t itemId, bool flip, bool visible, float x, float y);
    void SpawnByTable2Row(std::uint16_t rowId, std::string_view childName, bool flip, bool visible, float x, float y);
    void Apply(CPrefabSpawnEntry* entry);
    CPrefabSpawnEntry* OnBundleLoaded(std::string_view name);
    void Release(std::string_view name);
    void ReleaseAll(bool all);
    void ReleaseHidden() { ReleaseAll(false); }
    void CancelAndReleaseAll();
    void RespawnTableEntries();

    std::size_t Count() const noexcept { return entries_ ? entries_->size() : 0; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SelectChild(CPrefabSpawnEntry& entry, std::string_view name);
    void DestroyEntry(CPrefabSpawnEntry& entry);
    static engine::GameObject* InstantiatePrefab(std::string_view name);

    std::optional<std::map<std::string, std::unique_ptr<CPrefabSpawnEntry>, std::less<>>> entries_;
};
