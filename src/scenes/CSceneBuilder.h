#pragma once
// The effect group table and the service that places its groups: each row
// is a named group of animated sprite elements travelling along node paths.
// Placing a key makes a root object with a CEffectGroup; the table ticks the
// live groups each frame and removes the finished ones, telling the battle
// which group ended. The battle figures and the battle's own effects place
// them by name (PlaceNamedObject); the action relay places them at objects.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "scenes/TEffectRow.h"

class CEffectGroup;
namespace engine {
class Transform;
}

class CSceneBuilder : public CTableLoader {
    ENGINE_COMPONENT(CSceneBuilder, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design25";
    // The authoring scene reads the table from <data folder>/<prefix><name><suffix>.
    static constexpr std::string_view kFilePrefix = "/effects/";
    static constexpr std::string_view kFileSuffix = ".txt";
    // The name that means "no effect".
    static constexpr std::string_view kNoneMarkerName = "none";
    // Placed only while the side concerned holds a living unit of kGatedUnitType.
    static constexpr std::string_view kGatedEffectName = "guard_aura";
    static constexpr std::uint16_t kGatedUnitType = 30008;
    static constexpr std::string_view kRootPrefix = "EffectGroup_";
    // The authoring origin object of the authoring scene.
    static constexpr std::string_view kOriginName = "EffectOrigin";
    static constexpr std::string_view kExtraName = "effect_groups";
    static constexpr std::string_view kDuplicateBefore = "effect group table: the key \"";
    static constexpr std::string_view kDuplicateAfter = "\" appears again; the first row is kept";
    static constexpr std::string_view kUnknownKeyText = "effect group table: no group named ";
    // Offsets of a placed root and of the group position.
    static constexpr float kRootDepth = -25.0f;
    static constexpr float kParentDepth = -8.0f;

    bool Load() override;
    bool IsLoaded() const noexcept { return loaded_; }

    // The row of that key, or an all-empty row.
    TEffectRow GetRow(std::string_view key) const;
    // The figures' and the battle's names for GetRow.
    TSceneBuilderEntry TryGetEntry(std::string_view key) const { return GetRow(key); }
    TEffectRow FindEntry(std::string_view key) const { return GetRow(key); }
    bool HasRow(std::string_view key) const { return rows_.find(key) != rows_.end(); }
    const std::map<std::string, TEffectRow, std::less<>>& GetRows() const noexcept { return rows_; }
    // For each key, the non-empty prefab names of its elements in order (keys
    // without any are absent).
    const std::map<std::string, std::vector<std::string>, std::less<>>& GetPrefabNames() const noexcept {
        return prefabNames_;
    }
    void ClearRows();
    // Adds the table's one fixed name to `names` (nothing here reads it).
    void AddExtraName() { names_.emplace_back(kExtraName); }
    const std::vector<std::string>& GetNames() const noexcept { return names_; }

    // 1 when a group was placed, 0 for the empty key, the none marker or an
    // unknown key (which writes one log line); failures are logged and give 0.
    int PlaceNamedObject(std::string_view key, int mirror, engine::Transform* parent, const engine::Vector3& position);
    int PlaceNamedObject(std::string_view key, bool mirror, engine::Transform* parent, float x, float y, float z) {
        return PlaceNamedObject(key, mirror ? 1 : 0, parent, engine::Vector3{x, y, z});
    }
    int PlaceNamedObjectAt(std::string_view key, const engine::Vector3& position) {
        return PlaceNamedObject(key, 0, nullptr, position);
    }
    // Places one group of a known key (see PlaceNamedObject for the checks).
    void SpawnGroup(std::string_view key, int mirror, engine::Transform* parent, engine::Vector3 position);
    void SpawnNamed(std::string_view key, bool flag, engine::Transform* parent, float x, float y, float z) {
        SpawnGroup(key, flag ? 1 : 0, parent, engine::Vector3{x, y, z});
    }

    void TickGroups();
    void RemoveFinishedGroups();
    // The live groups in placement order (a destroyed one reads as null).
    std::size_t GroupCount() const noexcept { return groups_.size(); }
    CEffectGroup* GetGroup(std::size_t index) const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool LoadFromFile();
    void AddRows(std::vector<TEffectRow>& records);
    bool GateAllows(std::string_view key, int mirror) const;

    bool loaded_ = false;
    std::vector<std::string> names_;
    std::map<std::string, TEffectRow, std::less<>> rows_;
    std::map<std::string, std::vector<std::string>, std::less<>> prefabNames_;
    // A live group and its key: a group whose root went with its parent is
    // still reported as ended under that key.
    struct TLiveGroup {
        engine::Ref<CEffectGroup> group;
        std::string key;
    };
    std::vector<TLiveGroup> groups_;
};
