#pragma once
// Carries one path node's settings on a scene object: every effect mover's
// object has one (its speed is the current segment's), and the authoring
// tool puts one on each node object. No behaviour of its own.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CEffectNodeMarker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectNodeMarker, engine::MonoBehaviour)
public:
    float speed = 0.0f;
    float wait = 0.0f;
    std::int32_t relative = 0;
    std::string sound;
};
