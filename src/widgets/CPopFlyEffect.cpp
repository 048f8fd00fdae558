/*
 * Plays a chain of tweens on the object's scale and position: a pop, a return, then a flight along
 * a curved path or a callback. Each stage is started by a completion message of the one before,
 * and only the width's messages carry the chain on. Init has to come first, because the factors
 * are multiples of the base scale it records. Width and height pop as separate tweens that share
 * currentScale_.
 */
#include "widgets/CPopFlyEffect.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/objects/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"

// The tweens call these methods by name, so a name given as an update or complete message has to
// be registered here.
ENGINE_REGISTER(CPopFlyEffect, ENGINE_METHOD(ApplyWidth), ENGINE_METHOD(ApplyHeight), ENGINE_METHOD(OnWidthPopped),
                ENGINE_METHOD(OnHeightPopped), ENGINE_METHOD(OnWidthReturned), ENGINE_METHOD(OnArrived));

void CPopFlyEffect::Init() {
    Capture();
    ready_ = true;
}

void CPopFlyEffect::Capture() {
    basePosition_ = transform()->localPosition();
    // The base must be taken at rest, with x and y not zero, since Pop divides by both.
    baseScale_ = transform()->localScale();
    stageStartScale_ = baseScale_;
    currentScale_ = baseScale_;
    stageMarkers_ = {false, false};
    flyAfterPop_ = false;
}

void CPopFlyEffect::Reset() {
    if (!ready_) return;
    transform()->set_localPosition(basePosition_);
    transform()->set_localScale(baseScale_);
    stageStartScale_ = baseScale_;
    currentScale_ = baseScale_;
    stageMarkers_ = {false, false};
}

std::string_view CPopFlyEffect::ParentName() const {
    engine::Transform* parent = transform()->parent();
    return parent ? std::string_view(parent->gameObject()->name()) : std::string_view();
}

void CPopFlyEffect::ValueTween(float from, float to, int ease, std::string_view update, std::string_view complete) {
    using K = CTweenArgs;
    CTweenEngine::TweenValue(
        gameObject(), CTweenEngine::MakeArgs(K::kFrom, from, K::kTo, to, K::kEase, static_cast<CTweenEasing::EaseKind>(ease),
                                             K::kLoop, TweenLoopMode::None, K::kDuration, kStageSeconds,
                                             K::kUpdateMessage, std::string(update), K::kCompleteMessage,
                                             std::string(complete)));
}

void CPopFlyEffect::Pop() {
    if (!stageEnabled[0]) return;
    if (logSwitch) engine::Debug::Log(std::string(kPopLine) + std::string(ParentName()));
    // Starting from the base makes both first factors 1; a target of 1.2 then takes a base of 50
    // to 60.
    stageStartScale_ = baseScale_;
    ValueTween(stageStartScale_.x / baseScale_.x, widthTargets[0], kEasePop, "ApplyWidth", "OnWidthPopped");
    ValueTween(stageStartScale_.y / baseScale_.y, heightTargets[0], kEasePop, "ApplyHeight", "OnHeightPopped");
}

void CPopFlyEffect::PopAndFly() {
    flyAfterPop_ = true;
    Pop();
}

void CPopFlyEffect::ApplyWidth(float factor) {
    // The other axis comes from currentScale_, so the two tweens do not undo each other's
    // progress; ApplyHeight mirrors this.
    const engine::Vector3 scale(baseScale_.x * factor, currentScale_.y, baseScale_.z);
    transform()->set_localScale(scale);
    currentScale_ = scale;
    if (logSwitch) engine::Debug::Log(fmt::format("pop width {} ({}, {}, {})", factor, scale.x, scale.y, scale.z));
}

void CPopFlyEffect::ApplyHeight(float factor) {
    const engine::Vector3 scale(currentScale_.x, baseScale_.y * factor, baseScale_.z);
    transform()->set_localScale(scale);
    currentScale_ = scale;
    if (logSwitch)
        engine::Debug::LogWarning(fmt::format("pop height {} ({}, {}, {})", factor, scale.x, scale.y, scale.z));
}

