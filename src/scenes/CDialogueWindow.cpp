/*
 * Shows one conversation line at a time and reports the event token behind it when the player
 * moves on. ShowLine fills the speaker and text labels, works out the reading time and starts the
 * voice; SetToken separately stores the token that waits for an answer. A tap, auto mode and skip
 * mode all end in Advance, which clears the token and reports it. The current mode is not kept
 * here but read from the hub's request limiter, which in turn reaches this window's voice state
 * through statusViewSource. Bind must have found the parts before labels, buttons or panel can
 * change, and the methods skip parts that are not bound.
 */
#include "scenes/CDialogueWindow.h"

#include <cmath>

#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable05.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "player/CPlayerInfo.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CSceneTokens.h"
#include "scenes/CTextSpeedSetting.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "widgets/CIdOverlay.h"

ENGINE_REGISTER(CDialogueWindow);

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The two
// bytes C3 A9 of "é" therefore count as one, so accented or Asian text does not get a longer
// reading time for its extra bytes.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Only the first placeholder is replaced. Without a session the name is empty, so the placeholder
// disappears from the text.
std::string WithPlayerName(std::string text) {
    const CPlayerInfo* session = AppGlobals::GetSession();
    const std::string name = session ? session->GetName() : std::string();
    const std::size_t at = text.find(CDialogueWindow::kNamePlaceholder);
    if (at != std::string::npos) text.replace(at, CDialogueWindow::kNamePlaceholder.size(), name);
    return text;
}

// The panel is searched before the frame, so a part inside the panel wins over one of the same
// name elsewhere in the frame.
template <class T>
T* PartUnder(engine::GameObject* panel, engine::GameObject* frame, std::string_view name) {
    if (T* found = CCommonUtil::FindChildComponent<T>(panel, name)) return found;
    return CCommonUtil::FindChildComponent<T>(frame, name);
}

void SetLocalZ(engine::Component* part, float z) {
    if (!part) return;
    engine::Transform* t = part->transform();
    engine::Vector3 p = t->localPosition();
    p.z = z;
    t->set_localPosition(p);
}

void ShowSprite(CImageButton* button, std::string_view sprite) {
    button->normalSprite = std::string(sprite);
    if (UISprite* target = button->targetSprite.get()) target->set_spriteName(std::string(sprite));
}

}  // namespace

CDialogueWindow::CDialogueWindow() = default;

// Only the button flag and the voice name are carried over. The token, line duration, suspension
// and part references start at their defaults, so a copy has to be bound again.
CDialogueWindow::CDialogueWindow(const CDialogueWindow& other)
    : CWindowBase(other), IStatusView(), buttonsShown_(other.buttonsShown_), voiceName_(other.voiceName_) {}

void CDialogueWindow::Awake() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    hub->SetSlot(CManagerHub::ESlot::DialogueWindow, this);
    // The mode controller reads the voice state of the hub's dialogue window.
    CRequestThrottle::statusViewSource = []() -> CRequestThrottle::IStatusView* {
        // The window is looked up on each call instead of captured, so the source holds no pointer
        // to a window that may be gone.
        return AppGlobals::GetDialogueWindow();
    };
}

// A higher speed gives a shorter time. Speed 0.5 makes f 5, so base is 0.6 and perChar 0.06, and
// 20 characters take 0.6 + 1.2 + 1 = 2.8 s. Without a setting the values equal those of f = 10,
// giving 1.3 s for the same line. f = 0 is handled apart and comes out practically the same as f =
// 1.
float CDialogueWindow::ReadingTime(std::size_t characters) {
    float base = 0.1f;
    float perChar = 0.01f;
    CMainController* mc = AppGlobals::GetMainController();
    if (CTextSpeedSetting* setting = mc ? mc->GetTextSpeedSetting() : nullptr) {
        const auto f = static_cast<std::int32_t>(std::floor(setting->GetSpeed() * 10.0f));
        base = f == 0 ? 1.0f : static_cast<float>(11 - f) * 0.1f;
        perChar = f == 0 ? 0.099999994f : static_cast<float>(11 - f) * 0.01f;
    }
    return base + static_cast<float>(characters) * perChar + 1.0f;
}

