/*
 * Runs the options window: sound switches and volumes, text speed, a notice switch, links, social
 * login and a panel for entering a binding code. Init merely marks the set-up as pending; the
 * first Show that finds a root binds the controls, and Show then fills them from the current
 * settings. Changes by the player come back through OnBarChange, OnBarDragFinished and
 * OnSoundCheckbox, while the window's own bar writes go through SetBarValue so they are not taken
 * for input. The code panel depends on server messages: OnCodeData delivers codes and lock,
 * SubmitCode sends a code, and TickCodeLock counts the lock down.
 */
#include "screens/settings/COptionsWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/io/Url.h"
#include "engine/lib/TextEncoding.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "events/CNoticeSwitchPanel.h"
#include "events/CNoticeSwitches.h"
#include "feedback/CTipManager.h"
#include "login/CSceneFlow.h"
#include "net/CNetConnection.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "platform/CFacebookBridge.h"
#include "player/CPlayerInfo.h"
#include "scenes/CTextSpeedSetting.h"
#include "screens/module43/CModule43Window.h"
#include "screens/notices/CModule20Window.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CQuitOnKey.h"
#include "ui/CWindowRegistry.h"

// Both are entered by method name, from the checkbox messages and from Invoke, so a rename has to
// reach the name constants passed there too.
ENGINE_REGISTER(COptionsWindow, ENGINE_METHOD(OnSoundCheckbox), ENGINE_METHOD(TickCodeLock));

namespace {

// Run as one of the main controller's reset steps, so that codes and lock of one session do not
// stay for the next. The window is found through the hub, and without one there is nothing to
// clear.
void ResetOptionsCode(CMainController&) {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (COptionsWindow* window = hub->GetOptionsWindow()) window->ResetCodeData();
}

// 3/105 goes to the hub's options window, when it holds one.
ERouteResult OnCodeMessageRoute(TRouteInput& input) {
    CManagerHub* hub = AppGlobals::GetHub();
    COptionsWindow* window = hub ? hub->GetOptionsWindow() : nullptr;
    if (!window) return ERouteResult::NoReceiver;
    // The message is passed on whole, which is why OnCodeMessage starts reading at position 2,
    // behind the module and command bytes.
    window->OnCodeMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kOptionsBindings[] = {
    {"COptionsWindow.OnCodeMessage", &OnCodeMessageRoute},
};

constexpr int kOptionsWindowRow = 160;
constexpr int kResetOptionsCode = 54;

// The values are not read; the initializers register the window's hub slot, reset step, network
// route and layout row at start-up.
[[maybe_unused]] const bool kOptionsRows[] = {
    CManagerHub::AddSlotRow<COptionsWindow, CManagerHub::ESlot::OptionsWindow>(kOptionsWindowRow,
                                                                               "options window"),
    CMainController::AddResetStep(
        {kResetOptionsCode, "options window code data", &ResetOptionsCode}),
    CNetRouteTable::Bind(kOptionsBindings),
    // A layout row of the options window's name places one that the hub keeps instead.
    CUiLayoutTable::BindToSlot<COptionsWindow>(2, CManagerHub::ESlot::OptionsWindow),
};

// The three Require helpers throw when their object is missing, for work that cannot be done
// without it. Switches and QuitPrompt below return null instead, and their callers skip the step.
CMainController& RequireController() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("options window: no main controller");
    return *mc;
}

CSoundManager& RequireSound() {
    CSoundManager* sound = RequireController().GetSoundManager();
    if (!sound) throw engine::NullReferenceError("options window: no sound manager");
    return *sound;
}

CTextSpeedSetting& RequireSpeed() {
    CTextSpeedSetting* speed = RequireController().GetTextSpeedSetting();
    if (!speed) throw engine::NullReferenceError("options window: no text speed setting");
    return *speed;
}

CNoticeSwitches* Switches() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetNoticeSwitches() : nullptr;
}

CQuitOnKey* QuitPrompt() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetQuitPrompt() : nullptr;
}

void RefreshGameState() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// The code's bytes as they travel: one byte per character.
std::string CodeToLatin1(std::string_view code) {
    // The cast keeps the low byte of a code point, so a text must pass FitsOneByte first. An E
    // with acute accent, two bytes in UTF-8, leaves here as the single byte 0xC9.
    std::string out;
    std::size_t pos = 0;
    while (pos < code.size()) out += static_cast<char>(engine::TextEncoding::NextCodePoint(code, pos));
    return out;
}

