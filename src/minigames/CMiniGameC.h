#pragma once
// Mini-game kind 6: a figure at the bottom walks left and right by the arrow
// keys or toward the last pointer position and catches the items of four
// kinds that fall from the top; each catch adds the item's value, and an
// item worth less than 1 stuns the figure for a second. After the restart's
// countdown a game lasts 30 s and 30 points win.
//
// The items and value pictures on screen are game-wide lists the figure's
// collector reaches too; they hold their objects weakly, drop entries whose
// object is gone and are emptied when the game's object goes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "minigames/CDigitCounter.h"
#include "minigames/CSoundSequence.h"
#include "minigames/IMiniGame.h"

struct TFallingItem {
    engine::Ref<engine::GameObject> object;
    std::int32_t value = 0;
};

struct TScorePopup {
    engine::Ref<engine::GameObject> object;
    std::int32_t value = 0;
    bool valueShown = false;
    float life = 1.0f;
};

class CMiniGameC : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CMiniGameC, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kPlaySeconds = 30;
    static constexpr std::int32_t kWinScore = 30;
    static constexpr float kCloseDelay = 3.0f;
    static constexpr float kSpawnSeconds = 0.5f;
    static constexpr float kPointerDeadZone = 10.0f;
    static constexpr std::string_view kParentName = "Items";
    static constexpr std::string_view kPlayerName = "Player";
    static constexpr std::string_view kFollowerName = "Follower";
    static constexpr std::string_view kLeftButtonName = "LeftButton";
    static constexpr std::string_view kRightButtonName = "RightButton";
    static constexpr std::string_view kPopupName = "Popup";
    static constexpr std::string_view kHurtSound = "catch_hurt";
    static constexpr std::string_view kGainSound = "catch_gain";
    static constexpr std::string_view kCloseLine = "catching game: closed";
    static constexpr std::array<std::string_view, 4> kItemNames = {"ItemStar", "ItemCoin", "ItemGem", "ItemRock"};
    static constexpr std::array<std::int32_t, 4> kItemScores = {1, 2, 3, 0};

    // The game-wide state the collector shares.
    static std::int32_t Score;
    static bool IsHurt;
    static std::vector<TFallingItem> FallingItems;
    static std::vector<TScorePopup> ScorePopups;
    static engine::Ref<engine::GameObject> StageObject;
    static engine::Ref<engine::GameObject> ItemParent;
    static engine::Ref<engine::GameObject> PopupPrefab;
    static engine::Ref<engine::GameObject> Player;

    // A catch's end: the value picture, then the item's first list entry and
    // its object go (an item no longer listed is left alone).
    static void CollectItem(const TFallingItem& item);
    static void ShowScorePopup(std::int32_t value);

    void TogglePause() override { playing_ = !playing_; }
    void Restart() override;
    void Close() override;
    void RestartButton();
    void CloseButton();

    bool IsPlaying() const noexcept { return playing_; }
    bool IsWon() const noexcept { return won_; }
    std::int32_t GetTimeLeft() const noexcept { return timeLeft_; }
    void SetTimeLeft(std::int32_t seconds) noexcept { timeLeft_ = seconds; }
    float GetHurtTimer() const noexcept { return hurtTimer_; }
    const engine::Vector3& GetWalkStep() const noexcept { return walkStep_; }
    std::int32_t GetHalfWidth() const noexcept { return halfWidth_; }
    void SpawnItem();
    // The developer overlay of the pointer steering (a prefab setting, off by default).
    bool GetShowDebugOverlay() const noexcept { return showDebugOverlay_; }
    void SetShowDebugOverlay(bool show) noexcept { showDebugOverlay_ = show; }
    static constexpr std::string_view kRightPressedText = "right pressed";
    static constexpr std::string_view kLeftPressedText = "left pressed";

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Find(std::string_view name) const;
    void Play(float dt);
    void UpdatePopups(float dt);
    void UpdateClock(float dt);
    void UpdateScoreDisplay();
    void UpdateItems(float dt);
    void MovePlayer();
    void Walk(bool left);

    engine::Vector3 walkStep_{5.0f, 0.0f, 0.0f};
    engine::Vector3 walkGrowth_{0.1f, 0.0f, 0.0f};
    engine::Vector3 fallStep_{0.0f, 5.0f, 0.0f};
    engine::Vector3 counterOffset_{100.0f, 0.0f, 0.0f};
    // A half turn about the vertical axis.
    engine::Quaternion halfTurn_{0.0f, 1.0f, 0.0f, 0.0f};
    CSoundSequence sounds_;
    engine::Ref<engine::GameObject> follower_;
    engine::Ref<engine::GameObject> leftButton_;
    engine::Ref<engine::GameObject> rightButton_;
    engine::Ref<engine::GameObject> countdown_;
    engine::Ref<engine::GameObject> win_;
    engine::Ref<engine::GameObject> lose_;
    std::vector<engine::Ref<engine::GameObject>> sceneObjects_;
    std::unique_ptr<CDigitCounter> timeCounter_;
    std::unique_ptr<CDigitCounter> scoreCounter_;
    std::int32_t timeLeft_ = kPlaySeconds;
    std::int32_t lastShownScore_ = -1;
    std::int32_t halfWidth_ = 0;
    std::int32_t halfHeight_ = 0;
    std::int32_t spawnTop_ = 0;
    std::int32_t spawnBottom_ = 0;
    float secondTimer_ = 1.0f;
    float spawnTimer_ = 0.0f;
    float closeDelay_ = kCloseDelay;
    float hurtTimer_ = 1.0f;
    bool facingRight_ = true;
    bool playing_ = false;
    bool won_ = false;
    bool walking_ = false;
    bool rightPressed_ = false;
    bool leftPressed_ = false;
    bool showDebugOverlay_ = false;
    std::string savedMusic_;
};
