/*
 * Runs a car race against a clock and a crash limit as a state machine driven by Update. The
 * countdown leads to racing; racing leads to a crash, the finish or game over, and a click after a
 * crash goes back through the countdown state. Start must bind the scene before it layers the
 * objects and prepares the run, as the later steps use the bound references. While racing,
 * steering, spawning, speed and end checks run in that order, then obstacles move and hits are
 * checked. The lane slots own the obstacles, and won_ carries the result to OnDisable.
 */
#include "minigames/CMiniGameA.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "minigames/CMiniGameBall.h"
#include "minigames/CMiniGameFrame.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteFrameAnim.h"

// Start binds the intro buttons to these methods by their names as text, so a renamed method must
// be changed here and there.
ENGINE_REGISTER(CMiniGameA, ENGINE_METHOD(Begin), ENGINE_METHOD(Close));

namespace {

using engine::Vector3;

constexpr Vector3 kStartLineFrom{-24.47206f, -324.8671875f, -0.5f};
constexpr Vector3 kStartLineTo{-24.47206f, -450.0f, -0.5f};
constexpr float kStartLineSeconds = 0.74043083f;
constexpr Vector3 kFinish1From{-25.0f, 440.0f, 0.0f};
constexpr Vector3 kFinish1To{-25.0f, 50.0f, 0.0f};
constexpr Vector3 kFinish2From{-25.0f, 444.0f, 0.0f};
constexpr Vector3 kFinish2To{-25.0f, 54.0f, 0.0f};
constexpr float kFinishTravel = 390.0f;
constexpr float kCarY = -320.0f;
constexpr float kMarkerTravel = 632.0f;
constexpr float kSteerDivisor = 40.0f;
constexpr float kSwerveStep = 3.0f;
constexpr float kLeaveStep = 6.0f;
constexpr float kBallSeconds = 0.5f;
constexpr float kBlinkSeconds = 0.2f;
// Steer targets' x: none, left, right, middle.
constexpr float kSteerX[] = {0.0f, -221.0f, 176.0f, -22.0f};

engine::Transform* Tr(engine::GameObject* go) {
    return go->transform();
}

void SetRaceY(engine::GameObject* go, float y) {
    Vector3 p = Tr(go)->localPosition();
    p.y = y;
    Tr(go)->set_localPosition(p);
}

void LowerZ(engine::GameObject* go, float by) {
    if (!go) return;
    Vector3 p = Tr(go)->localPosition();
    p.z -= by;
    Tr(go)->set_localPosition(p);
}

// The reference is cleared together with the object, because later code tests it to decide whether
// a sign or obstacle still has to be made.
void DropObject(engine::Ref<engine::GameObject>& go) {
    if (engine::GameObject* g = go.get()) engine::Object::Destroy(g);
    go = nullptr;
}

CSpriteFrameAnim* FramesOf(engine::GameObject* go) {
    return go ? go->GetComponent<CSpriteFrameAnim>() : nullptr;
}

void SetFrames(engine::GameObject* go, std::string_view prefix) {
    if (CSpriteFrameAnim* anim = FramesOf(go)) anim->SetNamePrefix(prefix);
}

TweenPosition* NewTween(engine::GameObject* go, const Vector3& from, const Vector3& to,
                        float seconds) {
    auto* tween = go->AddComponent<TweenPosition>();
    tween->from = from;
    tween->to = to;
    tween->style = UITweener::Style::Once;
    tween->duration = seconds;
    return tween;
}

void MoveTowardsY(engine::Transform* t, float y, float step) {
    const Vector3 p = t->localPosition();
    t->set_localPosition(Vector3::MoveTowards(p, Vector3(p.x, y, p.z), step));
}

}  // namespace

engine::GameObject* CMiniGameA::Find(std::string_view name) const {
    auto* t = CCommonUtil::FindChildComponent<engine::Transform>(gameObject(), name);
    return t ? t->gameObject() : nullptr;
}

