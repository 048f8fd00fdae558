// The command panel's operations that act in the client: an event record
// run through a handler or the model viewer, mini-games, effects, sounds,
// the screen effects, windows, the image buttons' hit test and a reset.

#include <array>
#include <charconv>
#include <string>

#include "assets/sound/CSoundManager.h"
#include "assets/sound/CSoundPlayer.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CMiniGamePanel.h"
#include "scenes/CModelViewer.h"
#include "scenes/CScreenEffects.h"
#include "screens/developer/CCommandPanel.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UIPopupList.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

namespace {

// The position of the popup's selected text among its fixed texts; -1 for none.
template <std::size_t N>
int Position(const UIPopupList* popup, const std::array<std::string_view, N>& texts) {
    if (!popup) return -1;
    for (std::size_t k = 0; k < N; ++k)
        if (popup->selection() == texts[k]) return static_cast<int>(k);
    return -1;
}

CMiniGamePanel* MiniGames() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMiniGamePanel() : nullptr;
}

void OpenLogged(CCommandPanel* panel, std::string_view name) {
    try {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(panel, e);
    }
}

}  // namespace

void CCommandPanel::FillEventRecord() {
    ParseSignedIntField(Input("Event/Index"), eventIndex_);
    std::int32_t numbers[5] = {};
    for (int i = 0; i < 5; ++i) ParseSignedIntField(Input("Event/Number" + std::to_string(i + 1)), numbers[i]);
    eventRecord_.ParamA = numbers[0];
    eventRecord_.ParamB = numbers[1];
    eventRecord_.ParamC = numbers[2];
    eventRecord_.ParamD = numbers[3];
    eventRecord_.ParamE = numbers[4];
    std::string* texts[5] = {&eventRecord_.Text1, &eventRecord_.Text2, &eventRecord_.Text3, &eventRecord_.Text4,
                             &eventRecord_.Text5};
    for (int i = 0; i < 5; ++i) *texts[i] = RequireInput("Event/Text" + std::to_string(i + 1))->text();
}

void CCommandPanel::ShowEventModel() {
    FillEventRecord();
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModelViewer* viewer = hub ? hub->GetModelViewer() : nullptr) viewer->ShowModel(eventRecord_);
}

void CCommandPanel::RunEventHandler() {
    FillEventRecord();
    CEventManager* events = AppGlobals::GetUIManager();
    CEventRunner* runner = events ? events->GetRunner() : nullptr;
    if (!runner) return;
    std::vector<EventContentHandler>& handlers = runner->GetActionHandlers();
    if (eventIndex_ <= 0 || eventIndex_ >= static_cast<std::int32_t>(handlers.size())) return;
    handlers[static_cast<std::size_t>(eventIndex_)].Invoke(eventRecord_, 1);
}

void CCommandPanel::StartMiniGame() {
    CMiniGamePanel* games = MiniGames();
    const int position = Position(Popup("MiniGame/Choice"), kMiniGameTexts);
    if (games && position >= 0) games->OpenKind(position + 1);
}

void CCommandPanel::MiniGameAction1() {
    if (CMiniGamePanel* games = MiniGames()) games->RunCommandA();
}

void CCommandPanel::MiniGameAction2() {
    if (CMiniGamePanel* games = MiniGames()) games->RunCommandB();
}

void CCommandPanel::PlayChosenEffect() {
    TEventContent record;
    record.Text3 = std::string(kEffectTarget);
    const UICheckbox* a = Checkbox("Effect/A");
    const UICheckbox* b = Checkbox("Effect/B");
    record.Text4 = std::string(a && a->isChecked() ? kEffectNames[0] : b && b->isChecked() ? kEffectNames[1] : kEffectNames[2]);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CEffectSpot* spot = hub ? hub->GetEffectSpot() : nullptr) spot->PlayEffect(record);
}

void CCommandPanel::PlayFixedEffect() {
    TEventContent record;
    record.Text3 = std::string(kFixedEffectTarget);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CEffectSpot* spot = hub ? hub->GetEffectSpot() : nullptr) spot->PlayEffect(record);
}

void CCommandPanel::PlaySoundFromFields() {
    CMainController* mc = AppGlobals::GetMainController();
    CSoundManager* sounds = mc ? mc->GetSoundManager() : nullptr;
    if (!sounds) return;
    UIInput* numberField = RequireInput("Sound/Number");
    TSoundSpec spec;
    const UICheckbox* flag = Checkbox("Sound/Flag");
    spec.repeat = flag && flag->isChecked() ? 1 : 0;
    spec.name = RequireInput("Sound/Name")->text();
    const std::string& text = numberField->text();
    float number = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        number = 0.0f;
        numberField->set_text(std::string(kSoundNumberText));
    }
    spec.delay = number;
    sounds->Play(spec);
}

void CCommandPanel::StopSoundFromField() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!AppGlobals::GetHub() || !mc || !mc->GetSoundManager()) return;
    AppGlobals::StopSoundByName(RequireInput("Sound/Name")->text());
}

void CCommandPanel::ConfirmCmd40() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) return;
    engine::Ref<CCommandPanel> self(this);
    dialog->Show(nullptr, CTextManager::GetText(kConfirmCmd40Text), [self] {
        if (CCommandPanel* p = self.get()) p->SendCmd40();
    }, nullptr, 0);
    dialog->AddDepth(-10.0f);
}

void CCommandPanel::ApplyScreenEffect() {
    CManagerHub* hub = AppGlobals::GetHub();
    CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr;
    const int position = Position(Popup("ScreenEffect/Mode"), kScreenEffectTexts);
    if (effects && position >= 0) effects->SetMode(kScreenEffectModes[static_cast<std::size_t>(position)], 0);
}

void CCommandPanel::ResetGameFromPanel() {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ResetGame(3);
}

void CCommandPanel::OpenWindowA() { OpenLogged(this, kWindowA); }
void CCommandPanel::OpenWindowB() { OpenLogged(this, kWindowB); }

void CCommandPanel::ShowOnlyWindowC() {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) {
        registry->HideAll();
        registry->Open(kWindowC);
    }
}

void CCommandPanel::ToggleImageHitTest() {
    try {
        CImageButton::alphaTestSwitch = !CImageButton::alphaTestSwitch;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
