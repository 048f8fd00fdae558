#pragma once
// Instantiates the prefabs of design table 02 in the scene. So far it only
// keeps the spawns asked of it; nothing is instantiated yet.
// joins: CPrefabSpawner

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

class CPrefabSpawner : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPrefabSpawner, engine::MonoBehaviour)
public:
    struct TSpawn {
        std::int32_t rowId = 0;
        std::string name;
        bool flag = false;
        std::int32_t mode = 0;
        engine::Vector2 position;
    };
    void SpawnByRow(std::int32_t rowId, std::string_view name, bool flag, std::int32_t mode,
                    const engine::Vector2& position);
    const std::vector<TSpawn>& GetRequestedSpawns() const noexcept { return spawns_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<TSpawn> spawns_;
};
