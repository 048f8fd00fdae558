/*
 * Runs the exchange with the server that gives a character its name. Init finds the label, asks
 * for a proposal and wires the two buttons; OnProposedName fills the field, and OnSubmit checks
 * the text and sends it. busy_ ties these together: OnSubmit sets it, both buttons do nothing
 * while it is set, and a server answer, ClearBusy or a new Init clears it. The local player's name
 * is set on sending and blanked again on a refusal.
 */
#include "screens/module3/CModule3Sub91Window.h"

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/CWordFilterTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CModule3Sub91Window, ENGINE_METHOD(OnSubmit), ENGINE_METHOD(RequestProposedName));

// Only the event token is carried over; the label reference and busy_ start at their defaults, so
// the copy needs its own Init.
CModule3Sub91Window::CModule3Sub91Window(const CModule3Sub91Window& other)
    : CWindowBase(other), pendingToken_(other.pendingToken_) {}

UILabel* CModule3Sub91Window::GetInputLabel() const { return nameLabel_.get(); }

void CModule3Sub91Window::SetInputLabel(UILabel* label) { nameLabel_ = label; }

void CModule3Sub91Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module3Sub91Window, this);
}

void CModule3Sub91Window::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kNameInputPath);
        if (UILabel* label = nameLabel_.get()) {
            SetInputText({});
            if (CMainController* mc = AppGlobals::GetMainController()) label->set_font(mc->GetDefaultFont());
            CCommonUtil::SetLocalZ(label->transform(), kLabelZ);
            // The braces matter: they build the two bytes 2 and 38, while parentheses would select
            // the count-and-character constructor and give byte 38 twice. The request goes out
            // directly because RequestProposedName returns while busy_ is set, and busy_ is reset
            // only further down.
            Send(std::string{char(kModule2), char(kProposeCommand)});
        }
        engine::Ref<CModule3Sub91Window> self(this);
        const auto bind = [&](std::string_view name, void (CModule3Sub91Window::*action)()) {
            // A button that is not found is skipped. The click action holds copies of self and
            // action, as the locals of Init are gone by the time it runs, and it tests the window
            // reference before calling.
            if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(root, name))
                button->SetClickAction([self, action] {
                    if (CModule3Sub91Window* w = self.get()) w->Guard([w, action] { (w->*action)(); });
                });
        };
        bind(kSubmitButtonName, &CModule3Sub91Window::OnSubmit);
        bind(kProposeButtonName, &CModule3Sub91Window::RequestProposedName);
        root->transform()->set_localPosition({0.0f, 0.0f, kRootZ});
        busy_ = false;
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CIdleMonitor* idle = mc->GetIdleMonitor()) idle->TriggerOnce();
    });
}

std::string CModule3Sub91Window::InputText() const {
    const UILabel* label = nameLabel_.get();
    if (!label) return {};
    // What was typed into the field, else what the label shows.
    if (const UIInput* input = label->gameObject()->GetComponent<UIInput>()) return input->text();
    return label->text();
}

void CModule3Sub91Window::SetInputText(std::string text) {
    UILabel* label = nameLabel_.get();
    if (!label) return;
    // The field keeps its own text and shows it on the label: both change.
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) input->set_text(text);
    label->set_text(std::move(text));
}

void CModule3Sub91Window::ShowTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

void CModule3Sub91Window::Send(std::string_view payload) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // Throwing here stops the caller too, so OnSubmit changes neither the player's name nor busy_
    // when there is no connection.
    if (!connection) throw engine::NullReferenceError("name window: no connection to send on");
    connection->SendPacketDefault(payload);
}

bool CModule3Sub91Window::ValidateText(std::string_view bytes) {
    if (!bytes.empty()) return true;
    ShowTip(kEmptyNameTip);
    return false;
}

void CModule3Sub91Window::OnSubmit() {
    if (busy_) return;
    const std::string text = InputText();
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    if (!ValidateText(bytes)) return;
    CTableRegistry* registry = CTableRegistry::Get();
    // The filter reads the text as typed, while the empty and length checks work on the encoded
    // bytes. Without a registry or a filter table this check is passed over.
    if (const CWordFilterTable* words = registry ? registry->WordFilterTable() : nullptr;
        words && !words->IsClean(text)) {
        ShowTip(kRefusedTip);
        return;
    }
    // The limit counts encoded bytes, not characters: 14 bytes pass and 15 do not. In a code page
    // with two bytes per character, seven such characters fit and eight do not. It also keeps the
    // size within the single length byte below.
    if (bytes.size() >= kNameByteLimit) {
        ShowTip(kTooLongTip);
        return;
    }
    std::string payload{char(kModule2), char(kSubmitCommand), static_cast<char>(bytes.size())};
    payload += bytes;
    Send(payload);
    // The name is stored before the verdict arrives; OnResult blanks it again for the three
    // refusals.
    if (CPlayerInfo* self = AppGlobals::GetSession()) self->SetName(text);
    busy_ = true;
}

void CModule3Sub91Window::RequestProposedName() {
    if (busy_) return;
    Send(std::string{char(kModule2), char(kProposeCommand)});
}

void CModule3Sub91Window::OnProposedName(std::string_view message) {
    busy_ = false;
    // Count and bytes through the reader: a message cut short fails here and
    // leaves the name as it was.
    CPacketReader reader(message);
    SetInputText(reader.ReadText());
}

std::string CModule3Sub91Window::NamedMarkerKey() {
    const CPlayerInfo* self = AppGlobals::GetSession();
    // Account "abc" gives "abc_named", so each account on a device has its own marker. Without a
    // session the key is the suffix alone.
    return (self ? self->accountId : std::string()) + std::string(kNamedMarkerSuffix);
}

void CModule3Sub91Window::OnResult(std::string_view message) {
    // Cleared before the message is read, so the buttons work again whatever the verdict is.
    busy_ = false;
    CPacketReader reader(message);
    const std::uint8_t result = reader.ReadByte();
    std::int32_t refusal = 0;
    switch (result) {
        case kAccepted: {
            engine::PlayerPrefs::SetString(NamedMarkerKey(), "");
            engine::PlayerPrefs::Save();
            if (engine::GameObject* root = GetRoot()) root->SetActive(false);
            if (CEventManager* events = AppGlobals::GetEventManager())
                events->ReportEventToken(CEventToken::Make(pendingToken_));
            pendingToken_ = 0;
            return;
        }
        case kRefused: refusal = kRefusedTip; break;
        case kTaken: refusal = kTakenTip; break;
        case kTooLong: refusal = kTooLongTip; break;
        // An unknown verdict shows no tip and leaves the stored name as it is.
        default: return;
    }
    ShowTip(refusal);
    // Takes back the name that OnSubmit stored. The text in the field stays, so the player can
    // edit it and submit again.
    if (CPlayerInfo* self = AppGlobals::GetSession()) self->SetName({});
}
