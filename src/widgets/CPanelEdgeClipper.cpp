/*
 * Narrows a panel's clip range where its object crosses the left or right edge of a strip shared
 * by all instances through static members. SetBoundingPanel measures the strip once in screen x,
 * and Check holds the object's own screen span against it. Start has to supply the full size
 * first, as Check derives the cut from it.
 */
#include "widgets/CPanelEdgeClipper.h"

#include <algorithm>
#include <cmath>

#include "core/AppGlobals.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "services/CScreenScale.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CPanelEdgeClipper);

ENGINE_RESET_HOOK("panel edge clipper strip", [] {
    CPanelEdgeClipper::SetBoundingPanel(nullptr);
})

namespace {

engine::Vector3 ScreenPoint(const engine::Vector3& world) {
    engine::Camera* camera = AppGlobals::GetMainCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace

// The panel reference is left out, so the copy looks up its own panel in Start.
CPanelEdgeClipper::CPanelEdgeClipper(const CPanelEdgeClipper& other)
    : MonoBehaviour(other), width(other.width), halfWidth(other.halfWidth), fullClip(other.fullClip) {}

float CPanelEdgeClipper::GetStripRight() {
    return stripSet_ ? stripRight_ : static_cast<float>(engine::Screen::width());
}

UIPanel* CPanelEdgeClipper::GetBoundingPanel() { return boundingPanel_.get(); }

void CPanelEdgeClipper::SetBoundingPanel(UIPanel* bounding) {
    if (!bounding) {
        // Back to the whole screen.
        boundingPanel_ = nullptr;
        stripLeft_ = 0.0f;
        stripSet_ = false;
        return;
    }
    if (bounding == boundingPanel_.get()) return;
    boundingPanel_ = bounding;
    const float s = CScreenScale::GetScale();
    const engine::Vector4& c = bounding->clipRange();
    const float x = ScreenPoint(bounding->transform()->position()).x;
    // The clip range holds its centre in x and its width in z: with x 400, scale 2, centre 10 and
    // width 100 the strip runs from 320 to 520.
    stripLeft_ = x + s * (c.z * -0.5f) + s * c.x;
    stripRight_ = x + s * (c.z * 0.5f) + s * c.x;
    stripSet_ = true;
}

void CPanelEdgeClipper::Start() {
    if (!panel.get()) panel = gameObject()->GetComponent<UIPanel>();
    engine::Transform* child = transform()->Find(kMeasureChildName);
    if (!child) return;
    UISprite* sprite = child->gameObject()->GetComponent<UISprite>();
    if (!sprite || !sprite->mainTexture()) return;
    const engine::Vector3& scale = child->localScale();
    fullClip = engine::Vector4(0.0f, 0.0f, scale.x, scale.y);
    width = scale.x;
}

void CPanelEdgeClipper::Check() {
    UIPanel* p = panel.get();
    if (!p) return;
    const engine::Vector3 position = transform()->position();
    // Check runs in Update and again in LateUpdate; the second pass does work only if the object
    // moved in between.
    if (position == lastPosition) return;
    lastPosition = position;
    const engine::Vector3 screen = ScreenPoint(position);
    const float s = CScreenScale::GetScale();
    const float ownScale = transform()->localScale().x;
    halfWidth = s * (width * ownScale) * 0.5f;
    const float left = GetStripLeft();
    const float right = GetStripRight();
    float cut = 0.0f;
    float sign = 0.0f;
    if (left > screen.x - halfWidth) {
        cut = std::fabs(screen.x - halfWidth - left);
        sign = 0.5f;
    } else if (right < screen.x + halfWidth) {
        cut = std::fabs(right - (screen.x + halfWidth));
        sign = -0.5f;
    } else {
        p->set_clipRange(fullClip);
        return;
    }
    if (ownScale == 0.0f || s == 0.0f) return;
    const float e = cut / ownScale / s;
    // Moving the centre by half the cut keeps the opposite edge in place: width 100 with e 20 at
    // the left gives centre 10 and width 80, that is -30 to 50 instead of -50 to 50. The minimum
    // keeps the width above zero once the object is wholly outside.
    p->set_clipRange(engine::Vector4(e * sign, fullClip.y, std::max(kMinWidth, width - e), fullClip.w));
}