std::string Latin1ToCode(std::string_view bytes) {
    std::string out;
    // The detour over unsigned char matters where char is signed: 0xC9 would otherwise be negative
    // and become a wrong code point.
    for (char c : bytes) engine::TextEncoding::AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Tests code points, not UTF-8 bytes: U+00C9 fits, U+0152 does not. An empty text fits.
bool FitsOneByte(std::string_view code) {
    std::size_t pos = 0;
    while (pos < code.size())
        if (engine::TextEncoding::NextCodePoint(code, pos) > 0xFF) return false;
    return true;
}

const std::regex& CodePattern() {
    // Built on the first call and kept, because compiling a regex for each submission would be
    // wasted work.
    static const std::regex pattern{std::string(COptionsWindow::kCodePattern)};
    return pattern;
}

}  // namespace

COptionsWindow::COptionsWindow() : switchPanel_(std::make_unique<CNoticeSwitchPanel>()) {}

// The copy takes over the code data but gets a switch panel of its own. Widget references, the
// pending request and the submitted code are not in this list and start at their defaults, so the
// copy has to bind its own controls.
COptionsWindow::COptionsWindow(const COptionsWindow& other)
    : CWindowBase(other),
      ownCode_(other.ownCode_),
      boundCode_(other.boundCode_),
      failureCount_(other.failureCount_),
      lockMinutes_(other.lockMinutes_),
      switchPanel_(std::make_unique<CNoticeSwitchPanel>()),
      codeDataReceived_(other.codeDataReceived_) {}

// Defined here because the unique_ptr needs the complete CNoticeSwitchPanel type to delete it.
COptionsWindow::~COptionsWindow() = default;

void COptionsWindow::ResetGame() {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ResetGame(kResetReason);
}

engine::GameObject* COptionsWindow::Child(std::string_view name) const {
    engine::GameObject* root = GetRoot();
    if (!root) return nullptr;
    if (engine::GameObject* found = CCommonUtil::FindChild(root, name)) return found;
    // Second try when the direct lookup finds nothing: a walk over the transforms below the root,
    // comparing names. If several objects share the name, the first one in the walk's order is
    // returned.
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
}

