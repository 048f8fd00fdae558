#pragma once
// The goods detail window of module 27: one goods with its icon, the price
// of the chosen quantity (1, 2, 3 or 10 units), the player's currency 1 and
// how many the player holds, and the purchase: its checks, the confirm
// dialog, the 27/1 request and the reply's floating amounts. The daily goods
// (10001) price by today's purchases and limit their quantities.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "screens/shop/CPurchaseLock.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CModule35View;
class UICheckbox;
class UILabel;
class UISprite;

class CModule27DetailWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule27DetailWindow, CWindowBase)
public:
    using VoidCallback = std::function<void()>;
    using TCallback = VoidCallback;

    static constexpr std::uint16_t kDailyGoodsId = 10001;
    // The goods type of a currency-2 pack, whose value is the currency 2 per unit.
    static constexpr std::uint8_t kCurrency2PackType = 5;
    static constexpr std::uint64_t kCurrency2Cap = 4'200'000'000ull;
    static constexpr std::int32_t kDailyLimit = 30;
    static constexpr float kAnchorDepth = 20.0f;

    static constexpr std::int32_t kLockedText = 2300001;
    static constexpr std::int32_t kLevelTip = 100272;
    static constexpr std::int32_t kDailyLimitText = 1500007;
    static constexpr std::int32_t kQuantityUsedText = 1500012;
    static constexpr std::int32_t kNoteText1 = 1500008;
    static constexpr std::int32_t kUnitsText = 1500005;
    static constexpr std::int32_t kNoteText2 = 1500009;
    static constexpr std::int32_t kShortCurrencyText = 1500003;
    static constexpr std::int32_t kCurrency2CapTip = 100213;
    static constexpr std::int32_t kAskText = 100123;
    static constexpr std::int32_t kCurrency1Unit = 400011;
    static constexpr std::int32_t kForText = 1500002;
    static constexpr std::int32_t kNotAllowedTip = 100236;
    static constexpr std::int32_t kLimitTip = 100253;
    static constexpr std::int32_t kOnceEachText = 1500010;
    static constexpr std::int32_t kRemainingText = 1500006;
    static constexpr std::int32_t kOwnedText = 100191;
    static constexpr std::int32_t kOwnedOpenText = 1000007;
    static constexpr std::int32_t kOwnedCloseText = 100007;

    // Children of the root.
    static constexpr std::string_view kButtonBarName = "ButtonBar";
    static constexpr std::string_view kBuyButtonName = "BuyButton";
    static constexpr std::string_view kCloseButton1Name = "CloseButton1";
    static constexpr std::string_view kCloseButton2Name = "CloseButton2";
    static constexpr std::string_view kTogglePrefix = "Quantity";
    static constexpr std::string_view kToggleBackgroundName = "Background";
    static constexpr std::string_view kToggleMarkName = "Mark";
    static constexpr char kToggleFreeSuffix = '1';
    static constexpr char kToggleUsedSuffix = '0';
    static constexpr std::string_view kInfoPanelName = "InfoPanel";
    static constexpr std::string_view kRemainingLabelName = "RemainingLabel";
    static constexpr std::string_view kPriceLabelName = "PriceLabel";
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kCurrencyLabelName = "CurrencyLabel";
    static constexpr std::string_view kOwnedLabelName = "OwnedLabel";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kIconName = "shared_badge";
    static constexpr std::string_view kSelectQuantityMethod = "SelectQuantity";
    static constexpr std::string_view kOwnedNonePrefix = "[ff4040]";
    static constexpr std::string_view kNotePrefix = "[ffd200]";
    static constexpr std::string_view kNameSeparator = " ";
    static constexpr std::string_view kAmountCaption = "";

    // The hub's; none without it.
    static CModule27DetailWindow* Find();

    CModule27DetailWindow();
    CModule27DetailWindow(const CModule27DetailWindow& other);

    // Nothing without an anchor or for goods id 0; else keeps the anchor and
    // opens with the goods.
    void Show(engine::GameObject* anchor, const CDataTable01Row& goods);
    using CWindowBase::Show;
    // The same checks (false when they refuse); keeps the two callbacks
    // first: the on-submit one runs once as a purchase goes to the confirm
    // dialog, the on-close one once as the window closes.
    bool ShowWithCallback(engine::GameObject* anchor, const CDataTable01Row& goods, VoidCallback onSubmit,
                          VoidCallback onClose);
    // Copies the goods and its offer row (an empty one when table 29 lacks
    // it), then asks to open.
    void SetGoods(const CDataTable01Row& goods);
    CDataTable01Row GetGoods() const { return goods_; }
    const CDataTable29Row& GetOffer() const noexcept { return offer_; }
    engine::GameObject* GetAnchor() const { return anchor_.get(); }
    const VoidCallback& GetOnSubmit() const noexcept { return onSubmit_; }
    const VoidCallback& GetOnClose() const noexcept { return onClose_; }

    // The set-up of a loaded root: the lock released, the module 35 view
    // refreshed, the widgets bound and filled, quantity 1 chosen.
    void Init() override;
    void Setup();
    void BindWidgets();
    void Refresh();
    void SelectQuantity(std::int32_t choice);
    std::uint8_t GetChoice() const noexcept { return choice_; }
    // 1, 2, 3 and 10 for the choices 1 to 4; 0 for any other.
    static std::uint8_t GetMultiplier(std::int32_t choice) noexcept;
    // The price of `multiplier` units of the shown goods.
    std::int64_t Total(std::uint8_t multiplier) const;

    void OnBuyClick(std::int32_t buttonId);
    void SendPurchase();
    // The 27/1 reply: the goods amount, the currency amount, the used-quantity
    // flags and a word that is dropped; nothing of it applies unless all four read.
    void OnPurchaseReply(std::string_view message);

    bool IsQuantityMarkable(std::int32_t choice) const;
    void MarkQuantity(std::int32_t choice, bool used);
    static void SetQuantityToggleLook(UICheckbox* toggle, bool disabled);
    static void DisableQuantityToggle(UICheckbox* toggle) { SetQuantityToggleLook(toggle, true); }
    // Marks the hub's window's toggles from the module 35 view's flags.
    static void ApplyUsedQuantities();

    UILabel* GetCurrencyLabel() const { return currencyLabel_.get(); }
    void SetCurrencyLabel(UILabel* label);
    UILabel* GetPriceLabel() const { return priceLabel_.get(); }
    UILabel* GetRemainingLabel() const { return remainingLabel_.get(); }
    UILabel* GetOwnedLabel() const { return ownedLabel_.get(); }
    UICheckbox* GetToggle(std::int32_t choice) const;
    CImageButton* GetBuyButton() const { return buyButton_.get(); }
    // The caller may start the lock's timeout, which the Update counts: the
    // Update is woken to look.
    CPurchaseLock* GetPurchaseLock() noexcept {
        WakeUpdate();
        return &purchaseLock_;
    }

    void Close() override;

protected:
    void Awake() override;
    void Update() override;

private:
    static CModule35View* ModuleView();
    // The daily purchase count of the local player.
    static std::int32_t DailyCount();

    engine::Ref<engine::GameObject> anchor_;
    CDataTable01Row goods_;
    CDataTable29Row offer_;
    std::uint8_t choice_ = 0;
    engine::Ref<CImageButton> buyButton_;
    engine::Ref<CImageButton> closeButton1_;
    engine::Ref<CImageButton> closeButton2_;
    std::array<engine::Ref<UICheckbox>, 5> toggles_;
    engine::Ref<UILabel> priceLabel_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> currencyLabel_;
    engine::Ref<UILabel> ownedLabel_;
    engine::Ref<UILabel> remainingLabel_;
    engine::Ref<UISprite> background_;
    CPurchaseLock purchaseLock_;
    VoidCallback onSubmit_;
    VoidCallback onClose_;
};
