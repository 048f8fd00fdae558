#pragma once
// The game scene's question box on the hub: a text line and an optional
// note line, a confirm and a cancel button, and a report of the pressed
// button by callback or by engine message. Its root is made once as the
// dialog starts and then shown and hidden.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/MessageArg.h"
#include "core/CCallRows.h"
#include "engine/objects/MonoBehaviour.h"
#include "ui/TQuestionAnswers.h"

class CImageButton;
class UILabel;

class CConfirmDialog : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CConfirmDialog, engine::MonoBehaviour)
public:
    using VoidCallback = std::function<void()>;

    static constexpr std::string_view kPrefabName = "ConfirmDialog";
    static constexpr std::string_view kTextLabelName = "DialogText";
    static constexpr std::string_view kConfirmButtonName = "ConfirmButton";
    static constexpr std::string_view kNoteLabelName = "DialogNote";
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr float kRootDepth = -75.0f;
    static constexpr float kAnchorOffset = 15.0f;
    static constexpr float kTextLift = 1.0f;
    static constexpr float kConfirmPairX = -47.264557f;
    static constexpr float kCancelPairX = 39.906239f;
    static constexpr std::int32_t kNoReceiverRequired = TQuestionAnswers::kNoReceiverRequired;

    CConfirmDialog() = default;
    CConfirmDialog(const CConfirmDialog& other);

    void Build();
    engine::GameObject* CreateRoot();
    // Kinds: 0 both buttons, 1 confirm only, 2 cancel only; others leave them.
    void Show(engine::GameObject* anchor, std::string_view text, VoidCallback onConfirm, VoidCallback onCancel,
              std::int32_t kind);
    void ShowWithNote(engine::GameObject* anchor, std::string_view text, std::string_view note,
                      VoidCallback onConfirm, VoidCallback onCancel, std::int32_t kind);
    void ShowForTarget(std::string_view text, engine::GameObject* confirmTarget, std::string_view confirmMethod,
                       engine::MessageArg confirmArg, std::int32_t confirmOptions);
    void ShowForTargets(std::string_view text, engine::GameObject* confirmTarget, std::string_view confirmMethod,
                        engine::MessageArg confirmArg, std::int32_t confirmOptions,
                        engine::GameObject* cancelTarget, std::string_view cancelMethod,
                        engine::MessageArg cancelArg, std::int32_t cancelOptions);
    void ShowForTargetsWithNote(std::string_view text, std::string_view note, engine::GameObject* confirmTarget,
                                std::string_view confirmMethod, engine::MessageArg confirmArg,
                                std::int32_t confirmOptions, engine::GameObject* cancelTarget,
                                std::string_view cancelMethod, engine::MessageArg cancelArg,
                                std::int32_t cancelOptions);
    void LayoutButtons(engine::GameObject* anchor, std::int32_t kind);
    void OnOk();
    void OnCancel();
    void Hide();
    bool IsShown() const;
    void SetDepth(float z);
    void AddDepth(float delta);
    // What a cancel answered other than by message releases, whoever asked
    // (the goods detail window may buy again), added by the owners' folders.
    static CCallRows<void()>& CancelRows();

    engine::GameObject* GetRoot() const { return root_.get(); }
    UILabel* GetTextLabel() const { return textLabel_.get(); }
    UILabel* GetNoteLabel() const { return noteLabel_.get(); }
    CImageButton* GetConfirmButton() const { return confirmButton_.get(); }
    CImageButton* GetCancelButton() const { return cancelButton_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    bool Open(std::string_view text, std::string_view note, bool byMessage);
    void Report(bool confirm);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<CImageButton> confirmButton_;
    engine::Ref<CImageButton> cancelButton_;
    engine::Ref<UILabel> noteLabel_;
    TQuestionAnswers answers_;
    // Set by every show, cleared as a button is handled: a report that asked
    // a new question keeps the dialog open with it.
    bool shownAgain_ = false;
};