template <class T>
T* COptionsWindow::ChildComponent(std::string_view name) const {
    engine::GameObject* child = Child(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// A missing checkbox reads as off, so OnSoundCheckbox would switch that sound off.
bool COptionsWindow::IsCheckboxOn(std::string_view name) const {
    const UICheckbox* box = ChildComponent<UICheckbox>(name);
    return box && box->isChecked();
}

void COptionsWindow::SetCheckbox(std::string_view name, bool on) {
    if (UICheckbox* box = ChildComponent<UICheckbox>(name)) box->set_isChecked(on);
}

float COptionsWindow::GetBarValue(std::string_view name) const {
    const UIScrollBar* bar = ChildComponent<UIScrollBar>(name);
    return bar ? bar->value() : 0.0f;
}

void COptionsWindow::SetBarValue(UIScrollBar* bar, float value) {
    if (!bar) return;
    // While the flag is set, OnBarChange ignores the bar. Without it, filling the bars in Show
    // would write the values back into the settings and count as a drag.
    settingBars_ = true;
    bar->set_value(value);
    settingBars_ = false;
}

void COptionsWindow::BindBar(UIScrollBar* bar) {
    if (!bar) return;
    engine::Ref<COptionsWindow> self(this);
    bar->onChange = [self](UIScrollBar* changed) {
        if (COptionsWindow* w = self.get()) w->OnBarChange(changed);
    };
    // This callback carries no bar, so OnBarDragFinished depends on activeBar_, which OnBarChange
    // has stored before.
    bar->onDragFinished = [self] {
        if (COptionsWindow* w = self.get()) w->OnBarDragFinished();
    };
}

// The window stack shows a root with all its children; the controls are
// set up (and some hidden) once it shows, as the engine's start-up would.
void COptionsWindow::Init() { startPending_ = true; }

// Called from Show once a root exists. The order inside matters in one place: the speed panel gets
// its parent before the first switch panel is shown or hidden by it.
void COptionsWindow::BindControls() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        engine::Ref<COptionsWindow> self(this);
        anchorA_ = Child(kAnchorA);
        anchorB_ = Child(kAnchorB);
        engine::GameObject* target = GetHost() ? GetHost() : gameObject();
        // The order fixes the numbers sent with the clicks, 1 for music, 2 for effects and 3 for
        // voice, and has to agree with the cases in OnSoundCheckbox.
        const std::string_view boxes[] = {kMusicCheckbox, kEffectsCheckbox, kVoiceCheckbox};
        for (int i = 0; i < 3; ++i)
            if (engine::GameObject* box = Child(boxes[i]); box && box->GetComponent<UICheckbox>())
                CCommonUtil::SetButtonMessage(box, i + 1, target, kCheckboxMethod, 0);

        // Connects a named button to a method and returns it, or null when the button is missing,
        // so callers test the result before they change it. The method runs inside Guard.
        const auto bind = [this, self](std::string_view name, void (COptionsWindow::*method)()) {
            engine::GameObject* button = Child(name);
            if (!button) return static_cast<CImageButton*>(nullptr);
            return CCommonUtil::SetupImageButton(button, [self, method] {
                if (COptionsWindow* w = self.get()) w->Guard([w, method] { (w->*method)(); });
            });
        };
        bind(kCloseButton1, &COptionsWindow::Close);
        if (engine::GameObject* reset = Child(kReturnButton))
            CCommonUtil::SetupImageButton(reset, [] { COptionsWindow::ResetGame(); });
        bind(kCloseButton2, &COptionsWindow::Close);
        bind(kQuitButton, &COptionsWindow::OpenQuitPrompt);
        if (CImageButton* social = bind(kSocialButton, &COptionsWindow::StartSocialLogin)) {
            CMainController* mc = AppGlobals::GetMainController();
            // Two separate conditions: the button is hidden when the controller has social login
            // switched off, and it is shown but disabled when the scene flow's login reply flag is
            // set.
            if (mc && !mc->IsSocialLoginEnabled()) social->gameObject()->SetActive(false);
            const CSceneFlow* flow = mc ? mc->GetSceneFlow() : nullptr;
            social->SetEnabled(!(flow && flow->GetLoginReplyFlag()));
        }
        CManagerHub* hub = AppGlobals::GetHub();
        const CModule43Window* shop = hub ? hub->GetModule43Window() : nullptr;
        // The links are hidden when the module 43 window exists with its module 41 flag off.
        // Without a hub or that window they stay visible. The third link further down follows the
        // same value.
        const bool hideLinks = shop && !shop->GetModule41Flag();
        for (auto [name, method] : {std::pair{kLinkButton1, &COptionsWindow::OpenLink1},
                                    std::pair{kLinkButton2, &COptionsWindow::OpenLink2}})
            if (CImageButton* link = bind(name, method); link && hideLinks) link->gameObject()->SetActive(false);

        BindBar(ChildComponent<UIScrollBar>(kMusicBar));
        BindBar(ChildComponent<UIScrollBar>(kEffectsBar));
        BindBar(ChildComponent<UIScrollBar>(kVoiceBar));

        speedPanel_ = ChildComponent<UIPanel>(kSpeedPanel);
        // Cleared first so that a bar from an earlier binding does not remain when the speed panel
        // is missing.
        speedBar_.reset();
        if (UIPanel* speed = speedPanel_.get()) {
            speedBar_ = CCommonUtil::FindChildComponent<UIScrollBar>(speed->gameObject(), kSpeedBar);
            BindBar(speedBar_.get());
            if (engine::GameObject* b = anchorB_.get()) {
                // Anchor B is the default place. When the layout switch is on and anchor A exists,
                // the second SetParent below moves the panel there.
                speed->transform()->SetParent(b->transform(), false);
                speed->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
            }
            const CNoticeSwitches* switches = Switches();
            if (engine::GameObject* a = anchorA_.get(); a && switches && switches->GetLayoutSwitch()) {
                speed->transform()->SetParent(a->transform(), false);
                speed->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
            }
        }

        // The binding-code panel.
        bind(kCodeButton, &COptionsWindow::OpenCodePanel);
        codePanel_ = Child(kCodePanel);
        if (engine::GameObject* panel = codePanel_.get()) {
            panel->SetActive(false);
            // Empties the label and returns it for storing; a missing label gives null, which the
            // later code tests for.
            const auto emptied = [panel](std::string_view name) {
                UILabel* label = CCommonUtil::FindChildComponent<UILabel>(panel, name);
                if (label) label->set_text({});
                return label;
            };
            codeInputLabel_ = emptied(kCodeInput);
            ownCodeLabel_ = emptied(kOwnCodeLabel);
            codeStatusLabel_ = emptied(kCodeStatusLabel);
        }
        bind(kCodeCloseButton1, &COptionsWindow::CloseCodePanel);
        bind(kCodeCloseButton2, &COptionsWindow::CloseCodePanel);
        submitButton_ = bind(kCodeSubmitButton, &COptionsWindow::SubmitCode);

        if (CImageButton* link3 = bind(kLinkButton3, &COptionsWindow::OpenPlayerLink); link3 && hideLinks)
            link3->gameObject()->SetActive(false);

        firstSwitchPanel_ = ChildComponent<UIPanel>(kFirstSwitchPanel);
        if (UIPanel* first = firstSwitchPanel_.get()) {
            BindBar(CCommonUtil::FindChildComponent<UIScrollBar>(first->gameObject(), kFirstSwitchBar));
            if (engine::GameObject* button = CCommonUtil::FindChild(first->gameObject(), kSwitchPanelButton))
                if (CImageButton* image = CCommonUtil::GetOrAddComponent<CImageButton>(button))
                    image->SetClickAction([self] {
                        if (COptionsWindow* w = self.get()) w->ToggleSwitchPanel();
                    });
            const UIPanel* speed = speedPanel_.get();
            const engine::Transform* parent = speed ? speed->transform()->parent() : nullptr;
            // The panel appears just when the speed panel has ended up under anchor A, that is
            // with the layout switch on. Without a speed panel or anchor A it is hidden.
            first->gameObject()->SetActive(parent && anchorA_.get() && parent == anchorA_->transform());
        }

        switchPanel_->Bind(root);
        switchPanel_->Hide();

        if (UILabel* info = ChildComponent<UILabel>(kInfoLabel))
            if (const CModule20Window* news = hub ? hub->GetModule20Window() : nullptr)
                info->set_text(fmt::format("{}{}", kInfoPrefix, news->GetTitleB()));
    });
}

