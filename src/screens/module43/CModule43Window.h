#pragma once
// The module 43 window, the shop: a home page with every function, a
// read-only list of value and amount pairs (list modes 2 and 3), a page of
// up to ten products that start an Alipay (mode 5) or WeChat Pay (mode 4)
// purchase, and an extra page; besides them a code panel whose code goes
// out as 43/1, a two-field form sent as 4/1, the offer wall, a signed web
// page and the way back to the module 19 window. The hub keeps the one
// component; each opening sets up a freshly loaded root.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UIInput;
class UILabel;

// The texts a purchase or an offer request names the player by.
struct TModule43Identity {
    std::string player;
    std::string group;
    std::string server;
    std::string userId;
};

class CModule43Window : public CWindowBase {
    ENGINE_COMPONENT(CModule43Window, CWindowBase)
public:
    static constexpr std::array<std::uint32_t, 11> kPrices = {0, 6, 30, 68, 128, 198, 328, 648, 1000, 2000, 5000};
    static constexpr std::array<std::uint32_t, 11> kAmounts = {0,    60,   300,   680,   1280, 1980,
                                                               3280, 6480, 10000, 20000, 50000};
    static constexpr std::array<std::uint32_t, 13> kList2Values = {0,   10,  20,   50,   100,  200, 300,
                                                                   500, 1000, 2000, 3000, 5000, 10000};
    static constexpr std::array<std::uint32_t, 13> kList2Amounts = {0,   1,   2,   5,   10,  20, 30,
                                                                    50,  100, 200, 300, 500, 1000};
    static constexpr std::array<std::uint32_t, 5> kList3Values = {0, 30, 100, 300, 1000};
    static constexpr std::array<std::uint32_t, 5> kList3Amounts = {0, 3, 12, 40, 150};
    static constexpr std::array<std::string_view, 12> kStoreProductIds = {
        "currency.pack01", "currency.pack02", "currency.pack03", "currency.pack04",
        "currency.pack05", "currency.pack06", "currency.pack07", "currency.pack08",
        "currency.pack09", "currency.pack10", "currency.pack11", "currency.pack12"};

    static constexpr std::int32_t kModeList2 = 2;
    static constexpr std::int32_t kModeList3 = 3;
    static constexpr std::int32_t kModeWeChat = 4;
    static constexpr std::int32_t kModeAlipay = 5;
    static constexpr float kRootZ = -23.0f;
    static constexpr int kCodeMaxChars = 12;
    static constexpr std::string_view kProductSuffix = " gold";
    static constexpr std::string_view kSlotInitialText = "0";
    static constexpr std::string_view kCloneMarker = "(Clone)";
    static constexpr std::string_view kNumberPattern = "_{:02d}";
    static constexpr std::string_view kList2TitleSprite = "title_list2";
    static constexpr std::string_view kList3TitleSprite = "title_list3";
    // A module 41 message raises the flag only for other accounts than this.
    static constexpr std::string_view kModule41FixedText = "guest";

