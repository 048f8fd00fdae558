#pragma once
// The module 26 window: the player's currencies, tickets and bag usage, the
// feature's counter, the request buttons of the paid draw with their
// confirmation, and the collection browser with its two catalogue tabs.
// It keeps only the request type awaiting confirmation; prices, counter,
// state and requests are the module 26 controller's. Each opening loads a
// fresh root, which the window binds once.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CCollectionPager;
class CImageButton;
class UILabel;
class UISprite;

class CModule26Window : public CWindowBase {
    ENGINE_COMPONENT(CModule26Window, CWindowBase)
public:
    // The confirmation texts; markers A and B frame the price (and the
    // result rows' values) in the highlight and the plain colour.
    static constexpr std::int32_t kConfirmOnceText = 500510;
    static constexpr std::int32_t kConfirmTenText = 500513;
    static constexpr std::int32_t kConfirmBigText = 500514;
    static constexpr std::int32_t kConfirmCurrency1Tail = 500511;
    static constexpr std::int32_t kConfirmCurrency2Tail = 500512;
    static constexpr std::int32_t kConfirmTicketText = 500515;
    static constexpr std::int32_t kNoTicketTip = 500520;
    static constexpr std::string_view kMarkerA = "[ffd200]";
    static constexpr std::string_view kMarkerB = "[ffffff]";
    static constexpr engine::Vector3 kConfirmPanelPos{0.0f, 0.0f, -40.0f};

    // Children of the root.
    static constexpr std::string_view kConfirmPanelName = "ConfirmPanel";
    static constexpr std::string_view kConfirmLabelName = "Label";
    static constexpr std::string_view kAcceptButtonName = "AcceptButton";
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr std::string_view kGroupAName = "GroupA";
    static constexpr std::string_view kGroupBName = "GroupB";
    static constexpr std::string_view kButton1Name = "Button1";
    static constexpr std::string_view kButton2Name = "Button2";
    static constexpr std::string_view kButton3Name = "Button3";
    static constexpr std::string_view kCounterLabelName = "Counter";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kLabelGroupName = "Labels";
    static constexpr std::string_view kCurrency2LabelName = "Currency2";
    static constexpr std::string_view kCurrency1LabelName = "Currency1";
    static constexpr std::string_view kTicketLabelPath = "TicketGroup/Tickets";
    static constexpr std::string_view kBagLabelName = "BagLabel";
    static constexpr std::string_view kSwitchButtonName = "SwitchButton";
    static constexpr std::string_view kExtraButtonName = "ExtraButton";
    static constexpr std::string_view kPagerName = "Collection";
    static constexpr std::string_view kTabSpriteName = "TabSprite";
    static constexpr std::string_view kTabChooserName = "TabChooser";
    static constexpr std::string_view kTab1Name = "Tab1";
    static constexpr std::string_view kTab2Name = "Tab2";
    static constexpr std::string_view kDebugObjectName = "DebugButton";
    static constexpr std::string_view kTab1Sprite = "tab_collection_1";
    static constexpr std::string_view kTab2Sprite = "tab_collection_2";

    // The hub's; none without the hub.
    static CModule26Window* Find();

    CModule26Window() = default;
    CModule26Window(const CModule26Window& other);

    // The set-up of a new root: bindings, the confirmation hidden, the pager
    // added, the labels filled.
    void Init() override;
    void Show() override;
    // Refused while a request or a reveal is under way.
    void Close() override;
    void Refresh();
    void RefreshLabels();
    void RefreshCounter();
    // Off while a request is in flight and the reveal runs.
    void SetControlsActive(bool on);

    // The confirmation of request type 1, 2, 3, 4 or 7; other types do nothing.
    void OpenConfirm(std::int32_t type);
    void ConfirmType1();
    void ConfirmType2();
    void ConfirmType3();
    void ConfirmType4();
    void ConfirmType7();
    void ShowConfirm(std::string_view text);
    void OnAccept();
    void HideConfirm();
    // To the module 43 window.
    void OnSwitch();
    void ShowTabChooser();
    void HideTabChooser();
    void SelectTab(std::int32_t tab);

    std::int32_t GetPendingType() const noexcept { return pendingType_; }
    // The confirmation text of a type as the panel shows it (the ticket
    // text for type 7).
    std::string ConfirmText(std::int32_t type) const;
    CCollectionPager* GetPager() const { return pager_.get(); }
    engine::GameObject* GetConfirmPanel() const { return confirmPanel_.get(); }
    engine::GameObject* GetTabChooser() const { return tabChooser_.get(); }
    engine::GameObject* GetDebugObject() const { return debugObject_.get(); }
    UISprite* GetTabSprite() const { return tabSprite_.get(); }

protected:
    void Awake() override;

private:
    void Bind(engine::GameObject* root);
    void HideStartParts();
    // Runs the body of a window operation; its failure is logged.
    void Run(void (CModule26Window::*operation)());

    engine::Ref<engine::GameObject> boundRoot_;
    engine::Ref<engine::GameObject> confirmPanel_;
    engine::Ref<UILabel> confirmLabel_;
    engine::Ref<CImageButton> acceptButton_;
    engine::Ref<CImageButton> cancelButton_;
    engine::Ref<CImageButton> groupAButton1_;
    engine::Ref<CImageButton> groupAButton2_;
    engine::Ref<CImageButton> groupAButton3_;
    engine::Ref<CImageButton> groupBButton1_;
    engine::Ref<CImageButton> groupBButton2_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<UILabel> currency2Label_;
    engine::Ref<UILabel> currency1Label_;
    engine::Ref<UILabel> ticketLabel_;
    engine::Ref<UILabel> bagLabel_;
    engine::Ref<CImageButton> imageButton_;
    engine::Ref<engine::GameObject> extraButton_;
    engine::Ref<UILabel> counterLabel_;
    engine::Ref<CCollectionPager> pager_;
    engine::Ref<UISprite> tabSprite_;
    engine::Ref<engine::GameObject> tabChooser_;
    engine::Ref<engine::GameObject> debugObject_;
    engine::Vector3 confirmPanelPos_ = kConfirmPanelPos;
    std::int32_t pendingType_ = 0;
};