void CMiniGameA::Start() {
    try {
        CMiniGameFrame::StartMusic(savedMusic_, kMusic);
        intro_ = Find(kIntroName);
        if (engine::GameObject* intro = intro_.get()) {
            const auto bind = [intro, this](std::string_view button, std::string_view function) {
                engine::GameObject* go = CCommonUtil::FindChild(intro, button);
                if (!go) return;
                auto* message = go->AddComponent<UIButtonMessage>();
                message->target = engine::Ref<engine::GameObject>(gameObject());
                message->functionName = function;
            };
            bind("IntroBegin", "Begin");
            bind("IntroExit1", "Close");
            bind("IntroExit2", "Close");
            // With an intro the countdown waits for Begin; without one nothing would call Begin,
            // so the other branch starts the run at once.
            begun_ = 0;
        } else {
            begun_ = 1;
        }
        // This order matters: Layer moves the objects BindScene found, and InitRun clones from its
        // templates and parents the clones to its scene root.
        BindScene();
        Layer();
        InitRun();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMiniGameA::Begin() {
    CCommonUtil::SetObjectActive(intro_.get(), false);
    begun_ = 1;
}

void CMiniGameA::BindScene() {
    road_ = Find(kRoadName);
    car_ = Find(kCarName);
    marker_ = Find(kMarkerName);
    sceneRoot_ = Find(kSceneRootName);
    message_ = CCommonUtil::FindChildComponent<UILabel>(gameObject(), kMessageName);
    clockTens_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kClockTensName);
    clockUnits_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kClockUnitsName);
    for (std::size_t i = 0; i < lives_.size(); ++i) lives_[i] = Find(kLifeNames[i]);
    layer_ = Find(kLayerName);
    goTemplate_ = Find(kGoSignTemplate);
    spriteTemplate_ = Find(kSpriteTemplate);
    obstacleTemplate_ = Find(kObstacleTemplate);
    countdownSprite_ = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kCountdownName);
    engine::Camera* camera = engine::Camera::main();
    camera_ = camera ? camera : AppGlobals::GetMainCamera();
    for (auto* created : {&goSign_, &startLine_, &continueSign_, &gameOverSign_, &finish1_,
                          &finish2_, &finishFlag_})
        *created = nullptr;
    slots_ = {};
    startTime_ = 0.0f;
    carried_ = 0.0f;
    elapsed_ = 0.0f;
    roadPeriod_ = 1.0f;
    speed_ = 0.0f;
    distance_ = 0.0f;
    spawnTimer_ = 4.0f;
    blinkTimer_ = kBlinkSeconds;
    if (engine::GameObject* marker = marker_.get()) SetRaceY(marker, kMarkerStartY);
    if (UILabel* message = message_.get()) message->set_text({});
}

// Each call lowers z by a further 0.1, 0.2 and 0.3 from where the objects stand, so it belongs to
// Start and not to a restart.
void CMiniGameA::Layer() {
    LowerZ(road_.get(), 0.1f);
    FreezeRoad();
    LowerZ(sceneRoot_.get(), 0.2f);
    LowerZ(layer_.get(), 0.3f);
}

// Equal end points hold the road at its present place while the tween component stays attached,
// ready for StartRoad to give it a path again.
void CMiniGameA::FreezeRoad() {
    engine::GameObject* road = road_.get();
    auto* tween = road ? road->GetComponent<TweenPosition>() : nullptr;
    if (!tween) return;
    tween->from = Tr(road)->localPosition();
    tween->to = tween->from;
}

void CMiniGameA::StartRoad() {
    engine::GameObject* road = road_.get();
    auto* tween = road ? road->GetComponent<TweenPosition>() : nullptr;
    if (!tween) return;
    const float z = Tr(road)->localPosition().z;
    tween->from = Vector3(0.0f, 0.0f, z);
    tween->to = Vector3(0.0f, -kRoadStep, z);
    tween->duration = 1.0f;
}

void CMiniGameA::SetRoadDuration() {
    engine::GameObject* road = road_.get();
    if (auto* tween = road ? road->GetComponent<TweenPosition>() : nullptr)
        tween->duration = roadPeriod_;
}

engine::GameObject* CMiniGameA::Clone(engine::GameObject* tmpl, engine::GameObject* parent,
                                      const Vector3& at) {
    if (!tmpl) return nullptr;
    // The copy comes back as a plain Object, so the cast checks that it really is a game object
    // before it is used.
    auto* copy = dynamic_cast<engine::GameObject*>(
        engine::Object::Instantiate(static_cast<engine::Object*>(tmpl)));
    if (!copy) return nullptr;
    if (parent) Tr(copy)->SetParent(Tr(parent), false);
    // The position is set after the parent, so it counts in the parent's local space. Activation
    // follows because a copy of an inactive template would stay hidden.
    Tr(copy)->set_localPosition(at);
    copy->SetActive(true);
    return copy;
}

