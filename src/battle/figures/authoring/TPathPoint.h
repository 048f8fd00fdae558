#pragma once
// One point of a path layout: where the moving object heads, how fast, how
// long it waits there, and what happens on arrival (an effect placed, a
// sound played, a share of the pending amounts dealt out, an impact tween).

#include <cstdint>
#include <optional>
#include <string>

class TPathPoint {
public:
    // How the run reads x, y and z.
    enum class EPositionMode : std::int32_t {
        Layout = 0,      // coordinates in the layout's own space
        TargetOffset = 1,  // an offset from the target object's position
        MovingObject = 2,  // the moving object's own position; x, y, z unused
    };
    // How the moving object's companion follows it from this point on.
    enum class EFollowMode : std::int32_t {
        AllAxes = 0,
        Sideways = 1,  // sideways only; it never rises, and comes down to a lower object's level
    };

    void SetPosition(float px, float py, float pz) {
        x = px;
        y = py;
        z = pz;
    }
    // Every field of `other`; throws NullReferenceError for none, before
    // anything changes.
    void CopyFrom(const TPathPoint* other);
    // The stored mode; values out of range read as the last mode.
    EPositionMode GetPositionMode() const;
    EFollowMode GetFollowMode() const;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float extraA = 0.0f;
    float extraB = 0.0f;
    // Thousandths of the whole path per 1/60 s while heading here.
    float speed = 0.0f;
    float waitSeconds = 0.0f;
    float hitPercent = 0.0f;
    std::optional<std::string> markerSprite;
    std::optional<std::string> effectName;
    std::int32_t followMode = 0;
    std::int32_t positionMode = 0;
    std::optional<std::string> soundName;
    bool impact = false;
};
