/*
 * Fills one offer line and carries a click on it through to the buy request. An entry starts with
 * its rows and no widgets; SetView finds the widgets through Bind, which then calls Refresh to
 * write the texts. A buy click passes the checks in BuyBody and either sends at once or asks
 * first, and both ways end in SendBuyOffer. Losing the view resets the entry to blank, after which
 * goods id 0 makes refresh and buy do nothing.
 */
#include "screens/module27/CModule39Entry.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/module27/CModule27Entry.h"
#include "screens/module27/ShopLineHelpers.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"

namespace {

constexpr std::string_view kWho39 = "CModule39Entry";

}  // namespace

// The Refresh here finds no widgets yet and writes nothing; the line gets its texts once SetView
// is called.
CModule39Entry::CModule39Entry(std::int32_t index, const CDataTable01Row& goods,
                               const CDataTable37Row& offer) {
    Reset();
    goods_ = goods;
    offer_ = offer;
    index_ = index;
    Refresh();
}

// The button actions hold a bare pointer to this entry, so they must be taken off the buttons
// before it dies.
CModule39Entry::~CModule39Entry() {
    Reset();
}

void CModule39Entry::Reset() {
    w_.Clear();
    goods_ = CDataTable01Row{};
    offer_ = CDataTable37Row{};
    index_ = -1;
}

// A null view is the way to detach: Bind then resets the entry, rows and index included, so it
// cannot simply be given another view afterwards.
void CModule39Entry::SetView(engine::GameObject* view) {
    w_.view = view;
    Bind();
}

void CModule39Entry::Bind() {
    try {
        engine::GameObject* view = w_.view.get();
        if (!view) {
            Reset();
            return;
        }
        CModule39Entry* self = this;
        w_.Bind(
            {kNameLabelName, kDescLabelName, kPriceLabelName, kStateLabelName, kBuyButtonName,
             kInfoButtonName, kLockMarkerName},
            [self] { self->OnBuyClick(); }, [self] { self->OnInfoClick(); });
        // Has to follow the widget binding, which hides the info button; the refresh decides
        // whether it shows again.
        Refresh();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kWho39, e);
    }
}

void CModule39Entry::Refresh() {
    shop_lines::Guarded(kWho39, &CModule39Entry::RefreshBody, *this);
}

void CModule39Entry::RefreshBody() {
    const TDataTable37Data& offer = offer_.Data();
    // Id 0 marks a blank entry, as Reset leaves it.
    if (goods_.Data().id == 0) return;
    const CPlayerInfo& player = shop_lines::Player(kWho39);
    const std::int32_t price = offer.int7;
    if (UILabel* l = w_.name.get()) l->set_text(offer.text5);
    if (UILabel* l = w_.desc.get()) l->set_text(goods_.Data().text2);
    // Both start hidden because the line object may still show the state of an earlier refresh or
    // offer.
    shop_lines::Show(w_.lock.get(), false);
    shop_lines::Show(w_.state.get(), false);
    // The level lock wins over the remaining count, as both share one label. An offer with neither
    // a lock nor a limit leaves the label hidden.
    if (player.GetLevel() < offer.byte8) {
        shop_lines::Show(w_.lock.get(), true);
        if (UILabel* l = w_.state.get()) {
            shop_lines::Show(l, true);
            l->set_text(FillPlaceholders(CTextManager::GetText(kLevelLockText),
                                         {std::to_string(offer.byte8)}));
        }
    } else if (offer.limit != 0) {
        if (UILabel* l = w_.state.get()) {
            shop_lines::Show(l, true);
            // Clamped at 0: limit 5 with 2 bought shows 3, and with 7 it shows 0 rather than -2.
            const std::int32_t remaining =
                std::max(0, static_cast<std::int32_t>(offer.limit) - player.GetStatusB(offer.kind));
            l->set_text(fmt::format(
                "{}{}{}{}{}", CModule27Entry::kOpenFragment, CTextManager::GetText(kRemainingText),
                CModule27Entry::kCountPrefix, remaining, CModule27Entry::kCloseFragment));
        }
    }
    // A price below 1 reads as the free text; any other is put between the price text and the
    // currency unit.
    if (UILabel* l = w_.price.get())
        l->set_text(price < 1 ? fmt::format("{}{}{}", CModule27Entry::kOpenFragment,
                                            CTextManager::GetText(kFreeText),
                                            CModule27Entry::kCloseFragment)
                              : fmt::format("{}{}{}", CTextManager::GetText(kPriceText), price,
                                            CTextManager::GetText(kCurrency2Unit)));
    if (CImageButton* info = w_.info.get()) info->gameObject()->SetActive(offer.byte3 == kItemKind);
}

void CModule39Entry::OnBuyClick() {
    shop_lines::Guarded(kWho39, &CModule39Entry::BuyBody, *this);
}

// The checks run in order and the first that fails ends the click, so a player below the level
// sees the level tip even when currency is short too.
void CModule39Entry::BuyBody() {
    const TDataTable37Data& offer = offer_.Data();
    if (goods_.Data().id == 0) return;
    const CPlayerInfo& player = shop_lines::Player(kWho39);
    if (player.GetLevel() < offer.byte8) {
        shop_lines::TipWithLevel(kLevelTip, offer.byte8);
        return;
    }
    if (offer.limit == 0) return;
    // Compared in 64 bits, so the balance and the price are not mixed at different widths. A
    // balance equal to the price is enough.
    if (static_cast<std::int64_t>(player.GetCurrency2()) < offer.int7) {
        shop_lines::Tip(CTextManager::GetText(kShortCurrencyTip));
        return;
    }
    const CDataTable37* table = CTableRegistry::GetTable37();
    if (!table) throw engine::NullReferenceError("module 39 line: no table 37");
    if (!table->IsWithinLimit(offer.id, 1)) {
        shop_lines::Tip(CTextManager::GetText(kLimitTip));
        return;
    }
    if (offer.id == kDirectOfferId) {
        SendBuy();
        return;
    }
    const std::string text =
        fmt::format("{}{}{}{}{}{}{}", CTextManager::GetText(kAskText), offer.int7,
                    CTextManager::GetText(kCurrency2Unit), CTextManager::GetText(kForText),
                    CModule27Entry::kNameOpen, offer.text5, CModule27Entry::kNameClose);
    // Only the id is captured, not the entry, since a rebuild can destroy the entry while the
    // question is still open.
    const std::uint16_t id = offer.id;
    shop_lines::Dialog(kWho39).Show(
        shop_lines::WindowRoot(), text, [id] { SendBuyOffer(id); }, {}, 0);
}

void CModule39Entry::SendBuy() {
    SendBuyOffer(offer_.Data().id);
}

// Static, so it works without an entry. The limit is tested again because it may have been reached
// between the question and the answer.
void CModule39Entry::SendBuyOffer(std::uint16_t id) {
    if (id == 0) return;
    const CDataTable37* table = CTableRegistry::GetTable37();
    if (!table) throw engine::NullReferenceError("module 39 line: no table 37");
    if (!table->IsWithinLimit(id, 1)) {
        shop_lines::Tip(CTextManager::GetText(kLimitTip));
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 39 line: no connection");
    // The braces build a string of exactly two bytes, 39 and 1; the 16-bit id follows, widened to
    // 32 bits.
    std::string request{char(39), char(1)};
    CPacketCodec::AppendUInt32(request, id);
    connection->SendPacketDefault(request);
}

void CModule39Entry::OnInfoClick() {
    try {
        shop_lines::ShowItemInfo(offer_.Data().word4);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kWho39, e);
    }
}
