#pragma once
// The module 17 reveal window: plays the module 17 controller's records one
// after another. A record shows the compared slots and the main slot for
// half a second, then its smaller slots fly in one by one (or, in card mode,
// its cards lift, flip and settle and a result animation plays), then the
// comparison rows come; the window waits for a tap, or in auto mode one
// second, and asks the controller for the next record. A tap while the slots
// move jumps to the rows. Its root is its own object, as table 32 places it;
// its timing runs on the unscaled clock.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CItemSlot;
class CItemStatComparePanel;
class TweenPosition;
class UISprite;
class UITweener;
class UIWidget;
namespace engine {
class BoxCollider;
}

class CModule17RevealWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17RevealWindow, CWindowBase)
public:
    static constexpr std::string_view kLogPrefix = "module 17 reveal window: ";
    static constexpr std::int32_t kMaxSlots = 5;
    static constexpr float kRecordPause = 0.5f;
    static constexpr float kRowInterval = 0.1f;
    static constexpr float kAutoDelay = 1.0f;
    static constexpr std::int32_t kLastRow = 6;
    static constexpr float kReducedCardFactor = 0.72f;
    static constexpr engine::Vector3 kCardLiftSpot{-5.0f, 55.0f, 0.0f};
    static constexpr engine::Vector3 kClickAreaSize{512.0f, 384.0f, 1.0f};

    // Children of the window's object.
    static constexpr std::string_view kClickAreaName = "ClickArea";
    // The holders carry the names under which the slots' flights report their arrival.
    static constexpr std::string_view kSlotHolderName = "RevealMainSlots";
    static constexpr std::string_view kFlyingHolderName = "RevealFlyingSlots";
    static constexpr std::string_view kHolderSpriteAName = "HolderA";
    static constexpr std::string_view kHolderSpriteBName = "HolderB";
    static constexpr std::string_view kGlowName = "Glow";
    static constexpr std::string_view kCardPrefix = "Cards/";
    static constexpr std::string_view kCardName = "Card";
    static constexpr std::string_view kCardSpriteSuffix = "/Face";
    static constexpr std::string_view kResultName = "Result";
    static constexpr std::string_view kContinueName = "Continue";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kSiblingAName = "RevealShade";
    static constexpr std::string_view kSiblingBName = "RevealFrame";
    // Sprites, animations and sounds.
    static constexpr std::string_view kCardBackSprite = "card_back";
    static constexpr std::string_view kResultSprite = "result_00";
    static constexpr std::string_view kContinueSprite = "continue_00";
    static constexpr std::string_view kFlipPrefix = "card_flip_";
    static constexpr std::string_view kResultPrefix = "result_";
    static constexpr std::string_view kContinuePrefix = "continue_";
    static constexpr std::string_view kFlipSound = "reveal_flip";
    static constexpr std::string_view kResultSound = "reveal_result";
    static constexpr std::string_view kRowSound = "reveal_row";
    static constexpr std::string_view kContinueSound = "reveal_continue";
    static constexpr std::string_view kSkipMethod = "Skip";

    // The window's asset decides these; no operation changes them.
    bool flyMode = true;
    bool pulseFirst = false;

    CModule17RevealWindow() = default;
    CModule17RevealWindow(const CModule17RevealWindow& other);
    ~CModule17RevealWindow() override;

    // The record's slot beside the inventory's slot of the same item.
    void ShowCompareSlots(const TItemSlot& recordSlot, const TItemSlot& inventorySlot);
    // The record's slot with its item row's data on the main slot.
    void ShowMainSlot(const TItemSlot& slot);
    // A record's reveal of `count` slots (at most 5) of the item; none for 0 or less.
    void StartReveal(std::int32_t count, const TItemSlot& slot);
    // Puts the window on the depth stack at the local position (z 0 keeps the z).
    void ShowAt(const engine::Vector3& position);
    // The controller's end of a presentation: the panel closed, the window
    // destroyed, the fade hidden. The base's close is not run.
    void RequestClose() override;

    // A tap: while the slots move, straight to the rows; else the next record.
    void Skip();
    void CloseAll();
    void SetAutoAdvance(bool on);
    static void SetSiblingsVisible(engine::GameObject* object, bool shown);
    void SetVisible(bool shown);
    void SetPosition(float x, float y, float z);

    // The steps the frames and callbacks take.
    void CreateMainSlot();
    void CreateSlots();
    void NextSlot();
    void OnSlotArrived();
    void FinishFlight();
    void FinishDisplay();
    void EndReveal();
    void RevealCompareRows();
    void HideCompareRows();
    void OnCardFlipped();
    void MoveCard(std::int32_t index, const engine::Vector3& target);

    std::int32_t GetPhase() const noexcept { return phase_; }
    std::int32_t GetSlotCount() const noexcept { return slotCount_; }
    bool IsSetupComplete() const noexcept { return setupComplete_; }
    bool IsPendingStart() const noexcept { return pendingStart_; }
    bool GetAutoAdvance() const noexcept { return autoAdvance_; }
    float GetAutoDelay() const noexcept { return autoDelay_; }
    engine::GameObject* GetMainSlot() const { return mainSlot_.get(); }
    CItemSlot* GetFlyingSlot(std::int32_t i) const;
    const std::vector<engine::Ref<CItemSlot>>& GetSlotList() const noexcept { return slotList_; }
    UISprite* GetCardSprite(std::int32_t i) const;
    UISprite* GetResultSprite() const { return resultSprite_.get(); }
    UISprite* GetContinueSprite() const { return continueSprite_.get(); }
    CItemStatComparePanel* GetComparePanel() const { return comparePanel_.get(); }
    // What the calls handed over, last first.
    std::uint16_t GetShownItemId() const noexcept { return shownItemId_; }
    std::int32_t GetRevealValue() const noexcept { return revealValue_; }
    std::int32_t GetRevealCount() const noexcept { return reveals_; }