CRequestThrottle* CDialogueWindow::ModeController() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetRequestLimiter() : nullptr;
}

// 1 is auto and 2 is skip, as the toggles below set them. Without a mode controller the answer is
// 0, which leaves advancing to taps.
std::int32_t CDialogueWindow::Mode() {
    CRequestThrottle* modes = ModeController();
    return modes ? modes->GetMode() : 0;
}

// ---- lines

void CDialogueWindow::ShowLine(std::int32_t speakerId, std::int32_t lineId) {
    SetSpeaker(speakerId);
    SetLine(lineId);
    Bind();
    voiceName_ = std::string(kVoicePrefix) + std::to_string(lineId);
    PlayVoice();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    if (IsPanelLowered()) RaisePanel();
    // The id overlay's count label shows the line id.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CIdOverlay* overlay = hub->GetIdOverlay()) overlay->UpdateCountLabel();
}

void CDialogueWindow::SetSpeaker(std::int32_t speakerId) {
    UILabel* label = speakerLabel_.get();
    if (!label) return;
    // Cleared first, so a speaker without a table row shows no name instead of the previous
    // speaker's.
    label->set_text({});
    if (speakerId == kOwnNameSpeaker) {
        if (const CPlayerInfo* session = AppGlobals::GetSession()) label->set_text(session->GetName());
        return;
    }
    // The range is checked before the cast because narrowing would wrap: 65536 would become 0 and
    // fetch the wrong row. 0xFFFF never gets here, as it stands for the player's own name.
    CDataTable02* table = AppGlobals::GetTable02();
    const CDataTable02Row* row =
        table && speakerId >= 0 && speakerId <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(speakerId)) : nullptr;
    if (row) label->set_text(row->Data().name);
}

void CDialogueWindow::SetLine(std::int32_t lineId) {
    CDataTable05* table = CTableRegistry::GetTable05();
    const CDataTable05Row* row = table ? table->GetRow(lineId) : nullptr;
    // An unknown line leaves the previous text, duration and id in place.
    if (!row) return;
    debugLineId_ = row->Data().key;
    // The name goes in before the characters are counted, so a long player name lengthens the
    // reading time.
    std::string text = WithPlayerName(row->Data().text);
    lineDuration_ = ReadingTime(CharacterCount(text));
    if (UILabel* label = lineLabel_.get()) label->set_text(std::move(text));
}

std::int32_t CDialogueWindow::GetDebugLineId() const noexcept { return AppGlobals::ShowIdsFlag ? debugLineId_ : -1; }

// ---- tokens

void CDialogueWindow::SetToken(std::int32_t token) {
    // Setting the same token again neither wakes the window nor hides the marker.
    if (token == pendingToken_) return;
    pendingToken_ = token;
    WakeUpdate();
    if (token > 0)
        if (CNamedObjectRegistry* registry = CNamedObjectRegistry::Find()) registry->HideMarker();
}

void CDialogueWindow::Advance() {
    const std::int32_t token = pendingToken_;
    // Cleared before the report, so a new token set while the report runs is not wiped out
    // afterwards.
    pendingToken_ = 0;
    CSceneTokens::Report(token);
    // HideButtons clears this flag, so the first advance after hiding brings the buttons back.
    if (!buttonsShown_) {
        ShowButtons();
        buttonsShown_ = true;
    }
}

void CDialogueWindow::AdvanceIfPending() {
    if (pendingToken_ > 0) Advance();
}

// A suspended window ignores the tap and keeps its token. In auto mode an accepted tap also stamps
// the mode controller, as switching auto on does.
void CDialogueWindow::OnTap() {
    if (pendingToken_ <= 0 || suspended_) return;
    Advance();
    if (Mode() == 1)
        if (CRequestThrottle* modes = ModeController()) modes->Stamp();
}

