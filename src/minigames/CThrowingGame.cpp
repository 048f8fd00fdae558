/*
 * Runs the throwing game frame by frame from a set of flags. Start binds the widgets; Update then
 * steps the countdown, sweeps the gauge and waits for the release frame. A press stops the gauge,
 * Throw turns its level into a distance, and the end of the thrower's animation calls NextAttempt.
 * After the third attempt the total picks one of two finales, whose end starts the closing delay.
 * A new run needs ResetRun before Init, since Init binds the gauge segments again.
 */
#include "minigames/CThrowingGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "minigames/CMiniGameFrame.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CThrowingGame, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnHover));

namespace {

// Seconds into a half sweep at which segments change; UpdateSegments reads entry i + 1 for segment
// i. Rising, a power of 0.3 has passed 0.125 and 0.25, so two segments show. Falling uses the
// reversed list: at 0.2 the last two are out, and two still show for the same level of 0.3.
constexpr float kThresholds[] = {0.0f, 0.125f, 0.25f, 0.3125f, 0.375f};

// Depth stands in for visibility: -1 puts a widget behind those at 2 and above while its object
// stays active.
void SetDepth(UIWidget* widget, int depth) {
    if (widget) widget->set_depth(depth);
}

}  // namespace

// Takes 0 to 0.5: a level of 0.25 doubles to 0.5 and gives 260.
std::int32_t CThrowingGame::DistanceOf(float gaugeLevel) {
    const float level = 2.0f * gaugeLevel;
    // The float's own value, rounded to the nearest integer with halves to even.
    return static_cast<std::int32_t>(std::nearbyint(level * 120.0f + 200.0f));
}

UISprite* CThrowingGame::GetCurrentThrower() const { return current_.get(); }

