#include "widgets/CFrameRateDisplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/CMainController.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"

ENGINE_REGISTER(CFrameRateDisplay, ENGINE_METHOD(SetupLabel), ENGINE_METHOD(Tick));

namespace {

// The black copies, in drawing order, one unit around the coloured one.
constexpr std::array<std::array<float, 2>, 8> kOutline{{
    {9, -187}, {11, -187}, {10, -186}, {10, -188}, {9, -188}, {11, -188}, {9, -186}, {11, -186},
}};

void AddDisplay(CMainController& mc) {
    if (!mc.GetComponent<CFrameRateDisplay>()) mc.gameObject()->AddComponent<CFrameRateDisplay>();
}

double TickDisplay(CMainController& mc, std::int32_t frames) {
    CFrameRateDisplay* display = mc.GetFrameRateDisplay();
    if (!display) return std::numeric_limits<double>::infinity();
    display->TickFrames(frames);
    return display->NextIntervalDue();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddWakeUpStep({2, "frame rate display", &AddDisplay}),
    CMainController::AddFrameStep({0, "frame rate display", &TickDisplay}),
};

}  // namespace

void CFrameRateDisplay::Awake() {
    // The main controller's next turn is the first that ticks it.
    if (const engine::World* world = engine::World::Current()) firstFrame_ = world->markedTurnFrame() + 1;
    // Its lines are placed by rectangles: no Layout pass to run.
    set_useGUILayout(false);
    CMainController::RegisterPart(CMainController::EPart::FrameRateDisplay, this);
}

void CFrameRateDisplay::Start() {
    lastTime_ = engine::Time::timeSinceLevelLoad();
    SetupLabel();
}

void CFrameRateDisplay::SetupLabel() {
    engine::GameObject* obj = labelObject_.Get(kLabelName, [] { return CCommonUtil::FindGameObject(kLabelName); });
    if (!obj) return;
    if (!label_) obj->transform()->set_localPosition({kLabelX, kLabelY, kLabelZ});
    obj->transform()->set_localScale({kLabelScale, kLabelScale, 1.0f});
    label_ = obj->GetComponent<UILabel>();
}

UILabel* CFrameRateDisplay::GetLabel() {
    if (!label_) SetupLabel();
    return label_.get();
}

void CFrameRateDisplay::TickFrames(std::int32_t frames) {
    const std::int32_t since = engine::Time::frameCount() - firstFrame_ + 1;
    const std::int32_t n = frames_ + std::max(1, std::min(frames, since));
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - lastTime_ > 1.0f) {
        rate_ = n;
        lastTime_ = now;
        frames_ = 0;
        if (rate_ != shownRate_) WakeGUI();
    } else {
        frames_ = n;
    }
}

double CFrameRateDisplay::NextIntervalDue() const {
    const engine::World* world = engine::World::Current();
    if (!world) return -std::numeric_limits<double>::infinity();
    const engine::TimeState& time = world->time();
    const float now = engine::Time::timeSinceLevelLoad();
    // The level clock runs no faster than real time times the time scale
    // (its frames' times are cut at the longest step, and a level load sets it back).
    const double left = static_cast<double>(lastTime_) + 1.0 - static_cast<double>(now);
    const double scale = std::max(1.0, static_cast<double>(time.timeScale));
    const double rounding = (std::abs(static_cast<double>(now)) + std::abs(static_cast<double>(lastTime_)) + 1.0) *
                            2.0 * std::numeric_limits<float>::epsilon();
    return time.realtimeSinceStartup + left / scale - std::max(1.0 / 60.0, rounding);
}

void CFrameRateDisplay::OnGUI() {
    // The text is made again only when the rate changed.
    if (shownRate_ != rate_) {
        text_ = fmt::format("{}{}", kPrefix, rate_);
        shownRate_ = rate_;
    }
    if (UILabel* label = GetLabel()) {
        if (label->text() != text_) label->set_text(text_);
    } else if (!drawn_.Unchanged(static_cast<std::uint32_t>(shownRate_))) {
        DrawOutlinedText(text_);
        drawn_.Keep();
    }
    // The same until the rate changes (the count wakes it) or a scene change
    // may bring or take its label.
    SleepGUI(engine::kWakeOnScene);
}

void CFrameRateDisplay::DrawOutlinedText(std::string_view text) {
    const engine::Event* event = engine::Event::current();
    if (!event || event->type() != engine::EventType::Repaint) return;
    const engine::Color restored = engine::GUI::color();
    engine::GUI::set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    for (const auto& [x, y] : kOutline) engine::GUI::Label(engine::Rect(x, y, kTextSize, kTextSize), text);
    engine::GUI::set_color(restored);
    engine::GUI::Label(engine::Rect(kTextX, kTextY, kTextSize, kTextSize), text);
}
