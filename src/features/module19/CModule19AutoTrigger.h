#pragma once
// The module 19 automatic mode's trigger, on the module 19 window's object:
// decides each time whether the next automatic round may start, spends the
// recovery items 10001 and 10002 of the module 3/69 list first when the
// player's values are low, stops the mode when the selected entry can no
// longer be used, answers the window's validate, reset and delayed-callback
// events, and owns the window's use-item and stop buttons.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class CImageButton;
class UILabel;
class UISprite;

class CModule19AutoTrigger : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule19AutoTrigger, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;
    enum class EStopReason : std::uint8_t { SelectionUnusable = 0 };

    static constexpr std::string_view kUseButtonName = "AutoUseButton";
    static constexpr std::string_view kStopButtonName = "AutoStopButton";
    static constexpr std::string_view kCountLabelName = "AutoCountLabel";
    static constexpr std::array<std::string_view, 3> kStateSpriteNames = {"", "AutoStateOn", "AutoStateOff"};
    static constexpr std::string_view kRunCallbackMethod = "RunCallback";
    static constexpr std::string_view kTraceText = "module 19 auto trigger: asked to start";
    static constexpr std::string_view kItemsUsedText = "module 19 auto trigger: ";
    static constexpr std::string_view kItemsUsedTail = " waits for the recovery items";
    static constexpr std::string_view kRefusedText = "module 19 auto trigger: ";
    static constexpr std::string_view kRefusedTail = " could not start, step ";
    static constexpr std::string_view kStoppedText = " stopped the automatic mode: ";
    static constexpr std::string_view kEventText = "module 19 auto trigger: event from ";
    static constexpr std::string_view kEventKindText = ", ";
    static constexpr std::string_view kValidatedText = "module 19 auto trigger: ";
    static constexpr std::string_view kValidatedSeparator = " / ";
    static constexpr std::string_view kValidatedTail = " validated, value ";
    static constexpr std::string_view kCallbackText = " ran the delayed callback ";
    static constexpr std::int32_t kRunItem = 10001;
    static constexpr std::int32_t kFullRecoveryItem = 10002;
    static constexpr std::int32_t kUseMark = 2;
    static constexpr std::uint8_t kDefaultThresholdA = 15;
    static constexpr std::int32_t kUseRecoveryAction = 1;
    static constexpr float kStopButtonZ = -75.0f;
    static constexpr float kCallbackDelay = 1.0f;
    static constexpr std::int32_t kEventValidate = 3;
    static constexpr std::int32_t kEventReset = 4;
    static constexpr std::int32_t kEventCallback = 5;

    // The one on the hub's module 19 window; none without them.
    static CModule19AutoTrigger* Find();
    // Whether the module 19 data's automatic mode is on (off without the data).
    static bool IsAutoModeOn();

    bool logSwitch = false;
    bool traceSwitch = false;

    void Init();
    void BindUi();
    void RefreshUi();
    // Whether the next automatic round was started.
    bool TryTrigger(engine::Component* sender);
    void Stop(engine::Component* sender);
    void OnEvent(engine::Component* sender, std::int32_t kind);
    void SetCallback(TCallback callback);
    void SetUseItems(bool on);
    bool GetUseItems() const noexcept { return useItems_; }
    bool GetItemsUsed() const noexcept { return itemsUsed_; }
    bool IsInitialised() const noexcept { return initialised_; }
    void ResetState();

    void ShowUseButton(bool show);
    void ShowStopButton(bool show);
    void ShowUseButtonGroup(bool show);
    void SetStateSprite(bool on);
    void SetCountText(std::int32_t value);
    void OnUseClicked();
    void OnStopClicked();
    // Spends the recovery items the player's values call for; whether any was.
    bool UseRecoveryItems();
    void StopWithReason(EStopReason reason);
    void RunCallback();

    CImageButton* GetUseButton() const { return useButton_.get(); }
    CImageButton* GetStopButton() const { return stopButton_.get(); }
    UILabel* GetCountLabel() const { return countLabel_.get(); }
    UISprite* GetStateSprite() const { return stateSprite_.get(); }

private:
    std::string SenderName() const;

    bool useItems_ = false;
    bool itemsUsed_ = false;
    bool initialised_ = false;
    engine::Ref<engine::Component> sender_;
    engine::Ref<CImageButton> useButton_;
    engine::Ref<CImageButton> stopButton_;
    engine::Ref<UISprite> stateSprite_;
    engine::Ref<UILabel> countLabel_;
    TCallback callback_;
};
