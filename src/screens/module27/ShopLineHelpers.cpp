/*
 * Gives the offer lines their access to the player, the dialogs and their own widgets. Player and
 * Dialog throw when their object is missing, and a line's guarded body turns that into a log
 * entry; the other helpers quietly do nothing or return null. CLineWidgets has its view set first,
 * then Bind looks up the children and hooks the buttons, and Clear undoes both.
 */
#include "screens/module27/ShopLineHelpers.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "screens/module27/CModule27Window.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"

namespace shop_lines {

const CPlayerInfo& Player(std::string_view who) {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError(std::string(who) + ": no local player record");
    return *player;
}

void Tip(std::string_view text) {
    // Without the message UI the tip is dropped and the caller carries on.
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(text, false);
}

void TipWithLevel(std::int32_t textId, std::int32_t level) {
    Tip(FillPlaceholders(CTextManager::GetText(textId), {std::to_string(level)}));
}

CConfirmDialog& Dialog(std::string_view who) {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) throw engine::NullReferenceError(std::string(who) + ": no confirm dialog");
    return *dialog;
}

engine::GameObject* WindowRoot() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule27Window* window = hub ? hub->GetModule27Window() : nullptr;
    return window ? window->GetRoot() : nullptr;
}

void ShowItemInfo(std::uint16_t itemId) {
    CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    if (!row) return;
    // The slot is filled from the table row alone, so no item in the player's possession is
    // needed.
    TItemSlot slot;
    slot.InitFromItem(row);
    if (CSlotInfoView* view = CSlotInfoView::Find()) view->ShowSlot(slot);
}

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

void CLineWidgets::Clear() {
    // The actions come off first, because the buttons can no longer be reached once the references
    // are cleared.
    if (CImageButton* b = buy.get()) b->SetClickAction({});
    if (CImageButton* b = info.get()) b->SetClickAction({});
    view = nullptr;
    name = nullptr;
    desc = nullptr;
    price = nullptr;
    state = nullptr;
    buy = nullptr;
    info = nullptr;
    lock = nullptr;
}

void CLineWidgets::Bind(const TLineNames& names, std::function<void()> onBuy,
                        std::function<void()> onInfo) {
    // The caller must have set the view already. A child that is not found leaves its reference
    // null, which the users of the widgets check for.
    engine::GameObject* line = view.get();
    name = LineWidget<UILabel>(line, names.name);
    desc = LineWidget<UILabel>(line, names.desc);
    price = LineWidget<UILabel>(line, names.price);
    state = LineWidget<UILabel>(line, names.state);
    buy = LineWidget<CImageButton>(line, names.buy);
    if (CImageButton* b = buy.get()) b->SetClickAction(std::move(onBuy));
    info = LineWidget<CImageButton>(line, names.info);
    if (CImageButton* b = info.get()) {
        b->SetClickAction(std::move(onInfo));
        // Stays hidden until the entry's refresh finds an offer that has item information.
        b->gameObject()->SetActive(false);
    }
    lock = CCommonUtil::FindChildComponent<UISprite>(line, names.lock);
}

}  // namespace shop_lines
