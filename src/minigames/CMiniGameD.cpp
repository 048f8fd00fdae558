/*
 * Runs a timed whack-a-mole round on seven holes. Start clones the templates into one picture list
 * and lays out the hit areas; Restart resets score, time and holes and starts the countdown;
 * Update then drives Play, which raises, lowers and frees moles while Hit scores the clicks. A
 * hole's state lives in parallel arrays indexed by hole number, and its pictures sit in
 * sceneObjects_ at a base index plus that number, so the list's build order must not change. Time
 * below zero marks a finished round, after which a delay leads to Close.
 */
#include "minigames/CMiniGameD.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "minigames/CMiniGameFrame.h"
#include "services/CCommonUtil.h"
#include "services/CDrawHelper.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UICursor.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CMiniGameD, ENGINE_METHOD(Hit), ENGINE_METHOD(RestartButton), ENGINE_METHOD(CloseButton));
ENGINE_FIELDS(CMiniGameD, ENGINE_FIELD_AS(showDebugOverlay_, "showDebugOverlay"));

namespace {

// Rows of two, three and two holes in units of the hole spacing. The position in this table is the
// hole number used by the state arrays, the picture list and Hit.
constexpr std::array<engine::Vector3, CMiniGameD::kHoleCount> kHoleUnits = {{
    {-0.5f, -0.5f, 0.0f},
    {0.5f, -0.5f, 0.0f},
    {-1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 0.0f},
    {-0.5f, 0.5f, 0.0f},
    {0.5f, 0.5f, 0.0f},
}};
// The float just above 0.7: a mole never stays shorter.
constexpr float kMinStay = 0.70000005f;
// Takes effect once the time is below zero; until then the formula in StepSpawn gives at least
// this much by itself.
constexpr float kMinSpawn = 0.5f;

CSpriteFrameAnim* Anim(engine::GameObject* go) { return go ? go->GetComponent<CSpriteFrameAnim>() : nullptr; }

void PlayFromFirst(engine::GameObject* go) {
    if (CSpriteFrameAnim* anim = Anim(go)) anim->Play(0);
}

// Switches the object on first, since Restart or an earlier leave has hidden the mole and end
// pictures.
void PlayLoop(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (CSpriteFrameAnim* anim = Anim(go)) anim->PlayLoop();
}

std::unique_ptr<CDigitCounter> MakeCounter(engine::GameObject* digit, std::int32_t count,
                                           const engine::GameObject* stage, engine::GameObject* parent,
                                           const engine::GameObject* anchor, const engine::Vector3& offset) {
    // Without a digit or an anchor there is no counter, which is why each SetValue call tests its
    // pointer first.
    if (!digit || !anchor) return nullptr;
    const engine::Vector3 at = anchor->transform()->localPosition() + offset;
    return std::make_unique<CDigitCounter>(digit, count, stage, parent, at.x, at.y, at.z);
}

}  // namespace

engine::GameObject* CMiniGameD::Find(std::string_view name) const {
    auto* t = CCommonUtil::FindChildComponent<engine::Transform>(gameObject(), name);
    return t ? t->gameObject() : nullptr;
}

// An index past the end gives null, so the hole steps can run even if Start failed before the list
// was filled.
engine::GameObject* CMiniGameD::GetSceneObject(std::size_t index) const {
    return index < sceneObjects_.size() ? sceneObjects_[index].get() : nullptr;
}

