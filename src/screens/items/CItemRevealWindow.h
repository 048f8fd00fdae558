#pragma once
// The hub's item reveal window: the module 17 presenter shows its items here
// one at a time. Each item's slot slides in from the left, an arrival sprite
// marks it, and the next item follows after a delay while the account's
// auto-advance switch is on; otherwise a press on the window continues. The
// skip button, shown only for more than one item, ends the reveal at once.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UIPanel;
class UISprite;
struct TItemSlot;

class CItemRevealWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemRevealWindow, CWindowBase)
public:
    static constexpr std::string_view kPrefabName = "ItemRevealWindow";
    static constexpr std::string_view kSlideName = "Slide";
    static constexpr std::string_view kArrivalSpriteName = "Arrived";
    static constexpr std::string_view kSkipButtonName = "SkipButton";
    static constexpr std::string_view kSoundName = "ui_item_reveal";
    // Invoked by name after the delay.
    static constexpr std::string_view kAdvanceMethod = "Advance";
    // The panel's callback hook that continues with the next item.
    static constexpr int kContinueHook = 0;

    static constexpr std::int32_t kStatePrepare = 0;
    static constexpr std::int32_t kStateSliding = 1;
    static constexpr std::int32_t kStateShown = 2;

    static constexpr float kAdvanceDelay = 1.0f;
    static constexpr float kSlideStep = 75.0f;
    static constexpr engine::Vector3 kSlideStart{-900.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 kColliderSize{1200.0f, 1000.0f, 0.0f};
    static constexpr float kDepthShift = -56.0f;

    CItemRevealWindow();
    CItemRevealWindow(const CItemRevealWindow& other);

    void Setup();
    void ResetView();
    void StepSlide();
    bool IsSlideDone() const;
    void PrepareNext();
    void ShowItem(const TItemSlot& slot);
    void SetAutoAdvance(bool on);
    void ScheduleAdvance();
    void Advance();
    // With more than one item: the presenter goes straight to the end of its reveal.
    static void SkipAll();
    // Run by the presenter when its list is exhausted: the view is reset and
    // the window's object destroyed.
    virtual void Teardown();

    std::int32_t GetState() const noexcept { return state_; }
    bool IsAutoAdvance() const noexcept { return autoAdvance_; }
    float GetDelay() const noexcept { return delay_; }
    bool IsWaiting() const noexcept { return waiting_; }
    engine::GameObject* GetSlideObject() const { return slideObject_.get(); }
    engine::GameObject* GetItemSlotObject() const { return itemSlotObject_.get(); }
    UISprite* GetArrivalSprite() const { return arrivalSprite_.get(); }
    CImageButton* GetSkipButton() const { return skipButton_.get(); }

    // A press on the window (its collider): once the item is shown, the
    // panel's continue hook runs.
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* RequireSlideObject() const;
    void ShowArrivalSprite(bool shown) const;

    engine::Ref<UIPanel> panel_;
    engine::Ref<engine::GameObject> slideObject_;
    engine::Ref<engine::GameObject> itemSlotObject_;
    std::int32_t state_ = kStatePrepare;
    engine::Ref<UISprite> arrivalSprite_;
    engine::Ref<CImageButton> skipButton_;
    bool autoAdvance_ = false;
    float delay_ = kAdvanceDelay;
    bool waiting_ = false;
};
