#pragma once
// One line of the module 27 window's rows page: an entry of the module 27
// controller's list with its item in an item slot, name, price, level
// requirement, remaining count and tag; its buy button asks and sends the
// list purchase 27/4/1, its info button opens the item.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "player/TModule27Entry.h"

class CImageButton;
class CItemSlot;
class UIDragPanelContents;
class UILabel;
class UISprite;

class CModule27Row : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule27Row, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kLevelTip = 100272;
    static constexpr std::int32_t kSoldOutTip = 100253;
    static constexpr std::int32_t kShortCurrencyTip = 100258;
    static constexpr std::int32_t kAskText = 100123;
    static constexpr std::int32_t kCurrency1Unit = 400011;
    static constexpr std::int32_t kForText = 1500002;

    static constexpr std::string_view kSlotName = "Slot";
    static constexpr std::string_view kTagName = "Tag";
    static constexpr std::string_view kBuyButtonName = "BuyButton";
    static constexpr std::string_view kInfoButtonName = "InfoButton";
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kPriceLabelName = "PriceLabel";
    static constexpr std::string_view kLevelLabelName = "LevelBox/LevelLabel";
    static constexpr std::string_view kCountLabelName = "CountBox/CountLabel";
    static constexpr std::array<std::string_view, 4> kTagSprites = {"", "tag_new", "tag_hot", "tag_limited"};
    static constexpr std::string_view kNameSeparator = " [";
    static constexpr std::string_view kClosingText = "]";

    CModule27Row() = default;
    CModule27Row(const CModule27Row& other);

    std::int32_t index = -1;

    void BindWidgets();
    void AttachToScrollPanel();
    // Keeps a copy of the entry while the main controller and its module 27
    // controller exist; shows nothing.
    void SetEntry(const TModule27Entry& entry);
    const TModule27Entry& GetEntry() const noexcept { return entry_; }
    void Refresh() { ShowEntry(entry_); }
    void ShowEntry(const TModule27Entry& entry);
    void OnBuyClick();
    void SendPurchase();
    void ShowItemInfo();

    UILabel* GetLevelLabel() const { return levelLabel_.get(); }
    UILabel* GetCountLabel() const { return countLabel_.get(); }
    UISprite* GetTagSprite() const { return tagSprite_.get(); }
    CItemSlot* GetItemSlot() const { return itemSlot_.get(); }

protected:
    void Start() override;

private:
    TModule27Entry entry_;
    engine::Ref<engine::GameObject> slotHolder_;
    engine::Ref<CItemSlot> itemSlot_;
    std::array<std::string, 4> tagSprites_;
    engine::Ref<CImageButton> buyButton_;
    engine::Ref<CImageButton> infoButton_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> priceLabel_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<UISprite> tagSprite_;
    engine::Ref<UIDragPanelContents> dragForwarder_;
};
