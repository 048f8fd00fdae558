#pragma once
// The settings of one clip frame carried by a node of the clip authoring
// scene: one field per frame field the tool reads and writes.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CPathNodeLevel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPathNodeLevel, engine::MonoBehaviour)
public:
    float speed = 0.0f;
    float hold = 0.0f;
    // Non-zero: the frame offset is relative to the target figure.
    std::int32_t anchor = 0;
    float share = 0.0f;
    std::string soundName;
    std::string effectName;
    // 1: the node stands at ground height (the first node's height).
    std::int32_t followMode = 0;
    bool shake = false;
};
