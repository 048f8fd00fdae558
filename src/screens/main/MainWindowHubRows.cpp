// The main window's rows of the hub: made with the hub, shown on the first
// entry into main play and after a reset, following the interface-shown
// decision, and its hub-driven parts recomputed on request.

#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CUiLayoutTable.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CFeatureEntryButton.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module31/CModule31Window.h"

namespace {

// After the windows the main window opens.
constexpr int kFlagPanelWindowRow = 55;

void AddMainWindow(CManagerHub& hub) {
    CMainWindow* window = CManagerHub::CreateManagerObject<CMainWindow>();
    if (!window) return;
    hub.SetSlot(CManagerHub::ESlot::MainWindow, window);
    window->LoadWindow();
}

// The feature menu, a manager object of its own, its prefab loaded on opening.
void AddFlagPanelWindow(CManagerHub& hub) {
    if (!hub.GetFlagPanelWindow()) CManagerHub::CreateManagerObject<CFlagPanelWindow>();
}

void OnStateEntered(CManagerHub& hub, std::int32_t state, std::int32_t /*previous*/, bool firstMainPlay) {
    if (!firstMainPlay && state != CManagerHub::kStateReset) return;
    CMainWindow* window = hub.GetMainWindow();
    if (!window) return;
    window->SetVisible(true);
    if (!firstMainPlay) return;
    if (CPlayerInfo* local = CNetMsgHandlers::FindLocalSession()) window->ShowRecord(*local);
    // Headless, the console is where the player's values are read: those of
    // the start, which later messages may change.
    CScreenLogger::Log("main play: the main window shows " + window->DescribeValues() + " as main play begins");
}

void OnUIShown(CManagerHub& hub, bool shown) {
    CMainWindow* window = hub.GetMainWindow();
    if (!window) return;
    window->SetVisible(shown);
    if (shown) window->RefreshGroupBadge();
}

// The module 31 window's badge: the second tab's open rows, while the first
// tab has none open or the player is still below the level cap.
int Module31BadgeCount(const CManagerHub& hub) {
    CModule31Window* module31 = hub.GetModule31Window();
    if (!module31) return 0;
    module31->CountOpenEntries();
    const std::int32_t first = module31->GetTab1Open();
    const std::int32_t second = module31->GetTab2Open();
    const CPlayerInfo* local = CNetMsgHandlers::FindLocalSession();
    return second > 0 && (first == 0 || (local && local->IsBelowLevelCap())) ? second : 0;
}

void RefreshMainWindow(CManagerHub& hub) {
    CMainWindow* window = hub.GetMainWindow();
    if (!window) return;
    window->SetFirstBadgeCount(Module31BadgeCount(hub));
    if (CPlayerInfo* local = CNetMsgHandlers::FindLocalSession())
        window->SetNoticeMarkerVisible(local->GetNoticeFlag() != 0);
    window->Refresh();
    if (CFeatureEntryButton* button = hub.GetFeatureEntryButton()) button->RefreshBadge();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kMainWindowRow, "main window", &AddMainWindow}),
    CManagerHub::AddCreationRow({kFlagPanelWindowRow, "flag panel", &AddFlagPanelWindow}),
    CManagerHub::AddStateEntryRow({CManagerHub::kMainWindowStateRow, "main window", &OnStateEntered}),
    CManagerHub::AddUIShownRow({CManagerHub::kMainWindowShownRow, "main window", &OnUIShown}),
    CManagerHub::SetMainWindowRefresh({&RefreshMainWindow}),
    CUiLayoutTable::BindToSlot<CMainWindow>(8, CManagerHub::ESlot::MainWindow),
};

}  // namespace
