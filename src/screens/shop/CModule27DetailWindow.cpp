/*
 * Shows one kind of goods with its price and four quantity choices, and carries a purchase from
 * the click to the server's reply. Show stores the goods and their table 29 row and asks to open;
 * Init then binds the widgets and picks the first quantity. A buy click goes through the checks,
 * opens a confirm dialog and takes the purchase lock; agreeing sends the request. OnPurchaseReply
 * shows the gains, refreshes the window and frees the lock. The goods, the offer row and the
 * choice are shared by all these steps, so they are set before anything is drawn or sent.
 */
#include "screens/shop/CModule27DetailWindow.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CModule35View.h"
#include "player/CPlayerInfo.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIButton.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "widgets/CStateBadge.h"

// The toggles call SelectQuantity by its name through a button message, so the method has to be
// registered here.
ENGINE_REGISTER(CModule27DetailWindow, ENGINE_METHOD(SelectQuantity), ENGINE_METHOD(Refresh),
                ENGINE_METHOD(SendPurchase));

namespace {

constexpr engine::Vector3 kGoodsTipScale{12.0f, 12.0f, 1.0f};
constexpr engine::Vector3 kCurrencyTipScale{18.0f, 18.0f, 1.0f};
constexpr float kGoodsTipZ = -80.0f;
constexpr float kCurrencyTipZ = -100.0f;
constexpr float kCurrencyTipLift = 36.0f;
constexpr float kRemainingLabelScale = 14.0f;

// Throws instead of returning null, so callers can use the record at once. The same goes for the
// other Require helpers; the code that calls them runs inside Guard.
const CPlayerInfo& RequirePlayer() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("goods detail window: no local player record");
    return *player;
}

// A missing tip manager just drops the text, whereas Message below throws without a main
// controller.
void Tip(std::string_view text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(text, false);
}

void Message(std::string_view text) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("goods detail window: no main controller");
    mc->ShowMessage(text);
}

CDataTable29& RequireTable29() {
    CDataTable29* table = CTableRegistry::GetTable29();
    if (!table) throw engine::NullReferenceError("goods detail window: no table 29");
    return *table;
}

CConfirmDialog& RequireDialog() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) throw engine::NullReferenceError("goods detail window: no confirm dialog");
    return *dialog;
}

}  // namespace

CModule27DetailWindow::CModule27DetailWindow() { destroyOnClose_ = true; }

// Copies what is being sold and the chosen quantity. The anchor, the callbacks, the widget
// references and the purchase lock are left out, so the copy starts unlocked and unbound.
CModule27DetailWindow::CModule27DetailWindow(const CModule27DetailWindow& other)
    : CWindowBase(other), goods_(other.goods_), offer_(other.offer_), choice_(other.choice_) {}

CModule27DetailWindow* CModule27DetailWindow::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule27DetailWindow() : nullptr;
}

void CModule27DetailWindow::Awake() {
    // Takes the slot without asking whether it is filled, so Find returns the window that woke
    // last.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module27DetailWindow, this);
}

// The purchase lock's timeout is all the Update counts: with it stopped the
// Update sleeps until a lock starts it again.
void CModule27DetailWindow::Update() {
    if (!purchaseLock_.timing) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    purchaseLock_.Tick(engine::Time::deltaTime());
}

CModule35View* CModule27DetailWindow::ModuleView() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetSlot<CModule35View>(CManagerHub::ESlot::Module35View) : nullptr;
}

// The player's grade value serves here as the number of daily purchases made today; the daily
// limit is checked against the same value.
std::int32_t CModule27DetailWindow::DailyCount() { return RequirePlayer().GetGrade(); }

// Turns a choice into the number of units: 1, 2 and 3 stand for themselves, but 4 means 10. Any
// other choice gives 0, which makes the total 0 too.
std::uint8_t CModule27DetailWindow::GetMultiplier(std::int32_t choice) noexcept {
    switch (choice) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 10;
        default: return 0;
    }
}

