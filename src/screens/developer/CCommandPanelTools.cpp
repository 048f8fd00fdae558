// The command panel's operations that act in the client: an event record
// run through a handler or the model viewer, mini-games, a game result,
// effects, sounds, the screen effects, a bundle effect, windows, a design
// table reload, client switches, the image buttons' hit test and a reset.

#include <array>
#include <charconv>
#include <string>

#include "assets/sound/CSoundManager.h"
#include "assets/sound/CSoundPlayer.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "battle/CBundleEffectSpawner.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable13.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CGameResultReporter.h"
#include "minigames/CMiniGamePanel.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "player/CPlayerInfo.h"
#include "player/CProgressController.h"
#include "scenes/CModelViewer.h"
#include "scenes/CScreenEffects.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/developer/CommandPanelNumbers.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module19/CModule19Window.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPopupList.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowRegistry.h"

namespace {

// The position of the popup's selected text among its fixed texts; -1 for none.
template <std::size_t N>
int Position(const UIPopupList* popup, const std::array<std::string_view, N>& texts) {
    // A missing popup and a text that matches nothing both give -1, so callers test for position
    // >= 0 before they use the result as an index. With three texts and the second one selected
    // the result is 1.
    if (!popup) return -1;
    for (std::size_t k = 0; k < N; ++k)
        if (popup->selection() == texts[k]) return static_cast<int>(k);
    return -1;
}

// The panel is looked up through the hub on each call, so no pointer is kept that a change of hub
// could leave stale.
CMiniGamePanel* MiniGames() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMiniGamePanel() : nullptr;
}

// Opens a window by its registered name. Anything thrown as a std::exception is logged with the
// panel as its source and goes no further, and without a registry nothing happens.
void OpenLogged(CCommandPanel* panel, std::string_view name) {
    try {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(panel, e);
    }
}

}  // namespace

// Copies the event fields into eventIndex_ and eventRecord_, the members that the model viewer and
// the handler call work from. Both operations call this first, so they act on what is typed now
// and not on an earlier run's values.
void CCommandPanel::FillEventRecord() {
    ParseSignedIntField(Input("Event/Index"), eventIndex_);
    std::int32_t numbers[5] = {};
    // The widget names count from 1 while the array counts from 0: i = 0 reads "Event/Number1",
    // which becomes ParamA, and i = 4 reads "Event/Number5", which becomes ParamE.
    for (int i = 0; i < 5; ++i) ParseSignedIntField(Input("Event/Number" + std::to_string(i + 1)), numbers[i]);
    eventRecord_.ParamA = numbers[0];
    eventRecord_.ParamB = numbers[1];
    eventRecord_.ParamC = numbers[2];
    eventRecord_.ParamD = numbers[3];
    eventRecord_.ParamE = numbers[4];
    // Pointers to the record's five text members let one loop assign them in the order of the
    // fields Text1 to Text5.
    std::string* texts[5] = {&eventRecord_.Text1, &eventRecord_.Text2, &eventRecord_.Text3, &eventRecord_.Text4,
                             &eventRecord_.Text5};
    for (int i = 0; i < 5; ++i) *texts[i] = RequireInput("Event/Text" + std::to_string(i + 1))->text();
}

void CCommandPanel::ShowEventModel() {
    FillEventRecord();
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModelViewer* viewer = hub ? hub->GetModelViewer() : nullptr) viewer->ShowModel(eventRecord_);
}

// Runs one of the event runner's own action handlers with the typed record, so the effects are
// those of the handler itself.
void CCommandPanel::RunEventHandler() {
    FillEventRecord();
    CEventManager* events = AppGlobals::GetUIManager();
    CEventRunner* runner = events ? events->GetRunner() : nullptr;
    if (!runner) return;
    std::vector<EventContentHandler>& handlers = runner->GetActionHandlers();
    // Index 0 is refused along with negative ones, and the upper bound is the table's size: with
    // 10 handlers the indices 1 to 9 run. The check has to precede the cast to size_t, which would
    // turn a negative index into a huge one.
    if (eventIndex_ <= 0 || eventIndex_ >= static_cast<std::int32_t>(handlers.size())) return;
    handlers[static_cast<std::size_t>(eventIndex_)].Invoke(eventRecord_, 1);
}

