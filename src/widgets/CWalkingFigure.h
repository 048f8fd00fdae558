#pragma once
// A small sprite figure that walks in from one side to its spot in 0.4 s,
// stepping through an eight-frame walk cycle, and then stands in one of
// five poses while its pose child opens vertically.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UITweener;

class CWalkingFigure : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWalkingFigure, engine::MonoBehaviour)
public:
    static constexpr std::string_view kWalkPrefix = "walk_";
    static constexpr std::string_view kPosePrefix = "pose_";
    static constexpr std::string_view kPoseChildPath = "Pose";
    static constexpr std::string_view kNextFrameMethod = "NextFrame";
    static constexpr std::string_view kStopMethod = "Stop";
    static constexpr float kWalkDistance = 300.0f;
    static constexpr float kLift = -20.0f;
    static constexpr float kWalkSeconds = 0.4f;
    static constexpr float kFirstFrameDelay = 0.12f;
    static constexpr float kFrameDelay = 0.15f;
    static constexpr std::int32_t kFrames = 8;
    static constexpr float kPoseOpenSeconds = 1.0f;
    static constexpr float kPoseFromHeight = 1.4f;
    static constexpr float kPoseToHeight = 2.3f;
    // The standing offset of kinds 1 to 5.
    static constexpr std::array<engine::Vector2, 5> kPoseOffsets{
        engine::Vector2(0, 25), engine::Vector2(10, 15), engine::Vector2(10, 10), engine::Vector2(0, 90),
        engine::Vector2(0, 20)};

    CWalkingFigure() = default;
    CWalkingFigure(const CWalkingFigure& other) = default;

    static CWalkingFigure* Create(engine::GameObject* object, std::int32_t kind, std::int32_t depth, bool forward,
                                  float x, float y, float z);
    static void CancelWalk(CWalkingFigure* figure);

    void Enter();
    void NextFrame();
    void Stop(UITweener* tween);

    engine::Vector3 BasePosition;
    std::int32_t Frame = 1;
    std::int32_t Kind = 0;
    std::int32_t Depth = 0;
    bool Forward = true;

private:
    void ShowFrame();
};