void CMiniGameD::Start() {
    try {
        engine::GameObject* stage = Find(kStageName);
        if (!stage) stage = Find(kStageFallback);
        engine::GameObject* parent = Find(kParentName);
        hammer_ = engine::Ref<engine::GameObject>(Find(kHammerName));
        if (engine::GameObject* hammer = hammer_.get())
            if (auto* cursor = hammer->GetComponent<UICursor>()) cursor->offset = cursor->offset + hammerOffset_;
        // Read here, before Restart puts on the game's own music, so that Close can hand the
        // earlier track to the frame.
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CSoundManager* sound = mc->GetSoundManager()) savedMusic_ = sound->GetCurrentMusicName();
        ClearHoles();
        engine::GameObject* digit = Find(kDigitTemplate);
        scoreCounter_ = MakeCounter(digit, 5, stage, parent, Find(kScoreAnchor), scoreOffset_);
        timeCounter_ = MakeCounter(digit, 2, stage, parent, Find(kTimeAnchor), timeOffset_);
        chainCounter_ = MakeCounter(Find(kChainTemplate), 2, stage, parent, Find(kChainAnchor), chainOffset_);
        // Must come before the four named objects below are appended: mole pictures are found by
        // index from the front of the list, and anything placed ahead of them would shift every
        // hole's picture.
        BuildHoles(stage, parent);
        for (std::string_view name : {kCountdownName, kWinName, kLoseName, kResultFrameName})
            sceneObjects_.emplace_back(Find(name));
        for (std::size_t i = 0; i < 3; ++i) sounds_.Add(kTickSound, 1.0f);
        sounds_.Add(kStartSound, 1.0f);
        sounds_.SetTimer(1.0f);
        CMiniGameFrame::BindClick(gameObject(), "RestartButton", [this] { RestartButton(); });
        CMiniGameFrame::BindClick(gameObject(), "CloseButton", [this] { CloseButton(); });
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameD::BuildHoles(const engine::GameObject* stage, engine::GameObject* parent) {
    const float stageScale = stage ? stage->transform()->localScale().x : 1.0f;
    sceneObjects_.reserve(kMoleObjects + 4);
    for (std::size_t t = 0; t < kTemplates.size(); ++t) {
        // The last template is the clickable area, not a picture. Its copies stay out of
        // sceneObjects_, so they neither disturb the picture indices nor get hidden by Restart.
        const bool hitArea = t + 1 == kTemplates.size();
        engine::GameObject* tmpl = Find(kTemplates[t]);
        if (!tmpl) {
            // Keeps the list's places: the missing template's moles are none.
            if (!hitArea) sceneObjects_.resize(sceneObjects_.size() + kHoleCount);
            continue;
        }
        // The first three templates take the good mole's offset, the ones between them and the
        // last take the bad mole's.
        const engine::Vector3 offset = hitArea ? hitAreaOffset_ : t < 3 ? goodOffset_ : badOffset_;
        for (std::int32_t i = 0; i < kHoleCount; ++i) {
            auto* copy = engine::Object::Instantiate(tmpl);
            copy->set_name(std::string(kTemplates[t]) + std::to_string(i));
            if (parent) copy->transform()->SetParent(parent->transform(), false);
            engine::Transform* ct = copy->transform();
            // Only the stage's x scale is used, for all axes. A hit area grows by a further 1.2
            // below, so a stage scale of 2 makes it 2.4 times its template's size.
            ct->set_localScale(ct->localScale() * stageScale);
            ct->set_localPosition(kHoleUnits[Index(i)] * kHoleSpacing + offset);
            if (hitArea) {
                ct->set_localScale(ct->localScale() * 1.2f);
                if (auto* box = copy->GetComponent<engine::BoxCollider>()) {
                    box->set_size(hitBoxSize_);
                    box->set_center(hitBoxCentre_);
                }
                if (auto* message = copy->GetComponent<UIButtonMessage>()) {
                    // The value is the hole number, the argument Hit takes. A target already set
                    // on the template is kept.
                    message->value = i;
                    if (!message->target) message->target = engine::Ref<engine::GameObject>(gameObject());
                }
            } else {
                sceneObjects_.emplace_back(copy);
            }
        }
        tmpl->SetActive(false);
    }
}

// Puts the state arrays back to seven empty holes. Pictures are not touched, so Restart hides
// those itself.
void CMiniGameD::ClearHoles() {
    hit_.fill(false);
    up_.fill(false);
    done_.fill(false);
    leaving_.fill(false);
    stay_.fill(0.0f);
    kind_.fill(kNone);
    fade_.fill(kFadeSeconds);
}

void CMiniGameD::Restart() {
    countdown_ = engine::Ref<engine::GameObject>(Find(kCountdownName));
    win_ = engine::Ref<engine::GameObject>(Find(kWinName));
    lose_ = engine::Ref<engine::GameObject>(Find(kLoseName));
    for (auto& object : sceneObjects_) CCommonUtil::SetObjectActive(object.get(), false);
    PlayFromFirst(countdown_.get());
    AppGlobals::PlayMusic(kMusic);
    score_ = 0;
    timeLeft_ = kPlaySeconds;
    chain_ = 0;
    sounds_.Reset();
    playing_ = true;
    ClearHoles();
}

void CMiniGameD::Close() {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(kCloseLine);
    AppGlobals::PlaySound(kCloseSound, false);
    TogglePause();
    CMiniGameFrame::Close(savedMusic_);
}

void CMiniGameD::RestartButton() { static_cast<IMiniGame*>(this)->Restart(); }

void CMiniGameD::CloseButton() { static_cast<IMiniGame*>(this)->Close(); }

void CMiniGameD::OnDisable() { CMiniGameFrame::ReportResult(won_ ? 1 : 0); }

void CMiniGameD::Update() {
    try {
        const float dt = engine::Time::deltaTime();
        if (!playing_) {
            // Not playing with time left means paused or not yet started, so nothing runs. Only a
            // negative time, left behind by a finished round, lets the closing delay count down.
            if (timeLeft_ >= 0.0f) return;
            closeDelay_ -= dt;
            if (closeDelay_ < 0.0f) {
                // Refilled before closing so that a later round gets the full delay again.
                closeDelay_ = kCloseDelay;
                Close();
            }
            return;
        }
        Play();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameD::Play() {
    const float dt = engine::Time::deltaTime();
    sounds_.Update();
    // The start sounds advance above this line, so they are heard during the countdown, while the
    // clock, the hammer and the moles wait for its animation to end. With no countdown animation
    // the round starts at once.
    if (CSpriteFrameAnim* anim = Anim(countdown_.get()); anim && !anim->IsFinished()) return;
    timeLeft_ -= dt;
    ShowTime(dt);
    if (timeLeft_ < 0.0f) {
        playing_ = false;
        ClearHoles();
    }
    // Bad moles grow likelier as time runs out: 0 with 30 s left, 0.25 with 15 s, 0.5 at the end.
    // The cap holds it there when the time drops below zero.
    badChance_ = std::min(0.5f - timeLeft_ / 60.0f, 0.5f);
    // Moles also stay up for less time: 2.1 s with 30 s left, 1.1 s with 15 s, and the minimum
    // from about 9 s on. Both values are set before StepSpawn, which uses them for a new mole.
    stayTime_ = std::max(timeLeft_ / 15.0f + 0.1f, kMinStay);
    if (timeLeft_ < 0.0f) {
        won_ = score_ >= kWinScore;
        PlayLoop(won_ ? win_.get() : lose_.get());
    }
    // Any press swings the hammer, whether or not it lands on a hole; scoring happens separately
    // in Hit.
    if (engine::Input::GetMouseButtonDown(0)) {
        AppGlobals::PlaySound(kSwingSound, false);
        if (engine::GameObject* hammer = hammer_.get())
            if (CSpriteFrameAnim* anim = Anim(hammer)) anim->PlayLoop();
    }
    StepSpawn(dt);
    StepLeave(dt);
    StepFade(dt);
}

void CMiniGameD::ShowTime(float dt) {
    timeDisplay_ -= dt;
    if (timeDisplay_ >= 0.0f) return;
    // Refreshed about once a second. The cast drops the fraction, so 12.7 shows as 12 and a time
    // just below zero as 0.
    if (timeCounter_) timeCounter_->SetValue(static_cast<std::int32_t>(timeLeft_), CDigitCounter::kShow);
    timeDisplay_ = 1.0f;
}

void CMiniGameD::Raise(std::int32_t hole, EKind kind) {
    const std::size_t h = Index(hole);
    kind_[h] = kind;
    up_[h] = true;
    stay_[h] = stayTime_;
    // Base index of the good or bad run plus the hole number picks this hole's picture.
    PlayLoop(GetSceneObject(static_cast<std::size_t>((kind == kBad ? kBadUp : kGoodUp) + hole)));
    done_[h] = false;
    leaving_[h] = false;
    fade_[h] = kFadeSeconds;
}

void CMiniGameD::StepSpawn(float dt) {
    spawnTimer_ -= dt;
    if (spawnTimer_ > 0.0f) return;
    currentHole_ = engine::Random::Range(0, kHoleCount);
    // An occupied hole leaves the timer run out, so the next frame draws another hole instead of
    // waiting a whole interval.
    if (up_[Index(currentHole_)]) return;
    Raise(currentHole_, engine::Random::value() < badChance_ ? kBad : kGood);
    // The gap shrinks with the clock: 1.5 s with 30 s left, 1 s with 15 s, 0.5 s at the end.
    spawnTimer_ = std::max(timeLeft_ / 30.0f + 0.5f, kMinSpawn);
}

void CMiniGameD::StepLeave(float dt) {
    for (std::int32_t i = 0; i < kHoleCount; ++i) {
        const std::size_t h = Index(i);
        // Zero means no stay is running, either because the hole is empty or because its mole is
        // already leaving. A value that falls below zero is acted on in the next frame.
        if (stay_[h] == 0.0f) continue;
        if (stay_[h] > 0.0f) {
            stay_[h] -= dt;
            continue;
        }
        const std::int32_t upIndex = (kind_[h] == kBad ? kBadUp : kGoodUp) + i;
        CCommonUtil::SetObjectActive(GetSceneObject(static_cast<std::size_t>(upIndex)), false);
        PlayFromFirst(GetSceneObject(static_cast<std::size_t>(upIndex + kDownStep)));
        // up_ stays set while the mole goes down, so the hole takes no new mole and a late click
        // still counts until StepFade frees it.
        leaving_[h] = true;
        stay_[h] = 0.0f;
    }
}

void CMiniGameD::StepFade(float dt) {
    for (std::int32_t i = 0; i < kHoleCount; ++i) {
        const std::size_t h = Index(i);
        if (!leaving_[h]) continue;
        if (fade_[h] > 0.0f) {
            fade_[h] -= dt;
        } else {
            // The hole is free for StepSpawn again. leaving_ stays set, so this repeats harmlessly
            // each frame until Raise clears it.
            done_[h] = true;
            up_[h] = false;
            hit_[h] = false;
        }
    }
}

void CMiniGameD::Hit(int hole) {
    // A number outside the holes is ignored and does not break the chain.
    if (hole < 0 || hole >= kHoleCount) return;
    const std::size_t h = Index(hole);
    // hit_ lets each mole score once; a second click on it, or a click on an empty hole, lands in
    // the else branch and ends the chain.
    if (up_[h] && !hit_[h]) {
        hit_[h] = true;
        chainActive_ = true;
        chain_ += 1;
        const bool bad = kind_[h] == kBad;
        const std::int32_t upIndex = (bad ? kBadUp : kGoodUp) + hole;
        if (bad) {
            AppGlobals::PlaySound(kBadHitSound, false);
            // A bad mole costs 100 points but never takes the score below zero: 60 becomes 0.
            score_ = std::max(score_ - 100, 0);
            chainActive_ = false;
            chain_ = 0;
        } else {
            AppGlobals::PlaySound(kGoodHitSound, false);
            // chain_ already counts this hit, so good hits in a row bring 110, 120, 130 and so on.
            score_ += chain_ * 10 + 100;
        }
        CCommonUtil::SetObjectActive(GetSceneObject(static_cast<std::size_t>(upIndex)), false);
        // The mole may have been on its way down, so its down picture is hidden along with the up
        // one before the hit picture plays.
        CCommonUtil::SetObjectActive(GetSceneObject(static_cast<std::size_t>(upIndex + kDownStep)), false);
        PlayFromFirst(GetSceneObject(static_cast<std::size_t>(upIndex + kHitStep)));
        leaving_[h] = true;
        // Ends the stay so that StepLeave does not also play the down picture for a mole that was
        // hit.
        stay_[h] = 0.0f;
    } else {
        chainActive_ = false;
        chain_ = 0;
    }
    if (!playing_) return;
    if (scoreCounter_) scoreCounter_->SetValue(score_, CDigitCounter::kAnimate);
    if (chainCounter_) chainCounter_->SetValue(chain_, CDigitCounter::kAnimate);
}

namespace {

// A labelled row of the seven holes' values.
template <class T>
std::string HoleRow(std::string_view label, const std::array<T, CMiniGameD::kHoleCount>& values) {
    std::string row(label);
    for (const T& v : values) {
        row += ' ';
        // Flags are written as words, so a row reads like "up: True False"; other types go through
        // fmt.
        if constexpr (std::is_same_v<T, bool>) row += v ? "True" : "False";
        else row += fmt::format("{}", v);
    }
    return row;
}

}  // namespace

void CMiniGameD::OnGUI() {
    if (!showDebugOverlay_) return;
    engine::GUI::Box(engine::Rect(20, 20, 220, 180), "");
    CDrawHelper::DrawColoredText(kOverlayTitle, 1, 60, 40);
    const std::string lines[] = {
        fmt::format("time left: {}", timeLeft_),
        fmt::format("bad chance: {}", badChance_),
        fmt::format("stay time: {}", stayTime_),
        fmt::format("spawn timer: {}", spawnTimer_),
        fmt::format("score: {}", score_),
        std::string("chain active: ") + (chainActive_ ? "True" : "False"),
        HoleRow("kind:", kind_),
        HoleRow("hit:", hit_),
        HoleRow("up:", up_),
        HoleRow("done:", done_),
        HoleRow("leaving:", leaving_),
        HoleRow("stay:", stay_),
        HoleRow("fade:", fade_),
    };
    // One line each 20 units from y 60: the values, then the holes' rows.
    float y = 60;
    for (const std::string& line : lines) {
        CDrawHelper::DrawColoredText(line, 1, 30, y);
        y += 20;
    }
}