// The scale is applied before MakePixelPerfect, which sizes the sprite from its image. A caller
// that needs its own scale kept passes false for pixelPerfect.
engine::GameObject* CMiniGameA::CloneSprite(std::string_view sprite, engine::GameObject* parent,
                                            const Vector3& at, const Vector3* scale,
                                            bool pixelPerfect) {
    engine::GameObject* copy = Clone(spriteTemplate_.get(), parent, at);
    if (!copy) return nullptr;
    if (scale) Tr(copy)->set_localScale(*scale);
    if (auto* ui = copy->GetComponent<UISprite>()) {
        ui->set_spriteName(std::string(sprite));
        if (pixelPerfect) ui->MakePixelPerfect();
    }
    return copy;
}

void CMiniGameA::InitRun() {
    state_ = kCountdown;
    phase_ = kRunning;
    crashes_ = 0;
    carried_ = 0.0f;
    distance_ = 0.0f;
    won_ = 0;
    countdown_ = 3.0f;
    endDelay_ = 3.0f;
    CCommonUtil::SetComponentActive(countdownSprite_.get(), true);
    const Vector3 scale(512.0f, 80.0f, 1.0f);
    startLine_ = CloneSprite(kStartLineSprite, sceneRoot_.get(), kStartLineFrom, &scale);
    Respawn();
}

void CMiniGameA::Respawn() {
    CCommonUtil::SetObjectActive(continueSign_.get(), false);
    DropObject(continueSign_);
    // The sign is put 0.1 in front of the obstacle layer's z, or at -0.1 when there is no layer.
    const float z = layer_ ? Tr(layer_.get())->localPosition().z - 0.1f : -0.1f;
    goSign_ = Clone(goTemplate_.get(), sceneRoot_.get(), Vector3(0.0f, 0.0f, z));
    if (engine::GameObject* sign = goSign_.get()) {
        if (auto* ui = sign->GetComponent<UISprite>()) ui->MakePixelPerfect();
        sign->SetActive(false);
    }
    engine::GameObject* car = car_.get();
    if (!car) return;
    SetFrames(car, kCarFrames);
    car->SetActive(true);
    // The car returns to the middle at its fixed height but keeps its z, which decides what it is
    // drawn in front of.
    Tr(car)->set_localPosition(Vector3(0.0f, kCarY, Tr(car)->localPosition().z));
    CMiniGameBall* ball = CarBall();
    ball->Reset();
    ball->SetTimer(kBallSeconds);
    phase_ = kRunning;
}

CMiniGameBall* CMiniGameA::CarBall() {
    return CCommonUtil::GetOrAddComponent<CMiniGameBall>(car_.get());
}

void CMiniGameA::Restart() {
    for (auto& life : lives_) CCommonUtil::SetObjectActive(life.get(), true);
    if (engine::GameObject* marker = marker_.get()) SetRaceY(marker, kMarkerStartY);
    DropObject(goSign_);
    DropObject(startLine_);
    DropObject(gameOverSign_);
    DropObject(finish1_);
    DropObject(finish2_);
    FreezeRoad();
    // InitRun sets won_ to 0, so the value is carried around it. A run won before the restart is
    // still reported as won in OnDisable.
    const std::uint8_t won = won_;
    InitRun();
    won_ = won;
}

void CMiniGameA::Close() {
    if (AppGlobals::DebugFlag) CScreenLogger::ConsoleLog(kCloseLine);
    CMiniGameFrame::Close(savedMusic_);
}

// The result goes out when the component is disabled, whichever way the game ends. Leaving before
// the finish line reports 0 unless an earlier run was won.
void CMiniGameA::OnDisable() {
    CMiniGameFrame::ReportResult(won_ ? 1 : 0);
}

void CMiniGameA::ClearSlot(TLaneSlot& slot) {
    // The object must be destroyed before the slot is overwritten; otherwise its reference would
    // be lost and it would stay on the road with no owner.
    DropObject(slot.object);
    slot = TLaneSlot{};
}

void CMiniGameA::ClearStatic() {
    for (TLaneSlot& slot : slots_)
        if (slot.kind == TLaneSlot::kStatic) ClearSlot(slot);
}