std::int64_t CModule27DetailWindow::Total(std::uint8_t multiplier) const {
    // The daily goods cost what today's purchases make of it; 64 bits, so
    // that no multiple of a price wraps below the player's balance.
    const std::int64_t unit = goods_.Data().id == kDailyGoodsId
                                  ? CGameFormula::CapTriangular(DailyCount() + 1)
                                  : static_cast<std::int64_t>(offer_.GetCurrentValue());
    // The unit price is multiplied as a whole: an offer at 250 with choice 4 costs 10 * 250 =
    // 2500. For the daily goods with 3 bought today, the price for number 4 is taken for each
    // unit.
    return static_cast<std::int64_t>(multiplier) * unit;
}

// ---- opening

void CModule27DetailWindow::Show(engine::GameObject* anchor, const CDataTable01Row& goods) {
    Guard([&] {
        // Without an anchor or with an empty goods row nothing opens and the goods shown before
        // stay in place.
        if (!anchor || goods.Data().id == 0) return;
        anchor_ = anchor;
        SetGoods(goods);
    });
}

bool CModule27DetailWindow::ShowWithCallback(engine::GameObject* anchor, const CDataTable01Row& goods,
                                             VoidCallback onSubmit, VoidCallback onClose) {
    // Tests the same conditions as Show before it stores anything, so a refused call leaves
    // earlier callbacks alone and can report false.
    if (!anchor || goods.Data().id == 0) return false;
    onSubmit_ = std::move(onSubmit);
    onClose_ = std::move(onClose);
    Show(anchor, goods);
    return true;
}

// Both rows have to be in place before the opening is requested, because the set-up reads them.
// Goods without a row in table 29, or a missing table, leave a default offer.
void CModule27DetailWindow::SetGoods(const CDataTable01Row& goods) {
    goods_ = goods;
    CDataTable29* table = CTableRegistry::GetTable29();
    offer_ = table ? table->GetRowOrDefault(goods.Data().id) : CDataTable29Row{};
    RequestOpen();
}

// ---- set-up

void CModule27DetailWindow::Init() { Setup(); }

// The module view is refreshed before the widgets are bound, since binding asks it which toggles
// to disable. Refresh runs before SelectQuantity because the latter draws only when the quantity
// is allowed; this way the labels are filled in either case.
void CModule27DetailWindow::Setup() {
    Guard([this] {
        if (!GetRoot()) return;
        purchaseLock_.Reset();
        if (CModule35View* view = ModuleView()) view->Refresh();
        BindEvents();
        BindWidgets();
        Refresh();
        SelectQuantity(1);
    });
}

