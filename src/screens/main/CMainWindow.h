#pragma once
// The persistent window of the game scene: the menu buttons with their
// badges, the quick actions, the player's name, level, amounts and gauges,
// a side button with an intro animation and a count button with an
// attention animation. The hub owns the one instance, shows it on the first
// entry into main play and after a reset, and follows its interface-shown
// decision with it; other windows switch it between its layouts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowLoadedListener.h"

namespace engine {
class Animation;
}
class CImageButton;
class CPlayerInfo;
class CSpriteFrameAnim;
class CStateBadge;
class CUiBinding;
class UILabel;
class UISlider;
class UISprite;
class UIWidget;

class CMainWindow : public CWindowBase, public CWindowLoadedListener {
    ENGINE_COMPONENT(CMainWindow, CWindowBase)
public:
    // The prefab's parts, by child name.
    static constexpr std::string_view kMessageButtonName = "MessageButton";
    // The message button's method: it opens the flag panel.
    static constexpr std::string_view kMessageMethod = "OnMessageButton";
    static constexpr std::string_view kCurrency1LabelName = "Currency1Label";
    static constexpr std::string_view kCurrency2LabelName = "Currency2Label";
    static constexpr std::string_view kPercentLabelName = "PercentLabel";
    static constexpr std::string_view kRouteElementName = "RouteElement";
    static constexpr std::string_view kFirstBadgeButtonName = "FirstBadgeButton";
    static constexpr std::string_view kBadgeSpriteName = "BadgeSprite";
    static constexpr std::string_view kBadgeLabelName = "BadgeLabel";
    static constexpr std::array<std::string_view, 3> kMenuButtons234 = {"MenuButton2", "MenuButton3", "MenuButton4"};
    static constexpr std::string_view kGroupButtonName = "GroupButton";
    static constexpr std::string_view kGroupShortcutButtonName = "GroupShortcutButton";
    static constexpr std::string_view kGroupShortcutWidgetName = "ShortcutGlow";
    static constexpr std::array<std::string_view, 3> kMenuButtons678 = {"MenuButton6", "MenuButton7", "MenuButton8"};
    static constexpr std::string_view kMenuButton9Name = "MenuButton9";
    static constexpr std::string_view kModule37ButtonName = "Module37Button";
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kLevelLabelName = "LevelLabel";
    static constexpr std::array<std::string_view, 4> kStatLabelNames = {"Stat1Label", "Stat2Label", "Stat3Label",
                                                                        "Stat4Label"};
    static constexpr std::string_view kAlternateLabelName = "AlternateLabel";
    static constexpr std::string_view kExpTextLabelName = "ExpTextLabel";
    static constexpr std::string_view kModule29IndicatorName = "Module29Indicator";
    static constexpr std::string_view kSpareLabel1Name = "SpareLabel1";
    static constexpr std::string_view kSpareLabel2Name = "SpareLabel2";
    static constexpr std::string_view kPlaceholderName = "Placeholder";
    static constexpr std::string_view kCachedObjectName = "shared_badge";
    static constexpr std::string_view kSpareButtonName = "SpareButton";
    static constexpr std::string_view kSideButtonPath = "SideButton";
    static constexpr std::string_view kEmbeddedWindowName = "MenuPopup";
    static constexpr std::string_view kNoticeSpriteName = "NoticeSprite";
    // The notice sprite's method: it opens the module 20 notice window.
    static constexpr std::string_view kNoticeMethod = "OpenWindowA";
    static constexpr std::array<std::string_view, 3> kOverlayNames = {"OverlayA", "OverlayB", "OverlayC"};
    static constexpr std::string_view kQuickButton1Name = "QuickButton1";
    static constexpr std::string_view kQuickButton2Name = "QuickButton2";
    static constexpr std::string_view kPercentGaugeName = "PercentGauge";
    static constexpr std::string_view kGauge1Name = "Gauge1";
    static constexpr std::string_view kGauge2Name = "Gauge2";
    static constexpr std::string_view kExpGaugeName = "ExpGauge";
    static constexpr std::string_view kStatusObjectName = "StatusObject";
    static constexpr std::string_view kNoticeMarkerName = "NoticeMarker";
    static constexpr std::string_view kCountButtonName = "CountButton";
    static constexpr std::string_view kAttentionChildName = "Attention";
    static constexpr std::string_view kAttentionPrefix = "attention_";
    static constexpr std::int32_t kAttentionFramesPerSecond = 6;
    static constexpr std::string_view kCountLabelName = "CountLabel";
    static constexpr std::string_view kStatusFrameName = "StatusFrame";
    static constexpr std::string_view kNewsBadgeName = "NewsBadge";
    static constexpr std::string_view kNewsCountName = "NewsCount";
    static constexpr std::string_view kBagCountLabelName = "BagCountLabel";
    static constexpr std::string_view kMenuVisibleLogText = "main window menu visible: ";
    // What the three window buttons open, by class name.
    static constexpr std::string_view kWindowA = "CModule20Window";
    static constexpr std::string_view kWindowB = "CModule37Window";
    static constexpr std::string_view kWindowC = "CModule29Window";
    static constexpr std::string_view kOptionsWindow = "COptionsWindow";
    static constexpr std::string_view kSettingsWindow = "CSettingsWindow";
    static constexpr std::string_view kPreviewWindow = "CItemModelPreviewWindow";
    static constexpr std::string_view kWindowCError = "main window: the module 29 window could not be opened";
    // The device key of the news badge's saved source.
    static constexpr std::string_view kNewsPrefKey = "newsPending";
    static constexpr std::string_view kSeparator = "/";
    static constexpr std::array<std::string_view, 2> kGroupBadgeSprites = {"badge_group", "badge_group_wait"};
    // Texts by id.
    static constexpr std::int32_t kMaximumPrefixText = 1000001;
    static constexpr std::int32_t kExpTextFormat = 100200;
    static constexpr std::int32_t kExpTextAtMaximum = 2600025;
    static constexpr std::int32_t kMaximumLevel = 150;
    static constexpr float kNormalDepth = -21.0f;
    static constexpr float kCompactDepth = -55.0f;
    static constexpr float kSideButtonRestX = -1035.0f;
    static constexpr std::int32_t kAttentionPlays = 2;

