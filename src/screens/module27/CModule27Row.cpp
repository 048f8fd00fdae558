/*
 * Fills and drives one line of the module 27 rows page. Start finds the child widgets and wires
 * the buttons; ShowEntry then copies an entry into the row and draws it, while SetEntry only
 * stores it. A buy click checks the stored entry against the player, asks for confirmation and
 * ends in SendPurchase, which sends the request and leaves the entry id with the controller and
 * the row index with the window. The widget lookups may come up empty, so the drawing code tests
 * each reference before using it.
 */
#include "screens/module27/CModule27Row.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "features/module27/CModule27Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module27/ShopLineHelpers.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CModule27Row, ENGINE_METHOD(OnBuyClick), ENGINE_METHOD(ShowItemInfo), ENGINE_METHOD(Refresh));

namespace {

constexpr std::string_view kWhoRow = "CModule27Row";

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// Copies only the index and the entry. The widget references and tag sprite names stay empty in
// the copy until BindWidgets finds the copy's own children.
CModule27Row::CModule27Row(const CModule27Row& other) : MonoBehaviour(other), index(other.index), entry_(other.entry_) {}

void CModule27Row::Start() {
    // The order matters: AttachToScrollPanel reads dragForwarder_, which BindWidgets sets.
    BindWidgets();
    AttachToScrollPanel();
}

void CModule27Row::BindWidgets() {
    engine::GameObject* row = gameObject();
    if (engine::GameObject* slotObject = CCommonUtil::FindChild(row, kSlotName)) {
        itemSlot_ = CCommonUtil::GetOrAddComponent<CItemSlot>(slotObject);
        engine::Transform* parent = slotObject->transform()->parent();
        slotHolder_ = parent ? parent->gameObject() : nullptr;
        dragForwarder_ = CCommonUtil::GetOrAddComponent<UIDragPanelContents>(slotObject);
        tagSprite_ = CCommonUtil::FindChildComponent<UISprite>(slotObject, kTagName);
        // The tag stays hidden until ShowEntry meets an entry with a grade from 1 to 3.
        if (UISprite* tag = tagSprite_.get()) tag->gameObject()->SetActive(false);
    }
    // The click handlers hold a reference rather than a bare this and test it at click time, so a
    // click that finds no row does nothing.
    engine::Ref<CModule27Row> self(this);
    buyButton_ = CCommonUtil::FindChildComponent<CImageButton>(row, kBuyButtonName);
    if (CImageButton* b = buyButton_.get())
        b->SetClickAction([self] {
            if (CModule27Row* r = self.get()) r->OnBuyClick();
        });
    infoButton_ = CCommonUtil::FindChildComponent<CImageButton>(row, kInfoButtonName);
    if (CImageButton* b = infoButton_.get())
        b->SetClickAction([self] {
            if (CModule27Row* r = self.get()) r->ShowItemInfo();
        });
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kNameLabelName);
    priceLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kPriceLabelName);
    levelLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kLevelLabelName);
    countLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kCountLabelName);
    // Slot 0 is left empty because grade 0 means no tag; ShowEntry reads slots 1 to 3 only.
    for (std::size_t i = 1; i < kTagSprites.size(); ++i) tagSprites_[i] = std::string(kTagSprites[i]);
}

// Looks for the draggable panel exactly two levels up: the row's parent is the grid and the grid's
// parent is expected to carry the panel. The hierarchy is read once, so the row must already sit
// in its grid when this runs.
void CModule27Row::AttachToScrollPanel() {
    UIDragPanelContents* forwarder = dragForwarder_.get();
    engine::Transform* parent = transform()->parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    if (forwarder && grandparent) forwarder->draggablePanel = grandparent->gameObject()->GetComponent<UIDraggablePanel>();
}

// Without a module 27 controller the old entry stays. The argument must not be this row's own
// entry_, because Reset clears that before the copy is made.
void CModule27Row::SetEntry(const TModule27Entry& entry) {
    if (!CModule27Controller::Find()) return;
    entry_.Reset();
    entry_ = entry;
}