void CDialogueWindow::Update() {
    // Without a token the modes have nothing to report; SetToken wakes this.
    if (pendingToken_ <= 0) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    const std::int32_t mode = Mode();
    if (mode == 1) {
        CRequestThrottle* modes = ModeController();
        // No null check is needed: Mode returns 1 only when there is a controller. Allow decides
        // from the token and the line's reading time whether auto mode may move on.
        if (pendingToken_ > 0 && modes->Allow(pendingToken_, lineDuration_)) Advance();
    } else if (mode == 2) {
        if (pendingToken_ > 0) Advance();
    }
}

// ---- parts and buttons

void CDialogueWindow::BindEvents() {
    CWindowBase::BindEvents();
    Bind();
}

// Runs again for each line shown. If the frame or panel is missing nothing changes, and a part
// that is not found keeps its earlier reference.
void CDialogueWindow::Bind() {
    engine::GameObject* root = GetRoot();
    engine::GameObject* frame = root ? CCommonUtil::FindChild(root, kFrameName) : nullptr;
    engine::GameObject* panel = frame ? CCommonUtil::FindChild(frame, kPanelName) : nullptr;
    if (!frame || !panel) return;
    panel_ = panel;
    if (auto* part = PartUnder<UILabel>(panel, frame, kSpeakerName)) speakerLabel_ = part;
    if (auto* part = PartUnder<UILabel>(panel, frame, kLineName)) lineLabel_ = part;
    if (auto* part = PartUnder<CImageButton>(panel, frame, kAutoButtonName)) autoButton_ = part;
    if (auto* part = PartUnder<CImageButton>(panel, frame, kSkipButtonName)) skipButton_ = part;
    if (auto* part = PartUnder<UIWidget>(panel, frame, kContinueMarkerName)) continueMarker_ = part;
    SetLocalZ(autoButton_.get(), kButtonZ);
    SetLocalZ(skipButton_.get(), kButtonZ);
    SetLocalZ(continueMarker_.get(), kButtonZ);
    // The handlers hold a reference and test it, so a click that arrives after the window is gone
    // does nothing.
    engine::Ref<CDialogueWindow> self(this);
    // A press on a mode button suspends the window, so the same tap does not
    // also advance the line: the next tap clears it instead.
    auto suspend = [self](std::int32_t) {
        if (self) self->Suspend();
    };
    if (CImageButton* button = autoButton_.get()) {
        button->SetOnClick([self](std::int32_t) {
            if (self) self->ToggleAuto();
        });
        button->SetOnPress(suspend);
    }
    if (CImageButton* button = skipButton_.get()) {
        button->SetOnClick([self](std::int32_t) {
            if (self) self->ToggleSkip();
        });
        button->SetOnPress(suspend);
    }
}

void CDialogueWindow::Open() {
    RequestOpen();
    SetButtonsVisible(true);
}

void CDialogueWindow::SetButtonsVisible(bool show) {
    if (show) {
        engine::GameObject* root = GetRoot();
        // Nothing is shown while the root exists but is inactive.
        if (root && !root->activeSelf()) return;
        ShowButtons();
        // The continue marker stays hidden in auto mode, where no tap is awaited.
        // RefreshModeButtons keeps the same rule.
        if (UIWidget* marker = continueMarker_.get(); marker && !marker->gameObject()->activeSelf() && Mode() != 1)
            marker->gameObject()->SetActive(true);
    } else {
        HideButtons();
        if (UIWidget* marker = continueMarker_.get(); marker && marker->gameObject()->activeSelf())
            marker->gameObject()->SetActive(false);
    }
}

void CDialogueWindow::ShowButtons() {
    if (CImageButton* button = autoButton_.get()) button->gameObject()->SetActive(true);
    if (CImageButton* button = skipButton_.get()) button->gameObject()->SetActive(true);
}

void CDialogueWindow::HideButtons() {
    if (CImageButton* button = autoButton_.get()) button->gameObject()->SetActive(false);
    if (CImageButton* button = skipButton_.get()) button->gameObject()->SetActive(false);
    buttonsShown_ = false;
}

