/*
 * Fills a window header with the local player's two currency amounts and two gauges, where a gauge
 * is a current label, a maximum label, a bar and a button. Bind has to run first, since the show
 * methods write through the references it stores and skip a label or bar that was not found. A bar
 * is set from both sides: ShowCurrent takes the maximum from the session record, while ShowMaximum
 * reads the current value back out of the label's text. For that reason a gauge's current value is
 * shown before its maximum.
 */
#include "screens/ranking/CRankingHeader.h"

#include <charconv>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "player/CPlayerInfo.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "ui/CImageButton.h"

namespace {

std::size_t GaugeIndex(std::int32_t gauge) {
    // Gauges count from 1 for callers and from 0 in gauges_, so gauge 2 gives index 1. Another
    // number throws before the array is touched.
    if (gauge != 1 && gauge != 2) throw engine::ArgumentError("ranking header: gauge " + std::to_string(gauge));
    return static_cast<std::size_t>(gauge - 1);
}

}  // namespace

// A maximum of 0 would put an infinity or a NaN into the bar: it reads empty.
float CRankingHeader::EmptyAtZeroMaximum(float value, float maximum) noexcept {
    // A value of 30 with a maximum of 120 gives 0.25. The quotient is not clamped here.
    return maximum == 0.0f ? 0.0f : value / maximum;
}

void CRankingHeader::Bind(engine::GameObject* root, const std::function<void(std::int32_t)>& onGauge) {
    engine::GameObject* group = CCommonUtil::FindChild(root, kGroupName);
    if (!group) return;
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(group, kCurrency1Name)) {
        currency1_ = label;
        if (session) label->set_text(std::to_string(session->GetCurrency1()));
    }
    if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(group, kCurrency2Name)) {
        currency2_ = label;
        if (session) label->set_text(std::to_string(session->GetCurrency2()));
    }
    for (std::size_t i = 0; i < gauges_.size(); ++i) {
        TGauge& g = gauges_[i];
        // A widget that is not found leaves the stored reference as it was.
        if (auto* label = CCommonUtil::FindChildComponent<UILabel>(group, kCurrentNames[i])) g.current = label;
        if (auto* label = CCommonUtil::FindChildComponent<UILabel>(group, kMaximumNames[i])) g.maximum = label;
        if (auto* bar = CCommonUtil::FindChildComponent<UISlider>(group, kBarNames[i])) g.bar = bar;
        if (auto* button = CCommonUtil::FindChildComponent<CImageButton>(group, kButtonNames[i])) {
            g.button = button;
            const auto gauge = static_cast<std::int32_t>(i + 1);
            // The lambda owns copies of onGauge and the gauge number, so the caller's function
            // object need not outlive Bind.
            button->SetClickAction([onGauge, gauge] { onGauge(gauge); });
        }
    }
}

UISlider* CRankingHeader::GetBar(std::int32_t gauge) const { return gauges_[GaugeIndex(gauge)].bar.get(); }

UISlider* CRankingHeader::ReachableBar(std::int32_t gauge) const {
    CMainController* mc = AppGlobals::GetMainController();
    // ShowCurrent relies on this check: once a bar comes back, it reads the session without
    // testing it again.
    if (!mc || !mc->GetNetMsgHandlers() || !AppGlobals::GetSession()) return nullptr;
    return GetBar(gauge);
}

void CRankingHeader::ShowCurrent(std::int32_t gauge, std::uint16_t value) {
    const TGauge& g = gauges_[GaugeIndex(gauge)];
    if (UILabel* label = g.current.get()) label->set_text(std::to_string(value));
    UISlider* bar = ReachableBar(gauge);
    if (!bar) return;
    const CPlayerInfo* session = AppGlobals::GetSession();
    const std::uint16_t maximum = gauge == 1 ? session->GetStat2() : session->GetStat4();
    bar->set_sliderValue(fill_(value, maximum));
}

void CRankingHeader::ShowMaximum(std::int32_t gauge, std::uint16_t value) {
    const TGauge& g = gauges_[GaugeIndex(gauge)];
    if (UILabel* label = g.maximum.get()) label->set_text(CTextManager::GetText(kMaximumText) + std::to_string(value));
    UISlider* bar = ReachableBar(gauge);
    if (!bar) return;
    const UILabel* current = g.current.get();
    if (!current) throw engine::NullReferenceError("ranking header: no current label for the gauge");
    const std::string& text = current->text();
    float number = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "12" passes, while an empty text or "12a" throws.
    if (error != std::errc{} || end != text.data() + text.size())
        throw engine::FormatError("ranking header: the current value '" + text + "' is no number");
    bar->set_sliderValue(fill_(number, value));
}

void CRankingHeader::ShowRecordGauges() {
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) return;
    ShowCurrent(1, session->GetStat1());
    ShowMaximum(1, session->GetStat2());
    ShowCurrent(2, session->GetStat3());
    ShowMaximum(2, session->GetStat4());
}

void CRankingHeader::OpenRefill(std::int32_t gauge) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule3Cmd103Window* window = hub ? hub->GetModule3Cmd103Window() : nullptr;
    if (!window) return;
    window->SetFlag(1);
    window->SetValues(gauge, 0);
}

// Index 0 of tabs is not used. With tab 2, boxes 1 and 3 go off and box 2 goes on; a tab outside 1
// to 3 switches the three boxes off.
void CRankingHeader::UpdateTabChecks(const std::array<engine::Ref<UICheckbox>, 4>& tabs, std::int32_t tab) {
    for (std::int32_t i = 1; i <= 3; ++i)
        if (UICheckbox* box = tabs[static_cast<std::size_t>(i)].get()) box->set_isChecked(i == tab);
}