    // Children of the root.
    static constexpr std::string_view kModule19ButtonPath = "HomePage/Module19Button";
    static constexpr std::string_view kList3ButtonPath = "HomePage/List3Button";
    static constexpr std::string_view kWeChatButtonPath = "HomePage/WeChatButton";
    static constexpr std::string_view kAlipayButtonPath = "HomePage/AlipayButton";
    static constexpr std::string_view kWebPageButtonPath = "HomePage/WebPageButton";
    static constexpr std::string_view kOfferWallButtonPath = "HomePage/OfferWallButton";
    static constexpr std::string_view kFormSendButtonPath = "HomePage/Form/SendButton";
    static constexpr std::string_view kFormClearButtonPath = "HomePage/Form/ClearButton";
    static constexpr std::string_view kFormLabelPrefix = "HomePage/Form/";
    static constexpr std::string_view kFormLabelAName = "FieldA";
    static constexpr std::string_view kFormLabelBName = "FieldB";
    static constexpr std::array<std::string_view, 3> kBackButtonPaths = {"ListPage/BackButton", "ProductPage/BackButton",
                                                                         "ExtraPage/BackButton"};
    static constexpr std::string_view kListFramePath = "ListPage/ListFrame";
    static constexpr std::string_view kListSlotPath = "ListPage/ListFrame/Slot";
    static constexpr std::string_view kSlotSizeSpriteName = "SlotSize";
    static constexpr std::string_view kSlotValueLabelName = "Value";
    static constexpr std::string_view kSlotAmountLabelName = "Amount";
    static constexpr std::string_view kProductGridPath = "ProductPage/ProductGrid";
    static constexpr std::string_view kProductTemplatePath = "ProductPage/ProductGrid/Product";
    static constexpr std::string_view kEntryGridPath = "HomePage/EntryGrid";
    static constexpr std::string_view kEntryTemplatePath = "HomePage/EntryGrid/Entry";
    static constexpr std::string_view kPriceLabelName = "Price";
    static constexpr std::string_view kCurrencyLabelName = "Currency";
    static constexpr std::string_view kCodeButtonPath = "HomePage/CodeButton";
    static constexpr std::string_view kCodePanelPath = "CodePanel";
    static constexpr std::string_view kCodeInputName = "CodeInput";
    static constexpr std::array<std::string_view, 2> kCodeCloseButtonNames = {"CloseButton", "CancelButton"};
    static constexpr std::string_view kCodeSubmitButtonName = "SubmitButton";
    static constexpr std::string_view kListTitlePath = "ListPage/Title";
    static constexpr std::string_view kListPageName = "ListPage";
    static constexpr std::string_view kHomePageName = "HomePage";
    static constexpr std::string_view kProductPageName = "ProductPage";
    static constexpr std::string_view kExtraPageName = "ExtraPage";

    // Tips and notices.
    static constexpr std::int32_t kCodePendingTip = 2600001;
    static constexpr std::int32_t kCodeEmptyTip = 2600002;
    static constexpr std::int32_t kFormLengthTip = 100223;

    CModule43Window() = default;
    CModule43Window(const CModule43Window& other);

    void Start() override;
    void Init() override { Start(); }
    void Show() override;
    void Close() override;
    void SetCurrencyLabel(std::uint32_t value);

    void ShowHomePage();
    void ShowListMode2();
    void ShowListMode3();
    void ShowProductsMode4();
    void ShowProductsMode5();
    void ShowExtraPage();
    void UpdateListTitle();
    void FillList();
    void OnProductClicked(std::int32_t k);
    void OnEntryClicked(std::int32_t index);
    void OpenOfferWall();
    void OpenSignedPage();
    void OpenFixedPage();
    void ReturnToModule19();
    template <class T>
    void SetChildActive(std::string_view name, bool active);

    // Requests and replies.
    void OpenCodePanel();
    void CloseCodePanel();
    void SubmitCode();
    void ResetCodeRequest();
    void OnModule43Message(std::string_view payload);
    void SubmitForm();
    void ClearForm();
    UILabel* FindFormLabelA() const;
    UILabel* FindFormLabelB() const;
    void OnModule41Message(std::string_view payload);

    std::array<std::string_view, 12> GetStoreProductIds() const { return kStoreProductIds; }
    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetListSlotCount() const noexcept { return listSlotCount_; }
    bool GetModule41Flag() const noexcept { return module41Flag_; }
    bool IsCodeRequestPending() const noexcept { return codeRequestPending_; }
    engine::GameObject* GetListSlot(std::int32_t k) const;
    UIInput* GetCodeInput() const { return codeInput_.get(); }

    // The player number, the hub number / 100 and the hub number in decimal,
    // and the record's user id text; false when the hub or a record is missing.
    static bool GetIdentity(TModule43Identity& identity);
    // The signed web page's address for the identity.
    static std::string SignedPageAddress(const TModule43Identity& identity);

protected:
    void Awake() override;

private:
    void BuildList(engine::GameObject* root);
    void BuildCells(engine::GameObject* root, std::string_view templatePath, std::string_view gridPath,
                    std::size_t count, bool products);
    void BindCodePanel(engine::GameObject* root);
    void SwitchPages(bool list, bool home, bool product, bool extra);
    void HideSetUpParts();
    static void ShowTip(std::int32_t textId);

    std::int32_t mode_ = kModeList2;
    std::int32_t listSlotCount_ = 0;
    bool module41Flag_ = false;
    bool codeRequestPending_ = false;
    std::vector<engine::Ref<engine::GameObject>> listSlots_;
    engine::Ref<engine::GameObject> codePanel_;
    engine::Ref<UIInput> codeInput_;
    engine::Ref<engine::GameObject> setUpRoot_;
};
