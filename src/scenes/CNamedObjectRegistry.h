#pragma once
// The hub's registry of named scene objects, so far only its refresh. It
// holds no objects yet, so a refresh has nothing to bring up to date.
// joins: CNamedObjectRegistry

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CNamedObjectRegistry : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNamedObjectRegistry, engine::MonoBehaviour)
public:
    // Brings every named object up to date with its record.
    void Refresh();
    std::int32_t GetRefreshCount() const noexcept { return refreshes_; }

private:
    std::int32_t refreshes_ = 0;
};