void CModule27DetailWindow::BindWidgets() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        engine::Ref<CModule27DetailWindow> self(this);
        // The callbacks hold a reference to the window and test it when clicked, instead of
        // keeping a plain this.
        const auto close = [self] {
            if (CModule27DetailWindow* w = self.get()) w->RequestClose();
        };
        if (engine::GameObject* bar = CCommonUtil::FindChild(root, kButtonBarName)) {
            buyButton_ = CCommonUtil::FindChildComponent<CImageButton>(bar, kBuyButtonName);
            if (CImageButton* buy = buyButton_.get())
                buy->SetOnClick([self](std::int32_t id) {
                    if (CModule27DetailWindow* w = self.get()) w->OnBuyClick(id);
                });
            closeButton1_ = CCommonUtil::FindChildComponent<CImageButton>(bar, kCloseButton1Name);
            if (CImageButton* b = closeButton1_.get()) b->SetClickAction(close);
            closeButton2_ = CCommonUtil::FindChildComponent<CImageButton>(bar, kCloseButton2Name);
            if (CImageButton* b = closeButton2_.get()) b->SetClickAction(close);
        }
        const CModule35View* view = ModuleView();
        // For the daily goods, unless the view says that each quantity can be bought once, only a
        // single unit is on offer, so the toggles 2 to 4 are disabled below.
        const bool dailyOnlyOne = goods_.Data().id == kDailyGoodsId && view && !view->GetRefreshDetailWindow();
        for (std::int32_t i = 1; i <= 4; ++i) {
            UICheckbox* toggle = CCommonUtil::FindChildComponent<UICheckbox>(root, fmt::format("{}{}", kTogglePrefix, i));
            // The array is indexed by the choice itself, 1 to 4; place 0 is not used.
            toggles_[static_cast<std::size_t>(i)] = toggle;
            if (!toggle) continue;
            CCommonUtil::SetButtonMessage(toggle->gameObject(), i, gameObject(), kSelectQuantityMethod, 0);
            if (dailyOnlyOne && i > 1) SetQuantityToggleLook(toggle, true);
        }
        engine::GameObject* info = CCommonUtil::FindChild(root, kInfoPanelName);
        if (info) {
            remainingLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kRemainingLabelName);
            priceLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kPriceLabelName);
            nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kNameLabelName);
            currencyLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kCurrencyLabelName);
            ownedLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kOwnedLabelName);
            background_ = CCommonUtil::FindChildComponent<UISprite>(info, kBackgroundName);
        }
        CMainController* mc = AppGlobals::GetMainController();
        CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
        // The icon is cloned under the info panel and set where the background is, at depth -1.
        // Without a background it goes to the panel's origin.
        if (info && cache)
            if (CStateBadge* icon = cache->CloneObject<CStateBadge>(kIconName, info)) {
                const engine::Vector3 at = background_ ? background_.get()->transform()->localPosition()
                                                       : engine::Vector3{};
                icon->transform()->set_localPosition({at.x, at.y, -1.0f});
                icon->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            }
        // Only the depth changes: the root's z becomes the anchor's z minus kAnchorDepth, while x
        // and y stay as they are.
        if (engine::GameObject* anchor = anchor_.get()) {
            const engine::Vector3 p = root->transform()->localPosition();
            root->transform()->set_localPosition({p.x, p.y, anchor->transform()->localPosition().z - kAnchorDepth});
        }
    });
}

// ---- what the window shows

void CModule27DetailWindow::Refresh() {
    // Redraws everything from the stored goods, offer and choice and the player record, so it can
    // be called at any time; without a root or goods it does nothing.
    Guard([this] {
        if (!GetRoot() || goods_.Data().id == 0) return;
        const CPlayerInfo& player = RequirePlayer();
        const bool daily = goods_.Data().id == kDailyGoodsId;
        const CModule35View* view = ModuleView();
        // In this mode each quantity of the daily goods can be bought once, and the view's flags
        // tell which are used up. Otherwise one daily limit counts.
        const bool eachOnce = view && view->GetRefreshDetailWindow();
        const std::int64_t total = Total(GetMultiplier(choice_));
        if (UILabel* label = remainingLabel_.get()) {
            // The remaining count belongs to the daily goods alone, so for other goods the label
            // is emptied.
            if (!daily) {
                label->set_text("");
            } else if (eachOnce) {
                label->set_text(CTextManager::GetText(kOnceEachText));
                const float z = label->transform()->localScale().z;
                label->transform()->set_localScale({kRemainingLabelScale, kRemainingLabelScale, z});
            } else {
                label->set_text(FillPlaceholders(CTextManager::GetText(kRemainingText),
                                                 {std::to_string(kDailyLimit - player.GetGrade())}));
            }
        }
        if (UILabel* label = priceLabel_.get()) label->set_text(std::to_string(total));
        if (UILabel* label = nameLabel_.get()) label->set_text(goods_.Data().name);
        if (UILabel* label = currencyLabel_.get()) label->set_text(std::to_string(player.GetCurrency1()));
        const CModule3Cmd69List* list = CModule3Cmd69List::Find();
        const std::int32_t owned = list ? list->SumCount(goods_.Data().id) : 0;
        // With none owned, the text gets an extra prefix in front; the amount itself stands
        // between the opening and closing texts.
        if (UILabel* label = ownedLabel_.get())
            label->set_text(fmt::format("{}{}{}{}{}", owned < 1 ? kOwnedNonePrefix : std::string_view{},
                                        CTextManager::GetText(kOwnedText), CTextManager::GetText(kOwnedOpenText),
                                        owned, CTextManager::GetText(kOwnedCloseText)));
        if (CStateBadge* icon = CCommonUtil::FindChildComponent<CStateBadge>(GetRoot(), kIconName))
            icon->SetCount(goods_.Data().id);
        if (view && eachOnce && daily) ApplyUsedQuantities();
    });
}

