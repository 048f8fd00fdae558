#pragma once
// The timing of one node of an authored path: how fast the figure moves
// towards it, how long it waits there, and whether its place is taken
// relative to the path's origin object on export.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CPathNode : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPathNode, engine::MonoBehaviour)
public:
    float speed = 0.0f;
    float hold = 0.0f;
    // Non-zero: exported relative to the origin object.
    std::int32_t relative = 0;

protected:
    // The authoring scene's engine messages; the node does nothing itself.
    void Start() override {}
    void Update() override {}
};
