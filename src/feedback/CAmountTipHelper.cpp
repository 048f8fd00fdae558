/*
 * Hands the amount to the shared tip manager with constants for everything else; the main window
 * only has to exist.
 */
#include "feedback/CAmountTipHelper.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "feedback/CTipManager.h"

void CAmountTipHelper::ShowAmountTipAt(std::int32_t amount) {
    CTipManager* tips = AppGlobals::GetMessageUI();
    const CManagerHub* hub = AppGlobals::GetHub();
    if (!tips || !hub || !hub->GetMainWindow()) return;
    tips->ShowAmountTip(amount, kPivot, kCaption, kFont, kPosition, kScale);
}
