/*
 * Runs the login front end as one panel that shows a start, login or register view, or none. Awake
 * and Start collect the fixed children and wire their buttons, ShowPanel releases both form groups
 * and builds the view asked for, and the click handlers pass the player's choice on to the scene
 * flow, the server list or the social login bridge. Update drives what depends on time: the
 * splash's removal, the notice's expiry and the pulse. Label references belong to a form group and
 * have to be cleared together with it.
 */
#include "login/CPanelController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "data/CTextManager.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "login/CSavedLogin.h"
#include "login/CSceneFlow.h"
#include "login/CServerListPanel.h"
#include "login/CSplashFade.h"
#include "login/CStartDialog.h"
#include "platform/CFacebookBridge.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CPanelController, ENGINE_METHOD(OnStartClicked), ENGINE_METHOD(OnAccountCommand14Clicked),
                ENGINE_METHOD(OnLoginOrAccountCommandClicked), ENGINE_METHOD(OnRegisterClicked),
                ENGINE_METHOD(OnRegisterSubmitClicked), ENGINE_METHOD(OnShowLoginClicked),
                ENGINE_METHOD(OnBackToLoginClicked), ENGINE_METHOD(OnSocialLoginClicked), ENGINE_METHOD(OnBackClicked),
                ENGINE_METHOD(OnAccountAssignedQuiet));


namespace {

// Placeholder substitution only: a downloaded text is never a format.
std::string Substitute(std::string text, std::string_view a, std::string_view b = {}) {
    // All {0} marks are replaced before the {1} marks, and the search resumes behind each inserted
    // value, so a value that holds its own mark cannot loop. With 4 and 50, the text "{0} to {1}"
    // becomes "4 to 50". When b is left out, {1} is simply removed.
    for (const auto& [mark, value] : {std::pair{std::string_view("{0}"), a}, std::pair{std::string_view("{1}"), b}}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void ShowMessage(std::string_view text) {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ShowMessage(text);
}

void SetActive(engine::GameObject* go, bool on) {
    // Accepts null and destroyed objects, so callers can pass the result of a failed lookup
    // straight in.
    if (go && !go->IsDestroyed()) go->SetActive(on);
}

engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// A credential field shows its text masked, through its input when it has one.
void Mask(UILabel* label) {
    if (!label) return;
    label->set_password(true);
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) input->isPassword = true;
}

}  // namespace

const std::regex& CPanelController::AccountPattern() {
    // Compiled on the first call and kept, because building a std::regex is costly.
    static const std::regex pattern{std::string(CSceneFlow::kAccountPattern)};
    return pattern;
}

CPanelController::CPanelController() = default;

CSceneFlow* CPanelController::Flow() {
    // The lookup repeats for as long as the reference is empty, so a scene flow that appears after
    // this panel is still found. Callers have to expect null.
    if (!sceneFlow_) sceneFlow_ = CSceneFlow::Get();
    return sceneFlow_.get();
}

CSavedLogin* CPanelController::Saved() {
    if (!savedLogin_)
        if (CSceneFlow* flow = Flow()) savedLogin_ = flow->GetSavedLogin();
    return savedLogin_.get();
}

// A missing controller, registry or table counts as no servers, the same as an empty set.
std::size_t CPanelController::ServerCount() const {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    CTextLineTable* table = registry ? registry->GetTextLineTable() : nullptr;
    return table ? table->GetActiveSet().lines.size() : 0;
}

CSplashFade* CPanelController::GetSplash() const { return splash_.get(); }
// Drops the reference without destroying the object; from then on Update no longer watches the
// splash.
void CPanelController::ForgetSplash() { splash_ = nullptr; }
CStartDialog* CPanelController::GetStartDialog() const { return startDialog_.get(); }
engine::GameObject* CPanelController::GetExtraObject() const { return extraObject_.get(); }
engine::GameObject* CPanelController::GetNoticeObject() const { return ObjectOf(noticeObject_.get()); }
engine::GameObject* CPanelController::GetLoginGroupObject() const { return loginGroup_.get(); }
engine::GameObject* CPanelController::GetRegisterGroupObject() const { return registerGroup_.get(); }
UIWidget* CPanelController::GetPulseWidget() const { return pulseWidget_.get(); }
UIWidget* CPanelController::GetNoticeBackground() const { return noticeBackground_.get(); }

void CPanelController::Awake() {
    // Keeps the panel alive across scene loads.
    engine::Object::DontDestroyOnLoad(gameObject());
    panelType_ = kViewNone;
    if (engine::GameObject* splash = CCommonUtil::FindChild(gameObject(), kSplashChild)) {
        CSplashFade* fade = splash->GetComponent<CSplashFade>();
        // A fade component already on the splash is reused, so it does not get a second one.
        if (!fade) fade = splash->AddComponent<CSplashFade>();
        splash_ = fade;
        fade->Setup(this, splash);
    }
    if (engine::GameObject* notice = CCommonUtil::FindChild(gameObject(), kNoticeChild)) {
        // The notice is remembered by its widget, and GetNoticeObject goes from there back to the
        // object. The child therefore needs a UIWidget for ShowNotice to be able to show it.
        noticeObject_ = notice->GetComponent<UIWidget>();
        notice->SetActive(false);
        noticeBackground_ = CCommonUtil::FindChildComponent<UIWidget>(notice, kNoticeBackground);
        noticeLabel_ = CCommonUtil::FindChildComponent<UILabel>(notice, kNoticeLabel);
        if (UILabel* label = noticeLabel_.get()) label->set_text("");
    }
    pulseWidget_ = CCommonUtil::FindChildComponent<UIWidget>(gameObject(), kPulseChild);
    startButtonA_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kStartButtonAChild);
    startButtonB_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kStartButtonBChild);
    if (CImageButton* a = startButtonA_.get()) a->SetClickCallback([this] { OnStartClicked(); });
    if (CImageButton* b = startButtonB_.get()) b->SetClickCallback([this] { OnShowLoginClicked(); });
    // Hidden until ShowPanel has found a complete saved login.
    ShowStartObjects(false);
    extraObject_ = CCommonUtil::FindChild(gameObject(), kExtraChild);
    startDialog_ = gameObject()->AddComponent<CStartDialog>();
}

