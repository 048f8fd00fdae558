#include "screens/module27/CModule27Entry.h"

#include <fmt/format.h>

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable36.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/module27/ShopLineHelpers.h"
#include "screens/module3/CModule3Sub69Window.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CGameFormula.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"

namespace {

constexpr std::string_view kWho = "CModule27Entry";

std::string FillLevel(std::int32_t textId, std::int32_t level) {
    return FillPlaceholders(CTextManager::GetText(textId), {std::to_string(level)});
}

}  // namespace

CModule27Entry::CModule27Entry(std::int32_t index, const CDataTable01Row& goods,
                               const CDataTable29Row& offer) {
    Reset();
    goods_ = goods;
    offer_ = offer;
    index_ = index;
    Refresh();
}

CModule27Entry::~CModule27Entry() {
    Reset();
}

void CModule27Entry::Reset() {
    w_.Clear();
    goods_ = CDataTable01Row{};
    offer_ = CDataTable29Row{};
    index_ = -1;
    buySprite_ = nullptr;
}

void CModule27Entry::SetView(engine::GameObject* view) {
    w_.view = view;
    Bind();
}

std::int32_t CModule27Entry::Remaining() const {
    return static_cast<std::int32_t>(offer_.Data().limit) -
           shop_lines::Player(kWho).GetStatusA(offer_.Data().limitSource);
}

void CModule27Entry::Bind() {
    try {
        engine::GameObject* view = w_.view.get();
        if (!view) {
            Reset();
            return;
        }
        // The entry lives in the window's list for as long as its line does.
        CModule27Entry* self = this;
        w_.Bind(
            {kNameLabelName, kDescLabelName, kPriceLabelName, kStateLabelName, kBuyButtonName,
             kInfoButtonName, kLockMarkerName},
            [self] { self->OnBuyClick(); }, [self] { self->OnInfoClick(); });
        if (CImageButton* buy = w_.buy.get())
            buySprite_ = buy->gameObject()->GetComponentInChildren<UISprite>();
        Refresh();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kWho, e);
    }
}

void CModule27Entry::Refresh() {
    shop_lines::Guarded(kWho, &CModule27Entry::RefreshBody, *this);
}

void CModule27Entry::RefreshBody() {
    const TDataTable01Row& goods = goods_.Data();
    const TDataTable29Row& offer = offer_.Data();
    if (goods.id == 0) return;
    const CPlayerInfo& player = shop_lines::Player(kWho);
    std::int64_t price = offer_.GetCurrentValue();
    if (goods.id == kDailyGoodsId) price = CGameFormula::CapTriangular(player.GetGrade() + 1);
    if (UILabel* l = w_.name.get()) l->set_text(offer.text6);
    if (UILabel* l = w_.desc.get()) l->set_text(goods.text2);
    shop_lines::Show(w_.lock.get(), false);
    if (CImageButton* buy = w_.buy.get()) {
        buy->set_enabled(true);
        buy->normalSprite = std::string(kNormalSprite);
        buy->hoverSprite = std::string(kNormalSprite);
        buy->pressedSprite = std::string(kSelectedSprite);
        CCommonUtil::SetSpriteName(buySprite_.get(), kNormalSprite);
    }
    shop_lines::Show(w_.state.get(), false);
    if (player.GetLevel() < offer.byte9) {
        shop_lines::Show(w_.lock.get(), true);
        if (UILabel* l = w_.state.get()) {
            shop_lines::Show(l, true);
            l->set_text(FillLevel(kLevelLockText, offer.byte9));
        }
        if (CImageButton* buy = w_.buy.get()) {
            buy->set_enabled(false);
            buy->normalSprite = std::string(kLockedSprite);
            buy->hoverSprite = std::string(kLockedSprite);
            buy->pressedSprite = std::string(kLockedSprite);
            CCommonUtil::SetSpriteName(buySprite_.get(), kLockedSprite);
        }
    } else if (offer.limit != 0) {
        if (UILabel* l = w_.state.get()) {
            shop_lines::Show(l, true);
            const std::int32_t remaining = Remaining();
            const std::string count = remaining < 1 ? std::string(kSoldOutFragment)
                                                    : fmt::format("{}{}", kCountPrefix, remaining);
            l->set_text(fmt::format(
                "{}{}{}{}", kOpenFragment,
                CTextManager::GetText(offer.byte13 != 0 ? kLimitedText : kRemainingText), count,
                kCloseFragment));
        }
    }
    if (UILabel* l = w_.price.get())
        l->set_text(fmt::format("{}{}{}", CTextManager::GetText(kPriceText), price,
                                CTextManager::GetText(kCurrency1Unit)));
    if (CImageButton* info = w_.info.get()) {
        bool shown = offer.byte4 == kItemKind || offer.byte4 == kInfoKind;
        if (goods.category == kBundleCategory)
            if (const CDataTable36* bundles = CTableRegistry::GetTable36())
                shown = shown || bundles->IsModeSatisfied(
                                     static_cast<std::uint16_t>(goods.unitValue & 0xffff));
        info->gameObject()->SetActive(shown);
    }
}

