#include "widgets/CFrameRateDisplay.h"

#include <array>

#include <fmt/format.h>

#include "core/CMainController.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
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

void TickDisplay(CMainController& mc) {
    if (CFrameRateDisplay* display = mc.GetFrameRateDisplay()) display->Tick();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddWakeUpStep({2, "frame rate display", &AddDisplay}),
    CMainController::AddFrameStep({0, "frame rate display", &TickDisplay}),
};

}  // namespace

void CFrameRateDisplay::Awake() {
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

void CFrameRateDisplay::Tick() {
    const std::int32_t n = frames_ + 1;
    const float now = engine::Time::timeSinceLevelLoad();
    if (now - lastTime_ > 1.0f) {
        rate_ = n;
        lastTime_ = now;
        frames_ = 0;
    } else {
        frames_ = n;
    }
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