void COptionsWindow::Show() {
    // Without a root the flag stays set, so the binding is tried again at the next Show. It is
    // cleared before binding, which keeps click actions from being set up again on later calls.
    if (startPending_ && GetRoot()) {
        startPending_ = false;
        BindControls();
    }
    Guard([this] {
        // Closes the other shown windows before this one is shown; its own root is the exception.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
            registry->CloseAllShownExcept(GetRoot(), nullptr);
        CWindowBase::Show();
        // Clears a drag that was cut short by an earlier close, as no finish callback may have
        // come for it.
        dragging_ = false;
        ShowAccountText();
        CSoundManager& sound = RequireSound();
        SetCheckbox(kMusicCheckbox, sound.IsMusicOn());
        SetCheckbox(kEffectsCheckbox, sound.IsEffectsOn());
        SetCheckbox(kVoiceCheckbox, sound.IsTaggedOn());
        if (const CPlayerInfo* session = AppGlobals::GetSession(); session && session->GetNoticeFlag() == 1)
            SetSocialButtonVisible(false);
        SetBarValue(ChildComponent<UIScrollBar>(kMusicBar), sound.GetMusicVolume());
        SetBarValue(ChildComponent<UIScrollBar>(kEffectsBar), sound.GetEffectVolume());
        SetBarValue(ChildComponent<UIScrollBar>(kVoiceBar), sound.GetTaggedVolume());
        // The speed setting is asked for here just when the bar exists, because RequireSpeed
        // throws without one.
        if (UIScrollBar* speed = speedBar_.get()) SetBarValue(speed, RequireSpeed().GetSpeed());
        RefreshSpeedLabel();
        RefreshFirstSwitch();
        RefreshGameState();
    });
}

void COptionsWindow::Close() {
    Guard([this] {
        CWindowBase::Close();
        // The quit prompt can be opened from this window, so it is hidden along with it.
        if (CQuitOnKey* prompt = QuitPrompt()) prompt->HidePrompt();
        RefreshGameState();
    });
}

void COptionsWindow::SetSocialButtonVisible(bool visible) {
    if (engine::GameObject* social = Child(kSocialButton)) social->SetActive(visible);
}

void COptionsWindow::ShowAccountText() {
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (UILabel* label = ChildComponent<UILabel>(kAccountLabel); label && session) label->set_text(session->accountId);
}

void COptionsWindow::OnSoundCheckbox(std::int32_t which) {
    Guard([this, which] {
        switch (which) {
            case 1: RequireSound().SetMusicOn(IsCheckboxOn(kMusicCheckbox)); break;
            case 2:
                // Effects already sounding keep playing when switched off.
                if (IsCheckboxOn(kEffectsCheckbox)) {
                    // Switching effects on also lifts the mute on non-music sound; switching them
                    // off sets no mute.
                    RequireSound().SetEffectsOn(true);
                    RequireSound().MuteNonMusic(false);
                } else {
                    RequireSound().SetEffectsOn(false);
                }
                break;
            case 3: RequireSound().SetTaggedOn(IsCheckboxOn(kVoiceCheckbox)); break;
            default: break;
        }
    });
}