// Replaces the label that shows the balance, which is also the place where the reply's currency
// tip appears.
void CModule27DetailWindow::SetCurrencyLabel(UILabel* label) { currencyLabel_ = label; }

UICheckbox* CModule27DetailWindow::GetToggle(std::int32_t choice) const {
    // Choices outside 1 to 4 give null instead of reading past the array.
    if (choice < 1 || choice > 4) return nullptr;
    return toggles_[static_cast<std::size_t>(choice)].get();
}

void CModule27DetailWindow::SelectQuantity(std::int32_t choice) {
    Guard([this, choice] {
        for (std::int32_t i = 1; i <= 4; ++i)
            if (UICheckbox* toggle = GetToggle(i)) toggle->set_isChecked(i == choice);
        // The choice is taken over only when table 29 allows that many units of the offer;
        // otherwise the player gets a tip and the earlier choice stays. The price follows from the
        // Refresh.
        if (RequireTable29().IsAllowed(offer_.Data().id, GetMultiplier(choice))) {
            choice_ = static_cast<std::uint8_t>(choice);
            Refresh();
        } else {
            Tip(CTextManager::GetText(kNotAllowedTip));
        }
    });
}

// ---- purchase

void CModule27DetailWindow::OnBuyClick(std::int32_t) {
    Guard([this] {
        // A purchase still under way blocks a second one until the reply or the lock's timeout
        // frees it.
        if (purchaseLock_.IsLocked()) {
            Message(CTextManager::GetText(kLockedText));
            return;
        }
        const CPlayerInfo& player = RequirePlayer();
        // The level needed comes from the offer row, not from the goods; a level equal to it is
        // enough.
        const std::uint8_t requiredLevel = offer_.Data().byte9;
        if (requiredLevel > player.GetLevel()) {
            Tip(FillPlaceholders(CTextManager::GetText(kLevelTip), {std::to_string(requiredLevel)}));
            return;
        }
        if (goods_.Data().id == 0 || choice_ == 0) return;
        const std::uint8_t m = GetMultiplier(choice_);
        std::string note;
        if (goods_.Data().id == kDailyGoodsId) {
            const CModule35View* view = ModuleView();
            const bool eachOnce = view && view->GetRefreshDetailWindow();
            // The limit counts only where the quantities are not limited one by one, and it stops
            // the purchase once the count has reached it.
            if (!eachOnce && player.GetGrade() >= kDailyLimit) {
                Message(CTextManager::GetText(kDailyLimitText));
                return;
            }
            if (eachOnce) {
                if (view->IsFlagSet(m)) {
                    Message(CTextManager::GetText(kQuantityUsedText));
                    return;
                }
                // From two units on, the dialog gets an extra note naming the quantity; a single
                // unit is asked about without it.
                if (m >= 2)
                    note = fmt::format("{}{}{}{}", kNotePrefix, CTextManager::GetText(kNoteText1),
                                       CTextManager::GetText(kUnitsText),
                                       FillPlaceholders(CTextManager::GetText(kNoteText2), {std::to_string(m)}));
            }
        }
        // Computed once here, so the comparison with the balance and the question in the dialog
        // use the same figure.
        const std::int64_t total = Total(m);
        const CDataTable01* goodsTable = CTableRegistry::GetTable01();
        // Goods that table 01 does not know are dropped without a message, before any dialog
        // opens.
        if (!goodsTable || !goodsTable->GetRow(offer_.Data().id)) return;
        CConfirmDialog& dialog = RequireDialog();
        if (total > static_cast<std::int64_t>(player.GetCurrency1())) {
            dialog.Show(GetRoot(), CTextManager::GetText(kShortCurrencyText), {}, {}, 1);
            return;
        }
        // 64 bits: a pack whose value times the quantity passes 32 bits is
        // still above the cap.
        if (goods_.Data().byte3 == kCurrency2PackType &&
            static_cast<std::int64_t>(goods_.Data().unitValue) * m + player.GetCurrency2() >
                static_cast<std::int64_t>(kCurrency2Cap)) {
            Tip(CTextManager::GetText(kCurrency2CapTip));
            return;
        }
        const std::string text = fmt::format("{}{}{}{}{}{}{}{}", CTextManager::GetText(kAskText), total,
                                             CTextManager::GetText(kCurrency1Unit), CTextManager::GetText(kForText),
                                             kNameSeparator, goods_.Data().name, CTextManager::GetText(kUnitsText), m);
        engine::Ref<CModule27DetailWindow> self(this);
        // Runs only when the player agrees in the dialog, which may be much later, so the window
        // is looked up again through the reference.
        auto send = [self] {
            if (CModule27DetailWindow* w = self.get()) w->SendPurchase();
        };
        if (note.empty()) dialog.Show(GetRoot(), text, send, {}, 0);
        else dialog.ShowWithNote(GetRoot(), text, note, send, {}, 0);
        // Called when the question is shown, not when it is answered. The callback is moved out
        // and cleared before it runs, so it fires once, and one that stores a new callback through
        // ShowWithCallback does not have it wiped afterwards.
        if (onSubmit_) {
            VoidCallback once = std::move(onSubmit_);
            onSubmit_ = nullptr;
            once();
        }
        // The lock is taken as soon as the dialog is open, and every earlier return leaves it
        // free. Update may be asleep and has to be woken, or the lock's timeout would not be
        // counted.
        purchaseLock_.Lock();
        WakeUpdate();
    });
}

