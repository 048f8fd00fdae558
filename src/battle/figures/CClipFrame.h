#pragma once
// One frame of a figure's clip: the point to move to, the speed of the move
// there, the hold once there, and the picture, effect, sound, shake and
// amount share shown when the frame's events fire.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

class CClipFrame {
public:
    // Anchors of a frame's point.
    static constexpr std::int32_t kAnchorOwn = 0;
    static constexpr std::int32_t kAnchorTarget = 1;
    static constexpr std::int32_t kAnchorCurrent = 2;

    void SetOffset(float newX, float newY, float newZ) noexcept;
    engine::Vector3 GetOffset() const noexcept { return engine::Vector3(x, y, z); }
    void CopyFrom(const CClipFrame& other);
    // anchor within 0..2 and followMode within 0..1; any other value reads
    // as the highest.
    std::int32_t GetClampedAnchor() const noexcept;
    std::int32_t GetClampedFollowMode() const noexcept;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t extraA = 0;
    std::int32_t extraB = 0;
    // Path progress grows by speed * 60 / 1000 per second towards this frame.
    float speed = 0.0f;
    // Seconds to wait once the frame is reached.
    float hold = 0.0f;
    // Percentage of each slot's amount shown when the frame's events fire.
    float share = 0.0f;
    std::string spriteName;
    std::string effectName;
    // 0: the ground follower tracks the figure; 1 (and any other value): it stays on the ground.
    std::int32_t followMode = 0;
    std::int32_t anchor = 0;
    std::string soundName;
    bool shake = false;
};
