#pragma once
// One line of the module 27 window's first list: a module 27 offer (table
// 29) of a goods (table 1), bought with currency 1. Fills its line (name,
// description, price, level lock, remaining purchases, info button) and
// turns the buy button into the purchase: straight to the confirm dialog and
// 27/1 for an item, limited or restricted offer, else the detail window.

#include <cstdint>
#include <string_view>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "engine/objects/Object.h"
#include "screens/module27/ShopLineHelpers.h"

class CImageButton;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class CModule27Entry {
public:
    static constexpr std::int32_t kLevelLockText = 100271;
    static constexpr std::int32_t kLevelTip = 100272;
    static constexpr std::int32_t kLimitedText = 100279;
    static constexpr std::int32_t kRemainingText = 100256;
    static constexpr std::int32_t kPriceText = 1500001;
    static constexpr std::int32_t kCurrency1Unit = 400011;
    static constexpr std::int32_t kShortCurrencyTip = 100258;
    static constexpr std::int32_t kLimitTip = 100253;
    static constexpr std::int32_t kRestrictedTip = 100290;
    static constexpr std::int32_t kAskText = 100123;
    static constexpr std::int32_t kForText = 1500002;
    static constexpr std::uint8_t kItemKind = 2;
    static constexpr std::uint8_t kRestrictedKind = 1;
    static constexpr std::uint8_t kInfoKind = 3;
    static constexpr std::uint8_t kBundleCategory = 10;
    static constexpr std::uint8_t kRestrictedCategory = 20;
    static constexpr std::uint16_t kDailyGoodsId = 10001;

    // Children of a list line.
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kDescLabelName = "DescLabel";
    static constexpr std::string_view kPriceLabelName = "PriceLabel";
    static constexpr std::string_view kStateLabelName = "StateLabel";
    static constexpr std::string_view kBuyButtonName = "BuyButton";
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kLockMarkerName = "LockMarker";
    static constexpr std::string_view kNormalSprite = "btn_buy";
    static constexpr std::string_view kSelectedSprite = "btn_buy_down";
    static constexpr std::string_view kLockedSprite = "btn_buy_locked";
    // The state line's fragments and those around the offer name in the question.
    static constexpr std::string_view kOpenFragment = "[ffd200]";
    static constexpr std::string_view kCloseFragment = "[-]";
    static constexpr std::string_view kSoldOutFragment = "0";
    static constexpr std::string_view kCountPrefix = "";
    static constexpr std::string_view kNameOpen = " [";
    static constexpr std::string_view kNameClose = "]";

    CModule27Entry(std::int32_t index, const CDataTable01Row& goods, const CDataTable29Row& offer);
    ~CModule27Entry();
    CModule27Entry(const CModule27Entry&) = delete;
    CModule27Entry& operator=(const CModule27Entry&) = delete;

    void Reset();
    std::int32_t GetIndex() const noexcept { return index_; }
    engine::GameObject* GetView() const { return w_.view.get(); }
    void SetView(engine::GameObject* view);
    CDataTable01Row GetGoodsRow() const { return goods_; }
    void SetGoodsRow(const CDataTable01Row& row) { goods_ = row; }
    const CDataTable29Row& GetOfferRow() const noexcept { return offer_; }
    void Bind();
    void Refresh();
    void OnBuyClick();
    void OnInfoClick();
    void SendBuy();
    // The confirm's action: the limit checked again, then 27/1 with quantity choice 1.
    static void SendBuyOffer(std::uint16_t id);
    // Remaining purchases: the limit minus the player's mark at the offer's position.
    std::int32_t Remaining() const;

private:
    void RefreshBody();
    void BuyBody();

    CDataTable01Row goods_;
    CDataTable29Row offer_;
    std::int32_t index_ = -1;
    shop_lines::CLineWidgets w_;
    engine::Ref<UISprite> buySprite_;
};
