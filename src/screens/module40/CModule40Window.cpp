/*
 * Lets the player write and send a short text and, outside mode 2, step through texts received
 * from one sender. The open calls only store mode, receiver and texts in fields; Bind later finds
 * the labels and buttons in the loaded root and fills them from those fields, so the fields have
 * to be set before the root is bound. Send passes a chain of checks, then builds one packet,
 * clears the receiver and closes. NextMessage has the controller rewrite the same fields and
 * redraws from them. Close drops the label references, and the drawing methods test those
 * references before use.
 */
#include "screens/module40/CModule40Window.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/CWordFilterTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module24/CModule24Controller.h"
#include "features/module40/CModule40Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "services/CStringUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule40Window, ENGINE_METHOD(Send), ENGINE_METHOD(RunDeveloperCommand), ENGINE_METHOD(NextMessage),
                ENGINE_METHOD(CloseWindow));

namespace {

// First byte of the packets Send builds; the second byte is 1 or 2 and tells whether a receiver id
// follows.
constexpr std::uint8_t kModule40 = 40;

// A null root gives null, so callers test only the result.
template <class T>
T* Module40Child(const engine::GameObject* root, std::string_view path) {
    return root ? CCommonUtil::FindChildComponent<T>(root, path) : nullptr;
}

void SetModule40LabelEnabled(UILabel* label, bool enabled) {
    if (label) label->set_enabled(enabled);
}

}  // namespace

// Copies the data fields and leaves the label references empty, since those point into the other
// window's root; the copy gets its own from Bind.
CModule40Window::CModule40Window(const CModule40Window& other)
    : CWindowBase(other),
      mode_(other.mode_),
      receiverId_(other.receiverId_),
      moreCount_(other.moreCount_),
      receiverName_(other.receiverName_),
      lastText_(other.lastText_) {}

void CModule40Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module40Window, this);
}

// Leaves lastText_ and moreCount_ as they are; a caller that wants other values sets them
// beforehand or uses OpenWith.
void CModule40Window::Open(std::uint8_t mode, std::string_view receiverName, std::int32_t receiverId) {
    mode_ = mode;
    receiverName_ = receiverName;
    receiverId_ = receiverId;
    RequestOpen();
}

void CModule40Window::OpenWith(std::int32_t mode, std::string_view receiverName, std::int32_t receiverId,
                               std::string_view lastText, std::int32_t moreCount) {
    // The mode is cut to one byte, so callers pass 0 to 255; 258, for example, would be stored as
    // 2.
    mode_ = static_cast<std::uint8_t>(mode);
    receiverName_ = receiverName;
    receiverId_ = receiverId;
    lastText_ = lastText;
    moreCount_ = moreCount;
    RequestOpen();
}

void CModule40Window::Bind() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // The click handlers hold this reference and test it at each click, so a handler that finds no
    // window does nothing.
    engine::Ref<CModule40Window> self(this);
    const auto bind = [root, self](std::string_view path, void (CModule40Window::*method)()) {
        if (engine::GameObject* button = CCommonUtil::FindChild(root, path))
            CCommonUtil::SetupImageButton(button, [self, method] {
                if (CModule40Window* w = self.get()) (w->*method)();
            });
    };
    // Clears the text that came with the loaded root and returns the label, or null when the path
    // is not there.
    const auto emptied = [root](std::string_view path) {
        UILabel* label = Module40Child<UILabel>(root, path);
        if (label) label->set_text({});
        return label;
    };
    bind(kSendButton, &CModule40Window::Send);
    bind(kCommandButton, &CModule40Window::RunDeveloperCommand);
    bind(kCloseButton, &CModule40Window::CloseWindow);
    titleLabel_ = emptied(kTitleLabel);
    inputLabel_ = emptied(kInputLabel);
    // The input field sits on the same object as the input label and keeps its own text, which
    // InputText prefers, so both are cleared.
    if (UIInput* input = Module40Child<UIInput>(root, kInputLabel)) input->set_text({});
    // Dropped before the mode test because mode 2 does not look them up; ShowLastMessage then
    // returns at once instead of using labels of an earlier root.
    lastTextLabel_.reset();
    moreLabel_.reset();
    noTextLabel_.reset();
    if (mode_ != 2) {
        lastTextLabel_ = emptied(kLastTextLabel);
        moreLabel_ = emptied(kMoreLabel);
        if (UILabel* noText = Module40Child<UILabel>(root, kNoTextLabel)) {
            noText->set_enabled(false);
            noText->set_text(CTextManager::GetText(kNoTextText));
            noTextLabel_ = noText;
        }
        if (engine::GameObject* next = CCommonUtil::FindChild(root, kNextButton)) {
            CCommonUtil::SetSpriteName(next->GetComponent<UISprite>(), kNextSprite);
            if (CImageButton* button = CCommonUtil::SetupImageButton(next, [self] {
                    if (CModule40Window* w = self.get()) w->NextMessage();
                })) {
                // One sprite for all three states, so the picture stays the same when the button
                // is hovered or pressed.
                button->normalSprite = button->hoverSprite = button->pressedSprite = std::string(kNextSprite);
            }
        }
    }
    // Runs after the lookups above, since it needs all three message labels to be in place.
    ShowLastMessage();
    SetTitle(receiverName_);
    ShowModePanels();
}