void COptionsWindow::OnBarChange(UIScrollBar* bar) {
    // Skips the changes SetBarValue makes itself.
    if (settingBars_ || !bar) return;
    Guard([this, bar] {
        // One handler serves the bars and tells them apart by object name. The first switch's bar
        // matches none of the names, yet it still reaches the lines that store activeBar_, and its
        // value is applied when the drag ends.
        const std::string& name = bar->gameObject()->name();
        if (name == kMusicBar) RequireSound().SetMusicVolume(bar->value());
        else if (name == kEffectsBar) RequireSound().SetEffectVolume(bar->value());
        else if (name == kVoiceBar) RequireSound().SetTaggedVolume(bar->value());
        else if (name == kSpeedBar) {
            const UIScrollBar* speed = speedBar_.get();
            RequireSpeed().SetSpeed(speed ? speed->value() : GetBarValue(kSpeedBar));
            RefreshSpeedLabel();
        }
        // Turns on the cap updates in UpdateBarCaps until the drag finishes.
        dragging_ = true;
        activeBar_ = bar;
    });
}

void COptionsWindow::OnBarDragFinished() {
    Guard([this] {
        dragging_ = false;
        // The volume and speed bars have already been applied during the drag; the first switch is
        // the one with work left at the end.
        if (UIScrollBar* bar = activeBar_.get(); bar && bar->gameObject()->name() == kFirstSwitchBar) {
            // With two steps a value up to 0.5 gives 0 (off) and a larger one gives 1 (on).
            const std::int32_t step = GetStepIndex(bar, 2);
            CNoticeSwitches* switches = Switches();
            if (step >= 0 && switches) switches->Set(1, step == 1);
            // Moves the bar to the end that matches the stored state, so releasing it at 0.7
            // leaves it at 1.
            RefreshFirstSwitch();
            if (switches) switches->Save();
        }
        // SyncSwitchThumbs stays idle while a bar is held here, so this lets it work again.
        activeBar_.reset();
    });
}

std::int32_t COptionsWindow::GetStepIndex(const UIScrollBar* bar, std::int32_t steps) {
    // -1 means there is no step to report; OnBarDragFinished then leaves the switch unchanged.
    if (steps <= 1 || !bar) return -1;
    const float v = bar->value();
    float s = 0.0f;
    for (std::int32_t i = 0; i < steps; ++i) {
        // s is the upper limit of step i, and the limit belongs to the lower step. With 4 steps a
        // value of 0.6 passes 0.25 and 0.5, stays below 0.75 and gives step 2.
        s += 1.0f / static_cast<float>(steps);
        if (v <= s) return i;
    }
    // Reached when the value exceeds the last sum, for instance when rounding leaves the sum
    // slightly below 1 and the bar stands at 1.
    return steps - 1;
}

std::int32_t COptionsWindow::GetStepIndexByName(std::string_view bar, std::int32_t steps) const {
    return steps < 2 ? -1 : GetStepIndex(ChildComponent<UIScrollBar>(bar), steps);
}

void COptionsWindow::RefreshFirstSwitch() {
    UIPanel* first = firstSwitchPanel_.get();
    if (!first) return;
    UIScrollBar* bar = CCommonUtil::FindChildComponent<UIScrollBar>(first->gameObject(), kFirstSwitchBar);
    CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(first->gameObject(), kSwitchPanelButton);
    CNoticeSwitches* switches = Switches();
    // Bar, button and switches are needed together; if one is missing, nothing is changed.
    if (!bar || !button || !switches) return;
    const bool on = switches->Get(1);
    SetBarValue(bar, on ? 1.0f : 0.0f);
    // The button that opens the switch panel can be used just while the first switch is on.
    button->SetEnabled(on);
}

void COptionsWindow::ToggleSwitchPanel() {
    if (switchPanel_->RefreshVisible()) switchPanel_->Hide();
    else switchPanel_->Show();
}

void COptionsWindow::RefreshSpeedLabel() {
    UIPanel* speed = speedPanel_.get();
    UILabel* label = speed ? CCommonUtil::FindChildComponent<UILabel>(speed->gameObject(), kSpeedLabel) : nullptr;
    if (!label) return;
    CCommonUtil::SetLocalZ(label->transform(), -1.0f);
    // Shows the level from the setting, not the bar's raw value, so SetSpeed has to run before
    // this in OnBarChange.
    label->set_text(std::to_string(RequireSpeed().GetLevel()));
}

// Its bars and switches go with the root: without one the window sleeps
// until a root is attached.
void COptionsWindow::Update() {
    Guard([this] {
        UpdateBarCaps();
        SyncSwitchThumbs();
    });
    // Comes after the work of the frame; both calls above cope with a missing root or panel by
    // themselves.
    SleepUpdateWithoutRoot();
}

