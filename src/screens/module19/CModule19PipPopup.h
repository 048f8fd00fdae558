#pragma once
// The module 19 pip popup: it pops an icon in with four quick scale steps,
// plays a burst animation, then blinks a prompt and waits for a tap; the tap
// flies the icon into the module 19 window's pip row, where one full pip is
// spent, and the popup closes. Showing it starts it; closing it cancels its
// delayed steps.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CModule19PipPopup : public CWindowBase {
    ENGINE_COMPONENT(CModule19PipPopup, CWindowBase)
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kPoppingIn = 1;
    static constexpr std::int32_t kAnimating = 2;
    static constexpr std::int32_t kWaitingForTap = 3;
    static constexpr std::int32_t kFlying = 4;

    static constexpr std::string_view kIconName = "Icon";
    static constexpr std::string_view kBurstName = "Burst";
    static constexpr std::string_view kBackdropName = "Backdrop";
    static constexpr std::string_view kPromptName = "Prompt";
    static constexpr std::string_view kTapButtonName = "TapArea";
    static constexpr std::string_view kTapMethod = "OnTap";
    static constexpr std::string_view kBurstFramePrefix = "pip_burst_";
    static constexpr int kBurstFramesPerSecond = 12;
    static constexpr float kOpenLift = 50.0f;
    static constexpr float kRaisedLift = 20.0f;
    static constexpr float kScaleStepSeconds = 0.1f;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kWhiteSeconds = 0.5f;
    static constexpr float kDarkSeconds = 0.3f;

    void Open();
    void OpenRaised();
    // Back to idle, then the window's refresh.
    void Reset();
    void OnTap();
    void OnCloseRequest();
    bool IsRootMissing() const { return GetRoot() == nullptr; }
    static void SetActiveSafe(engine::GameObject* object, bool active);

    // Showing starts the popup raised; the close request and the close cancel its steps.
    void Show() override;
    void Close() override;
    void RequestClose() override { OnCloseRequest(); }

    std::int32_t GetState() const noexcept { return state_; }

    // Called by name: the pop-in steps, the burst's end, the prompt's blink and the flight's end.
    void StepScale();
    void OnAnimDone();
    void Blink();
    void OnFlyDone();

protected:
    void Awake() override;

private:
    void FlyToPip();
    void CancelSteps();

    std::int32_t state_ = kIdle;
    engine::Ref<engine::GameObject> icon_;
    engine::Ref<engine::GameObject> burst_;
    engine::Ref<engine::GameObject> backdrop_;
    engine::Ref<engine::GameObject> prompt_;
    engine::Ref<engine::GameObject> tapButton_;
    std::int32_t step_ = 0;
    engine::Vector3 flyFrom_{0.0f, 0.0f, -1.0f};
    std::array<engine::Vector3, 4> scaleSteps_{engine::Vector3(43.2f, 43.2f, 1.0f), engine::Vector3(48.0f, 48.0f, 1.0f),
                                               engine::Vector3(52.8f, 52.8f, 1.0f), engine::Vector3(48.0f, 48.0f, 1.0f)};
    bool dark_ = false;
};