void CThrowingGame::Start() {
    try {
        FirstRun();
        Init();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CThrowingGame::FirstRun() {
    if (!firstRun_) return;
    if (AppGlobals::GetMainController()) CMiniGameFrame::StartMusic(savedMusic_, kMusic);
    thresholds_.assign(std::begin(kThresholds), std::end(kThresholds));
    firstRun_ = false;
}

// Throws when the child or its widget is absent, which ends Init at that point. Sprites with the
// segment prefix ignore the given depth: they start at -1 and join segments_ in call order, which
// UpdateSegments matches to the thresholds.
template <class T>
T* CThrowingGame::BindWidget(std::string_view name, int depth) {
    engine::GameObject* child = CCommonUtil::FindChild(playPanel_.get(), name);
    T* widget = child ? child->GetComponent<T>() : nullptr;
    if (!widget) throw engine::NullReferenceError("no widget " + std::string(name) + " in the throwing game");
    if constexpr (std::is_same_v<T, UILabel>) {
        if (CMainController* mc = AppGlobals::GetMainController()) widget->set_font(mc->GetDefaultFont());
        widget->set_depth(depth);
    } else {
        if (child->name().starts_with(kSegmentPrefix)) {
            segments_.emplace_back(widget);
            widget->set_depth(-1);
        } else {
            widget->set_depth(depth);
            widget->MakePixelPerfect();
        }
    }
    return widget;
}

// The play panel comes first, as BindWidget searches under it. A later run calls this again to put
// the widgets back to their starting depths, such as the countdown at 5 after StepCountdown moved
// it to -1.
void CThrowingGame::Init() {
    playPanel_ = engine::Ref<engine::GameObject>(CCommonUtil::FindChild(gameObject(), kPlayPanel));
    if (!playPanel_) throw engine::NullReferenceError("no play panel in the throwing game");
    success_ = engine::Ref<UISprite>(BindWidget<UISprite>(kSuccess, -1));
    failure_ = engine::Ref<UISprite>(BindWidget<UISprite>(kFailure, 4));
    backdrop_ = engine::Ref<UISprite>(BindWidget<UISprite>(kBackdrop, 2));
    for (std::size_t i = 0; i < kDistanceLabels.size(); ++i)
        distanceLabels_[i] = engine::Ref<UILabel>(BindWidget<UILabel>(kDistanceLabels[i], 2));
    remainingLabel_ = engine::Ref<UILabel>(BindWidget<UILabel>(kRemainingLabel, 2));
    throwers_[0] = engine::Ref<UISprite>(BindWidget<UISprite>(kThrowers[0], 2));
    throwers_[1] = engine::Ref<UISprite>(BindWidget<UISprite>(kThrowers[1], -1));
    throwers_[2] = engine::Ref<UISprite>(BindWidget<UISprite>(kThrowers[2], -1));
    throwButton_ = engine::Ref<UISprite>(BindWidget<UISprite>(kThrowButton, 3));
    for (std::string_view gauge : kGauges) BindWidget<UISprite>(gauge, 2);
    countdown_ = engine::Ref<UISprite>(BindWidget<UISprite>(kCountdown, 5));
    EnsureAnimation(throwers_[0].get(), kThrowerPrefixes[0]);
    current_ = throwers_[0];
    next_ = throwers_[1];
    countdownStep_ = 0;
    countdown_->set_spriteName(std::string(kCountdownNames[0]));
    countdown_->MakePixelPerfect();
    panelPosition_ = playPanel_->transform()->localPosition();
    countdownActive_ = true;
}

// A sprite that already has the animation is left alone, so a repeated Init adds no second one.
void CThrowingGame::EnsureAnimation(UISprite* thrower, std::string_view prefix) {
    if (!thrower || thrower->gameObject()->GetComponent<CSpriteFrameAnim>()) return;
    auto* anim = thrower->gameObject()->AddComponent<CSpriteFrameAnim>();
    anim->SetFramesPerSecond(kAnimFps);
    anim->SetNamePrefix(prefix);
}

// The current thrower and the countdown image are left to Init. segments_ is emptied because
// BindWidget appends; otherwise a second run would hold eight entries for four segments.
void CThrowingGame::ResetRun() {
    mode_ = false;
    attempt_ = 1;
    power_ = 0.0f;
    falling_ = false;
    gaugeRunning_ = true;
    wobbleCount_ = 0;
    level_ = 0.0f;
    totalThrown_ = 0;
    wobbleAngle_ = 0.0f;
    wobbling_ = false;
    countdownActive_ = true;
    finished_ = false;
    endDelayBackup_ = 0.0f;
    stepTimer_ = 1.0f;
    endDelay_ = 3.0f;
    throwReady_ = true;
    throwCooldown_ = 3.0f;
    throwAllowed_ = true;
    hoverRemembered_ = false;
    remaining_ = kTarget;
    throwPending_ = false;
    for (std::size_t i = 0; i < throwers_.size(); ++i)
        if (UISprite* thrower = throwers_[i].get()) thrower->set_spriteName(std::string(kThrowerFirstFrames[i]));
    for (auto& label : distanceLabels_)
        if (label) label->set_text(std::string(kDistanceBlank));
    if (remainingLabel_) remainingLabel_->set_text(std::string(kRemainingStart));
    // The thresholds stay as they are: a reset while falling keeps them reversed.
    segments_.clear();
    if (failure_) failure_->transform()->set_localPosition(failureStart_);
}

void CThrowingGame::PlacePanel() {
    if (!playPanel_) return;
    playPanel_->transform()->set_localPosition(
        {panelPosition_.x, panelPosition_.y, mode_ ? 0.0f : panelPosition_.z});
}

void CThrowingGame::StartPlay() {
    if (!engine::Input::GetMouseButtonUp(0)) return;
    ResetRun();
    mode_ = true;
    Init();
    PlacePanel();
}

void CThrowingGame::Restart() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    ResetRun();
    mode_ = false;
    Init();
    PlacePanel();
}

void CThrowingGame::CloseButton() {
    if (engine::Input::GetMouseButtonUp(0)) Close();
}

void CThrowingGame::Close() { CMiniGameFrame::Close(savedMusic_); }

// Two throws reach 640 at most, so a game left before its third release reports 0, and so does a
// total of exactly 800.
void CThrowingGame::OnDisable() { CMiniGameFrame::ReportResult(totalThrown_ > kTarget ? 1 : 0); }

void CThrowingGame::Update() {
    try {
        const float dt = engine::Time::deltaTime();
        // Before play the step timer only delays the binding of the buttons; ResetRun sets it back
        // to one second for the countdown.
        if (!mode_) {
            stepTimer_ -= dt;
            if (stepTimer_ < 0.0f) {
                CMiniGameFrame::BindClick(gameObject(), kStartButton, [this] { StartPlay(); });
                for (std::string_view exit : kExitButtons)
                    CMiniGameFrame::BindClick(gameObject(), exit, [this] { CloseButton(); });
            }
        }
        if (mode_ && countdownActive_) {
            stepTimer_ -= dt;
            if (stepTimer_ < 0.0f) {
                StepCountdown();
                stepTimer_ = 1.0f;
            }
        }
        if (!countdownActive_ && gaugeRunning_) {
            power_ += dt;
            // The segments come before the wrap: at 0.5 power_ has passed the highest threshold,
            // 0.375, so a half sweep finishes showing or hiding them before falling_ turns.
            UpdateSegments();
            if (power_ >= kSweepSeconds) {
                power_ = 0.0f;
                std::reverse(thresholds_.begin(), thresholds_.end());
                falling_ = !falling_;
            }
        }
        throwCooldown_ -= dt;
        // This timer runs on its own and a press does not restart it, so throwReady_ can return at
        // once or up to three seconds after a press.
        if (throwCooldown_ < 0.0f) {
            throwReady_ = true;
            throwCooldown_ = 3.0f;
        }
        // One animation frame can last for several updates; Throw clears throwPending_, so the
        // release counts once per press.
        if (throwPending_ && current_) {
            const std::string& frame = current_->spriteName();
            if (std::find(kReleaseFrames.begin(), kReleaseFrames.end(), frame) != kReleaseFrames.end()) Throw();
        }
        if (attempt_ > 3) {
            if (totalThrown_ > kTarget)
                SuccessFinale();
            else
                FailureFinale();
        }
        if (finished_) {
            endDelayBackup_ = endDelay_;
            endDelay_ -= dt;
            if (endDelay_ < 0.0f) {
                Close();
                endDelay_ = endDelayBackup_;
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Called about once a second during play: count_3 from Init gives way to count_2, count_1 and
// count_go, and the fourth step puts the sprite away and lets the gauge run.
void CThrowingGame::StepCountdown() {
    if (!countdown_) return;
    ++countdownStep_;
    if (countdownStep_ < kCountdownNames.size()) {
        countdown_->set_spriteName(std::string(kCountdownNames[countdownStep_]));
        if (countdownStep_ + 1 == kCountdownNames.size()) {
            countdown_->MakePixelPerfect();
            AppGlobals::PlaySound(kStartSound, false);
        }
        return;
    }
    countdownStep_ = 0;
    countdown_->set_spriteName(std::string(kCountdownNames[0]));
    countdown_->MakePixelPerfect();
    countdown_->set_depth(-1);
    countdownActive_ = false;
    if (hoverRemembered_ && throwButton_) throwButton_->set_spriteName(std::string(kThrowButtonOver));
}

// Segments are only shown while rising and only hidden while falling, so each keeps its state
// until the next half sweep reaches it.
void CThrowingGame::UpdateSegments() {
    for (std::size_t i = 0; i + 1 < thresholds_.size() && i < segments_.size(); ++i)
        if (power_ > thresholds_[i + 1]) SetDepth(segments_[i].get(), falling_ ? -1 : 2);
}

// The countdown moves only during play, so countdownActive_ also bars throws on the start screen.
void CThrowingGame::OnPress(bool pressed) {
    if (!pressed || !engine::Input::GetMouseButtonDown(0)) return;
    if (!throwReady_ || countdownActive_ || attempt_ > 3) return;
    if (UISprite* thrower = current_.get()) {
        if (auto* anim = thrower->gameObject()->GetComponent<CSpriteFrameAnim>()) {
            anim->PlayLoop();
            anim->SetOnFinished([this] { NextAttempt(); });
        }
    }
    if (UISprite* button = throwButton_.get())
        if (auto* anim = button->gameObject()->GetComponent<CSpriteFrameAnim>()) anim->PlayLoop();
    // The gauge stops at once, so power_ still holds the pressed level when the release frame
    // calls Throw.
    gaugeRunning_ = false;
    throwReady_ = false;
    throwAllowed_ = false;
    throwPending_ = true;
}

// power_ counts up while falling too, so the level is what is left of the half sweep: at 0.1 it is
// 0.4, the distance is 296 and the short sound plays.
void CThrowingGame::Throw() {
    const float gaugeLevel = falling_ ? kSweepSeconds - power_ : power_;
    level_ = 2.0f * gaugeLevel;
    const std::int32_t distance = DistanceOf(gaugeLevel);
    remaining_ -= distance;
    ShowDistance(distance);
    AppGlobals::PlaySound(distance < 300 ? kShortSound : kLongSound, false);
    totalThrown_ += distance;
    throwPending_ = false;
}

// attempt_ still names this throw, as NextAttempt waits for the animation's end. The remaining
// label can go negative: three throws of 300 leave -100.
void CThrowingGame::ShowDistance(std::int32_t distance) {
    if (attempt_ < 1 || attempt_ > 3) return;
    if (UILabel* label = distanceLabels_[static_cast<std::size_t>(attempt_ - 1)].get())
        label->set_text(std::to_string(distance) + std::string(kDistanceUnit));
    if (remainingLabel_) remainingLabel_->set_text(std::to_string(remaining_));
}

// The third call changes no thrower; raising attempt_ to 4 is what starts a finale. The gauge goes
// on from the power it stopped at.
void CThrowingGame::NextAttempt() {
    if (attempt_ == 1) {
        ChangeThrower(throwers_[1].get(), kThrowerPrefixes[1]);
        next_ = throwers_[2];
    } else if (attempt_ == 2) {
        ChangeThrower(throwers_[2].get(), kThrowerPrefixes[2]);
        next_ = nullptr;
    }
    gaugeRunning_ = true;
    ++attempt_;
    throwAllowed_ = true;
}

void CThrowingGame::ChangeThrower(UISprite* next, std::string_view prefix) {
    SetDepth(current_.get(), -1);
    current_ = engine::Ref<UISprite>(next);
    if (!next) return;
    next->set_depth(2);
    EnsureAnimation(next, prefix);
}

void CThrowingGame::OnHover(bool over) {
    if (over)
        OnPointerEnter();
    else
        OnPointerExit();
}

// During the countdown the highlight is put off until StepCountdown ends it.
void CThrowingGame::OnPointerEnter() {
    if (countdownActive_)
        hoverRemembered_ = true;
    else if (throwAllowed_ && throwButton_)
        throwButton_->set_spriteName(std::string(kThrowButtonOver));
}

void CThrowingGame::OnPointerExit() {
    if (throwAllowed_ && throwButton_) throwButton_->set_spriteName(std::string(kThrowButton));
}

// Drops the sprite 500 units a second until y is -100 or less, then leaves it to Wobble. Wobble
// can lift it above -100 again, so the fall is also held back while wobbling_ is set; the limit of
// 15 keeps a finished wobble from starting anew.
void CThrowingGame::SuccessFinale() {
    UISprite* success = success_.get();
    if (!success) return;
    success->set_depth(4);
    engine::Transform* t = success->transform();
    if (t->localPosition().y <= -100.0f) {
        if (wobbleCount_ <= 15) wobbling_ = true;
    } else if (!wobbling_) {
        t->set_localPosition({0.0f, t->localPosition().y - 500.0f * engine::Time::deltaTime(), 0.0f});
    }
    Wobble();
}

// Swings the sprite by up to one unit around y -100. When wobbleCount_ reaches 16, finished_ hands
// over to the closing delay in Update.
void CThrowingGame::Wobble() {
    if (!wobbling_ || !success_) return;
    wobbleAngle_ += 100.0f * engine::Time::deltaTime();
    success_->transform()->set_localPosition({0.0f, std::sin(wobbleAngle_) - 100.0f, 0.0f});
    if (wobbleAngle_ >= 2.0f * std::numbers::pi_v<float>) {
        ++wobbleCount_;
        if (wobbleCount_ >= 16) {
            wobbling_ = false;
            finished_ = true;
        }
    }
}

// The step is a distance per call, whatever the frame time: from y 999.5 the sprite goes to 499.5,
// -0.5 and -17.5, and the fourth call finds it there and sets finished_.
void CThrowingGame::FailureFinale() {
    UISprite* failure = failure_.get();
    if (!failure) return;
    engine::Transform* t = failure->transform();
    if (t->localPosition() == failureTarget_) {
        finished_ = true;
        return;
    }
    t->set_localPosition(engine::Vector3::MoveTowards(t->localPosition(), failureTarget_, kFailureStep));
}
