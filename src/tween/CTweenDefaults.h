#pragma once
// The values a tween takes for the arguments its table leaves out, and the
// settings of path drawing, the follow functions and the camera fade.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class CTweenDefaults {
  public:
    static inline float duration = 1.0f;
    static inline float delay = 0.0f;
    static inline int colorProperty = 0;
    static inline int easeKind = 16;
    static inline bool localSpace = false;
    // The engine's Space.Self.
    static inline int space = 1;
    static inline engine::Color lineColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline float followTimeScale = 0.05f;
    static inline float followTime = 0.05f;
    static inline int fadeDepth = 999999;
    static inline float aheadFraction = 0.05f;
    static inline bool realTimeSteps = false;
    static inline engine::Vector3 up{0.0f, 1.0f, 0.0f};
};