void CModule27DetailWindow::SendPurchase() {
    // Tests the goods, the choice and both table rules once more, because time passes between the
    // buy click and the answer in the dialog.
    Guard([this] {
        if (goods_.Data().id == 0 || choice_ == 0) return;
        const std::uint8_t m = GetMultiplier(choice_);
        CDataTable29& table = RequireTable29();
        if (!table.IsAllowed(offer_.Data().id, m)) {
            Tip(CTextManager::GetText(kNotAllowedTip));
            return;
        }
        if (!table.IsWithinLimit(offer_.Data().id, m)) {
            Tip(CTextManager::GetText(kLimitTip));
            return;
        }
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) throw engine::NullReferenceError("goods detail window: no connection");
        // The request is the bytes 27 and 1, then the choice, then the goods id as a 32-bit
        // number. It carries the choice and not the units: for ten units the byte is 4. The braces
        // build the string from these single characters.
        std::string request{char(27), char(1), static_cast<char>(choice_)};
        CPacketCodec::AppendUInt32(request, goods_.Data().id);
        connection->SendPacketDefault(request);
    });
}

void CModule27DetailWindow::OnPurchaseReply(std::string_view message) {
    Guard([this, message] {
        // The reads have to follow the order of the message: a byte, a 32-bit number, a byte and a
        // 16-bit number. The last is read but not used. All of them come before the first change
        // to any state.
        CPacketReader in(message);
        const std::uint8_t goodsAmount = in.ReadByte();
        const std::int32_t currencyAmount = in.ReadInt32();
        const std::uint8_t usedFlags = in.ReadByte();
        in.ReadUInt16();
        CPlayerInfo* player = AppGlobals::GetSession();
        if (!player) throw engine::NullReferenceError("goods detail window: no local player record");
        CStateBadge* icon = CCommonUtil::FindChildComponent<CStateBadge>(GetRoot(), kIconName);
        // The new flags are stored and the view refreshed before the window is redrawn, because
        // the redraw takes the used quantities from the view.
        player->SetModule35Value(usedFlags);
        if (CModule35View* view = ModuleView()) view->Refresh();
        CTipManager* tips = AppGlobals::GetMessageUI();
        // The two tips are independent: a missing icon or label leaves out only its own, and a
        // missing tip manager both.
        if (icon && tips) {
            const engine::Vector3 p = icon->transform()->localPosition();
            tips->ShowAmountTip(goodsAmount, 5, kAmountCaption, {p.x, p.y, kGoodsTipZ}, kGoodsTipScale);
        }
        if (UILabel* label = currencyLabel_.get(); label && tips) {
            const engine::Vector3 p = label->transform()->localPosition();
            tips->ShowAmountTip(currencyAmount, 3, kAmountCaption, {p.x, p.y + kCurrencyTipLift, kCurrencyTipZ},
                                kCurrencyTipScale);
        }
        // Goes back to a single unit, then draws once more for the case where that choice was not
        // allowed and SelectQuantity did not draw. The lock is freed last.
        SelectQuantity(1);
        Refresh();
        purchaseLock_.Reset();
    });
}