protected:
    void Start() override;
    void Update() override;

private:
    CItemStatComparePanel& ComparePanel();
    void PlayAnim(UISprite* sprite, std::string_view prefix, int framesPerSecond, void (CModule17RevealWindow::*done)(),
                  bool restart);
    void ScheduleAutoAdvance();
    void StartCard(std::int32_t i);
    void OnCardArrived(UITweener* tween);
    void OnCardMoved(std::int32_t i);
    void HideFlownSlots();
    engine::GameObject* Card(std::int32_t i) const;

    float phaseStart_ = 0.0f;
    std::int32_t phase_ = 0;
    engine::Ref<UIWidget> slotHolder_;
    engine::Ref<engine::BoxCollider> clickCollider_;
    engine::Ref<UISprite> holderSpriteA_;
    engine::Ref<UISprite> holderSpriteB_;
    engine::Ref<CItemStatComparePanel> comparePanel_;
    bool pendingStart_ = false;
    engine::Ref<engine::GameObject> mainSlot_;
    bool setupComplete_ = true;
    std::int32_t slotCount_ = 0;
    std::array<engine::Ref<UISprite>, kMaxSlots> cardSprites_{};
    std::array<engine::Ref<CItemSlot>, kMaxSlots> flyingSlots_{};
    engine::Ref<UISprite> resultSprite_;
    engine::Ref<UISprite> continueSprite_;
    engine::Vector3 reducedCardScale_{};
    engine::Vector3 fullCardScale_{};
    std::array<engine::Vector3, kMaxSlots> cardRestPositions_{};
    engine::Vector3 resultSpot_{};
    std::array<engine::Ref<TweenPosition>, kMaxSlots> cardTweens_{};
    std::int32_t flightIndex_ = 0;
    std::vector<engine::Ref<CItemSlot>> slotList_;
    engine::Ref<CImageButton> closeButton_;
    bool autoAdvance_ = false;
    float autoDelay_ = kAutoDelay;

    std::uint16_t shownItemId_ = 0;
    std::int32_t revealValue_ = 0;
    std::int32_t reveals_ = 0;
};
