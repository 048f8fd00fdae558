/*
 * Asks the player a question and reports the chosen button through answers_, either by callback or
 * by engine message. The root object is created and bound on demand by GetRoot, which the showing,
 * answering and hiding paths all go through. A show fills in the text and stores who gets the
 * answer; a button click then leads through Answer, which reports first and hides the box
 * afterwards. The flag shownAgain_ links the two sides, so that a question asked from inside a
 * report stays open. Exceptions on these paths are caught and logged here instead of reaching the
 * caller.
 */
#include "ui/CMessageBox.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CMessageBox, ENGINE_METHOD(OnOk), ENGINE_METHOD(OnCancel), ENGINE_METHOD(Hide));

namespace {

void SetZ(engine::GameObject* go, float z) {
    const engine::Vector3 p = go->transform()->localPosition();
    go->transform()->set_localPosition({p.x, p.y, z});
}

// Accepts a missing button, and calls SetActive only when the state really changes.
void SetShown(CImageButton* button, bool shown) {
    if (button && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}

}  // namespace

// Copies only the base part: the copy makes its own root on first use and starts with no question
// pending.
CMessageBox::CMessageBox(const CMessageBox& other) : MonoBehaviour(other) {}

void CMessageBox::Awake() { CMainController::RegisterPart(CMainController::EPart::MessageBox, this); }

// Creates and binds the root ahead of the first question; the returned pointer is not needed.
void CMessageBox::Init() { GetRoot(); }

// When the root is gone, a new one is made and the label and buttons are looked up again, since
// the old references belonged to the lost object. root_ must be assigned before BindParts, which
// reads it.
engine::GameObject* CMessageBox::GetRoot() {
    if (!root_.get()) {
        root_ = CreateRoot();
        if (root_.get()) BindParts();
    }
    return root_.get();
}

engine::GameObject* CMessageBox::CreateRoot() {
    TSpawnOptions options;
    options.Init(true, 1, kRootDepth, 1, 1);
    options.trailing = 1;
    return AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
}

void CMessageBox::BindParts() {
    try {
        engine::GameObject* root = root_.get();
        if (!root) return;
        textLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTextLabelName);
        confirmButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kConfirmButtonName);
        if (CImageButton* ok = confirmButton_.get()) {
            // The button's action holds a Ref and checks it at click time, not a bare this, so a
            // click that arrives after the box is gone does nothing.
            engine::Ref<CMessageBox> self(this);
            ok->SetClickAction([self] {
                if (CMessageBox* box = self.get()) box->OnOk();
            });
        }
        cancelButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kCancelButtonName);
        if (CImageButton* cancel = cancelButton_.get()) {
            engine::Ref<CMessageBox> self(this);
            cancel->SetClickAction([self] {
                if (CMessageBox* box = self.get()) box->OnCancel();
            });
        }
        // A fresh root stays hidden until a show activates it.
        root->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMessageBox::Show(engine::GameObject* anchor, std::string_view text, VoidCallback onConfirm,
                       VoidCallback onCancel, std::int32_t kind) {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        answers_.byMessage = false;
        // Has to be set on every show: if this call comes from inside a report, Answer sees the
        // flag and leaves the box open.
        shownAgain_ = true;
        root->SetActive(true);
        UILabel* label = textLabel_.get();
        if (!label) throw engine::NullReferenceError("message box: no text label");
        label->set_text(std::string(text));
        // Headless, the on-screen log is where a player reads the question.
        CScreenLogger::Log(std::string(kLogPrefix) + std::string(text));
        answers_.SetCallbacks(std::move(onConfirm), std::move(onCancel));
        CImageButton* ok = confirmButton_.get();
        CImageButton* cancel = cancelButton_.get();
        if (kind == 1) {
            SetShown(ok, true);
            if (ok) {
                // Only x changes, to centre the lone confirm button; its height and depth are
                // kept.
                const engine::Vector3 p = ok->transform()->localPosition();
                ok->transform()->set_localPosition({0.0f, p.y, p.z});
            }
            SetShown(cancel, false);
        } else if (kind == 0) {
            SetShown(ok, true);
            SetShown(cancel, true);
        }
        // Places the box relative to the anchor's local z: an anchor at -100 puts the root at
        // -110. Without a live anchor the depth stays as it is, and Hide later returns it to
        // kRootDepth.
        if (anchor && !anchor->IsDestroyed()) SetZ(root, anchor->transform()->localPosition().z - kAnchorOffset);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// A question with only a confirm receiver: cancelling has a null target and an empty method, with
// the option that requires no receiver.
void CMessageBox::ShowForTarget(std::string_view text, engine::GameObject* confirmTarget,
                                std::string_view confirmMethod, engine::MessageArg confirmArg,
                                std::int32_t confirmOptions) {
    ShowForTargets(text, confirmTarget, confirmMethod, std::move(confirmArg), confirmOptions, nullptr, {}, {},
                   kNoReceiverRequired);
}

// Takes no kind and no anchor, so the buttons and the depth stay as they were. byMessage marks the
// answer as going out by engine message instead of callback.
void CMessageBox::ShowForTargets(std::string_view text, engine::GameObject* confirmTarget,
                                 std::string_view confirmMethod, engine::MessageArg confirmArg,
                                 std::int32_t confirmOptions, engine::GameObject* cancelTarget,
                                 std::string_view cancelMethod, engine::MessageArg cancelArg,
                                 std::int32_t cancelOptions) {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        answers_.byMessage = true;
        shownAgain_ = true;
        root->SetActive(true);
        UILabel* label = textLabel_.get();
        if (!label) throw engine::NullReferenceError("message box: no text label");
        label->set_text(std::string(text));
        answers_.SetMessages(confirmTarget, confirmMethod, std::move(confirmArg), confirmOptions, cancelTarget,
                             cancelMethod, std::move(cancelArg), cancelOptions);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The order matters. The flag is cleared first, then the report runs; if the receiver asks a new
// question, that show sets the flag again and Hide is skipped. Hiding regardless would clear the
// new question's answers and close its box.
void CMessageBox::Answer(bool confirm) {
    try {
        if (!GetRoot()) return;
        shownAgain_ = false;
        answers_.Report(confirm);
        if (!shownAgain_) Hide();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CMessageBox::OnOk() { Answer(true); }

void CMessageBox::OnCancel() { Answer(false); }

// Drops the stored answers without reporting either of them, and undoes the depth an anchor may
// have given.
void CMessageBox::Hide() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        answers_.Clear();
        SetZ(root, kRootDepth);
        root->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Reads root_ directly instead of calling GetRoot, so asking never creates the box.
bool CMessageBox::IsShown() const {
    const engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}