void COptionsWindow::UpdateBarCap(UIScrollBar* bar, engine::GameObject* track, engine::GameObject* cap) {
    // The cap needs care at the two ends of the bar, so values strictly between 0 and 1 are left
    // alone.
    if (!bar || (bar->value() != 0.0f && bar->value() != 1.0f)) return;
    UISprite* trackSprite = track ? track->GetComponent<UISprite>() : nullptr;
    UISprite* capSprite = cap ? cap->GetComponent<UISprite>() : nullptr;
    if (!trackSprite || !capSprite) return;
    // The sprites' x scale is used as their width.
    const float w = trackSprite->transform()->localScale().x;
    CCommonUtil::SetSpriteName(capSprite, capSprite->spriteName());
    if (bar->value() == 1.0f) {
        engine::Transform* t = capSprite->transform();
        const engine::Vector3 p = t->localPosition();
        // Puts the cap one cap width before the end of the track: with a track of 200 and a cap of
        // 20 it goes to x = 180. At value 0 the position is not touched.
        t->set_localPosition({w - t->localScale().x, p.y, p.z});
    }
}

void COptionsWindow::UpdateBarCaps() {
    // The name lookups below are made in every frame of a drag, and skipped while no bar is
    // moving.
    if (!GetRoot() || !dragging_) return;
    for (std::string_view name : {kMusicBar, kEffectsBar, kVoiceBar}) {
        UIScrollBar* bar = ChildComponent<UIScrollBar>(name);
        if (!bar) continue;
        // Track and cap are found under the bar by its own name plus a suffix. The speed bar has
        // fixed names instead and is handled after the loop.
        UpdateBarCap(bar, CCommonUtil::FindChild(bar->gameObject(), fmt::format("{}{}", name, kTrackSuffix)),
                     CCommonUtil::FindChild(bar->gameObject(), fmt::format("{}{}", name, kCapSuffix)));
    }
    if (UIScrollBar* speed = speedBar_.get())
        UpdateBarCap(speed, CCommonUtil::FindChild(speed->gameObject(), kSpeedTrack),
                     CCommonUtil::FindChild(speed->gameObject(), kSpeedCap));
}

void COptionsWindow::SyncSwitchThumbs() {
    switchPanel_->SnapSliders();
    // A bar in the player's hand must not be snapped, or it would jump to an end in the middle of
    // the drag. With none held, 0.5 goes to 0 and 0.51 to 1, the same split GetStepIndex makes for
    // two steps.
    if (activeBar_.get()) return;
    UIPanel* first = firstSwitchPanel_.get();
    if (!first || !first->gameObject()->activeSelf()) return;
    // A two-state bar rests at one end.
    if (UIScrollBar* bar = CCommonUtil::FindChildComponent<UIScrollBar>(first->gameObject(), kFirstSwitchBar))
        SetBarValue(bar, bar->value() <= 0.5f ? 0.0f : 1.0f);
}

void COptionsWindow::OpenQuitPrompt() {
    if (CQuitOnKey* prompt = QuitPrompt()) prompt->ShowPrompt(0);
}

void COptionsWindow::StartSocialLogin() {
    if (CQuitOnKey* prompt = QuitPrompt()) prompt->HidePrompt();
    CFacebookBridge* bridge = RequireController().GetFacebookBridge();
    if (!bridge) throw engine::NullReferenceError("options window: no social login bridge");
    bridge->LoginFromButton();
}

void COptionsWindow::OpenLink1() { engine::Application::OpenURL(kLink1); }

void COptionsWindow::OpenLink2() { engine::Application::OpenURL(kLink2); }

void COptionsWindow::OpenPlayerLink() {
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) throw engine::NullReferenceError("options window: no player record");
    // The name is escaped because it may hold spaces or characters with a meaning in a URL; the
    // account id is inserted as it is.
    engine::Application::OpenURL(fmt::format("{}{}{}{}", kLink3Prefix, session->accountId, kLink3Infix,
                                             engine::Url::EscapeURL(session->GetName())));
}

// ---- the binding-code panel

void COptionsWindow::ShowTip(std::int32_t textId) const {
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (!tips) throw engine::NullReferenceError("options window: no tip manager");
    tips->ShowTipById(textId);
}

// Both an empty code and the placeholder count as not bound. The result decides whether the input
// can be edited and whether the lock text is shown.
bool COptionsWindow::IsCodeBound() const { return !boundCode_.empty() && boundCode_ != kPlaceholderCode; }

// Works on code points without a locale, so the result is the same on every device. One character
// gives one character, which keeps the length check in SubmitCode valid: 'a' 0x61 becomes 0x41,
// U+00E9 becomes U+00C9.
std::string COptionsWindow::ToUpperInvariant(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = engine::TextEncoding::NextCodePoint(text, pos);
        if (c >= U'a' && c <= U'z') c -= 0x20;
        // The Latin-1 small letters but the division sign; the last one's
        // capital lies beyond one byte and stays small.
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
        engine::TextEncoding::AppendUtf8(out, c);
    }
    return out;
}