void CPopFlyEffect::OnWidthPopped() {
    currentScale_ = transform()->localScale();
    if (logSwitch) engine::Debug::LogError(kReturnLine);
    // With the second stage off the chain ends here, and neither flight nor callback follows.
    if (!stageEnabled[1]) return;
    stageMarkers_[0] = true;
    stageStartScale_ = transform()->localScale();
    ValueTween(stageStartScale_.x / baseScale_.x, widthTargets[1], kEaseReturn, "ApplyWidth", "OnWidthReturned");
}

void CPopFlyEffect::OnHeightPopped() {
    currentScale_ = transform()->localScale();
    if (logSwitch) engine::Debug::LogError(kReturnLine);
    if (!stageEnabled[1]) return;
    // The height goes back to the base in one step, whereas the width gets a tween of its own.
    const engine::Vector3 scale(currentScale_.x, baseScale_.y, baseScale_.z);
    transform()->set_localScale(scale);
    currentScale_ = scale;
    stageStartScale_ = scale;
}

void CPopFlyEffect::OnWidthReturned() {
    if (logSwitch) engine::Debug::LogError(kFinishLine);
    currentScale_ = transform()->localScale();
    if (!stageEnabled[2]) return;
    // A flight reports through OnArrived instead, so finished_ runs only for a plain pop.
    if (flyAfterPop_) Fly();
    else if (finished_) finished_();
}

// Gives the middle point of the path, r (half the distance between the ends) away from their
// midpoint. From (0, 0) to (100, 0) r is 50 and the result (50, 50); from (0, 0) to (0, 100) it is
// (-50, 50).
engine::Vector3 CPopFlyEffect::ControlPoint(const engine::Vector3& p0, const engine::Vector3& p2) {
    const float midX = (p0.x + p2.x) / 2.0f;
    const float midY = (p0.y + p2.y) / 2.0f;
    const float dx = p2.x - p0.x;
    const float dy = p2.y - p0.y;
    const float r = std::sqrt(dx * dx + dy * dy) / 2.0f;
    const engine::Vector3 vertical(midX - r, midY, p0.z);
    // Equal x would divide by zero below; the later test of u catches slopes so steep that they
    // overflow to infinity.
    if (p0.x - p2.x == 0.0f) return vertical;
    const float m = (p0.y - p2.y) / (p0.x - p2.x);
    if (m == std::numeric_limits<float>::max()) return vertical;
    if (m == 0.0f) return {midX, midY + r, p0.z};
    const float u = 1.0f / m;
    if (u == 0.0f) return vertical;
    const float v = r / std::sqrt(u * u + 1.0f);
    return {midX - v, midY - v * u, p0.z};
}

void CPopFlyEffect::Fly() {
    // path[2] must hold the goal's x and y beforehand; the flight starts at the base position and
    // stays at its depth.
    path[0] = basePosition_;
    path[1].z = basePosition_.z;
    path[2].z = basePosition_.z;
    const engine::Vector3 control = ControlPoint(path[0], path[2]);
    path[1] = engine::Vector3(control.x, control.y, basePosition_.z);
    using K = CTweenArgs;
    CTweenEngine::TweenPositionTo(
        gameObject(),
        CTweenEngine::MakeArgs(K::kPath, std::vector<engine::Vector3>(path.begin(), path.end()), K::kFaceAlongPath,
                               false, K::kEase, CTweenEasing::EaseKind::Linear, K::kDuration, flyTime, K::kIsLocal,
                               true, K::kCompleteMessage, std::string("OnArrived")));
    // Cleared so that a later Pop alone does not fly.
    flyAfterPop_ = false;
}

void CPopFlyEffect::OnArrived() {
    // Under a parent with another name the arrival callback is not run.
    const std::string_view parent = ParentName();
    if (logSwitch) engine::Debug::LogError(std::string(kArrivalLine) + std::string(parent));
    // Two different names: the callback runs at most once.
    if ((parent == kArrivalParentA || parent == kArrivalParentB) && arrival_) arrival_();
}
