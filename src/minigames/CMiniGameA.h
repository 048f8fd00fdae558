/*
 * Lays out the racing game's rules as constants and its run as a set of fields that the private
 * step methods work on. Two values describe the run at once: state_ starts at kCountdown and
 * phase_ at kRunning, so a check on one says nothing about the other. Obstacles live in three lane
 * slots, addressed from outside by lane numbers 1 to 3 and inside by array indexes 0 to 2. Scene
 * objects are reached through refs that start out empty, and the public getters expose the run
 * without changing it.
 */
#pragma once
// Mini-game kind 1: a top-down race. The car follows the pointer sideways
// near the bottom of a scrolling road while obstacles come down three
// lanes, some of them cars that swerve towards it. Covering 7000 within 30 s
// of racing wins; the roadside or an obstacle is a crash, and the third
// crash or the end of the 30 s ends the run. The speed grows from 1 to 6
// with the seconds since the last (re)start.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "minigames/IMiniGame.h"

// Forward declarations are enough here because the header only names these types in pointers and
// refs. A file that calls their methods has to include their own headers.
class CMiniGameBall;
class UILabel;
class UISprite;
namespace engine {
class Camera;
}

// One of the three lanes' obstacle.
struct TLaneSlot {
    // Kinds 1 to 3 match the entries of kObstacleFrames and kObstacleSprites at kind - 1: kWeaving
    // (1) gives "weaver_" and kStatic (3) gives "block". kEmpty has no entry, so a lookup must
    // rule it out first.
    enum EKind : std::int32_t { kEmpty = 0, kWeaving = 1, kOneSwerve = 2, kStatic = 3 };
    // These values are not lane numbers: kRight is 2 and kMiddle is 3, while the lanes count from
    // left to right, with the middle one as 2. A steer target therefore needs translating before
    // it can pick an entry of kLaneX.
    enum ESteer : std::int32_t { kNoSteer = 0, kLeft = 1, kRight = 2, kMiddle = 3 };

    std::int32_t kind = kEmpty;
    // Kept apart from the object ref, so code that fills or empties a slot has to keep the two in
    // step.
    std::uint8_t occupied = 0;
    std::int32_t steerTarget = kNoSteer;
    // Side changes left.
    std::int32_t steerBudget = 0;
    engine::Ref<engine::GameObject> object;
};