    CMainWindow() = default;
    CMainWindow(const CMainWindow& other);

    // Loads the window's prefab under the window host (hidden), attaches it
    // as a root that survives Close and registers the window; then the
    // set-up runs. Nothing when a root is there already.
    void LoadWindow();

    // The set-up once the prefab is loaded.
    void OnWindowLoaded() override;

    // ---- visibility and layouts
    void SetVisible(bool shown);
    void SetCompactMode(bool on);
    void EnterModule19Layout();
    void LeaveModule19Layout();
    void EnsureShown();
    void LeaveMinimalLayout();
    void SetMenuVisible(bool shown);
    void ShowSideButton();
    void HideSideButton();
    void SetGroupShortcutVisible(bool shown);
    CImageButton* GetGroupShortcutButton() const;
    void SetGroupShortcutButton(CImageButton* button);
    bool IsGroupButtonActive() const;
    CImageButton* GetGroupButton() const;
    bool AreQuickButtonsActive() const;
    // Shows the module 29 button exactly while the module 29 window wants it.
    void RefreshModule29Indicator();
    void RefreshModule37Button();
    void SetNoticeMarkerVisible(bool shown);
    void SetRouteBindingId(std::int32_t id);
    void SetRouteElementVisible(bool shown);

    // ---- values
    void ShowCurrency1(std::uint32_t amount);
    void ShowCurrency2(std::uint32_t amount);
    void ShowName(std::string_view name);
    void ShowLevel(std::uint8_t level);
    void ShowStat1(std::uint16_t value);
    void ShowStat2(std::uint16_t value);
    void ShowStat3(std::uint16_t value);
    void ShowStat4(std::uint16_t value);
    void ShowExpGauge();
    void ShowExpToNextLevel();
    void ShowPercent(std::uint8_t value);
    void ShowBagCount();

