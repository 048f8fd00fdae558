/*
 * Shows the queued module 40 entry on a small panel during main play, along with counts of open
 * work, and leads on to the progress list and module 24 windows. The rows registered near the top
 * open it when main play starts or when the server enables the feature. From then on Update drives
 * RefreshWindow, which hides or restores the panel and paints an entry only while module 40's
 * stage is not 0. Other code asks for a repaint by setting the stage to 1. Auto mode keeps the
 * panel on page 1 and turns the other button actions away.
 */
#include "screens/progress/CProgressPageWindow.h"

#include <fmt/format.h>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module40/CModule40Controller.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "feedback/CTipManager.h"
#include "player/CProgressController.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/progress/CProgressListWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/LabelBackground.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CProgressPageWindow);

namespace {

constexpr int kProgressPageWindowRow = 163;

// Entering main play puts the panel up.
void OnMainPlay(CManagerHub& hub, std::int32_t state, std::int32_t, bool) {
    // Every other state is ignored, so leaving main play does nothing here; hiding the panel is
    // left to CanShow.
    if (state != CManagerHub::kStateMainPlay) return;
    if (CProgressPageWindow* window = hub.GetProgressPageWindow()) window->OnMainState();
}

constexpr int kProgressPageStateRow = 30;

// The server switches the progress feature on after main play began: the
// panel opens as it would have on entering main play.
ERouteResult OpenWhenEnabled(TRouteInput&, std::int32_t value) {
    CManagerHub* hub = AppGlobals::GetHub();
    CProgressPageWindow* window = hub ? hub->GetProgressPageWindow() : nullptr;
    // A window that already has a root was opened before and is left alone. Testing window also
    // covers hub, since window is null without a hub. The route counts as handled whether or not
    // the panel opens.
    if (value == 1 && window && !window->GetRoot() && hub->GetGameState() == CManagerHub::kStateMainPlay)
        window->OnMainState();
    return ERouteResult::Handled;
}

// The array is never read; its initialisers matter, because they register the window slot, the
// state entry and the network follow-up at startup. Removing it as unused would stop the panel
// from opening by itself.
[[maybe_unused]] const bool kProgressPageRows[] = {
    CManagerHub::AddSlotRow<CProgressPageWindow, CManagerHub::ESlot::ProgressPageWindow>(
        kProgressPageWindowRow, "progress page window"),
    CManagerHub::AddStateEntryRow({kProgressPageStateRow, "progress page window", &OnMainPlay}),
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kFeatureRow, CNetDispatcher::kSwitchesRoute, 2,
                                    "progress page window", &OpenWhenEnabled}),
};

CModule40Controller* Module40() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule40Controller() : nullptr;
}

CProgressController* Progress() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetProgressController() : nullptr;
}

// Accepts null and skips objects already in the wanted state, so refreshes that run on every
// update do not switch objects again and again.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// A count of 0 hides the counter but leaves its old text. Going from 3 to 0 keeps "3" in the
// hidden label, and the next nonzero count overwrites it.
void ShowCount(engine::GameObject* counter, UILabel* label, std::int32_t n) {
    SetActive(counter, n != 0);
    if (label && n != 0) label->set_text(std::to_string(n));
}

}  // namespace

// Carries over the shown key, the kind and the badge flag only. References to child objects and
// ready_ are not taken from the other window, so the copy has to find its own controls in Show.
CProgressPageWindow::CProgressPageWindow(const CProgressPageWindow& other)
    : CWindowBase(other), shownKey_(other.shownKey_), shownKind_(other.shownKind_),
      listBadgeShown_(other.listBadgeShown_) {}

void CProgressPageWindow::Awake() {
    // The first window to wake takes the slot; a later one does not replace it.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && !hub->GetProgressPageWindow())
        hub->SetSlot(CManagerHub::ESlot::ProgressPageWindow, this);
}

// Throws when the account settings are absent instead of assuming auto mode is off. Callers that
// run neither under Guard nor inside RefreshWindow's try block pass that exception on.
bool CProgressPageWindow::IsRepeatRunning() {
    const CAccountSettings* settings = AppGlobals::GetAccountSettings();
    if (!settings) throw engine::NullReferenceError("progress page window: no module 19 data");
    return settings->IsAutoMode();
}

bool CProgressPageWindow::IsProgressEnabled() {
    const CProgressController* progress = Progress();
    return AppGlobals::GetHub() && progress && progress->IsEnabled();
}