// ---- the quantity toggles' looks

bool CModule27DetailWindow::IsQuantityMarkable(std::int32_t choice) const {
    // Only the daily goods have quantities that can be used up, so for other goods marking is
    // refused even where the toggle exists.
    return choice >= 1 && choice <= 4 && GetToggle(choice) && goods_.Data().id == kDailyGoodsId;
}

void CModule27DetailWindow::MarkQuantity(std::int32_t choice, bool used) {
    if (IsQuantityMarkable(choice)) SetQuantityToggleLook(GetToggle(choice), used);
}

// Sets the button, the background sprite and the tick to match. The button and the background are
// both needed and nothing changes without them; the tick is optional.
void CModule27DetailWindow::SetQuantityToggleLook(UICheckbox* toggle, bool disabled) {
    if (!toggle) return;
    engine::GameObject* go = toggle->gameObject();
    UIButton* button = go->GetComponent<UIButton>();
    UISprite* background = CCommonUtil::FindChildComponent<UISprite>(go, kToggleBackgroundName);
    if (!button || !background) return;
    UISprite* mark = CCommonUtil::FindChildComponent<UISprite>(go, kToggleMarkName);
    button->set_isEnabled(!disabled);
    // The last character of the sprite's name tells its state, so it is replaced and the rest
    // kept. An empty name has nothing to remove and becomes the suffix alone.
    std::string name = background->spriteName();
    if (!name.empty()) name.pop_back();
    name.push_back(disabled ? kToggleUsedSuffix : kToggleFreeSuffix);
    background->set_spriteName(std::move(name));
    if (mark) {
        mark->gameObject()->SetActive(!disabled);
        mark->MakePixelPerfect();
    }
}

void CModule27DetailWindow::ApplyUsedQuantities() {
    // The marks go to the window registered in the hub, which Find returns, rather than to this
    // one directly.
    CModule27DetailWindow* window = Find();
    CModule35View* view = ModuleView();
    if (!window || !view) return;
    const auto& flags = view->GetFlags();
    // Flag 0 has no toggle, so the loop starts at 1. Should there be more flags than toggles,
    // MarkQuantity ignores the numbers above 4.
    for (std::size_t i = 1; i < flags.size(); ++i) window->MarkQuantity(static_cast<std::int32_t>(i), flags[i]);
}

// ---- closing

void CModule27DetailWindow::Close() {
    CWindowBase::Close();
    // Runs after the base class has closed the window. As with onSubmit_, the callback is cleared
    // before the call, so it may open the window again with a new one.
    if (onClose_) {
        VoidCallback once = std::move(onClose_);
        onClose_ = nullptr;
        once();
    }
}
