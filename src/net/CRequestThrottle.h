#pragma once
// Paces the automatic repetition of an action: while a mode is on, the
// dialogue window asks before each run. Mode 0 is off, 1 paced, 2 unpaced.
// The hub makes one when it wakes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CRequestThrottle {
public:
    // What the throttle reads of and shows on the hub's dialogue window: its
    // voice, whether the voice started and plays, and its mode buttons.
    class IStatusView {
    public:
        virtual ~IStatusView() = default;
        virtual const std::string& GetVoiceName() const = 0;
        virtual bool HasVoiceStarted() const = 0;
        virtual bool IsVoicePlaying() = 0;
        // Shows the throttle's current mode on the two mode buttons.
        virtual void RefreshModeButtons() = 0;
        virtual void HideButtons() = 0;
    };
    // Finds the dialogue window; the window sets it when it wakes (none until then).
    static inline std::function<IStatusView*()> statusViewSource;

    // Event codes that end the automatic mode.
    static constexpr std::array<std::int32_t, 15> kStopCodes{201, 202, 203, 204, 205, 211, 212, 213,
                                                             221, 222, 231, 232, 241, 251, 261};
    static constexpr float kPauseRestamp = 1.0f;

    CRequestThrottle();

    std::int32_t GetMode() const noexcept { return mode_; }
    void ToggleMode(std::int32_t mode);
    float Stamp();
    // Whether the next repetition may run now. Throws NullReferenceError
    // without the dialogue window.
    bool Allow(std::int32_t count, float interval);
    void StopOnCode(std::int32_t code);
    void EndMode2();
    void StopMode() { ToggleMode(0); }

    float GetStampTime() const noexcept { return stampTime_; }
    float GetLastCheckTime() const noexcept { return lastCheckTime_; }

private:
    static IStatusView* StatusView();

    float stampTime_;
    float lastCheckTime_;
    std::int32_t mode_ = 0;
};