// Either the main window is shown or module 19 is shown with its main panel active. While module
// 19 is shown, one active overlay is enough to veto both: main shown, module 19 shown and overlay
// B active gives false. With module 19 hidden the overlays are not looked at.
bool CProgressPageWindow::CanShow() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return false;
    const CMainWindow* main = hub->GetMainWindow();
    bool r = main && main->IsShown();
    if (const CModule19Window* module19 = hub->GetModule19Window(); module19 && module19->IsShown()) {
        r = r || module19->IsMainPanelActive();
        for (engine::GameObject* overlay : {module19->GetOverlayA(), module19->GetOverlayB(), module19->GetOverlayC(),
                                             module19->GetOverlayD()})
            if (overlay) r = r && !overlay->activeSelf();
    }
    return r;
}

// The window stack shows a root with all its children: the panel is set up
// once it shows.
void CProgressPageWindow::Init() { ready_ = false; }

void CProgressPageWindow::Show() {
    CWindowBase::Show();
    // Update puts itself to sleep while the panel is not set up, so it has to be woken here.
    WakeUpdate();
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // Lookup and binding run once after each Init; later shows only refresh the open page.
        if (!ready_) {
            ready_ = true;
            busy_ = false;
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
                registry->SetWindowFlag(root->name(), false);
            const auto child = [root](std::string_view name) { return CCommonUtil::FindChild(root, name); };
            page1_ = child(kPage1);
            page2_ = child(kPage2);
            entryPanel_ = child(kEntryPanel);
            emptyPanel_ = child(kEmptyPanel);
            summary_ = child(kSummary);
            // Leaves the guarded lambda, not just the block, so no buttons are bound and nothing
            // is refreshed when one of the five containers is absent.
            if (!page1_ || !page2_ || !entryPanel_ || !emptyPanel_ || !summary_) return;
            counterA_ = CCommonUtil::FindChild(emptyPanel_.get(), kCounterA);
            counterB_ = CCommonUtil::FindChild(emptyPanel_.get(), kCounterB);
            summaryLabel_ = CCommonUtil::FindChildComponent<UILabel>(summary_.get(), kCounterLabel);
            counterALabel_ = counterA_ ? CCommonUtil::FindChildComponent<UILabel>(counterA_.get(), kCounterLabel) : nullptr;
            counterBLabel_ = counterB_ ? CCommonUtil::FindChildComponent<UILabel>(counterB_.get(), kCounterLabel) : nullptr;
            // The click handlers hold a Ref instead of this and test it on each click, so a click
            // that arrives after the window is gone does nothing.
            engine::Ref<CProgressPageWindow> self(this);
            const auto bind = [root, self](std::string_view path, void (CProgressPageWindow::*method)()) {
                engine::GameObject* button = CCommonUtil::FindChild(root, path);
                if (!button) return button;
                CCommonUtil::SetupImageButton(button, [self, method] {
                    if (CProgressPageWindow* w = self.get()) w->Guard([w, method] { (w->*method)(); });
                });
                return button;
            };
            // The numbers are crossed: the button named by kPage2Button opens page 1, and the one
            // named by kPage1Button opens page 2.
            bind(kPage2Button, &CProgressPageWindow::ShowPage1);
            bind(kPage1Button, &CProgressPageWindow::ShowPage2);
            if (engine::GameObject* list = bind(kListButton, &CProgressPageWindow::OpenProgressList)) {
                // The badge is the button's parent object, so the button itself is not what gets
                // switched on and off.
                listBadge_ = list->transform()->parent()->gameObject();
                // SetListBadge may have run before this object was found; the remembered flag is
                // applied now.
                SetActive(listBadge_.get(), listBadgeShown_);
            }
            bind(kModule24Button, &CProgressPageWindow::OpenModule24Window);
            kindMarker_ = CCommonUtil::FindChild(entryPanel_.get(), kKindMarker);
            background_ = CCommonUtil::FindChildComponent<UISprite>(root, kBackground);
            if (!background_) return;
            bind(kBackground, &CProgressPageWindow::OnBackgroundClick);
            entryLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kEntryLabel);
            bind(kActionButton, &CProgressPageWindow::OnEntryAction);
            // Stage 1 asks for a paint, so the next RefreshWindow shows the queued entry on the
            // newly bound controls.
            if (CModule40Controller* module40 = Module40()) module40->SetStage(1);
            ShowPage1();
        }
        RefreshOpenPage();
    });
}

// Only the entry is put away. The page and badge flags keep their values, so ApplyLayout can
// restore them later.
void CProgressPageWindow::Close() { Guard([this] { ShowEmptyPanel(); }); }

void CProgressPageWindow::SetBusy(bool busy) {
    busy_ = busy;
    // Refreshes at once instead of waiting for the next Update.
    if (!busy) RefreshWindow();
}

void CProgressPageWindow::SetListBadge(bool shown) {
    listBadgeShown_ = shown;
    SetActive(listBadge_.get(), shown);
}

