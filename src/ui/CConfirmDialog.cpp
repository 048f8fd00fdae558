#include "ui/CConfirmDialog.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CConfirmDialog, ENGINE_METHOD(OnOk), ENGINE_METHOD(OnCancel), ENGINE_METHOD(Hide));

namespace {

template <class T>
T* FindNamed(std::string_view name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

void Place(CImageButton* button, bool shown, float x) {
    if (!button) return;
    engine::GameObject* go = button->gameObject();
    if (go->activeSelf() != shown) go->SetActive(shown);
    if (!shown) return;
    const engine::Vector3 p = go->transform()->localPosition();
    go->transform()->set_localPosition({x, p.y, p.z});
}

}  // namespace

CConfirmDialog::CConfirmDialog(const CConfirmDialog& other) : MonoBehaviour(other) {}

void CConfirmDialog::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::ConfirmDialog, this);
}

void CConfirmDialog::Start() { Build(); }

engine::GameObject* CConfirmDialog::CreateRoot() {
    TSpawnOptions options;
    options.Init(true, 1, kRootDepth, 1, 1);
    options.trailing = 1;
    return AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
}

void CConfirmDialog::Build() {
    root_ = CreateRoot();
    engine::GameObject* root = root_.get();
    if (!root) return;
    // The parts are found while the root is still active.
    textLabel_ = FindNamed<UILabel>(kTextLabelName);
    if (UILabel* label = textLabel_.get()) {
        const engine::Vector3 p = label->transform()->localPosition();
        label->transform()->set_localPosition({p.x, p.y, p.z - kTextLift});
    }
    engine::Ref<CConfirmDialog> self(this);
    confirmButton_ = FindNamed<CImageButton>(kConfirmButtonName);
    if (CImageButton* ok = confirmButton_.get())
        ok->SetClickAction([self] {
            if (CConfirmDialog* d = self.get()) d->OnOk();
        });
    noteLabel_ = FindNamed<UILabel>(kNoteLabelName);
    cancelButton_ = FindNamed<CImageButton>(kCancelButtonName);
    if (CImageButton* cancel = cancelButton_.get())
        cancel->SetClickAction([self] {
            if (CConfirmDialog* d = self.get()) d->OnCancel();
        });
    root->SetActive(false);
}

bool CConfirmDialog::Open(std::string_view text, std::string_view note, bool byMessage) {
    engine::GameObject* root = root_.get();
    if (!root) return false;
    answers_.byMessage = byMessage;
    shownAgain_ = true;
    root->SetActive(true);
    if (UILabel* label = textLabel_.get()) label->set_text(std::string(text));
    if (UILabel* label = noteLabel_.get()) label->set_text(std::string(note));
    return true;
}

void CConfirmDialog::Show(engine::GameObject* anchor, std::string_view text, VoidCallback onConfirm,
                          VoidCallback onCancel, std::int32_t kind) {
    ShowWithNote(anchor, text, {}, std::move(onConfirm), std::move(onCancel), kind);
}

void CConfirmDialog::ShowWithNote(engine::GameObject* anchor, std::string_view text, std::string_view note,
                                  VoidCallback onConfirm, VoidCallback onCancel, std::int32_t kind) {
    if (!Open(text, note, false)) return;
    answers_.SetCallbacks(std::move(onConfirm), std::move(onCancel));
    LayoutButtons(anchor, kind);
}

void CConfirmDialog::ShowForTarget(std::string_view text, engine::GameObject* confirmTarget,
                                   std::string_view confirmMethod, engine::MessageArg confirmArg,
                                   std::int32_t confirmOptions) {
    ShowForTargets(text, confirmTarget, confirmMethod, std::move(confirmArg), confirmOptions, nullptr, {}, {},
                   kNoReceiverRequired);
}

void CConfirmDialog::ShowForTargets(std::string_view text, engine::GameObject* confirmTarget,
                                    std::string_view confirmMethod, engine::MessageArg confirmArg,
                                    std::int32_t confirmOptions, engine::GameObject* cancelTarget,
                                    std::string_view cancelMethod, engine::MessageArg cancelArg,
                                    std::int32_t cancelOptions) {
    ShowForTargetsWithNote(text, {}, confirmTarget, confirmMethod, std::move(confirmArg), confirmOptions,
                           cancelTarget, cancelMethod, std::move(cancelArg), cancelOptions);
}

void CConfirmDialog::ShowForTargetsWithNote(std::string_view text, std::string_view note,
                                            engine::GameObject* confirmTarget, std::string_view confirmMethod,
                                            engine::MessageArg confirmArg, std::int32_t confirmOptions,
                                            engine::GameObject* cancelTarget, std::string_view cancelMethod,
                                            engine::MessageArg cancelArg, std::int32_t cancelOptions) {
    if (!Open(text, note, true)) return;
    answers_.SetMessages(confirmTarget, confirmMethod, std::move(confirmArg), confirmOptions, cancelTarget,
                         cancelMethod, std::move(cancelArg), cancelOptions);
}

void CConfirmDialog::LayoutButtons(engine::GameObject* anchor, std::int32_t kind) {
    switch (kind) {
        case 0:
            Place(confirmButton_.get(), true, kConfirmPairX);
            Place(cancelButton_.get(), true, kCancelPairX);
            break;
        case 1:
            Place(confirmButton_.get(), true, 0.0f);
            Place(cancelButton_.get(), false, 0.0f);
            break;
        case 2:
            Place(confirmButton_.get(), false, 0.0f);
            Place(cancelButton_.get(), true, 0.0f);
            break;
        default:
            break;
    }
    if (anchor && !anchor->IsDestroyed()) SetDepth(anchor->transform()->localPosition().z - kAnchorOffset);
}

void CConfirmDialog::Report(bool confirm) {
    shownAgain_ = false;
    const bool byMessage = answers_.byMessage;
    answers_.Report(confirm);
    if (byMessage || confirm) return;
    CancelRows().RunAll();
}

CCallRows<void()>& CConfirmDialog::CancelRows() {
    static CCallRows<void()> rows;
    return rows;
}

void CConfirmDialog::OnOk() {
    Report(true);
    if (!shownAgain_) Hide();
}

void CConfirmDialog::OnCancel() {
    Report(false);
    // A question asked from the cancel report stays open, as on confirm.
    if (!shownAgain_) Hide();
}

void CConfirmDialog::Hide() {
    answers_.Clear();
    if (engine::GameObject* root = root_.get()) {
        SetDepth(kRootDepth);
        root->SetActive(false);
    }
}

bool CConfirmDialog::IsShown() const {
    const engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

void CConfirmDialog::SetDepth(float z) {
    engine::GameObject* root = root_.get();
    if (!root) return;
    const engine::Vector3 p = root->transform()->localPosition();
    root->transform()->set_localPosition({p.x, p.y, z});
}

void CConfirmDialog::AddDepth(float delta) {
    if (engine::GameObject* root = root_.get()) SetDepth(root->transform()->localPosition().z + delta);
}
