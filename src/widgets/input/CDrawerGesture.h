#pragma once
// Turns a press and downward drag on the screen into the dialogue window's
// panel operations: holding a second shows a hint beside the pointer, a
// drag of more than kPullDistance units lowers the panel, and the release
// is the window's tap. Works only while armed.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CDialogueWindow;
class CHoldMarker;
class CNamedObjectRegistry;
class CRequestThrottle;

class CDrawerGesture : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDrawerGesture, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kModeIdle = 0;
    static constexpr std::int32_t kModePressed = 1;
    static constexpr std::int32_t kModePulled = 2;
    static constexpr float kPullDistance = 125.0f;
    // After a pull the press y is moved out of reach of another pull.
    static constexpr float kPulledPressY = -500.0f;
    static constexpr float kHintDelay = 1.0f;
    static constexpr float kHintRise = 60.0f;
    static constexpr float kHintZ = -62.0f;
    // The request throttle's mode in which a release only clears the window's
    // suspension.
    static constexpr std::int32_t kThrottleHoldMode = 2;

    CDrawerGesture() = default;
    CDrawerGesture(const CDrawerGesture& other);

    // Configured on the scene object; cleared by a completed release.
    bool armed = false;

    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode) noexcept {
        if (mode != mode_) mode_ = mode;
    }
    float GetPressY() const noexcept { return pressY_; }
    float GetPressTime() const noexcept { return pressTime_; }

    // The hub's objects this gesture works with, none without them.
    CDialogueWindow* GetDialogueWindow();
    CHoldMarker* GetHintOwner();
    CRequestThrottle* GetRequestThrottle();
    CNamedObjectRegistry* GetNamedObjectRegistry();

protected:
    void Update() override;

private:
    void Step();
    void OnPress();
    void OnRelease();
    void OnHeld();
    bool IsHintShown();

    std::int32_t mode_ = kModeIdle;
    float pressY_ = 0.0f;
    float pressTime_ = 0.0f;
    engine::Ref<CDialogueWindow> window_;
    engine::Ref<CHoldMarker> hintOwner_;
    engine::Ref<CNamedObjectRegistry> registry_;
};