    // ---- badges
    void Refresh();
    static bool HasControllerNews();
    void RefreshCountButton();
    void SetFirstBadgeCount(int count);
    void RefreshGroupBadge();
    static int CountGroupNoticeKinds();

    // ---- actions
    void OpenModule3Cmd103Mode1();
    void OpenModule3Cmd103Mode2();
    void OpenWindowA();
    void OpenWindowB();
    void OpenWindowC();
    // The options, settings and model preview windows, by class name.
    void OpenOptionsWindow();
    void OpenSettingsWindow();
    void OpenPreviewWindow();
    void ToggleModule14Window();
    // Opens the hub's map (the module 10 window); a menu button's message names it.
    void OpenModule10Window();
    // Opens the hub's bag window (a menu button's message names it).
    void OpenBagWindow();
    // Open the module 42 list window and the module 42 window by class name
    // (menu buttons' messages name them).
    void OpenModule42ListWindow();
    void OpenModule42Window();
    void OpenModule21Window();
    // The count button: the module 3 entry window.
    void OpenEntryWindow();
    // Opens the hub's module 26 window (a menu button's message names it).
    void OpenModule26Window();
    // Opens the hub's module 33 window (a menu button's message names it).
    void OpenModule33Window();
    // Opens the hub's collection window (a menu button's message names it).
    void OpenCollectionWindow();
    void OpenModule27Window();
    // The first badge button: the hub's module 31 window.
    void OpenModule31Window();
    // Opens the hub's group window (the group button's message names it).
    void OpenGroupWindow();
    // Opens the hub's module 19 window (a menu button's message names it).
    void OpenModule19Window();
    void OpenModule43Window();
    // Open the hub's module 24 window, and the module 23 window on the local
    // player's own profile (two menu buttons' messages name them).
    void OpenModule24Window();
    void OpenOwnProfile();
    void ShowBagCapacityNotice();
    void AllowGroupButtonInGuide();
    // The message button's click: opens the hub's flag panel.
    void OnMessageButton(std::int32_t value);
    // While the guide overlay is shown only its pointers show: the two
    // badges' sprites and labels, the notice marker and one named child of
    // the root are hidden, each remembering whether it was active, and
    // restored afterwards.
    static constexpr std::string_view kGuideHiddenChildName = "NewsBadge";
    void HideForGuide();
    void RestoreAfterGuide();

    // ---- accessors
    engine::GameObject* GetSpareObject() const { return spareObject_.get(); }
    void SetSpareObject(engine::GameObject* object) { spareObject_ = object; }
    UIWidget* GetModule29Indicator() const { return module29Indicator_.get(); }
    // The module 29 button (the indicator's object) and the effect object that decorates it.
    engine::GameObject* GetModule29Button() const;
    engine::GameObject* GetModule29Effect() const { return module29Effect_.get(); }
    void SetModule29Effect(engine::GameObject* effect) { module29Effect_ = effect; }
    void SetModule29Indicator(UIWidget* widget);
    UILabel* GetSpareLabel1() const { return spareLabel1_.get(); }
    void SetSpareLabel1(UILabel* label);
    UILabel* GetSpareLabel2() const { return spareLabel2_.get(); }
    void SetSpareLabel2(UILabel* label);
    UISprite* GetPlaceholderSprite() const { return placeholder_.get(); }
    void SetPlaceholderSprite(UISprite* sprite);
    CStateBadge* GetCachedObject() const { return cachedObject_.get(); }
    void SetCachedObject(CStateBadge* object);
    CStateBadge* GetCachedObjectTwin() const { return cachedObjectTwin_.get(); }
    void SetCachedObjectTwin(CStateBadge* object);
    CImageButton* GetSpareButton() const { return spareButton_.get(); }
    void SetSpareButton(CImageButton* button);
    bool GetSpareFlag() const noexcept { return spareFlag_; }
    void SetSpareFlag(bool value) noexcept { spareFlag_ = value; }

