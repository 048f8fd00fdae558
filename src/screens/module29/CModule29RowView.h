#pragma once
// One row of the module 29 list: finds the row object's widgets, holds the
// row's offer or range reward with the icon widget or goods badge it shows,
// and opens the item information when an item row is pressed.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/objects/Object.h"
#include "screens/module29/Module29Records.h"

class CImageButton;
class CItemIcon;
class CStateBadge;
class UILabel;
class UISprite;

class CModule29RowView {
public:
    // Children of a row object.
    static constexpr std::string_view kButtonName = "Button";
    static constexpr std::string_view kMarkName = "Mark";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kGoodsLabelName = "Goods";
    static constexpr std::string_view kPriceLabelName = "Price";
    static constexpr std::string_view kStateLabelName = "State";
    // The key under which a row takes its icon widget from the hub's asset request list.
    static constexpr std::string_view kIconRequestName = "Module29Row";

    CModule29RowView() = default;
    CModule29RowView(const CModule29RowView&) = delete;
    CModule29RowView& operator=(const CModule29RowView&) = delete;
    ~CModule29RowView();

    void SetRowObject(engine::GameObject* object);
    engine::GameObject* GetRowObject() const { return rowObject_.get(); }
    void Bind();
    void Release();
    void OnClick();

    const std::optional<CModule29Offer>& GetOffer() const noexcept { return offer_; }
    void SetOffer(const CModule29Offer& offer) { offer_ = offer; }
    const std::optional<CModule29RangeReward>& GetRangeReward() const noexcept { return rangeReward_; }
    void SetRangeReward(const CModule29RangeReward& reward) { rangeReward_ = reward; }

    UISprite* GetMarkSprite() const { return markSprite_.get(); }
    UISprite* GetBackgroundSprite() const { return backgroundSprite_.get(); }
    UILabel* GetGoodsLabel() const { return goodsLabel_.get(); }
    UILabel* GetPriceLabel() const { return priceLabel_.get(); }
    UILabel* GetStateLabel() const { return stateLabel_.get(); }
    CImageButton* GetButton() const { return button_.get(); }
    engine::GameObject* GetIconObject() const { return iconObject_.get(); }
    void SetIconObject(engine::GameObject* object);
    CItemIcon* GetItemIcon() const { return itemIcon_.get(); }
    void SetItemIcon(CItemIcon* icon);
    engine::GameObject* GetBadgeClone() const { return badgeClone_.get(); }
    void SetBadgeClone(engine::GameObject* clone);
    CStateBadge* GetStateBadge() const { return stateBadge_.get(); }
    void SetStateBadge(CStateBadge* badge);

private:
    std::optional<CModule29Offer> offer_;
    std::optional<CModule29RangeReward> rangeReward_;
    engine::Ref<engine::GameObject> rowObject_;
    engine::Ref<UISprite> markSprite_;
    engine::Ref<UISprite> backgroundSprite_;
    engine::Ref<UILabel> goodsLabel_;
    engine::Ref<UILabel> priceLabel_;
    engine::Ref<UILabel> stateLabel_;
    engine::Ref<CImageButton> button_;
    engine::Ref<engine::GameObject> iconObject_;
    engine::Ref<CItemIcon> itemIcon_;
    engine::Ref<engine::GameObject> badgeClone_;
    engine::Ref<CStateBadge> stateBadge_;
    // Lets the button's action outlive the view safely.
    std::shared_ptr<CModule29RowView*> self_;
};