// Keeps exactly one of the two labels enabled: the last text when there is one, the no-text label
// when it is empty. It passes its own id and name on, so the match test in ShowMessageCount holds.
void CModule40Window::ShowLastMessage() {
    if (!lastTextLabel_ || !noTextLabel_ || !moreLabel_) return;
    if (lastText_.empty()) {
        SetModule40LabelEnabled(lastTextLabel_.get(), false);
        SetModule40LabelEnabled(noTextLabel_.get(), true);
    } else {
        lastTextLabel_->set_text(lastText_);
        SetModule40LabelEnabled(lastTextLabel_.get(), true);
        SetModule40LabelEnabled(noTextLabel_.get(), false);
    }
    ShowMessageCount(receiverId_, receiverName_);
}

void CModule40Window::ShowMessageCount(std::int32_t id, std::string_view name) {
    UILabel* more = moreLabel_.get();
    // Both id and name have to match, so news about another sender leaves the label alone. The
    // number shown is moreCount_, which the caller updates first: 3 fills the placeholder with
    // "3", 0 hides the label.
    if (!more || id != receiverId_ || name != receiverName_) return;
    if (moreCount_ != 0) {
        more->set_text(FillPlaceholders(CTextManager::GetText(kMoreFormat), {std::to_string(moreCount_)}));
        more->set_enabled(true);
    } else {
        more->set_enabled(false);
    }
}

void CModule40Window::SetTitle(std::string_view text) {
    UILabel* title = titleLabel_.get();
    if (!title) return;
    title->set_text(mode_ == 2 ? CTextManager::GetText(kMode2Title) : std::string(text));
}

void CModule40Window::ShowModePanels() {
    // Modes other than 1 and 2 leave both panels as they stand.
    if (mode_ != 1 && mode_ != 2) return;
    engine::GameObject* root = GetRoot();
    CCommonUtil::SetObjectActive(CCommonUtil::FindChild(root, kPanel1), mode_ == 1);
    CCommonUtil::SetObjectActive(CCommonUtil::FindChild(root, kPanel2), mode_ == 2);
}

std::string CModule40Window::InputText() const {
    UILabel* label = inputLabel_.get();
    if (!label) return {};
    // A field's typed text, else what the label shows.
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) return input->text();
    return label->text();
}

void CModule40Window::ShowTip(std::string_view text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(text, false);
}