void COptionsWindow::OpenCodePanel() {
    // Until the server's code data has arrived there is nothing to show or compare with, so a tip
    // appears in place of the panel.
    if (!codeDataReceived_) {
        CTipManager* tips = AppGlobals::GetMessageUI();
        if (!tips) throw engine::NullReferenceError("options window: no tip manager");
        tips->ShowPlainTip(CTextManager::GetText(kNoDataText));
        return;
    }
    if (engine::GameObject* panel = codePanel_.get()) {
        panel->SetActive(true);
        const float rootY = GetRoot() ? GetRoot()->transform()->localPosition().y : 0.0f;
        engine::Transform* t = panel->transform();
        // Cancels the root's vertical offset: with the root at y = 40 the panel is placed at -40.
        // The panel keeps its own z.
        t->set_localPosition({0.0f, -rootY, t->localPosition().z});
    }
    if (UILabel* own = ownCodeLabel_.get()) own->set_text(ownCode_);
    if (UILabel* input = codeInputLabel_.get()) {
        input->set_text(boundCode_);
        // The input field holds a text of its own beside the label's, so both get the bound code.
        if (UIInput* field = input->gameObject()->GetComponent<UIInput>()) field->set_text(boundCode_);
    }
    // Opening the panel drops the wait for an earlier request, so SubmitCode accepts a new one.
    requestPending_ = false;
    RefreshCodeStatus();
    // The input still stays locked when a code is bound; SetCodeInputEnabled checks that itself.
    SetCodeInputEnabled(true);
}

void COptionsWindow::CloseCodePanel() {
    if (engine::GameObject* panel = codePanel_.get()) panel->SetActive(false);
}

void COptionsWindow::SubmitCode() {
    // The checks run in a fixed order and the first that fails shows its tip and ends the call, so
    // nothing is sent and no state changes.
    if (requestPending_) return ShowTip(kPendingText);
    if (lockMinutes_ != 0.0f) return ShowTip(kLockedText);
    const UILabel* input = codeInputLabel_.get();
    // Converted before the comparisons, so a code typed in small letters is recognised as the
    // bound or own code.
    const std::string code = ToUpperInvariant(input ? input->text() : std::string());
    // Counts characters, not bytes, because an accented letter takes two bytes in UTF-8 but one in
    // the packet.
    if (engine::TextEncoding::Utf8CharCount(code) != kCodeLength) return ShowTip(kLengthText);
    if (code.empty() || code == kPlaceholderCode) return ShowTip(kEmptyText);
    if (code == boundCode_) return ShowTip(kSameBoundText);
    // A character that does not fit one byte cannot travel: refused, never cut.
    if (!FitsOneByte(code) || std::regex_search(code, CodePattern())) return ShowTip(kPatternText);
    // Compared with the text on the label, which OpenCodePanel has filled from ownCode_.
    if (const UILabel* own = ownCodeLabel_.get(); own && code == own->text()) return ShowTip(kOwnCodeText);
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("options window: no connection");
    connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCommand) +
                                  CodeToLatin1(code));
    // Kept because OnCodeAccepted reads no code from the answer and takes this one as the bound
    // code.
    submittedCode_ = code;
    requestPending_ = true;
    // The field stays disabled until an answer arrives or the panel is opened again.
    SetCodeInputEnabled(false);
}

void COptionsWindow::OnCodeMessage(std::string_view message) {
    CPacketReader reader(message, 2);
    // The byte behind module and command tells the kind of message. Kinds 3, 4 and 5 are handled
    // without reading further; an unknown kind is ignored.
    switch (reader.ReadByte()) {
        case 1: OnCodeData(message); break;
        case 3: OnCodeAccepted(); break;
        case 4: OnCodeRejected(); break;
        case 5: OnCodeRefused(); break;
        default: break;
    }
}

void COptionsWindow::OnCodeData(std::string_view message) {
    // Skips module, command and kind. What follows has a fixed order: own code, bound code, the
    // lock in days as a double and one byte of failures. The two codes have no length prefix, so
    // kCodeLength must match what the server sends.
    CPacketReader reader(message, 3);
    ownCode_ = Latin1ToCode(reader.ReadRaw(kCodeLength));
    boundCode_ = Latin1ToCode(reader.ReadRaw(kCodeLength));
    // A lock that is not a number counts as none; one past a float's range is
    // the longest lock a float holds, never an infinity.
    const float days = server_math::NarrowToFloat(reader.ReadDouble());
    // Days become minutes: 0.5 gives 0.5 * 24 * 60 = 720.
    lockMinutes_ = server_math::Finite(days * 24.0f * 60.0f);
    // A countdown from earlier data is stopped first; otherwise two ticks would run side by side
    // and the lock would fall too fast.
    CancelInvoke(kTickMethod);
    if (lockMinutes_ != 0.0f) Invoke(kTickMethod, kTickSeconds);
    failureCount_ = reader.ReadByte();
    codeDataReceived_ = true;
}

