#pragma once
// Fetches, one after the other, what the login needs from the network: the
// server text, the version list, the text lines, the setting texts and the
// design tables; offers a retry when one fails and tells the scene flow when
// all of it is in.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Routine.h"

class CStartupDataSequence : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CStartupDataSequence, engine::MonoBehaviour)
public:
    enum EStep : std::uint8_t {
        kNotStarted = 0,
        kWaitComponents = 1,
        kServerText = 2,
        kVersionList = 3,
        kTextLines = 4,
        kTextAssets = 5,
        kTables = 6,
        kDone = 7
    };
    enum EStepState : std::int32_t { kReady = 0, kRunning = 1, kMessageShown = 2, kStepDone = 3 };
    static constexpr std::array<std::string_view, 8> kStepNames{
        "not started", "waiting for the data", "server text", "version list",
        "text lines",  "setting texts",        "design tables", "done"};
    // The server text's file under the configured bundle base.
    static constexpr std::string_view kServerTextFile = "server.txt";
    static constexpr std::int32_t kFailedTextId = 500006;
    static constexpr std::int32_t kRetryTextId = 500007;
    static constexpr std::uint8_t kReadyBit = 2;
    static constexpr std::string_view kDrawPrefix = "start-up: ";

    static CStartupDataSequence* Get();

    std::uint8_t GetStep() const noexcept { return step_; }
    void SetStep(std::uint8_t step);
    void NextStep();
    std::int32_t GetStepState() const noexcept { return stepState_; }
    void SetStepState(std::int32_t state) noexcept {
        stepState_ = state;
        WakeUpdate();
    }
    bool IsDone() const noexcept { return step_ == kDone; }
    void MarkStepDone();
    void ReportStepFailed();
    void ResetAfterMessage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void Advance();
    // Nothing for the Update to do until the step or its state is set.
    bool Idle() const noexcept;
    void RunStep();
    engine::Routine FetchServerText();

    std::uint8_t step_ = kNotStarted;
    std::int32_t stepState_ = kReady;
};
