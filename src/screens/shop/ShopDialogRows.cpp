// The shop windows' row of the confirm dialog's cancel.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "ui/CConfirmDialog.h"

namespace {

// A cancel lets the goods detail window buy again, whoever asked.
void ReleasePurchaseLock() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule27DetailWindow* detail = hub->GetModule27DetailWindow()) detail->GetPurchaseLock()->Reset();
}

constexpr int kPurchaseLockRow = 10;

[[maybe_unused]] const bool kRows[] = {
    CConfirmDialog::CancelRows().Add({kPurchaseLockRow, "goods detail purchase lock", &ReleasePurchaseLock}),
};

}  // namespace
