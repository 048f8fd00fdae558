/*
 * Drags a layer by the pointer's change since the last frame, within limits worked out once in
 * Start. Update notes the pointer at the press and, while the button is held, hands each frame to
 * DragDirect or DragSmooth by mode. Both add the step since lastPointer_ and then move
 * lastPointer_ on. The direct path starts from the layer's real position, the smooth path from a
 * stored target that the layer is tweened towards.
 */
#include "widgets/input/CDragPanView.h"

#include <algorithm>
#include <string>

#include "core/CScreenLogger.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CDragPanView, ENGINE_METHOD(OnContentPressed));
ENGINE_FIELDS(CDragPanView, ENGINE_FIELD(content), ENGINE_FIELD(viewWidth), ENGINE_FIELD(viewHeight),
              ENGINE_FIELD(mode), ENGINE_FIELD(restrictToView), ENGINE_FIELD(logStart));

namespace {

constexpr int kPanPressTrigger = 3;
// Below this squared distance a new position is the old one.
constexpr float kPanMinMoveSquared = 1e-10f;

// Compares squared lengths, which saves a square root; the limit of 1e-10 stands for a distance of
// 0.00001 units.
bool PanDiffers(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz >= kPanMinMoveSquared;
}

}  // namespace

// Copies the settings only. Limits, last pointer and smooth target start at zero, and the copy's
// own Start works out its limits.
CDragPanView::CDragPanView(const CDragPanView& other)
    : MonoBehaviour(other),
      content(other.content),
      viewWidth(other.viewWidth),
      viewHeight(other.viewHeight),
      mode(other.mode),
      restrictToView(other.restrictToView),
      logStart(other.logStart),
      tweenTime(other.tweenTime) {}

void CDragPanView::Start() {
    try {
        if (logStart) engine::Debug::Log(gameObject()->name() + kStartLogText);
        engine::GameObject* picture = content.get();
        if (!picture) return;
        CCommonUtil::SetButtonMessage(picture, 0, gameObject(), kPressMethod, kPanPressTrigger);
        const engine::Vector3 size = picture->transform()->localScale();
        if (!picture->GetComponent<engine::BoxCollider>())
            picture->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(size.x, size.y, 1.0f));
        // Centred on the layer, so that limits of equal size on both sides reach both edges of the
        // content.
        picture->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        // Content no larger than the view keeps the limits it has.
        if (const float dx = size.x * 0.5f - viewWidth * 0.5f; dx > 0.0f) {
            maxX_ = dx;
            minX_ = -dx;
        }
        // Content 900 high in a view of 600 gives dy = 450 - 300 = 150, so y may run from -150 to
        // 150. Where the limits are still 0, dragging holds that axis at 0.
        if (const float dy = size.y * 0.5f - viewHeight * 0.5f; dy > 0.0f) {
            maxY_ = dy;
            minY_ = -dy;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDragPanView::Update() {
    try {
        if (!content) return;
        using engine::Input;
        using engine::KeyCode;
        // Without this the first step would be measured from the end of the previous drag and the
        // layer would jump.
        if (Input::GetKeyDown(KeyCode::Mouse0)) lastPointer_ = CCommonUtil::GetMouseLocalPoint();
        if (!Input::GetKey(KeyCode::Mouse0)) return;
        if (mode == kModeDirect) DragDirect();
        if (mode == kModeSmooth) DragSmooth();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// With the layer at x 50, a pointer going from 10 to 30 asks for 70, which is then cut to maxX_ if
// that is lower. After a spell outside a restricted view, the first step back inside covers the
// whole distance from the last point noted.
void CDragPanView::DragDirect() {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    // Outside the view nothing moves and the last point stays where it was.
    if (restrictToView && !IsInsideView(p.x, p.y)) return;
    const engine::Vector3 here = transform()->localPosition();
    const engine::Vector3 to(std::clamp(here.x + p.x - lastPointer_.x, minX_, maxX_),
                             std::clamp(here.y + p.y - lastPointer_.y, minY_, maxY_), here.z);
    if (PanDiffers(to, here)) transform()->set_localPosition(to);
    // Moved on even when the layer was stopped by a limit, so turning the pointer back moves the
    // layer at once.
    lastPointer_ = p;
}

// Steps add to the target and not to the layer's position, which lags behind during a tween and
// would lose the part not yet travelled. While the button is held, a tween is begun each frame
// until the layer reaches the target.
void CDragPanView::DragSmooth() {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    targetX_ = std::clamp(targetX_ + p.x - lastPointer_.x, minX_, maxX_);
    targetY_ = std::clamp(targetY_ + p.y - lastPointer_.y, minY_, maxY_);
    const engine::Vector3 here = transform()->localPosition();
    const engine::Vector3 to(targetX_, targetY_, here.z);
    if (PanDiffers(to, here)) CCommonUtil::BeginTween(gameObject(), nullptr, {}, tweenTime, here, to);
    lastPointer_ = p;
}

void CDragPanView::SetPositionClamped(float x, float y) {
    const engine::Vector3 here = transform()->localPosition();
    transform()->set_localPosition(engine::Vector3(std::clamp(x, minX_, maxX_), std::clamp(y, minY_, maxY_), here.z));
}

void CDragPanView::MoveTo(float x, float y) {
    transform()->set_localPosition(engine::Vector3(x, y, transform()->localPosition().z));
    // With maxX_ at 200, x = 250 puts the layer at 250 and the target at 200; an x within the
    // limits leaves the target as it was.
    if (x < minX_) targetX_ = minX_;
    if (x > maxX_) targetX_ = maxX_;
    if (y < minY_) targetY_ = minY_;
    if (y > maxY_) targetY_ = maxY_;
}

// The view is centred on the origin and its edges count as inside: a width of 600 accepts x from
// -300 to 300.
bool CDragPanView::IsInsideView(float x, float y) const noexcept {
    return -viewWidth / 2 <= x && x <= viewWidth / 2 && -viewHeight / 2 <= y && y <= viewHeight / 2;
}
