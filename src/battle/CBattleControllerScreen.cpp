// The battle controller's screen: showing and hiding the battle, the
// background colour fade, the notice, the progress bar and the counter.

#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Transform.h"
#include "screens/module19/CModule19Window.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace {

constexpr std::string_view kSceneTintChild = "Tint";
constexpr std::string_view kPercentSuffix = "%";
constexpr float kFadeSeconds = 0.3f;
constexpr float kSeparatorGap = 5.0f;

// Decimal digits of v; 1 for 0.
int DigitCount(std::int64_t v) {
    if (v < 0) v = -v;
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

void CBattleController::ShowNotice(bool on) {
    if (engine::GameObject* notice = noticeObject_.get()) notice->SetActive(on);
}

void CBattleController::FadeSceneColor(float r, float g, float b, float a) {
    const auto note = NoteFigureCall("FadeSceneColor", {TraceText(r), TraceText(g), TraceText(b), TraceText(a)});
    ApplySceneColor(r, g, b, a);
}

void CBattleController::ApplySceneColor(float r, float g, float b, float a) {
    try {
        engine::GameObject* tintObject = nullptr;
        if (engine::GameObject* scene = sceneObject_.get()) {
            if (engine::Transform* child = scene->transform()->Find(kSceneTintChild)) tintObject = child->gameObject();
        } else {
            tintObject = sceneHolder_.get();
        }
        sceneTint_ = tintObject ? tintObject->GetComponent<UISprite>() : nullptr;
        const engine::Color target(r, g, b, a);
        if (UISprite* tint = sceneTint_.get()) {
            TweenColor* tween = tint->gameObject()->GetComponent<TweenColor>();
            if (!tween) tween = tint->gameObject()->AddComponent<TweenColor>();
            tween->from = sceneColor_;
            tween->to = target;
            tween->duration = kFadeSeconds;
            tween->Reset();
            tween->Play(true);
        }
        sceneColor_ = target;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::SetProgressValue(std::int32_t v) {
    progressValue_ = v;
    if (UISlider* bar = progressBar_.get()) {
        if (progressMax_ == 0) progressMax_ = 1;
        bar->set_sliderValue(static_cast<float>(v) / static_cast<float>(progressMax_));
    }
    if (UILabel* label = progressLabel_.get()) {
        // The values come from 32-bit fields: v * 100 is taken in 64 bits.
        const std::int64_t percent =
            progressMax_ == 0 ? 0 : static_cast<std::int64_t>(v) * 100 / static_cast<std::int64_t>(progressMax_);
        label->set_text(std::to_string(percent) + std::string(kPercentSuffix));
    }
}

void CBattleController::SetCounter(std::int32_t v) {
    counterValue_ = v;
    if (counterMax_ == 0) counterMax_ = 1;
    UILabel* valueLabel = counterValueLabel_.get();
    UILabel* maxLabel = counterMaxLabel_.get();
    UILabel* separator = counterSeparator_.get();
    if (!valueLabel || !maxLabel || !separator) return;
    valueLabel->set_text(std::to_string(v));
    maxLabel->set_text(std::to_string(counterMax_));
    engine::Transform* valueT = valueLabel->transform();
    engine::Transform* sepT = separator->transform();
    engine::Transform* maxT = maxLabel->transform();
    const int digits = DigitCount(v);
    engine::Vector3 sepPos = sepT->localPosition();
    sepPos.x = valueT->localPosition().x + static_cast<float>(digits) * valueT->localScale().x + kSeparatorGap;
    sepT->set_localPosition(sepPos);
    engine::Vector3 maxPos = maxT->localPosition();
    maxPos.x = sepPos.x + sepT->localScale().x;
    maxT->set_localPosition(maxPos);
}

void CBattleController::SetBattleShown(bool shown) {
    try {
        // joins: CDownloadManager (priority 2 while a battle shows, 0 after)
        // joins: CManagerHub watching window (closed while a battle shows, reopened after)
        if (!shown) {
            CManagerHub* hub = AppGlobals::GetHub();
            CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
            CLineupPanel* panel = lineupPanel_.get();
            if (window && window->IsShown() && !(panel && panel->HasOffer())) {
                // joins: CModule19Controller (CloseWindow)
            }
        }
        if (!battleRoot_.get()) battleRoot_ = engine::GameObject::Create(std::string(kBattleRootName));
        battleRoot_->SetActive(shown);
        if (shown) battleShownFlag_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