// Stores the entry and draws it. Refresh passes entry_ itself, so the first assignment may be a
// self-assignment. Unlike SetEntry, it stores the entry even when there is no controller.
void CModule27Row::ShowEntry(const TModule27Entry& e) {
    entry_ = e;
    CItemTable* items = CTableRegistry::GetItemTable();
    if (CItemSlot* slot = itemSlot_.get(); slot && items) {
        TItemSlot record;
        record.Reset();
        record.InitFromItem(items->GetRow(e.Id));
        slot->SetItem(record);
    }
    if (UILabel* l = nameLabel_.get()) l->set_text(e.Text);
    if (UILabel* l = priceLabel_.get()) l->set_text(std::to_string(e.Value));
    const CPlayerInfo* player = AppGlobals::GetSession();
    // With no player the level counts as 0, so a nonzero level requirement is then shown as unmet.
    const std::uint8_t level = player ? player->GetLevel() : 0;
    bool levelShown = false;
    if (UILabel* l = levelLabel_.get()) {
        l->set_text(std::to_string(e.LockedLevel));
        // The level box appears only for an unmet requirement: 30 is shown to a level 20 player
        // and hidden from a level 30 one. A requirement of 0 means none.
        levelShown = e.LockedLevel != 0 && e.LockedLevel > level;
        if (engine::Transform* box = l->transform()->parent()) SetActive(box->gameObject(), levelShown);
    }
    if (UILabel* l = countLabel_.get()) {
        l->set_text(std::to_string(e.Remaining));
        if (engine::Transform* box = l->transform()->parent())
            SetActive(box->gameObject(), !levelShown && e.Remaining >= 0);
    }
    if (UISprite* tag = tagSprite_.get()) {
        // The range check also keeps the index inside the four-slot sprite array: grade 4 hides
        // the tag instead of reading past the end.
        const bool tagged = e.Grade >= 1 && e.Grade <= 3;
        if (tagged) tag->set_spriteName(tagSprites_[static_cast<std::size_t>(e.Grade)]);
        tag->gameObject()->SetActive(tagged);
    }
}

// Runs the checks in the order level, remaining count, price; the first that fails shows its tip
// and ends the click. The request goes out only from the dialog's confirm callback.
void CModule27Row::OnBuyClick() {
    try {
        const TModule27Entry& e = entry_;
        // Id 0 marks an empty line, which has nothing to buy.
        if (e.Id == 0) return;
        const CPlayerInfo& player = shop_lines::Player(kWhoRow);
        if (e.LockedLevel != 0 && e.LockedLevel > player.GetLevel()) {
            shop_lines::TipWithLevel(kLevelTip, e.LockedLevel);
            return;
        }
        // Only exactly 0 is sold out. A negative count passes, matching ShowEntry, which hides the
        // count for it.
        if (e.Remaining == 0) {
            shop_lines::Tip(CTextManager::GetText(kSoldOutTip));
            return;
        }
        // Both sides are compared as signed 64-bit numbers. A price of 500 is refused with 499 in
        // hand and accepted with 500; prices below 1 skip the check.
        if (e.Value >= 1 && static_cast<std::int64_t>(e.Value) > static_cast<std::int64_t>(player.GetCurrency1())) {
            shop_lines::Tip(CTextManager::GetText(kShortCurrencyTip));
            return;
        }
        const std::string text = fmt::format("{}{}{}{}{}{}{}", CTextManager::GetText(kAskText), e.Value,
                                             CTextManager::GetText(kCurrency1Unit), CTextManager::GetText(kForText),
                                             kNameSeparator, e.Text, kClosingText);
        engine::Ref<CModule27Row> self(this);
        shop_lines::Dialog(kWhoRow).Show(shop_lines::WindowRoot(), text,
                                         [self] {
                                             if (CModule27Row* r = self.get()) r->SendPurchase();
                                         },
                                         {}, 0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule27Row::SendPurchase() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 27 row: no connection");
    // The braces build a three-byte string, 27, 4, 1, and the entry id follows as a 16-bit number.
    std::string request{char(27), char(4), char(1)};
    CPacketCodec::AppendUInt16(request, entry_.Id);
    connection->SendPacketDefault(request);
    CModule27Controller* controller = CModule27Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 27 row: no module 27 controller");
    controller->SetPendingId(entry_.Id);
    CManagerHub* hub = AppGlobals::GetHub();
    CModule27Window* window = hub ? hub->GetModule27Window() : nullptr;
    if (!window) throw engine::NullReferenceError("module 27 row: no module 27 window");
    // ShowRowEntry later uses this index to find the line it has to redraw.
    window->SetPendingRow(index);
}

// Does nothing when the item table has no row for the entry's id, as for an empty line, or when
// there is no info view.
void CModule27Row::ShowItemInfo() {
    CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(entry_.Id) : nullptr;
    if (!row) return;
    if (CSlotInfoView* view = CSlotInfoView::Find()) view->ShowItem(row);
}
