#pragma once
// The main controller's question box: one text line, a confirm and a cancel
// button, and a report of the pressed button by callback or by engine
// message. It serves from the first frame on, before the game scene exists;
// its root is made on first use and again whenever it was lost.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MessageArg.h"
#include "engine/objects/MonoBehaviour.h"
#include "ui/TQuestionAnswers.h"

class CImageButton;
class UILabel;

class CMessageBox : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMessageBox, engine::MonoBehaviour)
public:
    using VoidCallback = std::function<void()>;

    static constexpr std::string_view kPrefabName = "MessageBox";
    static constexpr std::string_view kTextLabelName = "DialogText";
    static constexpr std::string_view kConfirmButtonName = "ConfirmButton";
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr std::string_view kLogPrefix = "message box: ";
    static constexpr float kRootDepth = -75.0f;
    static constexpr float kAnchorOffset = 10.0f;
    static constexpr std::int32_t kNoReceiverRequired = TQuestionAnswers::kNoReceiverRequired;

    CMessageBox() = default;
    CMessageBox(const CMessageBox& other);

    void Init();
    engine::GameObject* GetRoot();
    engine::GameObject* CreateRoot();
    void BindParts();
    // Kind 0 both buttons where they stand, 1 the confirm button alone at
    // the centre; any other kind leaves them as they are.
    void Show(engine::GameObject* anchor, std::string_view text, VoidCallback onConfirm, VoidCallback onCancel,
              std::int32_t kind);
    void ShowForTarget(std::string_view text, engine::GameObject* confirmTarget, std::string_view confirmMethod,
                       engine::MessageArg confirmArg, std::int32_t confirmOptions);
    void ShowForTargets(std::string_view text, engine::GameObject* confirmTarget, std::string_view confirmMethod,
                        engine::MessageArg confirmArg, std::int32_t confirmOptions,
                        engine::GameObject* cancelTarget, std::string_view cancelMethod,
                        engine::MessageArg cancelArg, std::int32_t cancelOptions);
    void OnOk();
    void OnCancel();
    void Hide();

    bool IsShown() const;
    UILabel* GetTextLabel() const { return textLabel_.get(); }
    CImageButton* GetConfirmButton() const { return confirmButton_.get(); }
    CImageButton* GetCancelButton() const { return cancelButton_.get(); }

protected:
    void Awake() override;

private:
    void Answer(bool confirm);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<CImageButton> confirmButton_;
    engine::Ref<CImageButton> cancelButton_;
    TQuestionAnswers answers_;
    // Set by every show, cleared as a button is handled: a report that asked
    // a new question keeps the box open with it.
    bool shownAgain_ = false;
};