// MonoBehaviour supplies the Start, Update and OnDisable callbacks, and IMiniGame the controls a
// caller uses without knowing which game it holds.
class CMiniGameA : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CMiniGameA, engine::MonoBehaviour)
  public:
    // The numbers do not give the order of play: a new object begins at kCountdown, the highest
    // value. Compare for equality rather than with less or greater.
    enum EState : std::int32_t {
        kRacing = 1,
        kGameOver = 2,
        kCrashed = 3,
        kFinish = 4,
        kCountdown = 5
    };
    // A second, separate value beside EState, with numbers that overlap it: 2 is kRunning here but
    // kGameOver there, so the two must not be mixed.
    enum EPhase : std::int32_t { kAfterCrash = 1, kRunning = 2, kRunOver = 3 };

    static constexpr std::int32_t kLaneCount = 3;
    // Lane centres from left to right, 171 apart: -193 + 171 = -22 and -22 + 171 = 149. Lane n is
    // entry n - 1.
    static constexpr std::array<float, kLaneCount> kLaneX = {-193.0f, -22.0f, 149.0f};
    // The spawn height lies between kBottomY and kTopY, 119 below the top, so the upper limit is
    // not the place where obstacles appear.
    static constexpr float kSpawnY = 341.0f;
    static constexpr float kSpawnZ = -2.0f;
    static constexpr float kBottomY = -430.0f;
    static constexpr float kTopY = 460.0f;
    // The roadsides enclose the lane centres with unequal room: about 57.5 to the left of the
    // first lane and about 51.4 to the right of the third. A change to kLaneX has to stay inside
    // them.
    static constexpr float kLeftRoadside = -250.5465f;
    static constexpr float kRightRoadside = 200.4284f;
    // Together with kRaceSeconds this sets the pace needed to win: 7000 / 30 is an average of
    // about 233 distance units a second.
    static constexpr float kWinDistance = 7000.0f;
    static constexpr float kRaceSeconds = 30.0f;
    static constexpr float kRoadStep = 169.0f;
    static constexpr float kMarkerStartY = -351.0f;
    // Also the size of kLifeNames and lives_. Raising it without adding names would leave empty
    // entries at the end of kLifeNames.
    static constexpr std::int32_t kCrashLimit = 3;

    static constexpr std::string_view kCloseLine = "racing game: closed";
    static constexpr std::string_view kMusic = "bgm_race";
    static constexpr std::string_view kStartSound = "race_go";
    static constexpr std::string_view kIntroName = "Intro";
    static constexpr std::string_view kRoadName = "Road";
    static constexpr std::string_view kCarName = "Car";
    static constexpr std::string_view kMarkerName = "Progress";
    static constexpr std::string_view kSceneRootName = "Scene";
    static constexpr std::string_view kMessageName = "Message";
    static constexpr std::string_view kClockTensName = "ClockTens";
    static constexpr std::string_view kClockUnitsName = "ClockUnits";
    // The names run backwards, so index 0 is "Life3" and index 2 is "Life1". lives_ has the same
    // length.
    static constexpr std::array<std::string_view, kCrashLimit> kLifeNames = {"Life3", "Life2",
                                                                             "Life1"};
    static constexpr std::string_view kLayerName = "Layer";
    static constexpr std::string_view kGoSignTemplate = "GoSign";
    static constexpr std::string_view kSpriteTemplate = "SpriteTemplate";
    static constexpr std::string_view kObstacleTemplate = "Obstacle";
    static constexpr std::string_view kCountdownName = "Countdown";
    // Sprites and frame prefixes.
    static constexpr std::string_view kCountdownPrefix = "count_";
    static constexpr std::string_view kStartLineSprite = "start_line";
    static constexpr std::string_view kContinueSprite = "continue";
    static constexpr std::string_view kGameOverSprite = "game_over";
    static constexpr std::string_view kFinishSprite1 = "finish_1";
    static constexpr std::string_view kFinishSprite2 = "finish_2";
    static constexpr std::string_view kFlagSprite = "finish_flag";
    static constexpr std::string_view kCarFrames = "car_";
    static constexpr std::string_view kWreckFrames = "wreck_";
    // The obstacles' frame prefix and first sprite by kind (1 to 3).
    static constexpr std::array<std::string_view, 3> kObstacleFrames = {"weaver_", "swerver_",
                                                                        "block"};
    // Kept in the same order as kObstacleFrames. The moving kinds add a frame number to their
    // prefix, "weaver_" giving "weaver_0", while "block" is already a whole sprite name and takes
    // no number.
    static constexpr std::array<std::string_view, 3> kObstacleSprites = {"weaver_0", "swerver_0",
                                                                         "block"};

    // Does nothing, so a pause request through IMiniGame leaves the race running.
    void TogglePause() override {}
    void Restart() override;
    void Close() override;
    void Begin();

    std::int32_t GetState() const noexcept { return state_; }
    std::int32_t GetPhase() const noexcept { return phase_; }
    bool IsBegun() const noexcept { return begun_ != 0; }
    bool IsWon() const noexcept { return won_ != 0; }
    std::int32_t GetCrashCount() const noexcept { return crashes_; }
    float GetElapsed() const noexcept { return elapsed_; }
    float GetCarriedTime() const noexcept { return carried_; }
    float GetSpeed() const noexcept { return speed_; }
    float GetDistance() const noexcept { return distance_; }
    // Stores the value as given, with no limit and no change of state.
    void SetDistance(float distance) noexcept { distance_ = distance; }
    float GetSpawnTimer() const noexcept { return spawnTimer_; }
    float GetRoadPeriod() const noexcept { return roadPeriod_; }
    // Takes a lane from 1 to 3 and returns a reference into slots_, so the caller sees later
    // changes to that slot rather than a snapshot.
    const TLaneSlot& GetSlot(std::int32_t lane) const { return slots_[Index(lane)]; }
    // Spawns into the lane (1 to 3) as the spawning step does: false when
    // the lane holds an object or there is no obstacle template.
    bool SpawnInLane(std::int32_t lane);
    // The object getters hand out plain pointers from refs that start empty, so callers need a
    // null check and should not keep the pointer for long.
    engine::GameObject* GetCar() const noexcept { return car_.get(); }
    engine::GameObject* GetContinueSign() const noexcept { return continueSign_.get(); }
    engine::GameObject* GetGameOverSign() const noexcept { return gameOverSign_.get(); }
    engine::GameObject* GetFinishFlag() const noexcept { return finishFlag_.get(); }
    engine::GameObject* GetStartLine() const noexcept { return startLine_.get(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Turns a lane number into an array index: lane 1 gives 0 and lane 3 gives 2. There is no
    // range check, so the caller must pass 1 to 3; 0 would wrap to a huge unsigned value.
    static std::size_t Index(std::int32_t lane) { return static_cast<std::size_t>(lane - 1); }
    engine::GameObject* Find(std::string_view name) const;
    void BindScene();
    void Layer();
    void InitRun();
    void Respawn();
    void FreezeRoad();
    void StartRoad();
    void SetRoadDuration();
    void Finish();
    void Crash();
    void ClearSlot(TLaneSlot& slot);
    void ClearStatic();
    // An active copy of the template at `at` under `parent`; none when the
    // template or its copy is missing.
    static engine::GameObject* Clone(engine::GameObject* tmpl, engine::GameObject* parent,
                                     const engine::Vector3& at);
    // A copy of the sprite template showing `sprite`.
    engine::GameObject* CloneSprite(std::string_view sprite, engine::GameObject* parent,
                                    const engine::Vector3& at,
                                    const engine::Vector3* scale = nullptr,
                                    bool pixelPerfect = true);
    CMiniGameBall* CarBall();
    bool StepCountdown(float dt);
    bool StepCrashed();
    bool StepFinish();
    void StepDisplay();
    void StepSteering();
    void StepSpawning(float dt);
    void StepSpeed(float dt);
    void StepEndChecks();
    void MoveObstacles(float dt);
    void CheckHits();
    void StepGameOver(float dt);

    std::uint8_t begun_ = 0;
    std::uint8_t won_ = 0;
    float countdown_ = 3.0f;
    float endDelay_ = 3.0f;
    std::int32_t crashes_ = 0;
    float startTime_ = 0.0f;
    float carried_ = 0.0f;
    float elapsed_ = 0.0f;
    float roadPeriod_ = 1.0f;
    float speed_ = 0.0f;
    float distance_ = 0.0f;
    float spawnTimer_ = 4.0f;
    float blinkTimer_ = 0.2f;
    std::string savedMusic_;
    std::int32_t state_ = kCountdown;
    std::int32_t phase_ = kRunning;
    // Value-initialised, so the slots start with the defaults of TLaneSlot: kEmpty, not occupied
    // and no steering.
    std::array<TLaneSlot, kLaneCount> slots_{};

    engine::Ref<engine::GameObject> intro_;
    engine::Ref<engine::GameObject> road_;
    engine::Ref<engine::GameObject> car_;
    engine::Ref<engine::GameObject> marker_;
    engine::Ref<engine::GameObject> sceneRoot_;
    engine::Ref<UILabel> message_;
    engine::Ref<UISprite> clockTens_;
    engine::Ref<UISprite> clockUnits_;
    // Sized by kCrashLimit like kLifeNames, which lets one index serve both.
    std::array<engine::Ref<engine::GameObject>, kCrashLimit> lives_{};
    engine::Ref<engine::GameObject> layer_;
    engine::Ref<engine::GameObject> goTemplate_;
    engine::Ref<engine::GameObject> spriteTemplate_;
    engine::Ref<engine::GameObject> obstacleTemplate_;
    engine::Ref<UISprite> countdownSprite_;
    engine::Ref<engine::Camera> camera_;

    engine::Ref<engine::GameObject> goSign_;
    engine::Ref<engine::GameObject> startLine_;
    engine::Ref<engine::GameObject> continueSign_;
    engine::Ref<engine::GameObject> gameOverSign_;
    engine::Ref<engine::GameObject> finish1_;
    engine::Ref<engine::GameObject> finish2_;
    engine::Ref<engine::GameObject> finishFlag_;
};