// A check that fails returns with the window open and the typed text kept. Some checks show a tip,
// the others end the attempt without a word from this method.
void CModule40Window::Send() {
    if (!inputLabel_) return;
    CModule40Controller* controller = CModule40Controller::Find();
    // Asked before the text is looked at, so in mode 1 an unfinished slot ends the attempt ahead
    // of the empty-text tip. Without a controller neither slot test applies.
    if (mode_ == 1 && controller && !controller->IsSlotDone(1, true)) return;
    const std::string text = InputText();
    std::string rest = text;
    // The head is taken from a copy because the packet needs the whole text. "//gm x" has the head
    // "//gm" and stops here; RunDeveloperCommand is the way to run it.
    if (CStringUtil::TakeHead(rest, kDeveloperSeparator) == kDeveloperPrefix) return;
    if (text.empty()) {
        ShowTip(CTextManager::GetText(kEmptyTip));
        return;
    }
    if (const CPlayerInfo* self = AppGlobals::GetSession(); self && receiverId_ == self->playerId) return;
    if (controller && !controller->IsSlotDone(mode_, true)) return;
    // Id 0 stands for no receiver, which is also what a finished send leaves behind.
    if (mode_ == 1 && receiverId_ == 0) {
        ShowTip(CTextManager::GetText(kNoReceiverTip));
        return;
    }
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    // The limit counts encoded bytes, not characters: 40 bytes pass, 41 are refused. It also keeps
    // the length within the single count byte written below.
    if (bytes.size() > kMaxBytes) {
        ShowTip(CTextManager::GetText(kTooLongTipHead) + std::string(kTooLongNumber) +
                CTextManager::GetText(kTooLongTipTail));
        return;
    }
    if (const CWordFilterTable* words = CTableRegistry::Get() ? CTableRegistry::Get()->WordFilterTable() : nullptr;
        words && !words->IsCleanOfMaskedWords(text)) {
        ShowTip(CTextManager::GetText(kRefusedTip));
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    // Thrown before any field changes, so the receiver and the typed text are still there
    // afterwards.
    if (!connection) throw engine::NullReferenceError("module 40 window: no connection to send on");
    // With a text of three bytes, mode 1 gives 40, 1, four bytes of receiver id, 3 and the text,
    // ten bytes in all; mode 2 gives 40, 2, 3 and the text, six bytes.
    std::string payload{static_cast<char>(kModule40), static_cast<char>(mode_ == 2 ? 2 : 1)};
    if (mode_ != 2) CPacketCodec::AppendInt32(payload, receiverId_);
    payload.push_back(static_cast<char>(bytes.size()));
    payload += bytes;
    connection->SendPacketDefault(payload);
    if (mode_ != 2 && controller) controller->SetStage(1);
    // Cleared after the id has gone into the packet, so another mode 1 send needs a receiver set
    // again.
    receiverId_ = 0;
    ShowTip(CTextManager::GetText(kSentTip));
    AppGlobals::PlaySound(kSentSound, false);
    Close();
}

void CModule40Window::RunDeveloperCommand() {
    // The command runs only on a developer server, but the input is emptied on any server.
    if (CCommonUtil::IsDeveloperServer())
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CCommandPanel* panel = mc->GetOnlineComponent(); panel && inputLabel_)
                panel->RunTextCommand(inputLabel_->text());
    if (UILabel* label = inputLabel_.get()) {
        if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) input->set_text({});
        label->set_text({});
    }
}

void CModule40Window::NextMessage() {
    if (moreCount_ == 0) return;
    CModule40Controller* controller = CModule40Controller::Find();
    if (!controller) return;
    // The controller gets pointers to the text and the count and can replace both, so the redraw
    // has to follow this call.
    controller->TakeEntry(receiverId_, receiverName_, &lastText_, &moreCount_);
    ShowLastMessage();
    if (CModule24Controller* module24 = CModule24Controller::Find()) module24->RefreshWindowList();
}

void CModule40Window::Show() {
    // Its own root is excepted, or opening the window would close it as well.
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    CWindowBase::Show();
    // Bringing the root up activates its whole tree: the other mode's panel goes down again.
    ShowModePanels();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule40Window::Close() {
    CWindowBase::Close();
    // The references are dropped with the root, so a later ShowMessageCount or SetTitle finds no
    // label and returns.
    titleLabel_.reset();
    inputLabel_.reset();
    lastTextLabel_.reset();
    noTextLabel_.reset();
    moreLabel_.reset();
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Popup* popup = hub ? hub->GetModule19Popup() : nullptr; popup && popup->GetRoot())
        popup->SetValue(false);
    CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr;
    // While the module 23 window still shows, the game state stays as it is; when that window is
    // hidden or missing, it is recomputed.
    if (hub && !(module23 && module23->IsShown())) hub->RefreshGameState();
}