void CCommandPanel::StartMiniGame() {
    CMiniGamePanel* games = MiniGames();
    const int position = Position(Popup("MiniGame/Choice"), kMiniGameTexts);
    // OpenKind takes kinds counted from 1, so the first text in kMiniGameTexts opens kind 1. The
    // order of that table therefore decides which game a choice starts.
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
    // A wins when both boxes are checked, and with neither checked the third name is used, so the
    // record gets a name in each case.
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

// Builds a sound request from the name, the delay and the repeat box, and plays it. Without a
// sound manager it returns before it touches the fields.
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
    // from_chars takes neither leading blanks nor a plus sign, and it stops at the first character
    // that does not fit. The end pointer is compared with the text's end for that reason: "1.5"
    // passes, while "1.5x" parses as 1.5 but is rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        // A partly read text such as "1.5x" has already stored 1.5 here, so the number is set back
        // to 0 before the field is rewritten. The reference text aliases the field's own string
        // and is not read again after set_text.
        number = 0.0f;
        numberField->set_text(std::string(kSoundNumberText));
    }
    spec.delay = number;
    sounds->Play(spec);
}

void CCommandPanel::StopSoundFromField() {
    CMainController* mc = AppGlobals::GetMainController();
    // The static stop call is made only when the hub, the controller and its sound manager all
    // exist.
    if (!AppGlobals::GetHub() || !mc || !mc->GetSoundManager()) return;
    AppGlobals::StopSoundByName(RequireInput("Sound/Name")->text());
}

// Sends nothing itself: command 40 goes out from the dialog's callback.
void CCommandPanel::ConfirmCmd40() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) return;
    // The dialog can outlive the panel, so the callback holds a Ref and looks the panel up when it
    // runs. If the panel is gone by then, nothing is sent.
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
    // kScreenEffectTexts and kScreenEffectModes are parallel tables: the position found in the
    // first indexes the second, so both must keep the same order. The test for position >= 0 also
    // keeps -1 from becoming a huge index.
    if (effects && position >= 0) effects->SetMode(kScreenEffectModes[static_cast<std::size_t>(position)], 0);
}

void CCommandPanel::ReportResult() {
    CManagerHub* hub = AppGlobals::GetHub();
    CGameResultReporter* reporter = hub ? hub->GetGameResultReporter() : nullptr;
    if (!reporter) return;
    // The typed integers are gathered here and widened to float for the two vectors, the first
    // made of x and y, the second of width and height.
    std::int32_t x = 0, y = 0, width = 0, height = 0, value = 0;
    ParseSignedIntField(Input("Report/X"), x);
    ParseSignedIntField(Input("Report/Y"), y);
    ParseSignedIntField(Input("Report/Width"), width);
    ParseSignedIntField(Input("Report/Height"), height);
    ParseSignedIntField(Input("Report/Value"), value);
    reporter->Report(RequireInput("Report/Text")->text(), value, {}, true, 0,
                     engine::Vector2(static_cast<float>(x), static_cast<float>(y)),
                     engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void CCommandPanel::ReportResultText() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CGameResultReporter* reporter = hub ? hub->GetGameResultReporter() : nullptr)
        reporter->ReportText(RequireInput("Report/Text")->text());
}

// Passes the box's new state on to the window's auto trigger. Hub, window and trigger may each be
// absent, and then the toggle has no effect.
void CCommandPanel::OnModule19FlagToggled(bool on) {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule19Window* window = hub ? hub->GetModule19Window() : nullptr;
    if (CModule19AutoTrigger* trigger = window ? window->GetAutoTrigger() : nullptr) trigger->SetUseItems(on);
}

