#pragma once
// The hub's small prompt: a message, the player's first currency and a
// confirm and a close button. In callback mode the caller hands two
// callbacks; in message mode up to two target objects are sent a method
// each. With the module 19 automatic mode on it dismisses itself after a
// second. The inventory asks it about a full bag.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "ui/TQuestionAnswers.h"

class CImageButton;
class UILabel;

class CPromptPopup : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPromptPopup, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;

    static constexpr std::string_view kPrefabName = "PromptPopup";
    static constexpr std::string_view kMessageLabelName = "PromptText";
    static constexpr std::string_view kConfirmButtonName = "PromptConfirmButton";
    static constexpr std::string_view kBalanceLabelName = "PromptBalance";
    static constexpr std::string_view kCloseButtonName = "PromptCloseButton";
    // The dismissal step the automatic mode invokes by name.
    static constexpr std::string_view kDismissMethod = "OnCloseClick";
    static constexpr std::int32_t kTextBalance = 2420012;
    static constexpr float kRootDepth = -75.0f;
    static constexpr float kAnchorOffset = 30.0f;
    static constexpr float kDismissDelay = 1.0f;
    static constexpr std::int32_t kDefaultOptions = TQuestionAnswers::kNoReceiverRequired;

    CPromptPopup() = default;
    CPromptPopup(const CPromptPopup& other) : MonoBehaviour(other) {}

    // Creates the popup and wires its buttons (the component start).
    void Setup();
    static engine::GameObject* CreateRoot();
    bool IsOpen() const;

    // Callback mode; buttons 1 shows the confirm button alone, centred.
    void Show(engine::GameObject* anchor, std::string_view text, TCallback onConfirm, TCallback onClose,
              std::int32_t buttons);
    void ShowEx(engine::GameObject* anchor, std::string_view text, std::int32_t ignored, TCallback onConfirm,
                TCallback onClose, std::int32_t buttons) {
        (void)ignored;
        Show(anchor, text, std::move(onConfirm), std::move(onClose), buttons);
    }
    // Message mode: the confirm button sends method 1 to target 1, then the
    // close action sends method 2 to target 2. Layout and dismissal stay.
    void ShowWithMessages(std::string_view text, engine::GameObject* target1, std::string_view method1,
                          engine::MessageArg argument1, std::int32_t options1, engine::GameObject* target2,
                          std::string_view method2, engine::MessageArg argument2, std::int32_t options2);
    void ShowWithMessagesEx(std::string_view text, std::int32_t ignored, engine::GameObject* target1,
                            std::string_view method1, engine::MessageArg argument1, std::int32_t options1,
                            engine::GameObject* target2, std::string_view method2, engine::MessageArg argument2,
                            std::int32_t options2) {
        (void)ignored;
        ShowWithMessages(text, target1, method1, std::move(argument1), options1, target2, method2,
                         std::move(argument2), options2);
    }
    void ShowWithMessage(std::string_view text, engine::GameObject* target1, std::string_view method1,
                         engine::MessageArg argument1, std::int32_t options1) {
        ShowWithMessages(text, target1, method1, std::move(argument1), options1, nullptr, {}, {}, kDefaultOptions);
    }

    void Layout(engine::GameObject* anchor, std::int32_t buttons);
    void SetAutoDismiss(bool on);
    void ScheduleAutoDismiss();

    // Confirm runs the confirm action, then the close action.
    void OnConfirmClick();
    void OnCloseClick();
    void Hide();

    engine::GameObject* GetRoot() const { return root_.get(); }
    bool IsMessageMode() const noexcept { return answers_.byMessage; }
    bool GetAutoDismiss() const noexcept { return autoDismiss_; }
    float GetDismissDelay() const noexcept { return dismissDelay_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetLabels(std::string_view text);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<UILabel> messageLabel_;
    engine::Ref<CImageButton> confirmButton_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> balanceLabel_;
    TQuestionAnswers answers_;
    bool autoDismiss_ = false;
    float dismissDelay_ = kDismissDelay;
};
