// The module 19 window's offer for a kind 2 entry: the offer panel, the
// purchase that finishes the entry at once for the first currency (19/30),
// and the end of a kind 2 run, whose last pip leads into the module 14
// window through the choice panel.

#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CMainWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"

using module19_window::HubMainWindow;
using module19_window::Required;

namespace {

// The table 14 row whose key is the entry (none for 0).
const CDataTable14Row* Module19OfferRow(std::int32_t entryId) {
    if (entryId == 0) return nullptr;
    const CDataTable14* table = CTableRegistry::GetTable14();
    return table ? table->FindRowByKey(entryId) : nullptr;
}

// Never hands back a null: a missing hub and a missing window both end in Required, so callers use
// the reference without a test of their own.
CModule14Window& Module19RequireModule14Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return Required(hub ? hub->GetModule14Window() : nullptr, "module 14 window");
}

}  // namespace

// Gives 0 when the table is not there. Module14PipCount counts 0 as no key, so the result can be
// passed straight on to it.
std::int32_t CModule19Window::Module14Key(std::int32_t entryId) {
    const CDataTable14* table = CTableRegistry::GetTable14();
    return table ? table->FindIdByKey(entryId) : 0;
}

std::uint8_t CModule19Window::Module14PipCount(std::int32_t key) {
    const CDataTable14* table = CTableRegistry::GetTable14();
    // The table takes a 16-bit key, so the range is checked before the cast. Without it 65537
    // would narrow to 1 and read the count of another key.
    if (!table || key <= 0 || key > 0xFFFF) return 0;
    return table->GetEnabled(static_cast<std::uint16_t>(key));
}

void CModule19Window::ShowOfferPanel() {
    Required(offerPanel_.get(), kOfferPanelName).SetActive(true);
}

// The server's answer to a purchase (of this window's or the module 14
// window's) closes both panels, whether the window shows or not.
void CModule19Window::HideOfferPanel() {
    CCommonUtil::SetObjectActive(offerPanel_.get(), false);
}

void CModule19Window::HidePurchasePanel() {
    CCommonUtil::SetObjectActive(purchasePanel_.get(), false);
}

void CModule19Window::OnOfferBuyButton() {
    const CDataTable14Row* row = Module19OfferRow(entryId_);
    if (!row) return;
    // Only a feature byte of 0 leads to the purchase; any other value ends in the blocked message,
    // and both panels stay as they are.
    if (row->Data().featureByte == 0) {
        ShowPurchasePanel();
        return;
    }
    if (CMainController* mc = AppGlobals::GetMainController())
        mc->ShowMessage(AppGlobals::GetText(kTextPurchaseBlocked));
}

// Price and label are both looked up before anything changes on screen, so a failure leaves the
// offer panel as it was. The offer panel goes away only after the purchase panel is up.
void CModule19Window::ShowPurchasePanel() {
    engine::GameObject* panel = purchasePanel_.get();
    if (!panel) return;
    // The returned window is dropped: GetFinishPrice is called on the class, and this line only
    // insists that the window exists first.
    Module19RequireModule14Window();
    const std::int32_t price = CModule14Window::GetFinishPrice(entryId_);
    UILabel* label = Part<UILabel>(panel, kPurchasePriceName);
    // -1 is the mark for no price. A price of 0 is a real price and passes.
    if (price == -1 || !label) {
        CScreenLogger::LogWarning(kNoPriceWarning);
        return;
    }
    label->set_text(FillPlaceholders(AppGlobals::GetText(kTextPurchasePrice), {std::to_string(price)}));
    panel->SetActive(true);
    CCommonUtil::SetObjectActive(offerPanel_.get(), false);
}

void CModule19Window::SetPurchasePanelZ(float z) {
    if (engine::GameObject* panel = purchasePanel_.get()) CCommonUtil::SetLocalZ(panel->transform(), z);
}

void CModule19Window::OnPurchaseConfirmButton() {
    Module19RequireModule14Window();
    // The entry may have lost its price since the panel opened (it completed,
    // say): without one nothing is bought.
    const std::int32_t price = CModule14Window::GetFinishPrice(entryId_);
    if (price == -1) {
        CScreenLogger::LogWarning(kNoPriceWarning);
        return;
    }
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Without a player the balance counts as 0, so any price above 0 is refused with the tip. A
    // balance equal to the price is enough.
    const std::int64_t currency = player ? player->GetCurrency1() : 0;
    if (currency < price) {
        if (CTipManager* tips = AppGlobals::GetMessageUI())
            tips->ShowPlainTip(AppGlobals::GetText(kTextNotEnoughCurrency));
        return;
    }
    const CDataTable14Row* row = Module19OfferRow(entryId_);
    if (!row) return;
    // Four single bytes come first, then the entry id. The string is built from a list of
    // characters, so a level or sub value of 0 stays in it as a byte instead of ending it.
    std::string m{static_cast<char>(CModule19Controller::kModule), static_cast<char>(kCmdPurchase),
                  static_cast<char>(row->Data().level), static_cast<char>(row->Data().subValue)};
    CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(entryId_));
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(m);
    module19_window::RequireController().StampRequestTime();
}

void CModule19Window::OnPipArrived() {
    Required(endPanel_.get(), kEndPanelName).SetActive(false);
    CModule14Window& module14 = Module19RequireModule14Window();
    const std::int32_t key = Module14Key(entryId_);
    module14.RecordKey(key);
    pipCount_ = Module14PipCount(key);
    // pipOwned_ is only ever 0 or 1 here. An entry with one pip that the list contains gives 1 ==
    // 1 and raises the choice panel; a count of 3 never matches.
    pipOwned_ = module14.ListContains(key) ? 1 : 0;
    if (pipCount_ == pipOwned_) CCommonUtil::SetObjectActive(choicePanel_.get(), true);
    ShowPanel(1);
    if (CMainWindow* main = HubMainWindow()) main->SetVisible(true);
    SetPanelMode(false);
}

// This window gives up panel mode and asks to close before the other one is asked to open. The
// settings on the module 14 window are made before RequestOpen, so they are in place when it
// opens.
void CModule19Window::OpenModule14Window(bool sendOnShow) {
    SetPanelMode(false);
    module19_window::RequireController().ResetFlag();
    RequestClose();
    CModule14Window& module14 = Module19RequireModule14Window();
    module14.SetKeepList(true);
    // The flag is only switched on here; with sendOnShow false, whatever value it already has is
    // left alone.
    if (sendOnShow) module14.SetSendOnShow(true);
    module14.RequestOpen();
}

// The two choice buttons both move to the module 14 window and differ only in the send-on-show
// request.
void CModule19Window::OnChoiceButtonA() {
    OpenModule14Window(true);
}

void CModule19Window::OnChoiceButtonB() {
    OpenModule14Window(false);
}

// The way out without module 14: the choice is hidden and the run ends through CloseEndPanel.
void CModule19Window::OnChoiceCloseButton() {
    CCommonUtil::SetObjectActive(choicePanel_.get(), false);
    CloseEndPanel();
}