    // Every value of the record through the value operations above; the hub
    // runs it on the first entry into main play, since the player data can
    // arrive before the game scene's window exists.
    void ShowRecord(const CPlayerInfo& record);
    // The name, level and amounts the labels show, as one line.
    std::string DescribeValues() const;

    // What the tests and the logger read.
    bool IsIntroDone() const noexcept { return introDone_; }
    std::int32_t GetAttentionPlaysLeft() const noexcept { return attentionPlaysLeft_; }
    bool IsAttentionPlaying() const noexcept { return attentionPlaying_; }
    float GetNormalLabelScale() const noexcept { return normalLabelScale_; }
    float GetSmallLabelScale() const noexcept { return smallLabelScale_; }
    void SetDebugLog(bool on) noexcept { debugLog_ = on; }

protected:
    void Update() override;

private:
    void SetUp(engine::GameObject* root);
    void OnAttentionDone();
    void ShowMenuSet(bool shown);
    void ShowMenuSetForLeaving();
    // The menu-less layouts' common part; the root must exist.
    void HideMenuAndStatus(bool alternateTexts);
    engine::GameObject* Child(std::string_view name) const;
    template <class T>
    T* ChildComponent(std::string_view name) const {
        engine::GameObject* root = GetRoot();
        return root ? CCommonUtil::FindChildComponent<T>(root, name) : nullptr;
    }

    float smallLabelScale_ = 30.0f;
    engine::Ref<CUiBinding> routeBinding_;
    engine::Ref<engine::GameObject> messageButton_;
    engine::Ref<UILabel> currency1Label_;
    engine::Ref<UILabel> currency2Label_;
    engine::Ref<UILabel> percentLabel_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> levelLabel_;
    std::array<engine::Ref<UILabel>, 4> statLabels_;
    engine::Ref<UISlider> gauge1_;
    engine::Ref<UISlider> gauge2_;
    engine::Ref<UISlider> expGauge_;
    engine::Ref<engine::GameObject> statusObject_;
    engine::Ref<UILabel> alternateLabel_;
    engine::Ref<UILabel> expTextLabel_;
    engine::Ref<CImageButton> quickButton1_;
    engine::Ref<CImageButton> quickButton2_;
    engine::Ref<CImageButton> firstBadgeButton_;
    engine::Ref<UISprite> firstBadgeSprite_;
    engine::Ref<UILabel> firstBadgeLabel_;
    std::array<engine::Ref<CImageButton>, 3> menuButtons234_;
    engine::Ref<CImageButton> groupButton_;
    engine::Ref<CImageButton> groupShortcutButton_;
    std::array<engine::Ref<CImageButton>, 3> menuButtons678_;
    engine::Ref<CImageButton> countButton_;
    engine::Ref<CImageButton> menuButton9_;
    engine::Ref<CImageButton> module37Button_;
    engine::Ref<UISprite> groupBadgeSprite_;
    engine::Ref<UILabel> groupBadgeLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<engine::GameObject> spareObject_;
    engine::Ref<UIWidget> module29Indicator_;
    engine::Ref<engine::GameObject> module29Effect_;
    engine::Ref<UILabel> spareLabel1_;
    engine::Ref<UILabel> spareLabel2_;
    engine::Ref<UISprite> placeholder_;
    engine::Ref<CStateBadge> cachedObject_;
    engine::Ref<CStateBadge> cachedObjectTwin_;
    engine::Ref<CImageButton> spareButton_;
    engine::Ref<engine::GameObject> noticeMarker_;
    std::array<bool, 6> hiddenForGuide_{};
    engine::Ref<engine::GameObject> sideButton_;
    engine::Ref<engine::Animation> introAnimation_;
    bool introDone_ = true;
    engine::Ref<UISlider> percentGauge_;
    engine::Ref<CSpriteFrameAnim> attentionAnimation_;
    std::int32_t attentionPlaysLeft_ = kAttentionPlays;
    bool attentionPlaying_ = false;
    bool spareFlag_ = true;
    engine::Ref<engine::GameObject> routeElement_;
    std::array<bool, 6> guideFlags_{};
    float normalLabelScale_ = 34.0f;
    bool debugLog_ = false;
};
