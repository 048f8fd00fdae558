/*
 * Copies path points and turns their stored mode numbers into enum values, so that callers get a
 * known mode for whatever number was stored.
 */
#include "battle/figures/authoring/TPathPoint.h"

#include "engine/objects/Errors.h"

void TPathPoint::CopyFrom(const TPathPoint* other) {
    if (!other) throw engine::NullReferenceError("path point: no point to copy from");
    if (other == this) return;
    *this = *other;
}

TPathPoint::EPositionMode TPathPoint::GetPositionMode() const {
    // Both 7 and -1 give MovingObject.
    if (positionMode >= 0 && positionMode <= 2) return static_cast<EPositionMode>(positionMode);
    return EPositionMode::MovingObject;
}

TPathPoint::EFollowMode TPathPoint::GetFollowMode() const {
    if (followMode == 0 || followMode == 1) return static_cast<EFollowMode>(followMode);
    return EFollowMode::Sideways;
}