void CPanelController::Start() {
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CSoundManager* sound = mc->GetSoundManager()) {
            sound->SetMusicMute(false);
            sound->PlayMusic(kMusic);
        }
    sizedWidget_ = CCommonUtil::FindChildComponent<UIWidget>(gameObject(), kSizedChild);
    placedWidget_ = CCommonUtil::FindChildComponent<UIWidget>(gameObject(), kPlacedChild);
    SetActive(ObjectOf(placedWidget_.get()), false);
    serverButton_ = CCommonUtil::FindChildComponent<CImageButton>(gameObject(), kServerButtonChild);
    if (CImageButton* server = serverButton_.get()) {
        server->SetClickCallback([this] { OnServerButtonClicked(); });
        // ShowPanel may have run before Start, when this button was not yet bound, so its
        // visibility is taken from the current view here.
        server->gameObject()->SetActive(panelType_ == kViewStart);
    }
}

void CPanelController::Update() {
    // An exception is logged and costs only the rest of this frame's work; the next frame tries
    // again.
    try {
        if (CSplashFade* splash = splash_.get(); splash && splash->IsDone()) {
            CCommonUtil::DestroyObject(splash->gameObject());
            // Cleared at once so that the next frame does not destroy the same splash again.
            splash_ = nullptr;
        }
        // Measured in real time, so the notice also expires while game time is paused or scaled.
        if (engine::GameObject* notice = GetNoticeObject(); notice && notice->activeSelf() &&
                                                             engine::Time::realtimeSinceStartup() - noticeShownAt_ >
                                                                 kNoticeSeconds)
            notice->SetActive(false);
        if (panelType_ == kViewStart)
            if (UIWidget* pulse = pulseWidget_.get()) {
                // The step is added per frame, not per second, so the pulse's speed follows the
                // frame rate. Beyond either bound the alpha is clamped and the step for the other
                // direction takes over, which keeps it swinging between PulseMin and PulseMax.
                float alpha = pulse->alpha() + pulseStep_;
                if (alpha > PulseMax) {
                    alpha = PulseMax;
                    pulseStep_ = PulseDownStep;
                } else if (alpha < PulseMin) {
                    alpha = PulseMin;
                    pulseStep_ = PulseUpStep;
                }
                pulse->set_alpha(alpha);
            }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPanelController::ShowStartObjects(bool shown) {
    SetActive(ObjectOf(pulseWidget_.get()), shown);
    SetActive(ObjectOf(startButtonA_.get()), shown);
    SetActive(ObjectOf(startButtonB_.get()), shown);
}

// Returns the panel to a state without forms. It is safe to repeat, as groups that are already
// gone are skipped.
void CPanelController::ReleaseGroups() {
    ShowStartObjects(false);
    if (engine::GameObject* login = loginGroup_.get()) AppGlobals::DestroyUIObject(login, true);
    if (engine::GameObject* reg = registerGroup_.get()) AppGlobals::DestroyUIObject(reg, true);
    loginGroup_ = nullptr;
    registerGroup_ = nullptr;
    // BindLabel returns a bound label without searching, so the old bindings have to go with their
    // groups for the next form to bind its own.
    accountLabel_ = nullptr;
    credentialLabel_ = nullptr;
    registerAccountLabel_ = nullptr;
    registerCredentialLabel_ = nullptr;
    registerConfirmationLabel_ = nullptr;
}

void CPanelController::ShowPanel(std::int32_t type) {
    try {
        // Asking for the current view again keeps the form and what was typed into it; only
        // kViewNone releases the groups once more.
        if (type == panelType_) {
            if (type == kViewNone) ReleaseGroups();
            return;
        }
        // Recorded before the view is built. If the start view is requested from the login view
        // and falls back to it, the nested ShowPanel call would otherwise still find kViewLogin as
        // current and return early, with the form already released.
        panelType_ = type;
        ReleaseGroups();
        SetActive(ObjectOf(serverButton_.get()), type == kViewStart);
        switch (type) {
            case kViewNone:
                ShowStartObjects(false);
                break;
            case kViewRegister:
                BuildRegisterGroup();
                break;
            case kViewStart: {
                CSavedLogin* saved = Saved();
                // Without a saved-login object the view stays at kViewStart, with the start
                // objects hidden by ReleaseGroups.
                if (!saved) break;
                if (!saved->GetAccount().empty() && !saved->GetCredential().empty()) {
                    ShowStartObjects(true);
                    PlaceWidgets(false);
                } else {
                    ShowStartObjects(false);
                    // A start view without both account and credential turns into the login view.
                    // The nested call leaves panelType_ at kViewLogin and hides the server button
                    // that was switched on above.
                    ShowPanel(kViewLogin);
                    // The list opens by itself only when there is a choice, that is from two
                    // servers on.
                    if (ServerCount() > 1) OpenServerList();
                }
                break;
            }
            case kViewLogin:
                BuildLoginGroup();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPanelController::PlaceWidgets(bool registerView) {
    if (UIWidget* sized = sizedWidget_.get()) {
        // Has to come before the scaling, because the register factor multiplies whatever scale
        // this call leaves.
        sized->MakePixelPerfect();
        if (registerView) sized->transform()->set_localScale(sized->transform()->localScale() * kRegisterScale);
    }
    UIWidget* placed = placedWidget_.get();
    // Start hides this widget, so it is placed only after something has made it active again.
    if (!placed || !placed->gameObject()->activeSelf()) return;
    placed->MakePixelPerfect();
    if (registerView) {
        placed->transform()->set_localScale(placed->transform()->localScale() * kRegisterScale);
        placed->transform()->set_localPosition(RegisterPosition);
    } else {
        placed->transform()->set_localPosition(StartPosition);
    }
}

// Returns null when the prefab cannot be loaded or instantiated; the builders then stop and the
// view has no form.
engine::GameObject* CPanelController::LoadGroup(std::string_view prefabName) {
    std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadPrefab(prefabName);
    if (!prefab) return nullptr;
    engine::GameObject* go = prefab->Instantiate();
    if (!go) return nullptr;
    go->set_name(std::string(prefabName));
    // The prefab's own x and y are read before the change of parent and put back after it, while z
    // is replaced by kGroupZ. A prefab at (10, 20, 5) ends at (10, 20, kGroupZ) below the panel.
    const engine::Vector3 p = go->transform()->localPosition();
    go->transform()->SetParent(transform(), false);
    go->transform()->set_localScale({1, 1, 1});
    go->transform()->set_localPosition({p.x, p.y, kGroupZ});
    go->set_layer(gameObject()->layer());
    return go;
}

// A child that is missing or has no CImageButton is skipped without a message, so a prefab may
// leave buttons out. The callback holds a plain pointer to this panel, which therefore has to
// outlive the button.
void CPanelController::Wire(engine::GameObject* group, std::string_view child, void (CPanelController::*handler)()) {
    if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(group, child))
        button->SetClickCallback([this, handler] { (this->*handler)(); });
}

void CPanelController::BuildLoginGroup() {
    // After ShowPanel's release the group is normally loaded anew; a group that is still alive is
    // reused with its labels.
    if (!loginGroup_) {
        loginGroup_ = LoadGroup(kLoginGroupPrefab);
        if (!loginGroup_) return;
    }
    engine::GameObject* group = loginGroup_.get();
    group->SetActive(true);
    Wire(group, kLoginChildren[0], &CPanelController::OnStartClicked);
    Wire(group, kLoginChildren[1], &CPanelController::OnRegisterClicked);
    Wire(group, kLoginChildren[2], &CPanelController::OnAccountCommand14Clicked);
    Wire(group, kLoginChildren[4], &CPanelController::OnSocialLoginClicked);
    Wire(group, kLoginChildren[5], &CPanelController::OpenServerList);
    CMainController* mc = AppGlobals::GetMainController();
    // The handlers above are attached whether or not their button is shown; visibility is decided
    // separately here. The child at index 3 has no handler and is hidden.
    SetActive(CCommonUtil::FindChild(group, kLoginChildren[2]), AppGlobals::DebugFlag != 0 && AppGlobals::IsFlagB());
    SetActive(CCommonUtil::FindChild(group, kLoginChildren[3]), false);
    SetActive(CCommonUtil::FindChild(group, kLoginChildren[4]), mc && mc->remoteSwitch != 0);
    SetActive(CCommonUtil::FindChild(group, kLoginChildren[5]), ServerCount() > 1);
    // The form is filled from the saved login; without a saved-login object both fields are
    // emptied.
    CSavedLogin* saved = Saved();
    if (UILabel* account = BindLabel(accountLabel_, group, kAccountLabel)) SetText(account, saved ? saved->GetAccount() : "");
    if (UILabel* credential = BindLabel(credentialLabel_, group, kCredentialLabel)) {
        // Masked first, so that the text goes into a field that already hides it.
        Mask(credential);
        SetText(credential, saved ? saved->GetCredential() : "");
    }
    PlaceWidgets(false);
}

void CPanelController::BuildRegisterGroup() {
    if (!registerGroup_) {
        registerGroup_ = LoadGroup(kRegisterGroupPrefab);
        if (!registerGroup_) return;
    }
    engine::GameObject* group = registerGroup_.get();
    group->SetActive(true);
    // Unlike the login form, this one starts empty and does not take over the saved account.
    SetText(BindLabel(registerAccountLabel_, group, kAccountLabel), "");
    if (UILabel* credential = BindLabel(registerCredentialLabel_, group, kCredentialLabel)) {
        Mask(credential);
        SetText(credential, "");
    }
    if (UILabel* confirmation = BindLabel(registerConfirmationLabel_, group, kConfirmationLabel)) {
        Mask(confirmation);
        SetText(confirmation, "");
    }
    Wire(group, kRegisterChildren[0], &CPanelController::OnRegisterSubmitClicked);
    Wire(group, kRegisterChildren[1], &CPanelController::OnBackToLoginClicked);
    Wire(group, kRegisterChildren[2], &CPanelController::OnAccountCommand14Clicked);
    // Wired but hidden in this view; in the login form the same command's button can appear under
    // the debug condition.
    SetActive(CCommonUtil::FindChild(group, kRegisterChildren[2]), false);
    // The true selects the register scale and position; the other views pass false.
    PlaceWidgets(true);
}

// Finds the label once and keeps it in the slot. Only this first binding sets the font, joins the
// input to its label and clears both texts. Later calls return the slot untouched, which is why
// the getters can call this without erasing what the player typed.
UILabel* CPanelController::BindLabel(engine::Ref<UILabel>& slot, engine::GameObject* group, std::string_view name) {
    if (UILabel* bound = slot.get()) return bound;
    if (!group) return nullptr;
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(group, name);
    if (!label) return nullptr;
    if (CMainController* mc = AppGlobals::GetMainController()) mc->GiveDefaultFont(label);
    label->set_text("");
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) {
        input->label = label;
        input->set_text("");
    }
    slot = label;
    return label;
}

// The typed text: a toolkit input on the label keeps it (the label may
// show it masked), else the label's own text.
std::string CPanelController::TextOf(UILabel* label) {
    if (!label) return {};
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) return input->text();
    return label->text();
}

// The counterpart of TextOf: the input takes the text when there is one, so writing and reading
// use the same place.
void CPanelController::SetText(UILabel* label, std::string_view text) {
    if (!label) return;
    if (UIInput* input = label->gameObject()->GetComponent<UIInput>()) input->set_text(std::string(text));
    else label->set_text(std::string(text));
}

// Yields an empty text while the login form does not exist, since no label can be bound then; the
// other field getters behave the same way.
std::string CPanelController::GetTypedAccount() {
    return TextOf(BindLabel(accountLabel_, loginGroup_.get(), kAccountLabel));
}

std::string CPanelController::GetTypedCredential() {
    return TextOf(BindLabel(credentialLabel_, loginGroup_.get(), kCredentialLabel));
}

void CPanelController::SetLoginFields(std::string_view account, std::string_view credential) {
    // In any other view the values are dropped, not kept for the next time the form opens.
    if (panelType_ != kViewLogin) return;
    SetText(BindLabel(accountLabel_, loginGroup_.get(), kAccountLabel), account);
    if (UILabel* label = BindLabel(credentialLabel_, loginGroup_.get(), kCredentialLabel)) {
        Mask(label);
        SetText(label, credential);
    }
}

std::string CPanelController::GetRegisterAccount() {
    return TextOf(BindLabel(registerAccountLabel_, registerGroup_.get(), kAccountLabel));
}

std::string CPanelController::GetRegisterCredential() {
    return TextOf(BindLabel(registerCredentialLabel_, registerGroup_.get(), kCredentialLabel));
}

std::string CPanelController::GetRegisterConfirmation() {
    return TextOf(BindLabel(registerConfirmationLabel_, registerGroup_.get(), kConfirmationLabel));
}

void CPanelController::ShowNotice(std::string_view text) {
    UILabel* label = noticeLabel_.get();
    if (!label) return;
    // Each call restarts the display time, so a new text replaces a visible one and gets its full
    // duration.
    noticeShownAt_ = engine::Time::realtimeSinceStartup();
    label->set_text(std::string(text));
    if (UIWidget* background = noticeBackground_.get()) {
        const engine::Vector3 scale = label->transform()->localScale();
        // The label's scale serves as its character size. The lower bound of 1 keeps a tiny scale
        // from being cut to 0 and collapsing the background.
        const int w = std::max(1, static_cast<int>(scale.x));
        const int h = std::max(1, static_cast<int>(scale.y));
        std::size_t n = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // passed over, so a character of three bytes adds 1.
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++n;
        // A width is set before the laid-out text is read, because the line breaks counted below
        // depend on it.
        if (label->lineWidth() <= 0) label->set_lineWidth(kDefaultLineWidth);
        const int lineWidth = label->lineWidth();
        const std::string& laidOut = label->processedText();
        const int lines = std::max<int>(1, 1 + static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\n')));
        // A single line is sized by its characters, wrapped text by the full line width. With a
        // character size of 20 by 20, ten characters on one line give 200 by 20 plus the padding,
        // and three lines give the line width by 60 plus the padding.
        const float width = static_cast<float>((lines < 2 ? w * static_cast<int>(n) : lineWidth) + kNoticePadding);
        const float height = static_cast<float>(lines * h + kNoticePadding);
        background->transform()->set_localScale({width, height, 1.0f});
    }
    if (engine::GameObject* notice = GetNoticeObject()) notice->SetActive(true);
}

void CPanelController::DestroyStartDialog() {
    CStartDialog* dialog = startDialog_.get();
    if (!dialog) return;
    // The dialog is released while its component still exists. With the reference cleared at the
    // end, a second call does nothing.
    dialog->ReleaseDialog();
    CCommonUtil::DestroyObject(dialog);
    startDialog_ = nullptr;
}

void CPanelController::SetShown(bool shown) { gameObject()->SetActive(shown); }

// Returns 0 for a valid text, 1 for an empty one, 2 for forbidden characters, 3 for too short and
// 4 for too long, and fills the message unless the result is 0. Length is counted in bytes of the
// packet encoding, so a character that encodes to two bytes counts twice. Characters are checked
// before length: without the pattern and with a minimum of 6, "ab!" gives 2, not 3.
std::int32_t CPanelController::CheckText(std::string_view text, std::int32_t min, std::int32_t max,
                                         std::string& message, bool usePattern) {
    message.clear();
    const std::string bytes = CCodePageConverter::EncodeToPacket(text);
    const auto count = static_cast<std::int64_t>(bytes.size());
    if (bytes.empty()) {
        message = Substitute(CTextManager::GetText(kTextEmpty), std::to_string(min), std::to_string(max));
        return 1;
    }
    if (usePattern) {
        // The pattern describes what is forbidden, so a match anywhere is a failure. It is applied
        // to the text as typed, not to the encoded bytes.
        if (std::regex_search(std::string(text), AccountPattern())) {
            message = CTextManager::GetText(kTextPattern);
            return 2;
        }
    } else {
        // Read as unsigned char because std::isalnum is undefined for negative values, which bytes
        // above 127 would be where char is signed.
        for (unsigned char c : bytes)
            if (!std::isalnum(c)) {
                message = Substitute(CTextManager::GetText(kTextNotAlnum), std::to_string(min), std::to_string(max));
                return 2;
            }
    }
    if (count < min) {
        message = Substitute(CTextManager::GetText(kTextTooShort), std::to_string(min));
        return 3;
    }
    if (count > max) {
        message = Substitute(CTextManager::GetText(kTextTooLong), std::to_string(max));
        return 4;
    }
    return 0;
}

bool CPanelController::ValidateField(std::string_view text, std::int32_t min, std::int32_t max,
                                     std::string_view emptyPrefix, std::string_view invalidPrefix, bool usePattern) {
    std::string message;
    const std::int32_t result = CheckText(text, min, max, message, usePattern);
    if (result == 0 || message.empty()) return true;
    // Only an empty field gets the first prefix; results 2 to 4 share the second.
    ShowMessage(fmt::format("{}{}", result == 1 ? emptyPrefix : invalidPrefix, message));
    return false;
}

// Checks the fields from top to bottom and stops at the first failure, so one attempt shows one
// message.
bool CPanelController::ValidateRegisterFields() {
    const std::string account = GetRegisterAccount();
    const std::string credential = GetRegisterCredential();
    const std::string confirmation = GetRegisterConfirmation();
    // The account may have 4 to 50 encoded bytes and is checked against the account pattern, not
    // limited to letters and digits.
    if (!ValidateField(account, 4, 50, CTextManager::GetText(kTextAccountEmptyPrefix),
                       CTextManager::GetText(kTextAccountInvalidPrefix), true))
        return false;
    // Letters and digits only, 6 to 8 of them: "abc123" passes, "abc12" gives result 3 and
    // "abc-123" gives result 2.
    if (!ValidateField(credential, 6, 8, CTextManager::GetText(kTextCredentialEmptyPrefix),
                       CTextManager::GetText(kTextCredentialInvalidPrefix), false))
        return false;
    // An empty confirmation would also fail the comparison below; testing it first gives it a
    // message of its own.
    if (confirmation.empty()) {
        ShowMessage(CTextManager::GetText(kTextConfirmEmpty));
        return false;
    }
    if (confirmation != credential) {
        ShowMessage(CTextManager::GetText(kTextConfirmDiffers));
        return false;
    }
    return true;
}

// Answers true when the action must not go on, and has then already asked for the tip to be shown,
// so callers just return. A missing scene flow counts as blocked too.
bool CPanelController::IsBlocked() {
    CSceneFlow* flow = Flow();
    if (flow && flow->GetPanelShown()) return false;
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kTextBlocked));
    return true;
}

void CPanelController::OnStartClicked() {
    if (IsBlocked()) return;
    CSceneFlow* flow = Flow();
    if (!flow) return;
    // Login starts directly only with a valid server selected; otherwise the server has to be
    // settled first, and the start objects are hidden in the meantime.
    if (CSceneFlow::HasValidSelectedServer()) {
        flow->StartLogin(true);
        return;
    }
    flow->SelectServerOrOpenList();
    ShowStartObjects(false);
}

void CPanelController::OnAccountCommand14Clicked() {
    if (IsBlocked()) return;
    if (CSceneFlow* flow = Flow()) flow->SendAccountCommand14();
}

void CPanelController::OnLoginOrAccountCommandClicked() {
    // OnStartClicked asks IsBlocked itself, so the question is put here only for the other branch.
    if (!GetTypedAccount().empty() && !GetTypedCredential().empty()) {
        OnStartClicked();
        return;
    }
    if (IsBlocked()) return;
    if (CSceneFlow* flow = Flow()) flow->SendAccountCommand56();
}

void CPanelController::OnRegisterClicked() { ShowPanel(kViewRegister); }

void CPanelController::OnRegisterSubmitClicked() {
    // After a failed check the message is already on its way and the form stays open for
    // correction.
    if (!ValidateRegisterFields()) return;
    if (CSceneFlow* flow = Flow()) flow->SendRegister();
}

void CPanelController::OnShowLoginClicked() { ShowPanel(kViewLogin); }
void CPanelController::OnBackToLoginClicked() { ShowPanel(kViewLogin); }

void CPanelController::OnSocialLoginClicked() {
    if (IsBlocked()) return;
    CMainController* mc = AppGlobals::GetMainController();
    CFacebookBridge* bridge = mc ? mc->GetFacebookBridge() : nullptr;
    // Without the bridge the click has no effect beyond this log line.
    if (!bridge) {
        CScreenLogger::LogWarning("front end: no social login bridge");
        return;
    }
    bridge->StartLogin();
}

void CPanelController::OnBackClicked() {
    CSavedLogin* saved = Saved();
    if (saved && !saved->GetAccount().empty() && !saved->GetCredential().empty()) {
        ShowPanel(kViewStart);
        return;
    }
    // Without a complete saved login, going back offers the server choice when there are several
    // servers and leaves the current view in place. With one server or none it asks for the start
    // view, which ShowPanel turns into the login form when the saved login is incomplete.
    if (ServerCount() > 1) {
        OpenServerList();
        return;
    }
    ShowPanel(kViewStart);
}

void CPanelController::OnServerButtonClicked() { OpenServerList(); }

void CPanelController::OpenServerList() {
    CScreenLogger::Log(fmt::format("front end: {} servers; the server list opens", ServerCount()));
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CServerListPanel* list = mc->GetServerListPanel()) list->Open();
}

void CPanelController::OnPlatformText(std::string text) {
    CSceneFlow* flow = Flow();
    if (!flow) {
        // The text is dropped in either case; the debug flag only decides whether that is logged.
        if (AppGlobals::DebugFlag) CScreenLogger::LogWarning("front end: a platform text without a scene flow");
        return;
    }
    // An empty text is ignored. The parameter is this method's own copy, so it can be moved on.
    if (!text.empty()) flow->SendTextCommand(std::move(text));
}

// The server handed over an account without a tip: the login form shows it.
void CPanelController::OnAccountAssignedQuiet() { ShowPanel(kViewLogin); }
