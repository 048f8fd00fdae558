#pragma once
// Plays numbered scale steps with the toolkit's scale tween: the owner adds
// steps and asks for step n; when the step's tween finishes a cycle, the
// step's callback gets the tween and the step index. A step of style 0 plays
// once; any other style goes on cycling (2 back and forth, others from the
// start again), the callback after every cycle, until the owner clears it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UITweener;

using ScaleStepCallback = std::function<void(UITweener* tween, std::int32_t index)>;

class CScaleTweenStep {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    float duration = 0.0f;
    std::int32_t style = 0;
    engine::Ref<engine::GameObject> receiver;
    ScaleStepCallback onDone;
};

class CScaleTweenSequence : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScaleTweenSequence, engine::MonoBehaviour)
public:
    using StepList = std::vector<std::shared_ptr<CScaleTweenStep>>;

    StepList& GetSteps();
    void SetSteps(StepList steps) { steps_ = std::make_unique<StepList>(std::move(steps)); }
    // Steps without a target are not added.
    void AddStep(std::shared_ptr<CScaleTweenStep> step);
    // Starts step `index` toward its end scale; nothing for an index outside the list.
    void Play(std::int32_t index);
    std::int32_t GetCurrent() const noexcept { return current_; }
    void SetCurrent(std::int32_t current) noexcept { current_ = current; }
    void Clear();
    // The owner's reset path: the same as Clear.
    void ClearForReset() { Clear(); }
    void Rewind() noexcept;
    void Release();
    // The step tween's completion of a cycle.
    void OnStepFinished(UITweener* tween);

protected:
    void OnDestroy() override { Release(); }

private:
    std::unique_ptr<StepList> steps_;
    std::int32_t current_ = -1;
    ScaleStepCallback pending_;
    // The style of the step whose tween runs.
    std::int32_t playingStyle_ = 0;
};
