/*
 * Works in the UI anchor's space: the panel's position is mapped there, and on each axis the
 * content's half extent is compared with the bounds' half size. Overflow returns how much sticks
 * out and which way the clip centre moves, and ClipToBounds writes both to the panel's clip range.
 * Init has to run first, as it looks up the panel and the sprite; without either, nothing is
 * clipped.
 */
#include "widgets/CScreenClipPanel.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CScreenClipPanel, ENGINE_METHOD(ClipToBounds));

void CScreenClipPanel::Init() {
    Guard([this] {
        panel_ = CCommonUtil::GetComponentSafe<UIPanel>(gameObject());
        content_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kContentChildName);
        halfWidth_ = static_cast<float>(engine::Screen::width()) * 0.5f;
        halfHeight_ = static_cast<float>(engine::Screen::height()) * 0.5f;
    });
}

// Call it after Init, which sets the half sizes back to half the screen but leaves the centre
// alone.
void CScreenClipPanel::SetBounds(float x, float y, float width, float height) {
    centre_ = {x, y};
    halfWidth_ = std::fabs(width * 0.5f);
    halfHeight_ = std::fabs(height * 0.5f);
}

namespace {

// The part of a half extent `f` at distance `d` from the centre that passes
// the bounds' half size, and the clip centre's shift toward the bounds.
struct TOverflow {
    float over = 0.0f;
    float shift = 0.0f;
};

// With p 90, centre 0, f 20 and half 100 the far edge lies at 110, so over is 10 and shift -10; at
// p -90 the shift is +10.
TOverflow Overflow(float p, float centre, float f, float half) {
    const float d = std::fabs(p - centre);
    TOverflow o;
    if (half < f + d) o.over = f + d - half;
    o.shift = p > centre ? -o.over : o.over;
    return o;
}

}  // namespace

void CScreenClipPanel::ClipToBounds() {
    Guard([this] {
        UIPanel* panel = panel_.get();
        UISprite* content = content_.get();
        if (!enabled || !panel || panel->clipping() == UIPanel::kNone || !content) return;
        const engine::Vector4& range = panel->clipRange();
        if (range.z == 0.0f || range.w == 0.0f) return;
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        if (!anchor) throw engine::NullReferenceError("the UI anchor is missing");

        const engine::Vector3 p = anchor->InverseTransformPoint(panel->transform()->position());
        const engine::Vector3 size = content->transform()->localScale();
        const engine::Vector3 panelScale = panel->transform()->localScale();
        const float fx = size.x * 0.5f * panelScale.x;
        const float fy = size.y * 0.5f * panelScale.y;
        const TOverflow ox = Overflow(p.x, centre_.x, fx, halfWidth_);
        const TOverflow oy = Overflow(p.y, centre_.y, fy, halfHeight_);

        // Set before the test below, so that a panel disabled in an earlier frame returns once
        // part of the content is inside.
        panel->set_clipRange({0.0f, 0.0f, size.x, size.y});
        panel->set_enabled(true);
        // 2 * f is the whole extent: with f 20 and half 100, over reaches 40 at a distance of 120.
        if (ox.over >= 2.0f * fx || oy.over >= 2.0f * fy) {
            panel->set_enabled(false);
            return;
        }
        panel->set_clipRange({ox.shift, oy.shift, size.x - ox.over, size.y - oy.over});
    });
}