void CModule27Entry::OnBuyClick() {
    shop_lines::Guarded(kWho, &CModule27Entry::BuyBody, *this);
}

void CModule27Entry::BuyBody() {
    const TDataTable29Row& offer = offer_.Data();
    if (goods_.Data().id == 0) return;
    const CPlayerInfo& player = shop_lines::Player(kWho);
    if (player.GetLevel() < offer.byte9) {
        shop_lines::TipWithLevel(kLevelTip, offer.byte9);
        return;
    }
    if (offer.byte4 == kItemKind || offer.limit != 0 || offer.restricted != 0) {
        const std::int64_t price = offer_.GetCurrentValue();
        if (static_cast<std::int64_t>(player.GetCurrency1()) < price) {
            shop_lines::Tip(CTextManager::GetText(kShortCurrencyTip));
            return;
        }
        CDataTable29* table = CTableRegistry::GetTable29();
        if (!table) throw engine::NullReferenceError("module 27 line: no table 29");
        if (!table->IsWithinLimit(offer.id, 1)) {
            shop_lines::Tip(CTextManager::GetText(kLimitTip));
            return;
        }
        if (offer.byte4 == kRestrictedKind) {
            const CDataTable01* goodsTable = CTableRegistry::GetTable01();
            const CDataTable01Row* row = goodsTable ? goodsTable->GetRow(offer.id) : nullptr;
            if (row && row->Data().category == kRestrictedCategory && player.GetCount232() > 0) {
                shop_lines::Tip(CTextManager::GetText(kRestrictedTip));
                return;
            }
        }
        const std::string text =
            fmt::format("{}{}{}{}{}{}{}", CTextManager::GetText(kAskText), price,
                        CTextManager::GetText(kCurrency1Unit), CTextManager::GetText(kForText),
                        kNameOpen, offer.text6, kNameClose);
        const std::uint16_t id = offer.id;
        shop_lines::Dialog(kWho).Show(
            shop_lines::WindowRoot(), text, [id] { SendBuyOffer(id); }, {}, 0);
        return;
    }
    if (CModule27DetailWindow* detail = CModule27DetailWindow::Find())
        detail->Show(shop_lines::WindowRoot(), goods_);
}

void CModule27Entry::SendBuy() {
    SendBuyOffer(offer_.Data().id);
}

void CModule27Entry::SendBuyOffer(std::uint16_t id) {
    if (id == 0) return;
    CDataTable29* table = CTableRegistry::GetTable29();
    if (!table) throw engine::NullReferenceError("module 27 line: no table 29");
    if (!table->IsWithinLimit(id, 1)) {
        shop_lines::Tip(CTextManager::GetText(kLimitTip));
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 27 line: no connection");
    std::string request{char(27), char(1), char(1)};
    CPacketCodec::AppendUInt32(request, id);
    connection->SendPacketDefault(request);
}

void CModule27Entry::OnInfoClick() {
    try {
        const TDataTable01Row& goods = goods_.Data();
        if (offer_.Data().byte4 == kItemKind) {
            shop_lines::ShowItemInfo(offer_.Data().word5);
            return;
        }
        if (goods.category != kBundleCategory) return;
        CManagerHub* hub = AppGlobals::GetHub();
        CModule3Sub69Window* window = hub ? hub->GetModule3Sub69Window() : nullptr;
        const CDataTable36* bundles = CTableRegistry::GetTable36();
        if (!window || !bundles) return;
        window->OpenWithRow(bundles->GetRow(static_cast<std::uint16_t>(goods.unitValue & 0xffff)),
                            0, 0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kWho, e);
    }
}