void CMiniGameA::Update() {
    try {
        const float dt = engine::Time::deltaTime();
        // A step that returns false ends the frame here, before obstacles move or hits are
        // checked. One that returns true may have changed state_, so the tests below can already
        // act on the new state in the same frame.
        if (state_ == kCountdown && !StepCountdown(dt)) return;
        if (state_ == kCrashed && !StepCrashed()) return;
        if (state_ == kFinish && !StepFinish()) return;
        if (state_ == kRacing) {
            elapsed_ = engine::Time::timeSinceLevelLoad() - startTime_ + carried_;
            if (phase_ == kRunning) {
                StepDisplay();
                StepSteering();
                // Steering can crash the car and change the state. Without this second test the
                // same frame would still spawn, add distance and perhaps finish the race.
                if (state_ == kRacing) {
                    StepSpawning(dt);
                    StepSpeed(dt);
                    StepEndChecks();
                }
            }
        }
        MoveObstacles(dt);
        CheckHits();
        if (state_ == kGameOver) StepGameOver(dt);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// From 3.0 the sprite shows the whole part plus one: 2.98 gives 3 and 0.4 gives 1. At zero the go
// sign replaces it for about a second. When the count passes -1, say at -1.01, the start sound
// plays, another 1 is taken off and -2.01 starts the race in the same call. After a crash the
// count is still at or below -2, so the race resumes on the next call without counting again.
bool CMiniGameA::StepCountdown(float dt) {
    if (!begun_) return false;
    if (countdown_ > -1.0f) countdown_ -= dt;
    UISprite* sprite = countdownSprite_.get();
    if (countdown_ <= 0.0f) {
        CCommonUtil::SetComponentActive(sprite, false);
        CCommonUtil::SetObjectActive(goSign_.get(), true);
    } else if (sprite) {
        std::string name(kCountdownPrefix);
        name += std::to_string(static_cast<std::int32_t>(countdown_) + 1);
        sprite->set_spriteName(std::move(name));
        sprite->MakePixelPerfect();
    }
    if (countdown_ >= -2.0f && countdown_ <= -1.0f) {
        AppGlobals::PlaySound(kStartSound, false);
        countdown_ -= 1.0f;
    }
    if (countdown_ <= -2.0f) {
        CCommonUtil::SetObjectActive(goSign_.get(), false);
        state_ = kRacing;
        DropObject(goSign_);
        StartRoad();
        // The clock starts here and not at the end of loading, so time spent on the intro and the
        // countdown is left out.
        startTime_ = engine::Time::timeSinceLevelLoad();
    }
    return true;
}

bool CMiniGameA::StepCrashed() {
    CMiniGameBall* ball = CarBall();
    // While the car's ball is still active the whole frame is held, so the obstacles stay where
    // they were until the wreck has ended.
    if (ball && ball->GetState()) return false;
    for (TLaneSlot& slot : slots_) ClearSlot(slot);
    if (!continueSign_) {
        const float z = layer_ ? Tr(layer_.get())->localPosition().z - 0.1f : -0.1f;
        continueSign_ = CloneSprite(kContinueSprite, sceneRoot_.get(), Vector3(0.0f, 0.0f, z));
    } else {
        // The first pass creates the sign; later passes switch it on and off each 0.2 seconds
        // until a click.
        blinkTimer_ -= engine::Time::deltaTime();
        if (blinkTimer_ <= 0.0f) {
            engine::GameObject* sign = continueSign_.get();
            sign->SetActive(!sign->activeSelf());
            blinkTimer_ = kBlinkSeconds;
        }
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        CCommonUtil::SetObjectActive(continueSign_.get(), false);
        Respawn();
        state_ = kCountdown;
    }
    return true;
}

bool CMiniGameA::StepFinish() {
    ClearStatic();
    // The comparison is exact because the tween ends on its target value. The finish line has then
    // arrived at y 50 and the game closes; returning false keeps the rest of the frame from
    // running after that.
    if (engine::GameObject* part = finish1_.get();
        part && Tr(part)->localPosition().y == kFinish1To.y) {
        FreezeRoad();
        Close();
        return false;
    }
    if (engine::GameObject* car = car_.get(); car && Tr(car)->localPosition().y < kTopY)
        MoveTowardsY(Tr(car), kTopY, kLeaveStep);
    return true;
}

void CMiniGameA::StepDisplay() {
    const auto whole = static_cast<std::int32_t>(elapsed_);
    // Only the last two digits are shown: 47.8 seconds gives 4 and 7, and 123 would give 2 and 3.
    if (UISprite* tens = clockTens_.get()) tens->set_spriteName(std::to_string(whole % 100 / 10));
    if (UISprite* units = clockUnits_.get()) units->set_spriteName(std::to_string(whole % 10));
    if (engine::GameObject* line = startLine_.get()) {
        // The missing tween marks the first racing frame, so the line starts to move once and is
        // dropped when it reaches its lower end.
        if (!line->GetComponent<TweenPosition>())
            NewTween(line, kStartLineFrom, kStartLineTo, kStartLineSeconds);
        if (Tr(line)->localPosition().y == kStartLineTo.y) DropObject(startLine_);
    }
    // The marker's step is the share of kWinDistance covered, scaled to its travel of 632. At
    // sixty frames a second, speed_ is also what distance_ gains per frame, so the marker ends its
    // travel as the race is won.
    if (engine::GameObject* marker = marker_.get())
        SetRaceY(marker, Tr(marker)->localPosition().y + speed_ * kMarkerTravel / kWinDistance);
}

void CMiniGameA::StepSteering() {
    engine::GameObject* car = car_.get();
    engine::Camera* camera = camera_.get();
    if (!car || !camera) return;
    // The pointer goes from screen to world and then into the camera's local space, where its x
    // can be compared with the car's.
    const Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    const Vector3 pointer = camera->transform()->InverseTransformPoint(world);
    Vector3 p = Tr(car)->localPosition();
    // The car closes a fortieth of the gap per call: from 0 towards 80 it moves 2, then 1.95, so
    // it slows as it nears the pointer.
    p.x += (pointer.x - p.x) / kSteerDivisor;
    Tr(car)->set_localPosition(p);
    if (p.x > kLeftRoadside && p.x < kRightRoadside) return;
    CarBall()->SetHit(true);
    AppGlobals::PlaySound(CMiniGameBall::kCrashSound, false);
    Crash();
}

// Returns false for a lane out of range, a lane still in use or a failed copy, which lets
// StepSpawning try another lane.
bool CMiniGameA::SpawnInLane(std::int32_t lane) {
    if (lane < 1 || lane > kLaneCount) return false;
    TLaneSlot& slot = slots_[Index(lane)];
    engine::GameObject* tmpl = obstacleTemplate_.get();
    if (slot.object || !tmpl) return false;
    engine::GameObject* copy =
        Clone(tmpl, layer_.get(), Vector3(kLaneX[Index(lane)], kSpawnY, kSpawnZ));
    if (!copy) return false;
    slot.object = copy;
    slot.kind = TLaneSlot::kEmpty;
    CSpriteFrameAnim* anim = copy->GetComponent<CSpriteFrameAnim>();
    auto* sprite = copy->GetComponent<UISprite>();
    if (anim && sprite) {
        slot.kind = engine::Random::Range(1, 4);
        anim->SetNamePrefix(kObstacleFrames[static_cast<std::size_t>(slot.kind - 1)]);
        sprite->set_spriteName(
            std::string(kObstacleSprites[static_cast<std::size_t>(slot.kind - 1)]));
    }
    if (sprite) sprite->MakePixelPerfect();
    // The budget is the number of times the obstacle may change its steering: two for a weaving
    // car, one for a single swerve and none for the rest.
    slot.steerBudget = slot.kind == TLaneSlot::kWeaving     ? 2
                       : slot.kind == TLaneSlot::kOneSwerve ? 1
                                                            : 0;
    slot.occupied = 1;
    return true;
}

void CMiniGameA::StepSpawning(float dt) {
    if (!obstacleTemplate_) return;
    spawnTimer_ -= dt;
    if (spawnTimer_ > 0.0f) return;
    // A random lane is tried first; if it is taken, the loop stops at the first free lane from 1
    // upwards. With no lane free nothing is added, and the timer is still set again.
    if (!SpawnInLane(engine::Random::Range(1, 4)))
        for (std::int32_t lane = 1; lane <= kLaneCount && !SpawnInLane(lane); ++lane) {
        }
    // Faster driving shortens the wait: speed 1 gives 3.33 seconds, speed 2 gives 2.67, and from
    // speed 3 the floor of 2 holds.
    spawnTimer_ = 4.0f * (1.0f - speed_ / 6.0f);
    if (spawnTimer_ <= 2.0f) spawnTimer_ = 2.0f;
}

void CMiniGameA::StepSpeed(float dt) {
    // Speed equals the seconds since the last start, kept between 1 and 6: 0.4 gives 1, 3.5 stays
    // and 10 gives 6. It ignores carried_, so the car builds up speed again after a crash. The
    // lower bound also keeps the division for roadPeriod_ away from zero.
    speed_ = std::min(std::max(engine::Time::timeSinceLevelLoad() - startTime_, 1.0f), 6.0f);
    distance_ += speed_ * 60.0f * dt;
    roadPeriod_ = 1.0f / speed_;
    SetRoadDuration();
}

void CMiniGameA::StepEndChecks() {
    if (distance_ >= kWinDistance) Finish();
    if (elapsed_ > kRaceSeconds) {
        FreezeRoad();
        state_ = kGameOver;
        phase_ = kRunOver;
    }
}

void CMiniGameA::Finish() {
    state_ = kFinish;
    won_ = 1;
    roadPeriod_ = 1.0f;
    // With a period of 1 the road covers kRoadStep per second, so this duration moves both finish
    // parts over their 390 units at the road's pace.
    const float seconds = kFinishTravel / (kRoadStep / roadPeriod_);
    const Vector3 scale(520.0f, 107.0f, 1.0f);
    const auto part = [&](std::string_view sprite, const Vector3& from,
                          const Vector3& to) -> engine::GameObject* {
        // Pixel-perfect sizing is turned off here to keep the 520 by 107 scale.
        engine::GameObject* copy = CloneSprite(sprite, sceneRoot_.get(), from, &scale, false);
        if (copy) NewTween(copy, from, to, seconds);
        return copy;
    };
    finish1_ = part(kFinishSprite1, kFinish1From, kFinish1To);
    finish2_ = part(kFinishSprite2, kFinish2From, kFinish2To);
    const float carZ = car_ ? Tr(car_.get())->localPosition().z : 0.0f;
    finishFlag_ = CloneSprite(kFlagSprite, layer_.get(), Vector3(0.0f, 0.0f, carZ - 1.0f));
    SetRoadDuration();
}

void CMiniGameA::Crash() {
    SetFrames(car_.get(), kWreckFrames);
    FreezeRoad();
    ++crashes_;
    // On the last crash the state goes straight to game over, so no continue sign appears. Before
    // that the index runs down from kCrashLimit - 1 to 1, leaving life 0 for this branch.
    if (crashes_ >= kCrashLimit) {
        CCommonUtil::SetObjectActive(lives_[0].get(), false);
        state_ = kGameOver;
        phase_ = kRunOver;
        return;
    }
    // The first crash takes the first life, the second the second.
    CCommonUtil::SetObjectActive(lives_[static_cast<std::size_t>(kCrashLimit - crashes_)].get(),
                                 false);
    // The time raced so far is kept, since the next start resets startTime_. A crash at 12 seconds
    // followed by 3 more of racing shows 15, without the wait on the sign.
    carried_ = elapsed_;
    state_ = kCrashed;
    phase_ = kAfterCrash;
}

void CMiniGameA::MoveObstacles(float dt) {
    if (state_ == kCountdown) return;
    const float carX = car_ ? Tr(car_.get())->localPosition().x : 0.0f;
    // This is the distance the road moves in dt, so static obstacles seem fixed to it. A period of
    // 0.5 and a dt of 0.02 give 0.04 of kRoadStep, downwards.
    const float roadDrop = dt * (-kRoadStep / roadPeriod_);
    for (TLaneSlot& slot : slots_) {
        engine::GameObject* go = slot.object.get();
        if (!go) continue;
        engine::Transform* t = Tr(go);
        const bool car = slot.kind == TLaneSlot::kWeaving || slot.kind == TLaneSlot::kOneSwerve;
        if (state_ == kRacing) {
            if (car) {
                MoveTowardsY(t, kBottomY, speed_);
                const float gap = carX - t->localPosition().x;
                // A weaving car turns to the player's side while it has budget and is not already
                // heading there. If the player stays right, one turn is spent; crossing to the
                // left spends the second, and the car then keeps that course. With the player
                // between -75 and 32 a random draw may send it to the middle instead, which costs
                // the same turn.
                if (slot.kind == TLaneSlot::kWeaving) {
                    bool changed = false;
                    if (gap > 0.0f && slot.steerBudget > 0 &&
                        slot.steerTarget != TLaneSlot::kRight) {
                        slot.steerTarget = TLaneSlot::kRight;
                        --slot.steerBudget;
                        changed = true;
                    } else if (gap < 0.0f && slot.steerBudget > 0 &&
                               slot.steerTarget != TLaneSlot::kLeft) {
                        slot.steerTarget = TLaneSlot::kLeft;
                        --slot.steerBudget;
                        changed = true;
                    }
                    if (changed && carX >= -75.0f && carX <= 32.0f &&
                        engine::Random::Range(1, 3) == 1 && slot.steerTarget != TLaneSlot::kMiddle)
                        slot.steerTarget = TLaneSlot::kMiddle;
                } else if (slot.steerBudget == 1 && gap != 0.0f) {
                    slot.steerTarget = gap > 0.0f ? TLaneSlot::kRight : TLaneSlot::kLeft;
                    slot.steerBudget = 0;
                }
                // A car that has not chosen a side keeps its lane; without this test it would be
                // pulled to the unused x of 0. At 3 units per call, going from -22 to 176 takes 66
                // calls.
                if (slot.steerTarget != TLaneSlot::kNoSteer) {
                    Vector3 p = t->localPosition();
                    p.x = engine::Mathf::MoveTowards(p.x, kSteerX[slot.steerTarget], kSwerveStep);
                    t->set_localPosition(p);
                }
            } else if (slot.kind == TLaneSlot::kStatic) {
                Vector3 p = t->localPosition();
                p.y += roadDrop;
                t->set_localPosition(p);
            }
            if (t->localPosition().y <= kBottomY) ClearSlot(slot);
            continue;
        }
        if (state_ == kFinish && slot.kind == TLaneSlot::kStatic) {
            Vector3 p = t->localPosition();
            p.y += roadDrop;
            t->set_localPosition(p);
            if (p.y <= kBottomY) {
                ClearSlot(slot);
                continue;
            }
        }
        // Outside racing the other cars drive off the top of the screen at a fixed step, and their
        // slots are freed there.
        if (car) MoveTowardsY(t, kTopY, kLeaveStep);
        if (t->localPosition().y >= kTopY) ClearSlot(slot);
    }
}

void CMiniGameA::CheckHits() {
    CMiniGameBall* ball = CarBall();
    if (!ball) return;
    // Steering off the road has already called Crash and left the racing state, so the state test
    // keeps one accident from costing two lives.
    if (ball->IsHit() && state_ == kRacing) Crash();
    if (engine::GameObject* car = car_.get(); !ball->GetState() && car->activeSelf())
        car->SetActive(false);
    for (TLaneSlot& slot : slots_) {
        engine::GameObject* go = slot.object.get();
        if (!go) continue;
        CMiniGameBall* hit = go->GetComponent<CMiniGameBall>();
        // The ball is added on the first check after spawning, so a new obstacle can be hit only
        // from then on.
        if (!hit) {
            hit = go->AddComponent<CMiniGameBall>();
            hit->Reset();
            hit->SetTimer(kBallSeconds);
        }
        CSpriteFrameAnim* anim = FramesOf(go);
        if (!anim) continue;
        // A car that was hit becomes static, so it moves with the road like other debris and does
        // not enter this block again. Its slot is freed once its ball is no longer active.
        if ((slot.kind == TLaneSlot::kWeaving || slot.kind == TLaneSlot::kOneSwerve) &&
            hit->IsHit()) {
            anim->SetNamePrefix(kWreckFrames);
            slot.kind = TLaneSlot::kStatic;
            slot.occupied = 0;
        }
        if (anim->GetNamePrefix() == kWreckFrames && !hit->GetState()) ClearSlot(slot);
    }
}

void CMiniGameA::StepGameOver(float dt) {
    endDelay_ -= dt;
    ClearStatic();
    if (!gameOverSign_)
        gameOverSign_ = CloneSprite(kGameOverSprite, sceneRoot_.get(), Vector3(0.0f, 0.0f, 0.0f));
    // The sign stays until a key is pressed or the 3 seconds set in InitRun have run out.
    if (engine::Input::anyKey() || endDelay_ <= 0.0f) Close();
}
