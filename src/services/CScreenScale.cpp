/*
 * Reads the real screen size on each call and recomputes the cached scale only when that size has
 * changed.
 */
#include "services/CScreenScale.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/objects/ResetRegistry.h"

const bool CScreenScale::resetHook_ = engine::ResetRegistry::AddRestore("screen scale", width_, height_, scale_);

float CScreenScale::GetScale() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        // At 1024 x 600 the ratios are 2 and 1.5625, so the scale is 1.5625.
        scale_ = std::min(static_cast<float>(w) / kVirtualWidth, static_cast<float>(h) / kVirtualHeight);
    }
    return scale_;
}
