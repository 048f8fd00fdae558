/*
 * Declares a component whose Update moves through four states and whose button methods lead to
 * Select. Cards are numbered 1 to 4 in the interface, while marks_ is indexed from 0. Start and
 * Restart both call Reset and then Deal, in that order, because Reset clears the odd position that
 * Deal draws.
 */
#pragma once
// Mini-game kind 4: four cards of one picture category, three of one
// variant and one odd; the player taps the odd card for 10 (a wrong tap
// costs 5, never below 0) for 30 seconds after a countdown, and wins with 50.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "minigames/IMiniGame.h"

class UISprite;

class CMiniGameB : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CMiniGameB, engine::MonoBehaviour)
public:
    // Play goes from kCountdown to kPicking, then back and forth between kPicking and kMarks.
    // Either of those two can pass to kGameOver when the clock runs out, and Restart returns to
    // kCountdown.
    enum EState : std::int32_t { kCountdown = 1, kPicking = 2, kMarks = 3, kGameOver = 4 };

    // Tied to Select1 to Select4 and to the numbered card objects in the scene, so a higher count
    // needs more of both.
    static constexpr std::int32_t kCardCount = 4;
    // Five right taps reach it, and a wrong tap takes back half of a right one.
    static constexpr std::int32_t kWinScore = 50;
    // Picture variants of categories 1 to 9.
    static constexpr std::array<std::int32_t, 9> kVariantCounts = {5, 7, 6, 6, 6, 6, 6, 6, 8};
    static constexpr std::string_view kCloseLine = "odd-one-out game: closed";
    static constexpr std::string_view kStartSound = "pick_go";
    static constexpr std::string_view kWrongSound = "pick_wrong";
    static constexpr std::string_view kDigitPrefix = "digit_";
    static constexpr std::string_view kDigitBlank = "digit_blank";
    static constexpr std::string_view kGoName = "count_go";
    static constexpr std::string_view kPicturePrefix = "pic_";
    // The picture names' separator, also the minus sign's sprite.
    static constexpr std::string_view kSeparator = "-";
    static constexpr std::string_view kPlusName = "plus";
    static constexpr std::string_view kMarkNeutral = "mark_none";
    static constexpr std::string_view kMarkRight = "mark_right";
    static constexpr std::string_view kMarkWrong = "mark_wrong";
    static constexpr std::string_view kWinName = "result_win";
    static constexpr std::string_view kLoseName = "result_lose";
    static constexpr std::string_view kIntroName = "Intro";

    // Does nothing, so the play clock keeps running through a pause request.
    void TogglePause() override {}
    void Restart() override;
    void Close() override;
    void Begin();
    void Select(std::int32_t card);
    // A button is given just a method name and no argument, so each card needs a method of its
    // own.
    void Select1() { Select(1); }
    void Select2() { Select(2); }
    void Select3() { Select(3); }
    void Select4() { Select(4); }

    std::int32_t GetState() const noexcept { return state_; }
    std::int32_t GetScore() const noexcept { return score_; }
    // Takes the value without limits; the digits follow at the next Update that reaches
    // StepDisplays.
    void SetScore(std::int32_t score) noexcept { score_ = score; }
    std::int32_t GetOddPosition() const noexcept { return oddPosition_; }
    float GetPlayTime() const noexcept { return playTime_; }
    bool IsBegun() const noexcept { return begun_; }
    // The picture sprite name the card shows.
    std::string GetPicture(std::int32_t card) const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Reset();
    void Deal();
    void SetMarks(std::string_view rightName, std::string_view otherName, bool active);
    void ShowDigit(UISprite* sprite, std::int32_t digit);
    void ShowPopup(std::int32_t value, bool plus, std::int32_t card);
    void StepCountdown(float dt);
    void StepDisplays(float dt);
    engine::GameObject* Find(std::string_view name) const;
    UISprite* FindSprite(std::string_view name) const;

    std::string savedMusic_;
    std::int32_t state_ = kCountdown;
    std::int32_t score_ = 0;
    // Start calls Reset, which writes the timers again, so a changed duration has to be changed
    // there too.
    float countdown_ = 4.0f;
    float markTime_ = 0.5f;
    float playTime_ = 30.0f;
    float endDelay_ = 3.0f;
    float popupTime_ = 0.5f;
    bool begun_ = false;
    bool goPlayed_ = false;
    // 1 to 4 for the odd card, or 0 between Reset and Deal, when Select accepts no tap.
    std::int32_t oddPosition_ = 0;

    engine::Ref<UISprite> timeTens_;
    engine::Ref<UISprite> timeUnits_;
    engine::Ref<UISprite> scoreHundreds_;
    engine::Ref<UISprite> scoreTens_;
    engine::Ref<UISprite> scoreUnits_;
    engine::Ref<UISprite> countdownSprite_;
    engine::Ref<UISprite> result_;
    // Entry card - 1 belongs to the card. Entries can be empty when the scene has no such mark.
    std::array<engine::Ref<UISprite>, kCardCount> marks_;
    engine::Ref<engine::GameObject> popup_;
    engine::Ref<UISprite> popupSign_;
    engine::Ref<UISprite> popupFirst_;
    engine::Ref<UISprite> popupSecond_;
};