void CDialogueWindow::ToggleAuto() {
    CRequestThrottle* modes = ModeController();
    if (!modes) return;
    // Stamped only when auto is being switched on, and before the mode changes.
    if (modes->GetMode() != 1) modes->Stamp();
    modes->ToggleMode(1);
}

void CDialogueWindow::ToggleSkip() {
    if (CRequestThrottle* modes = ModeController()) modes->ToggleMode(2);
}

void CDialogueWindow::RefreshModeButtons() {
    CImageButton* autoButton = autoButton_.get();
    CImageButton* skipButton = skipButton_.get();
    if (!autoButton || !skipButton) return;
    const std::int32_t mode = Mode();
    // A mode outside 0 to 2 leaves sprites and marker as they were.
    if (mode < 0 || mode > 2) return;
    ShowSprite(autoButton, mode == 1 ? kAutoOnSprite : kAutoOffSprite);
    ShowSprite(skipButton, mode == 2 ? kSkipOnSprite : kSkipOffSprite);
    if (UIWidget* marker = continueMarker_.get()) marker->gameObject()->SetActive(mode != 1);
}

// ---- voice

void CDialogueWindow::PlayVoice() {
    if (voiceName_.empty()) return;
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !mc->GetSoundManager()) return;
    AppGlobals::PlaySoundIfOn(voiceName_);
    voiceStarted_ = true;
}

void CDialogueWindow::StopVoice() {
    if (voiceName_.empty()) return;
    CSoundManager* sound = CSoundManager::Get();
    if (!sound) return;
    // Clearing the name after the stop makes a second call do nothing. Without a sound manager the
    // name is kept, so a later call can still stop the voice.
    sound->StopByName(voiceName_);
    voiceName_.clear();
}

// Looks through the world's objects for an audio source whose clip bears the voice's name, and the
// first match decides. If it has stopped, or no source matches, the name is cleared, so later
// calls return false without a search and PlayVoice has nothing to replay.
bool CDialogueWindow::IsVoicePlaying() {
    if (voiceName_.empty()) return false;
    if (engine::World* world = engine::World::Current())
        for (const auto& object : world->objects())
            if (engine::AudioSource* source = object->GetComponent<engine::AudioSource>()) {
                engine::AudioClip* clip = source->clip();
                if (!clip || clip->name() != voiceName_) continue;
                if (source->isPlaying()) {
                    voiceStarted_ = true;
                    return true;
                }
                voiceName_.clear();
                return false;
            }
    voiceName_.clear();
    return false;
}

// ---- panel

bool CDialogueWindow::IsPanelLowered() const {
    engine::GameObject* panel = panel_.get();
    return panel && panel->transform()->localPosition().y == kPanelLoweredY;
}

bool CDialogueWindow::IsPanelMoving() const {
    engine::GameObject* panel = panel_.get();
    if (!panel) return false;
    const float y = panel->transform()->localPosition().y;
    // Position alone decides: a panel at -100 counts as moving whether or not a tween is running.
    // The comparisons are exact, so the panel must come to rest at precisely 0 or -230.
    return y != kPanelLoweredY && y != 0.0f;
}

void CDialogueWindow::TogglePanel() {
    engine::GameObject* panel = panel_.get();
    if (!panel || IsPanelMoving()) return;
    const float y = panel->transform()->localPosition().y;
    // The moving check leaves only two values for y, so the subtraction flips between them: 0 goes
    // to -230, and -230 goes to 0.
    if (TweenPosition* tween = TweenPosition::Begin(panel, kPanelTweenSeconds, {0.0f, kPanelLoweredY - y, 0.0f}))
        tween->from = {0.0f, y, 0.0f};
}

void CDialogueWindow::RaisePanel() {
    // Jumps to the raised position without a tween, also resetting x and z to 0.
    if (engine::GameObject* panel = panel_.get()) panel->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
}
