/*
 * Sets and copies a clip frame's values, and reads its anchor and follow mode within range: an
 * anchor of -1 or 7 reads as 2.
 */
#include "battle/figures/CClipFrame.h"

void CClipFrame::SetOffset(float newX, float newY, float newZ) noexcept {
    x = newX;
    y = newY;
    z = newZ;
}

void CClipFrame::CopyFrom(const CClipFrame& other) { *this = other; }

std::int32_t CClipFrame::GetClampedAnchor() const noexcept {
    return anchor >= kAnchorOwn && anchor <= kAnchorCurrent ? anchor : kAnchorCurrent;
}

std::int32_t CClipFrame::GetClampedFollowMode() const noexcept {
    return followMode == 0 || followMode == 1 ? followMode : 1;
}