void COptionsWindow::OnCodeAccepted() {
    requestPending_ = false;
    // Has to happen before RefreshCodeStatus, which leaves the status empty for a bound code.
    boundCode_ = submittedCode_;
    CScreenLogger::Log(fmt::format("{}the binding code is accepted", kLogPrefix));
    ShowTip(kAcceptedText);
    lockMinutes_ = kLockMinutes;
    CancelInvoke(kTickMethod);
    TickCodeLock();
    RefreshCodeStatus();
    CloseCodePanel();
}

void COptionsWindow::OnCodeRejected() {
    requestPending_ = false;
    const std::int32_t n = failureCount_ + 1;
    failureCount_ = static_cast<std::uint8_t>(n % 256);
    // A count of 9 becomes 10 and starts a lock, as does each further rejection up to 255. At 256
    // the stored byte returns to 0 and no lock is set.
    if (n >= 10 && n <= 255) {
        lockMinutes_ = kLockMinutes;
        CancelInvoke(kTickMethod);
        // The direct call takes off the first minute at once and schedules the next tick. A lock
        // of 60 would become 59 here, which RefreshCodeStatus shows as 60 again.
        TickCodeLock();
    }
    RefreshCodeStatus();
    ShowTip(kRejectedText);
    // Lets the player correct the code. During a lock the field can be edited, but SubmitCode
    // refuses to send.
    SetCodeInputEnabled(true);
}

// Unlike a rejection, this answer does not raise failureCount_ and starts no lock.
void COptionsWindow::OnCodeRefused() {
    requestPending_ = false;
    ShowTip(kRefusedText);
    SetCodeInputEnabled(true);
    RefreshCodeStatus();
}

void COptionsWindow::TickCodeLock() {
    Guard([this] {
        const float m = lockMinutes_;
        lockMinutes_ = m - 1.0f;
        // A step from 1 to exactly 0 ends the lock and gives the player a fresh count of failures.
        // The test stands before the clamp, so it sees the plain result of the subtraction.
        if (m > 0.0f && lockMinutes_ == 0.0f) failureCount_ = 0;
        // Reaching 0 or less also ends the chain, since the next tick is scheduled in the other
        // branch alone.
        if (lockMinutes_ <= 0.0f) lockMinutes_ = 0.0f;
        else Invoke(kTickMethod, kTickSeconds);
        RefreshCodeStatus();
    });
}

void COptionsWindow::RefreshCodeStatus() {
    UILabel* status = codeStatusLabel_.get();
    if (!status) return;
    // Counted in floating point and capped before it becomes an integer, so
    // a huge lock cannot overflow.
    std::int32_t n = 0;
    // Rounds up by a whole step: 59 gives 60, 59.5 gives 60 and 0.4 falls to the branch below and
    // gives 1, so a running lock does not show as 0.
    if (lockMinutes_ >= 1.0f)
        n = static_cast<std::int32_t>(std::min(std::trunc(lockMinutes_) + 1.0f, static_cast<float>(kStatusCap)));
    else if (lockMinutes_ != 0.0f)
        n = 1;
    if (n >= 1) {
        // The lock text takes precedence over the failure text, and a bound code blanks it, as
        // there is nothing left to enter. Without a lock, failures appear once they reach
        // kShownFailures.
        status->set_text(IsCodeBound() ? std::string()
                                       : fmt::format("{}{}{}", CTextManager::GetText(kLockPrefixText), n,
                                                     CTextManager::GetText(kLockSuffixText)));
    } else if (failureCount_ < kShownFailures) {
        status->set_text({});
    } else {
        status->set_text(fmt::format("{}{}{}", CTextManager::GetText(kFailPrefixText), failureCount_,
                                     CTextManager::GetText(kFailSuffixText)));
    }
}

void COptionsWindow::SetCodeInputEnabled(bool enable) {
    const UILabel* input = codeInputLabel_.get();
    // A request to enable gives way to a bound code: the field then stays disabled whatever the
    // caller passes. Without the label or its input component nothing happens.
    if (UIInput* field = input ? input->gameObject()->GetComponent<UIInput>() : nullptr)
        field->set_enabled(enable && !IsCodeBound());
}

void COptionsWindow::ResetCodeData() {
    // Makes OpenCodePanel answer with the no-data tip until the server has sent new code data.
    codeDataReceived_ = false;
    ownCode_.clear();
    boundCode_.clear();
    lockMinutes_ = 0.0f;
    // A tick left scheduled would go on working on the data just cleared.
    CancelInvoke(kTickMethod);
}
