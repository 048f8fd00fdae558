#pragma once
// Shows the icon of one table 01 item on an item widget: the icon sprite of
// a downloaded asset named by the item's icon number, an optional frame, one
// of three style marks and an optional amount label; hidden while it shows
// no item. As a waiter of the bundle object cache it names its asset and is
// refreshed when that asset's bundle arrives.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/CBadgeBase.h"

struct TModule3Cmd69Entry;
class UILabel;
class UISprite;

class CStateBadge : public CBadgeBase {
    ENGINE_COMPONENT(CStateBadge, CBadgeBase)
public:
    static constexpr std::string_view kAssetPrefix = "item_icon_";
    static constexpr std::string_view kIconChildName = "Icon";
    static constexpr std::string_view kFrameChildName = "Frame";
    static constexpr std::string_view kFramePrefabName = "shared_frame";
    static constexpr std::string_view kStyleChildNames[] = {"Style1", "Style2", "Style3"};
    static constexpr std::string_view kAmountChildName = "Amount";
    static constexpr std::string_view kDefaultSpriteName = "icon_default";
    static constexpr std::string_view kAmountSuffix = "x";
    // The item kind whose entries show their state byte as the amount.
    static constexpr std::uint8_t kAmountKind = 17;
    // How the icon's bundle is asked for.
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kBundleParam = 24;

    // The asset this badge waits for (the bundle object cache reads it).
    std::string bundleName;
    // While set the cache keeps every listed bundle loaded.
    std::uint8_t holdFlag = 0;

    // Shows the item (0 hides the object and touches nothing else).
    void SetItem(std::int32_t id);
    void SetCount(std::int32_t id) { SetItem(id); }
    void SetItemAndFrame(std::int32_t id, std::uint8_t frame);
    void SetCountAndStyle(std::int32_t id, std::uint8_t style);
    // The entry's item, then its amount.
    void ShowEntry(const TModule3Cmd69Entry* entry);
    void SetEntry(const TModule3Cmd69Entry* entry) { ShowEntry(entry); }
    // The state byte of an entry whose item is of kind 17, else hidden.
    void ShowAmount(const TModule3Cmd69Entry* entry);
    void HideAmount();
    void SetAmountLabel(UILabel* label);
    void SetFlags(std::uint8_t value) noexcept { flags_ = value; }
    std::uint8_t GetFlags() const noexcept { return flags_; }
    // The second value the battle's reward rows clear.
    void SetSecondValue(std::int32_t value) noexcept { secondValue_ = value; }
    std::int32_t GetSecondValue() const noexcept { return secondValue_; }

    std::int32_t GetItemId() const noexcept { return itemId_; }
    std::int32_t GetIconNumber() const noexcept { return iconNumber_; }
    std::uint8_t GetStyle() const noexcept { return style_; }
    // True when the icon is shown.
    bool Refresh() override;

private:
    UISprite* IconSprite() const;
    UILabel* AmountLabel();
    void ClearSprite();
    void ApplySprite(const UISprite& source);
    void ShowFrameAndStyles();

    std::int32_t itemId_ = 0;
    std::int32_t iconNumber_ = 0;
    std::uint8_t frameVisible_ = 1;
    std::uint8_t style_ = 0;
    engine::Ref<UILabel> amountLabel_;
    std::uint8_t flags_ = 0;
    std::int32_t secondValue_ = 0;
};
