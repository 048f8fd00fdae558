#pragma once
// One step of a scale sequence: the local scale to reach, how long it takes
// and the tween engine's ease number for the way there.

#include <cstdint>

#include "engine/math/Vector3.h"

struct TScaleStep {
    engine::Vector3 scale;
    float time = 0.0f;
    std::int32_t ease = 0;
};
