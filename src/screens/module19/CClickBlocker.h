#pragma once
// An invisible, very large collider under the UI anchor that swallows
// presses while the player drags a scrolling list, so that a release over a
// button does not press it; it goes kHideDelay seconds of real time after
// the hide request. The hub holds one, on its own object.

#include "engine/objects/MonoBehaviour.h"

class CClickBlocker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CClickBlocker, engine::MonoBehaviour)
public:
    static constexpr float kHideDelay = 0.3f;
    static constexpr const char* kBlockerName = "ClickBlocker";

    CClickBlocker() = default;
    CClickBlocker(const CClickBlocker& other);

    // Activates the blocker; a pending hide is dropped.
    void Show();
    // When the blocker is active: hidden once kHideDelay seconds have passed.
    void ScheduleHide();
    void Hide();
    bool IsShown() const;
    engine::GameObject* GetBlocker() const { return blocker_.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> blocker_;
    float hideAt_ = 0.0f;
    bool hidePending_ = false;
};
