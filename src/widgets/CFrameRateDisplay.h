#pragma once
// Counts the frames of each second and shows the count behind a prefix on a
// scene label; without the label it draws the text itself in the
// immediate-mode GUI, outlined in black. The main controller holds it and
// ticks it once a frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/GuiReplay.h"
#include "engine/objects/KeptFind.h"
#include "engine/objects/MonoBehaviour.h"

class UILabel;

class CFrameRateDisplay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFrameRateDisplay, engine::MonoBehaviour)
public:
    static constexpr std::string_view kLabelName = "FrameRateLabel";
    static constexpr std::string_view kPrefix = "FPS ";
    static constexpr float kLabelX = -205.0f;
    static constexpr float kLabelY = -187.0f;
    static constexpr float kLabelZ = -93.0f;
    static constexpr float kLabelScale = 16.0f;
    static constexpr float kTextX = 10.0f;
    static constexpr float kTextY = -187.0f;
    static constexpr float kTextSize = 500.0f;

    void SetupLabel();
    // The scene label, looked for first while there is none.
    UILabel* GetLabel();
    // One drawn frame; the count of the last interval longer than a second
    // is published when it ends.
    void Tick() { TickFrames(1); }
    // The same for `frames` drawn frames ending with this one, as the main
    // controller hands them over after its Update slept: none of those it
    // slept through could end an interval (see NextIntervalDue). Frames
    // before this display was made are not counted.
    void TickFrames(std::int32_t frames);
    // The real time (the world's, as Time::realtimeSinceStartup) before
    // which no frame can end the running interval; a frame early, so that
    // the rounding of the level clock cannot make it late.
    double NextIntervalDue() const;
    std::int32_t GetRate() const noexcept { return rate_; }

    // The text eight times in black one unit around (10, -187), then once in
    // the colour it found; only while the GUI repaints.
    static void DrawOutlinedText(std::string_view text);

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    float lastTime_ = 0.0f;
    std::int32_t frames_ = 0;
    std::int32_t rate_ = 0;
    std::int32_t firstFrame_ = 0;  // the first frame it can be ticked in
    engine::Ref<UILabel> label_;
    // The label is looked for in every drawn frame until it is found.
    engine::KeptFind labelObject_;
    std::int32_t shownRate_ = -1;
    std::string text_;
    engine::GuiReplay drawn_;  // the outlined text as drawn, keyed by the rate
};