void CProgressPageWindow::Update() {
    // Until a root is set up (SetRoot and Show wake this) there is nothing to
    // refresh.
    if (!GetRoot() || !emptyPanel_ || !page2_ || !entryPanel_) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    RefreshWindow();
}

void CProgressPageWindow::RefreshWindow() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root || !emptyPanel_ || !page2_ || !entryPanel_) return;
        if (!CanShow()) {
            // Only the root is switched off. The page, panel and badge flags stay as they are, and
            // a later refresh that finds CanShow true brings the same layout back.
            SetActive(root, false);
            return;
        }
        // Comes before the layout is restored, so that ApplyLayout already sees page2Shown_ as
        // false in auto mode.
        if (IsRepeatRunning()) ShowPage1();
        if (!root->activeSelf()) {
            // Closing by the window stack turns the whole tree off: it comes
            // back with the page and panel the window had on show.
            UITools::SetActive(root, true);
            ApplyLayout();
        }
        CModule40Controller* module40 = Module40();
        // Stage 0 means the entry on show is up to date. Returning here also spares counting the
        // open entries again on every update.
        if (!module40 || module40->GetStage() == 0) return;
        RefreshOpenPage();
        const CModule40Entry* entry = module40->PeekQueued();
        // The stage is left as it is when the queue is empty, so each update looks again and an
        // entry queued later appears without a further request.
        if (!entry) {
            ShowEmptyPanel();
            return;
        }
        // ApplyPanels reads both fields, so they are set before it is called.
        shownKind_ = entry->GetState();
        entryShown_ = true;
        ApplyPanels();
        // A copy, so the calls below do not depend on the queue keeping the entry alive or
        // unchanged.
        const CModule40Entry shown = *entry;
        ShowItemIcon(shown.GetEntryId());
        ShowEntryText(shown.GetFirstText(), shown.GetSecondText());
        module40->SetShownId(shown.GetValue());
        shownKey_ = shown.GetFirstText();
        // Last on purpose: if a step above throws, the stage stays nonzero and the next update
        // tries the entry again.
        module40->SetStage(0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CProgressPageWindow::ShowEmptyPanel() {
    entryShown_ = false;
    ApplyPanels();
}

// Derives all three objects from entryShown_ and shownKind_. With an entry of kind 0 the entry
// panel is on and the marker off; kind 1 turns the marker on too. Without an entry only the empty
// panel shows, whatever kind was stored last.
void CProgressPageWindow::ApplyPanels() {
    SetActive(emptyPanel_.get(), !entryShown_);
    SetActive(entryPanel_.get(), entryShown_);
    SetActive(kindMarker_.get(), entryShown_ && shownKind_ == 1);
}

void CProgressPageWindow::ApplyLayout() {
    SetActive(page1_.get(), !page2Shown_);
    SetActive(page2_.get(), page2Shown_);
    ApplyPanels();
    SetActive(listBadge_.get(), listBadgeShown_);
    RefreshOpenPage();
}

void CProgressPageWindow::RefreshOpenPage() {
    if (!page1_ || !page2_) return;
    // Asks the objects, not page2Shown_, which is why callers switch the pages before they call
    // this.
    if (page1_->activeSelf()) RefreshCountPage();
    else if (page2_->activeSelf()) RefreshListPage();
}

void CProgressPageWindow::RefreshCountPage() {
    const CModule40Controller* module40 = Module40();
    const std::int32_t n = module40 ? module40->GetPendingState() : 0;
    if (summary_) ShowCount(summary_.get(), summaryLabel_.get(), n);
}

// The order is part of the contract: progress first, module 40 second. A result of {2, 5} puts 2
// on counter A and 5 on counter B. A controller that is not there counts as 0.
std::pair<std::int32_t, std::int32_t> CProgressPageWindow::ListCounts() {
    const CModule40Controller* module40 = Module40();
    const CProgressController* progress = Progress();
    return {progress ? progress->CountOpen() : 0, module40 ? module40->CountOpenEntries() : 0};
}

void CProgressPageWindow::RefreshListPage() {
    const auto [a, b] = ListCounts();
    // The summary belongs to page 1's count and is looked up under the root, so it is hidden
    // explicitly here.
    SetActive(summary_.get(), false);
    ShowCount(counterB_.get(), counterBLabel_.get(), b);
    ShowCount(counterA_.get(), counterALabel_.get(), a);
}

// Has no auto mode check because RefreshWindow uses it to force this page while auto mode runs.
void CProgressPageWindow::ShowPage1() {
    page2Shown_ = false;
    SetActive(page1_.get(), true);
    SetActive(page2_.get(), false);
    RefreshOpenPage();
}

void CProgressPageWindow::ShowPage2() {
    if (IsRepeatRunning()) return;
    page2Shown_ = true;
    SetActive(page1_.get(), false);
    SetActive(page2_.get(), true);
    RefreshOpenPage();
    const auto [a, b] = ListCounts();
    CScreenLogger::Log(fmt::format("{}page 2: {} open progress, {} open module 40 entries", kLogPrefix, a, b));
}

void CProgressPageWindow::OpenProgressList() {
    if (IsRepeatRunning()) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CProgressListWindow* list = hub ? hub->GetProgressListWindow() : nullptr) list->RequestOpen();
}

