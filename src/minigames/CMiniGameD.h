#pragma once
// Mini-game kind 3: moles pop up in seven holes on a hexagon, good ones and
// bad ones; a tapped good mole scores 100 plus 10 for each hit of the chain,
// a bad one costs 100 (never below 0) and breaks the chain. Over the 30 s
// after the countdown the moles come faster, stay shorter and are more often
// bad; 1500 points win. A hammer follows the pointer.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "minigames/CDigitCounter.h"
#include "minigames/CSoundSequence.h"
#include "minigames/IMiniGame.h"

class CMiniGameD : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CMiniGameD, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kHoleCount = 7;
    static constexpr float kHoleSpacing = 240.0f;
    static constexpr float kPlaySeconds = 30.0f;
    static constexpr float kCloseDelay = 3.0f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr std::int32_t kWinScore = 1500;
    // Offsets into the scene-object list: base + hole.
    static constexpr std::int32_t kGoodUp = 0;
    static constexpr std::int32_t kDownStep = 7;
    static constexpr std::int32_t kHitStep = 14;
    static constexpr std::int32_t kBadUp = 21;
    static constexpr std::int32_t kMoleObjects = 42;
    enum EKind : std::int32_t { kNone = -1, kGood = 0, kBad = 1 };

    // The stage, digits, anchors, result objects, sounds and music the
    // catching game shares.
    static constexpr std::string_view kStageName = "StageWide";
    static constexpr std::string_view kStageFallback = "Stage";
    static constexpr std::string_view kDigitTemplate = "DigitTemplate";
    static constexpr std::string_view kScoreAnchor = "ScoreAnchor";
    static constexpr std::string_view kTimeAnchor = "TimeAnchor";
    static constexpr std::string_view kCountdownName = "Countdown";
    static constexpr std::string_view kWinName = "Win";
    static constexpr std::string_view kLoseName = "Lose";
    static constexpr std::string_view kResultFrameName = "ResultFrame";
    static constexpr std::string_view kTickSound = "arcade_tick";
    static constexpr std::string_view kStartSound = "arcade_start";
    static constexpr std::string_view kCloseSound = "arcade_close";
    static constexpr std::string_view kMusic = "bgm_arcade";
    // This game's own.
    static constexpr std::string_view kParentName = "Holes";
    static constexpr std::string_view kHammerName = "Hammer";
    static constexpr std::string_view kChainTemplate = "ChainDigitTemplate";
    static constexpr std::string_view kChainAnchor = "ChainAnchor";
    static constexpr std::string_view kSwingSound = "mole_swing";
    static constexpr std::string_view kGoodHitSound = "mole_good";
    static constexpr std::string_view kBadHitSound = "mole_bad";
    static constexpr std::string_view kCloseLine = "mole game: closed";
    // The hole templates, in the scene-object list's order; the hit area last.
    static constexpr std::array<std::string_view, 7> kTemplates = {"GoodUp", "GoodDown", "GoodHit", "BadUp",
                                                                   "BadDown", "BadHit",   "HitArea"};

    void TogglePause() override { playing_ = !playing_; }
    void Restart() override;
    void Close() override;
    void RestartButton();
    void CloseButton();
    // A tap on a hole's hit area.
    void Hit(int hole);

    std::int32_t GetScore() const noexcept { return score_; }
    void SetScore(std::int32_t score) noexcept { score_ = score; }
    std::int32_t GetChain() const noexcept { return chain_; }
    bool IsChainActive() const noexcept { return chainActive_; }
    float GetTimeLeft() const noexcept { return timeLeft_; }
    void SetTimeLeft(float seconds) noexcept { timeLeft_ = seconds; }
    bool IsPlaying() const noexcept { return playing_; }
    bool IsWon() const noexcept { return won_; }
    float GetBadChance() const noexcept { return badChance_; }
    float GetStayTime() const noexcept { return stayTime_; }
    float GetSpawnTimer() const noexcept { return spawnTimer_; }
    std::int32_t GetKind(std::int32_t hole) const { return kind_[Index(hole)]; }
    bool IsUp(std::int32_t hole) const { return up_[Index(hole)]; }
    bool IsHit(std::int32_t hole) const { return hit_[Index(hole)]; }
    bool IsLeaving(std::int32_t hole) const { return leaving_[Index(hole)]; }
    // Raises a mole of that kind in the hole as the spawn step does.
    void Raise(std::int32_t hole, EKind kind);
    engine::GameObject* GetSceneObject(std::size_t index) const;
    std::size_t GetSceneObjectCount() const noexcept { return sceneObjects_.size(); }
    const CDigitCounter* GetScoreCounter() const noexcept { return scoreCounter_.get(); }
    // The developer overlay of the game's values (a prefab setting, off by default).
    bool GetShowDebugOverlay() const noexcept { return showDebugOverlay_; }
    void SetShowDebugOverlay(bool show) noexcept { showDebugOverlay_ = show; }
    static constexpr std::string_view kOverlayTitle = "mole game";

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

private:
    static std::size_t Index(std::int32_t hole) { return static_cast<std::size_t>(hole); }
    engine::GameObject* Find(std::string_view name) const;
    void ClearHoles();
    void BuildHoles(const engine::GameObject* stage, engine::GameObject* parent);
    void Play();
    void StepSpawn(float dt);
    void StepLeave(float dt);
    void StepFade(float dt);
    void ShowTime(float dt);

    engine::Vector3 hitBoxSize_{1.0f, 1.6f, 10.0f};
    engine::Vector3 hitBoxCentre_{0.0f, 0.3f, 0.0f};
    engine::Vector3 hitAreaOffset_{0.0f, 0.0f, -1.0f};
    engine::Vector3 goodOffset_{0.0f, 40.0f, 0.0f};
    engine::Vector3 badOffset_{0.0f, 45.0f, 0.0f};
    engine::Vector3 hammerOffset_{30.0f, 50.0f, 0.0f};
    engine::Vector3 scoreOffset_{-60.0f, -50.0f, 0.0f};
    engine::Vector3 timeOffset_{-20.0f, -50.0f, 0.0f};
    engine::Vector3 chainOffset_{100.0f, 5.0f, 0.0f};

    std::int32_t score_ = 0;
    float timeLeft_ = kPlaySeconds;
    float closeDelay_ = kCloseDelay;
    float timeDisplay_ = 0.0f;
    std::string savedMusic_;
    CSoundSequence sounds_;
    engine::Ref<engine::GameObject> hammer_;
    engine::Ref<engine::GameObject> countdown_;
    engine::Ref<engine::GameObject> win_;
    engine::Ref<engine::GameObject> lose_;
    std::int32_t currentHole_ = -1;
    std::unique_ptr<CDigitCounter> scoreCounter_;
    std::unique_ptr<CDigitCounter> timeCounter_;
    std::unique_ptr<CDigitCounter> chainCounter_;
    std::int32_t chain_ = 0;
    float spawnTimer_ = 0.5f;
    float badChance_ = 0.5f;
    float stayTime_ = 0.1f;
    bool playing_ = false;
    bool won_ = false;
    bool chainActive_ = false;
    bool showDebugOverlay_ = false;
    std::vector<engine::Ref<engine::GameObject>> sceneObjects_;
    std::array<std::int32_t, kHoleCount> kind_{};
    std::array<bool, kHoleCount> hit_{};
    std::array<bool, kHoleCount> up_{};
    std::array<bool, kHoleCount> done_{};
    std::array<bool, kHoleCount> leaving_{};
    std::array<float, kHoleCount> stay_{};
    std::array<float, kHoleCount> fade_{};
};