void CCommandPanel::EnqueueNamedAsset() {
    const UIInput* nameField = RequireInput(kAssetNamePath);
    const UIInput* numberField = RequireInput(kAssetNumberPath);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    // An empty field falls back to its default text, for the name and the number alike. These are
    // references into the widgets, and the request below takes its own copy of the name.
    const std::string& name = nameField->text().empty() ? nameField->defaultText() : nameField->text();
    const std::string& number = numberField->text().empty() ? numberField->defaultText() : numberField->text();
    // The number is read first: a text that is no number ends the operation.
    TEffectRequest request;
    // Strict trims blanks and drops one plus sign, so " +12 " gives 12, while "12a" throws
    // FormatError. Nothing here catches it, so the caller has to expect it.
    request.fps = command_panel_numbers::Strict(number);
    request.name = name;
    request.keepVisible = false;
    request.position = engine::Vector3(0.0f, 0.0f, -1.0f);
    // This test comes after the number is read, so an invalid number throws even when the name is
    // empty.
    if (name.empty()) return;
    if (CBundleEffectSpawner* spawner = hub->GetBundleEffectSpawner()) spawner->AddRequest(std::move(request));
}

void CCommandPanel::OpenSlotListWindow() {
    const UIInput* field = RequireInput(kSlotListPath);
    // The text on the field's label is preferred to the field's own text, which serves when there
    // is no label.
    const std::string& shown = field->label ? field->label->text() : field->text();
    // The value has to fit 16 unsigned bits. "500" gives 500, while "70000", "-1" and an empty
    // text all give 0, and the window is then opened with 0.
    const auto value = command_panel_numbers::Try<std::uint16_t>(shown);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CSlotListWindow* window = hub ? hub->GetSlotListWindow() : nullptr) window->Open(value, 1);
}

void CCommandPanel::OpenHubChildWindow() {
    CWindowBase* window = AppGlobals::GetHubChildWindow();
    // Unlike the other window operations, which do nothing when their target is absent, this one
    // throws to the caller.
    if (!window) throw engine::NullReferenceError("command panel: the hub has no child window");
    window->RequestOpen();
}

void CCommandPanel::ReloadTable13() {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !mc->GetTableRegistry()) return;
    // GetTable13 is static, so the controller and its registry are checked beforehand and the
    // reload is skipped without them.
    if (CDataTable13* table = CTableRegistry::GetTable13()) table->Reload();
}

void CCommandPanel::TogglePlayerLinkedFlag() {
    try {
        CPlayerInfo* session = AppGlobals::GetSession();
        // The throw lands in this method's own catch block, so a missing player record ends as a
        // log entry.
        if (!session) throw engine::NullReferenceError("command panel: no player record");
        // Any value other than 0 becomes 0, so a flag of 2 goes to 0 and then to 1 on the next
        // use.
        if (CPlayerInfo::TLinkedRecord* linked = session->GetLinkedRecord()) linked->flag = linked->flag == 0 ? 1 : 0;
        CManagerHub* hub = AppGlobals::GetHub();
        if (CWindowBase* window = hub ? hub->GetLinkedRecordWindow() : nullptr) {
            // Closing and reopening makes the window go through its opening again after the flag
            // has changed. This happens even when there is no linked record to change.
            window->RequestClose();
            window->RequestOpen();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CCommandPanel::OnProgressToggled(bool on) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CProgressController* progress = hub ? hub->GetProgressController() : nullptr) progress->OnPanelToggle(on);
}

void CCommandPanel::ResetGameFromPanel() {
    if (CMainController* mc = AppGlobals::GetMainController()) mc->ResetGame(3);
}

void CCommandPanel::OpenWindowA() { OpenLogged(this, kWindowA); }
void CCommandPanel::OpenWindowB() { OpenLogged(this, kWindowB); }

void CCommandPanel::ShowOnlyWindowC() {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) {
        // HideAll has to come first, because after Open it would hide window C as well. Exceptions
        // are not caught here, unlike in OpenLogged.
        registry->HideAll();
        registry->Open(kWindowC);
    }
}

void CCommandPanel::ToggleImageHitTest() {
    try {
        // The switch is a static member of CImageButton, so one call changes the hit test for the
        // whole class and not for a single button.
        CImageButton::alphaTestSwitch = !CImageButton::alphaTestSwitch;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