void CProgressPageWindow::ShowItemIcon(std::int32_t itemId) {
    UISprite* background = background_.get();
    // The icon is fetched once and then reused. ShowEntryText later passes the same baseScale_ and
    // basePosition_ to the background fit, so RefreshWindow calls this method first.
    if (!icon_ && GetRoot()) icon_ = CItemIcon::FetchBeside(GetRoot()->name(), background, baseScale_, basePosition_);
    CItemIcon::ShowLeftOf(icon_.get(), background, itemId, kIconScale, kIconWidth);
}

void CProgressPageWindow::ShowEntryText(const std::string& first, const std::string& second) {
    // An early return leaves the previous text on the label. Kind 0 needs both strings; other
    // kinds need only the second, so an empty first with "x" gives prefix, separator and "x".
    if (shownKind_ == 0 && first.empty()) return;
    UILabel* label = entryLabel_.get();
    if (second.empty() || !label) return;
    label->set_text(fmt::format("{}{}{}{}", kTextPrefix, first, kTextSeparator, second));
    FitBackgroundToLines(background_.get(), *label, baseScale_, basePosition_);
}

void CProgressPageWindow::OnEntryAction() {
    if (IsRepeatRunning()) return;
    // Kind 1 leads to the progress list, kind 0 to the next queued entry, and other kinds do
    // nothing.
    if (shownKind_ == 1) {
        OpenProgressList();
        busy_ = true;
        return;
    }
    if (shownKind_ != 0) return;
    CModule40Controller* module40 = Module40();
    // A shown id of 0 is treated as no entry to act on.
    if (!module40 || module40->GetShownId() == 0) return;
    if (module40->IsSlotDone(1, true)) {
        module40->PresentNextQueued(shownKey_);
        busy_ = true;
        return;
    }
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (!tips) throw engine::NullReferenceError("progress page window: no tip manager");
    // The countdown is divided by 60 before it goes between the two texts, so 120 appears as 2.
    tips->ShowPlainTip(fmt::format("{}{}{}", CTextManager::GetText(kWaitTextA), module40->GetSlotCountdown() / 60,
                                   CTextManager::GetText(kWaitTextB)));
}

void CProgressPageWindow::OpenModule24Window() {
    if (IsRepeatRunning()) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    CModule24Window* module24 = hub->GetModule24Window();
    // Checked before anything is hidden; otherwise module 19 and the main window would go dark
    // with no module 24 callback to bring them back.
    if (!module24) return;
    CModule19Window* module19 = hub->GetModule19Window();
    if (engine::GameObject* root = module19 ? module19->GetRoot() : nullptr) {
        root->SetActive(false);
        if (CMainWindow* main = hub->GetMainWindow()) main->SetVisible(false);
        module24->OpenWithCallback(&CProgressPageWindow::RestoreAfterModule24);
        return;
    }
    module24->RequestOpen();
}

// Undoes the hiding done in OpenModule24Window. It looks the windows up again through the hub, so
// it does not rely on pointers from the time of opening.
void CProgressPageWindow::RestoreAfterModule24() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CModule19Window* module19 = hub->GetModule19Window())
        if (engine::GameObject* root = module19->GetRoot()) root->SetActive(true);
    if (CMainWindow* main = hub->GetMainWindow()) main->SetVisible(true);
}

void CProgressPageWindow::OnBackgroundClick() {
    CModule40Controller* module40 = Module40();
    if (IsRepeatRunning() || !module40) return;
    module40->DropFirstQueued();
    // With the first entry dropped, stage 1 makes the next refresh paint the new head of the
    // queue, or the empty panel if none is left. A stage that is already nonzero is kept.
    if (module40->GetStage() == 0) module40->SetStage(1);
}

void CProgressPageWindow::OnMainState() {
    // Set even when the progress feature is off, so an entry is still due for painting if the
    // panel opens later.
    if (CModule40Controller* module40 = Module40()) module40->SetStage(1);
    if (IsProgressEnabled() && !IsRepeatRunning()) RequestOpen();
}

void CProgressPageWindow::OnModule40Update() {
    CModule40Controller* module40 = Module40();
    // Only an entry of kind 1 is painted again after an update; for other kinds the stage is left
    // alone.
    if (!IsRepeatRunning() && GetRoot() && shownKind_ == 1 && module40) module40->SetStage(1);
}
