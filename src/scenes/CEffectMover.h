#pragma once
// Plays one element of an effect group: an animated sprite that waits for
// its delay, shows itself, runs along its node path at a per-segment speed
// (per frame, in thousandths of the path), pauses and plays a sound at each
// node, and at the end starts again (looping) or switches its object off.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "scenes/TEffectRow.h"

class CSpriteFrameAnim;
class UISprite;
namespace engine {
class Transform;
}

class CEffectMover : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEffectMover, engine::MonoBehaviour)
public:
    static constexpr std::string_view kObjectPrefix = "EffectSprite_";
    static constexpr std::string_view kAtlasPrefix = "Atlases/";
    static constexpr std::string_view kAtlasSuffix = "";
    static constexpr std::string_view kFallbackAtlas = "Atlases/Frames";
    static constexpr std::string_view kAtlasMissingLine = "effect mover: atlas not found, the common atlas is used";
    static constexpr std::string_view kGhostName = "EffectGhost";
    static constexpr std::string_view kGhostFailedText = "effect mover: the ghost copy failed: ";
    static constexpr std::string_view kGhostSeparator = " | ";
    static constexpr std::string_view kShortPathBefore = "effect mover \"";
    static constexpr std::string_view kShortPathAfter = "\": a path needs at least two nodes; the element ends at its start";
    // The end tween: back to the start position.
    static constexpr std::int32_t kEndTweenEase = 4;
    static constexpr float kEndTweenTime = 0.1f;

    void Configure(const TEffectElement& element, engine::Transform* parent, bool mirror,
                   const engine::Vector3& position);
    void ResetCounters() noexcept;
    void Arm(bool loop);
    void ArmOnce() { Arm(false); }
    void Tick();
    bool IsFinished() const noexcept { return finished_; }
    void DropGhost();

    // State read by the group, the battle and the tests.
    bool IsArmed() const noexcept { return armed_; }
    bool IsStarted() const noexcept { return started_; }
    bool IsWaiting() const noexcept { return waiting_; }
    bool IsLooping() const noexcept { return loop_; }
    float GetProgress() const noexcept { return progress_; }
    float GetWait() const noexcept { return wait_; }
    float GetDelay() const noexcept { return delay_; }
    std::int32_t GetNextNode() const noexcept { return nextNode_; }
    std::int32_t GetNodeCount() const noexcept { return nodeCount_; }
    const engine::Vector3& GetStartPosition() const noexcept { return startPosition_; }
    const std::vector<TEffectNode>& GetNodes() const noexcept { return nodes_; }
    const std::vector<engine::Vector3>& GetPath() const noexcept { return path_; }
    bool GetLeaveGhost() const noexcept { return leaveGhost_; }

private:
    void Begin();
    void Step();
    void NodeReached(std::int32_t index);
    void Finish();
    UISprite* Sprite() const;
    CSpriteFrameAnim* Anim() const;
    static bool InBattle();

    std::int32_t nodeCount_ = 0;
    std::int32_t nextNode_ = 0;
    bool armed_ = false;
    bool loop_ = false;
    float delay_ = 0.0f;
    bool started_ = false;
    bool leaveGhost_ = false;
    float wait_ = 0.0f;
    float progress_ = 0.0f;
    float step_ = 0.0f;
    bool waiting_ = false;
    std::int32_t framesPerSecond_ = 30;
    engine::Vector3 startPosition_{};
    engine::Ref<engine::Transform> parentRef_;
    std::vector<TEffectNode> nodes_;
    std::vector<engine::Vector3> path_;
    bool finished_ = false;
    engine::Ref<CSpriteFrameAnim> anim_;
    engine::Ref<UISprite> sprite_;
};
