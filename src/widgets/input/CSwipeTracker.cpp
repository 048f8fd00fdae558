/*
 * Update reads the button phase, lets HeldStep collect and classify the pointer's movement inside
 * the rectangle, and then runs one inertia step whatever the phase is. Both add to movedX_ and
 * movedY_, from which TakeSteps takes whole steps while the state is 1, so a frame's movement
 * counts only once Update has run.
 */
#include "widgets/input/CSwipeTracker.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIMath.h"
#include "widgets/input/TPointerPhase.h"

namespace {

float Angle(const engine::Vector3& from, const engine::Vector3& to) {
    return CCommonUtil::AngleDegrees(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y));
}

}  // namespace

CSwipeTracker::CSwipeTracker() {
    if (engine::GameObject* go = engine::GameObject::Find(std::string(kCameraName)))
        camera_ = go->GetComponent<engine::Camera>();
}

void CSwipeTracker::SetArea(std::int32_t xMin, std::int32_t yMax, std::int32_t xMax, std::int32_t yMin) {
    xMin_ = static_cast<float>(xMin);
    yMax_ = static_cast<float>(yMax);
    xMax_ = static_cast<float>(xMax);
    yMin_ = static_cast<float>(yMin);
}

void CSwipeTracker::UseWideArea() {
    angleMode_ = true;
    SetArea(65, 244, 402, -223);
}

engine::Vector3 CSwipeTracker::GetPointer() const {
    engine::Camera* camera = camera_.get();
    // Without a camera the pointer reads as the origin, which lies outside both the default
    // rectangle and the wide one, so no press starts in them; the size tests also keep the
    // divisions below from a zero divisor.
    if (!camera || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return engine::Vector3();
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Vector3 local = camera->transform()->InverseTransformPoint(world);
    local.x *= 512.0f / static_cast<float>(engine::Screen::width());
    local.y *= 384.0f / static_cast<float>(engine::Screen::height());
    return local;
}

bool CSwipeTracker::IsPointerInArea() const {
    const engine::Vector3 p = GetPointer();
    return xMin_ < p.x && p.x < xMax_ && yMin_ < p.y && p.y < yMax_;
}

void CSwipeTracker::Update() {
    phase_ = pointer_input::ReadPhase();
    if (phase_ == 3) {
        fresh_ = true;
        state_ = 0;
        lastDelta_ = engine::Vector3();
    } else if (phase_ == 2) {
        HeldStep();
    } else if (phase_ == 1) {
        movedX_ = movedY_ = 0.0f;
    }
    ReleaseStep();
}

void CSwipeTracker::HeldStep() {
    if (IsPointerInArea()) {
        if (fresh_) {
            previousPoint_ = startPoint_ = GetPointer();
            startAngle_ = Angle(startPoint_, engine::Vector3(kAngleTargetX, kAngleTargetY, 0.0f));
            fresh_ = false;
            firstStep_ = true;
            velocity_ = lastDelta_ = engine::Vector3();
        } else if (state_ != 2) {
            const engine::Vector3 p = GetPointer();
            // previousPoint_ stands still while the pointer is outside the rectangle, so a return
            // adds the whole distance covered meanwhile at once.
            lastDelta_ = p - previousPoint_;
            velocity_ = pointer_input::SmoothVelocity(velocity_, lastDelta_);
            movedX_ += lastDelta_.x;
            movedY_ += lastDelta_.y;
            previousPoint_ = p;
        }
    }
    if (state_ == 0 && std::fabs(movedX_) + std::fabs(movedY_) > kDecideDistance) {
        // By ratio, 9 units vertically and 5 horizontally give 9 / 1.6 = 5.6 > 5 and so state 2; 9
        // and 6 give state 1.
        if (angleMode_)
            state_ = std::fabs(Angle(startPoint_, GetPointer()) - startAngle_) < kAngleTolerance ? 2 : 1;
        else
            state_ = std::fabs(movedY_) / 1.6f > std::fabs(movedX_) ? 2 : 1;
    }
}

void CSwipeTracker::ReleaseStep() {
    pointer_input::ReleaseStep(firstStep_, lastTime_, velocity_, decay_, spring_, movedX_, movedY_);
}

std::int32_t CSwipeTracker::TakeSteps() {
    if (state_ != 1) return 0;
    const auto step = static_cast<std::int32_t>(kStepSize);
    const auto oldX = static_cast<std::int32_t>(movedX_);
    // The division truncates toward zero: 170.5 counts as 170, gives 2 steps and leaves 10.5, and
    // -170.5 gives -2 and leaves -10.5.
    std::int32_t n = oldX / step;
    movedX_ -= static_cast<float>(n * step);
    if (angleMode_) {
        // Only one axis steps in a call: a horizontal step discards the vertical total, and the
        // vertical one is tried only while the horizontal total is short of a step.
        if (std::abs(oldX) >= step) {
            movedY_ = 0.0f;
        } else {
            const auto oldY = static_cast<std::int32_t>(movedY_);
            n = oldY / step;
            // The vertical steps are as large as the horizontal ones.
            movedY_ -= static_cast<float>(n * step);
            if (std::abs(oldY) >= step) movedX_ = 0.0f;
        }
    }
    return n;
}
