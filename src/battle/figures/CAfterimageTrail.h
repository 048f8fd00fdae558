#pragma once
// The fading copies a moving battle figure leaves behind: while running, a
// copy of the figure every 0.3 s of game time under the container, each
// fading by a tenth a frame and removed once faint.

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"

class UIPanel;

class CAfterimageTrail : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAfterimageTrail, engine::MonoBehaviour)
public:
    static constexpr float kInterval = 0.3f;
    static constexpr float kFade = 0.9f;
    static constexpr float kRemoveAlpha = 0.2f;

    CAfterimageTrail() = default;
    // A copy (the trail's own copies among them) keeps no container, so it
    // never makes copies of its own.
    CAfterimageTrail(const CAfterimageTrail& other) : MonoBehaviour(other) {}

    // The engine's first-frame message has this name too; it is not a
    // request to run (see the definition).
    void Start() override;
    void Stop() { SetRunning(false); }
    // Nothing while there is no container. Stopping removes every copy.
    void SetRunning(bool value);
    void SetContainer(engine::Transform* container) { container_ = container; }
    engine::Transform* GetContainer() const noexcept { return container_.get(); }
    // The battle views' name for the container.
    void SetCloneParent(engine::Transform* parent) { SetContainer(parent); }
    engine::Transform* GetCloneParent() const noexcept { return GetContainer(); }

    bool IsRunning() const noexcept { return running_; }
    float GetTimer() const noexcept { return timer_; }
    std::size_t CopyCount() const noexcept { return copies_.size(); }
    UIPanel* GetCopy(std::size_t index) const { return copies_.at(index).get(); }

    // The per-frame step.
    void OnFrame();

protected:
    void Update() override { OnFrame(); }

private:
    engine::Ref<engine::Transform> container_;
    bool running_ = false;
    float timer_ = kInterval;
    std::vector<engine::Ref<UIPanel>> copies_;
    std::vector<int> removals_;
    bool startMessageSeen_ = false;
};
