/*
 * Declares an entry that pairs copies of two table rows with the widgets of a line it does not
 * own. The public calls cover its life: construct, SetView, Refresh when the player's data
 * changes, and SetView with null or destruction to let go. The click handlers are public too,
 * while the bodies that may throw are private and run behind a guard.
 */
#pragma once
// One line of the module 27 window's second list: a module 39 offer (table
// 37) of a goods (table 1), bought with currency 2 through 39/1. Its buy
// button stays enabled in every state; offer 20001 goes without a question.

#include <cstdint>
#include <string_view>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable37.h"
#include "engine/objects/Object.h"
#include "screens/module27/ShopLineHelpers.h"

class CImageButton;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

// Text ids and child names are kept here as constants; the child names must match the line's
// prefab, or the widget stays unset and is skipped.
class CModule39Entry {
public:
    static constexpr std::int32_t kLevelLockText = 100275;
    static constexpr std::int32_t kLevelTip = 100272;
    static constexpr std::int32_t kRemainingText = 100276;
    static constexpr std::int32_t kFreeText = 2700001;
    static constexpr std::int32_t kPriceText = 1500001;
    static constexpr std::int32_t kCurrency2Unit = 400012;
    static constexpr std::int32_t kShortCurrencyTip = 100273;
    static constexpr std::int32_t kLimitTip = 100274;
    static constexpr std::int32_t kAskText = 100123;
    static constexpr std::int32_t kForText = 1500013;
    // The value of the offer's byte3 for which the info button is shown.
    static constexpr std::uint8_t kItemKind = 2;
    // The offer that is bought without a question.
    static constexpr std::uint16_t kDirectOfferId = 20001;

    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kDescLabelName = "DescLabel";
    static constexpr std::string_view kPriceLabelName = "PriceLabel";
    static constexpr std::string_view kStateLabelName = "LimitLabel";
    static constexpr std::string_view kBuyButtonName = "PayButton";
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kLockMarkerName = "LockMarker";

    CModule39Entry(std::int32_t index, const CDataTable01Row& goods, const CDataTable37Row& offer);
    ~CModule39Entry();
    // A copy would share the line's buttons, whose actions point at one particular entry.
    CModule39Entry(const CModule39Entry&) = delete;
    CModule39Entry& operator=(const CModule39Entry&) = delete;

    void Reset();
    std::int32_t GetIndex() const noexcept { return index_; }
    engine::GameObject* GetView() const { return w_.view.get(); }
    void SetView(engine::GameObject* view);
    CDataTable01Row GetGoodsRow() const { return goods_; }
    // Stores the row only; the labels keep their old text until the next Refresh.
    void SetGoodsRow(const CDataTable01Row& row) { goods_ = row; }
    const CDataTable37Row& GetOfferRow() const noexcept { return offer_; }
    void Bind();
    void Refresh();
    void OnBuyClick();
    void OnInfoClick();
    void SendBuy();
    // The confirm's action: the limit checked again, then 39/1.
    static void SendBuyOffer(std::uint16_t id);

private:
    // Both bodies may throw, for instance without a player record, so they are reached through
    // Refresh and OnBuyClick, which log it.
    void RefreshBody();
    void BuyBody();

    CDataTable01Row goods_;
    CDataTable37Row offer_;
    // Place in the list, counted from 0; -1 after a Reset.
    std::int32_t index_ = -1;
    shop_lines::CLineWidgets w_;
};
