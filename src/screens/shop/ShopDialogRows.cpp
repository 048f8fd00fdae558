// The goods detail window's rows: made with the hub on its own child object,
// the 27/1 reply routed to it, and the confirm dialog's cancel releasing its
// purchase lock.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "ui/CConfirmDialog.h"

namespace {

constexpr int kModule27DetailWindowRow = 181;
constexpr int kPurchaseLockRow = 10;

// A cancel lets the goods detail window buy again, whoever asked.
void ReleasePurchaseLock() {
    if (CModule27DetailWindow* detail = CModule27DetailWindow::Find()) detail->GetPurchaseLock()->Reset();
}

ERouteResult RoutePurchaseReply(TRouteInput& input) {
    CModule27DetailWindow* detail = CModule27DetailWindow::Find();
    if (!detail) return ERouteResult::NoReceiver;
    detail->OnPurchaseReply(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kDetailBindings[] = {
    {"CModule27DetailWindow.OnModule27Cmd1", &RoutePurchaseReply},
};

[[maybe_unused]] const bool kRows[] = {
    CConfirmDialog::CancelRows().Add(
        {kPurchaseLockRow, "goods detail purchase lock", &ReleasePurchaseLock}),
    CManagerHub::AddEmptySlotRow<CModule27DetailWindow, CManagerHub::ESlot::Module27DetailWindow>(
        kModule27DetailWindowRow, "module 27 detail window"),
    CNetRouteTable::Bind(kDetailBindings),
};

}  // namespace
