// The module 29 windows: the exchange list and its sub-window made with the
// hub on child objects of their own, their messages routed to them while
// the hub holds them, the schedule's effect bundle (code 26) handed back to
// the list, and the module 27 rows' prices scaled by the list's percentages.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable29.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/module29/CModule29SubWindow.h"
#include "screens/module29/CModule29Window.h"

namespace {

// Connects the two windows to the rest of the client through tables filled during static
// initialisation. Network messages, finished downloads and percentage lookups arrive as calls to
// the functions here, and each asks the hub for the window at that moment instead of keeping a
// pointer. A window that is not there therefore yields NoReceiver, false or no percentages.
constexpr int kModule29WindowRow = 190;
constexpr int kModule29SubWindowRow = 191;
constexpr int kModule29EffectStep = 130;

// Null both before the hub exists and while it holds no such window.
CModule29Window* ExchangeWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule29Window() : nullptr;
}

CModule29SubWindow* ExchangeSubWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule29SubWindow() : nullptr;
}

ERouteResult RouteModule29Window(TRouteInput& input) {
    CModule29Window* window = ExchangeWindow();
    if (!window) return ERouteResult::NoReceiver;
    // One handler serves commands 1 and 2, so anything other than kCmdData is taken as the
    // schedule. Binding a further command to it would need a branch of its own.
    if (input.command == CModule29Window::kCmdData) window->OnDataMessage(input.reader.GetMessage());
    else window->OnScheduleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

ERouteResult RouteModule29SubWindow(TRouteInput& input) {
    CModule29SubWindow* window = ExchangeSubWindow();
    if (!window) return ERouteResult::NoReceiver;
    if (input.command == CModule29SubWindow::kCmdBanner) window->OnBannerMessage(input.reader.GetMessage());
    else window->OnRowStateMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule29Bindings[] = {
    {"CModule29Window.OnModule29Cmd1/2", &RouteModule29Window},
    {"CModule29SubWindow.OnModule29Cmd3/4", &RouteModule29SubWindow},
};

// Runs as a startup step because it needs the main controller's download router, which the static
// table below cannot supply.
void AddModule29EffectRoute(CMainController& mc) {
    mc.GetDownloadRouter().Add(CModule29Window::kEffectBundleKind, CModule29Window::kEffectBundleCode,
                               [](const TDownloadResult& result) {
                                   CModule29Window* window = ExchangeWindow();
                                   // False tells the router that nobody took the bundle.
                                   if (!window) return false;
                                   window->OnEntryEffectLoaded(result.name);
                                   return true;
                               },
                               {});
}

// Gathers three independent sources for one row. No window means no result at all, while a missing
// row percentage or player session just leaves that field at its default from TPercents.
std::optional<CDataTable29Row::TPercents> Module29Percents(std::uint16_t rowId) {
    const CModule29Window* window = ExchangeWindow();
    if (!window) return std::nullopt;
    CDataTable29Row::TPercents percents;
    percents.tablePercent = window->GetTablePercent();
    if (const CModule29RowPercent* row = window->FindRowPercent(rowId)) percents.rowPercent = row->percent;
    if (const CPlayerInfo* player = AppGlobals::GetSession()) percents.playerByte = player->GetModule27Byte();
    return percents;
}

// The array exists for the side effects of its initialisers, which run in the order listed; its
// values are not read, hence maybe_unused. Only function pointers and constants are handed over
// here, so neither the hub nor a window has to exist yet.
[[maybe_unused]] const bool kModule29Rows[] = {
    CNetRouteTable::Bind(kModule29Bindings),
    CManagerHub::AddEmptySlotRow<CModule29Window, CManagerHub::ESlot::Module29Window>(
        kModule29WindowRow, "module 29 window"),
    CManagerHub::AddEmptySlotRow<CModule29SubWindow, CManagerHub::ESlot::Module29SubWindow>(
        kModule29SubWindowRow, "module 29 sub-window"),
    CMainController::AddStartupStep(
        {kModule29EffectStep, "module 29 entry effect bundle", &AddModule29EffectRoute}),
    CDataTable29Row::SetPercentLookup(&Module29Percents),
};

}  // namespace
