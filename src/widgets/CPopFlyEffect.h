#pragma once
// A short squash-and-stretch pop of an object and, when asked, a curved
// flight to a fixed end point: two value tweens scale its width and height,
// a second width tween brings the width back, and a path tween moves it.
// The module 17 reveal window starts it, resets it and hears of the end.

#include <array>
#include <functional>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CPopFlyEffect : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPopFlyEffect, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;

    static constexpr float kStageSeconds = 0.1f;
    static constexpr int kEasePop = 4;     // cubic out
    static constexpr int kEaseReturn = 3;  // cubic in
    static constexpr int kEaseFly = 21;    // linear
    // The flight's arrival is told only on these two parents (the reveal
    // window's main and flying slot holders).
    static constexpr std::string_view kArrivalParentA = "RevealMainSlots";
    static constexpr std::string_view kArrivalParentB = "RevealFlyingSlots";
    static constexpr std::string_view kPopLine = "pop: begins under ";
    static constexpr std::string_view kReturnLine = "pop: stage 2";
    static constexpr std::string_view kFinishLine = "pop: stage 3";
    static constexpr std::string_view kArrivalLine = "pop: arrived under ";

    // Width factors of stage 1 and 2, height factor of stage 1; stages 1 pop,
    // 2 return, 3 fly or finish.
    std::array<float, 3> widthTargets{1.1f, 1.0f, 1.0f};
    std::array<float, 3> heightTargets{0.9f, 1.0f, 1.0f};
    std::array<bool, 3> stageEnabled{true, true, true};
    bool logSwitch = false;
    std::array<engine::Vector3, 3> path{engine::Vector3(0, 0, 0), engine::Vector3(-55, 95, 0),
                                        engine::Vector3(-112, 0, 0)};
    float flyTime = 0.2f;

    void Init();
    void Capture();
    void Reset();
    void Pop();
    void PopAndFly();
    void Fly();
    void SetFinishedCallback(TCallback callback) { finished_ = std::move(callback); }
    void SetArrivalCallback(TCallback callback) { arrival_ = std::move(callback); }

    // The value tweens' update methods.
    void ApplyWidth(float factor);
    void ApplyHeight(float factor);
    // The tweens' completion methods.
    void OnWidthPopped();
    void OnHeightPopped();
    void OnWidthReturned();
    void OnArrived();

    bool IsReady() const noexcept { return ready_; }
    bool GetFlyAfterPop() const noexcept { return flyAfterPop_; }
    bool GetStageMarker(int i) const { return stageMarkers_.at(static_cast<std::size_t>(i)); }
    const engine::Vector3& GetBasePosition() const noexcept { return basePosition_; }
    const engine::Vector3& GetBaseScale() const noexcept { return baseScale_; }

    // The middle point of a flight from p0 to p2: on the circle of the
    // segment as diameter, above a horizontal move and left of a vertical one.
    static engine::Vector3 ControlPoint(const engine::Vector3& p0, const engine::Vector3& p2);

private:
    void ValueTween(float from, float to, int ease, std::string_view update, std::string_view complete);
    std::string_view ParentName() const;

    bool ready_ = false;
    std::array<bool, 2> stageMarkers_{false, false};
    engine::Vector3 basePosition_;
    engine::Vector3 baseScale_{1, 1, 1};
    engine::Vector3 stageStartScale_{1, 1, 1};
    engine::Vector3 currentScale_{1, 1, 1};
    bool flyAfterPop_ = false;
    TCallback arrival_;
    TCallback finished_;
};
