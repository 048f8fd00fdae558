#pragma once
// The group window (module 25): the group list in two tabs split by each
// group's type row and second-kind flag, the player's own groups in the
// third, one pooled row per shown group. From it the player picks a group
// and starts with it (25/2), claims own groups (25/5), opens a group's
// details or the line-up window, and edits a short text (25/8). The window
// tells the server when it opens and closes (25/6).
//
// The hub keeps the component alive while the root comes and goes (it is
// released on every close): the once-a-second countdowns of the group list,
// the pending flags other windows read, the saved text and the row pool
// live here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "screens/group/CCostRelay.h"
#include "screens/group/CCostView.h"
#include "screens/group/CCountRelay.h"
#include "screens/group/CCountView.h"
#include "ui/CWindowBase.h"

class CGroupInfo;
class CImageButton;
class CStatusBadge;
class UICheckbox;
class UIAtlas;
class UIInput;
class UILabel;
class UIPanel;
class UISprite;

class CGroupWindow : public CWindowBase {
    ENGINE_COMPONENT(CGroupWindow, CWindowBase)
public:
    static constexpr int kKinds = 5;
    static constexpr std::uint8_t kModule = 25;
    static constexpr std::uint8_t kCmdStart = 2;
    static constexpr std::uint8_t kCmdMemberGroups = 4;
    static constexpr std::uint8_t kCmdClaim = 5;
    static constexpr std::uint8_t kCmdWindowState = 6;
    static constexpr std::uint8_t kCmdText = 8;
    // Notice ids from here on (1000 of them) are the special range.
    static constexpr std::int32_t kSpecialNoticeFirst = 11005000;
    static constexpr std::int32_t kSpecialNoticeCount = 1000;
    static constexpr std::size_t kMaxTextCharacters = 10;
    static constexpr std::size_t kMaxTextBytes = 255;
    static constexpr float kListTop = 68.0f;

    static constexpr std::int32_t kTextNoLineUp = 100214;
    static constexpr std::int32_t kTextPickOne = 2200001;
    static constexpr std::array<std::int32_t, 4> kEmptyTexts{0, 2200002, 2200003, 2200004};
    static constexpr std::int32_t kTextNoText = 2210001;
    static constexpr std::int32_t kTextKept = 2210002;
    static constexpr std::int32_t kTextTooLong = 2210004;
    static constexpr std::int32_t kTextReplaced = 280011;

    // Fixed names of the prefab's children.
    static constexpr std::string_view kTabPrefix = "Tabs/Tab";
    static constexpr std::string_view kBadgeName = "Badge";
    static constexpr std::string_view kBadgeLabelName = "BadgeLabel";
    static constexpr std::string_view kBadgeSpriteName = "BadgeSprite";
    static constexpr std::string_view kGeneralButtonName = "Tabs/GeneralButton";
    static constexpr std::string_view kCloseButtonName = "Tabs/CloseButton";
    static constexpr std::string_view kSlotListButtonName = "Tabs/SlotListButton";
    static constexpr std::string_view kStartButtonName = "Tabs/StartButton";
    static constexpr std::string_view kClaimAllButtonName = "Tabs/ClaimAllButton";
    static constexpr std::string_view kExtraButtonName = "Tabs/ExtraButton";
    static constexpr std::string_view kStatusBadgeName = "Tabs/StatusBadge";
    static constexpr std::string_view kListName = "List";
    static constexpr std::string_view kGridName = "Grid";
    static constexpr std::string_view kTemplateRowName = "Row01";
    static constexpr std::string_view kRowNameFormat = "Row{:02}";
    static constexpr std::string_view kRowNameSuffix = "";
    static constexpr std::string_view kCountPanelName = "Info/Count";
    static constexpr std::string_view kCostPanelName = "Info/Cost";
    static constexpr std::string_view kTextLabelName = "Info/Text";
    static constexpr std::string_view kEmptyPanelName = "Empty";
    static constexpr std::string_view kEmptyLabelName = "Empty/Label";
    static constexpr std::string_view kHintPanelName = "Hint";
    static constexpr std::string_view kHintButton1Name = "Button1";
    static constexpr std::string_view kHintButton2Name = "Button2";
    static constexpr std::string_view kTextEntryName = "TextEntry";
    static constexpr std::string_view kTextEntryBoxName = "Box";
    static constexpr std::string_view kTextInputName = "Input";
    static constexpr std::string_view kSubmitButtonName = "SubmitButton";
    static constexpr std::string_view kCancelButtonName = "CancelButton";
    static constexpr std::string_view kSelectTabMethod = "SelectTab";
    static constexpr std::string_view kSelectRowMethod = "SelectRow";
    static constexpr std::string_view kDetailsMethod = "ShowRowDetails";
    static constexpr std::string_view kClaimMethod = "ClaimRow";
    static constexpr std::array<std::string_view, 2> kBadgeSprites{"badge_group", "badge_group_wait"};
    static constexpr std::array<std::string_view, 2> kListASprites{"slotlist_a", "slotlist_a_on"};
    static constexpr std::array<std::string_view, 2> kListBSprites{"slotlist_b", "slotlist_b_on"};
    static constexpr std::string_view kTextKeyPrefix = "group_text_";

    CGroupWindow();
    CGroupWindow(const CGroupWindow& other);

    void Show() override;
    void Close() override;

    // ---- tabs and rows
    std::int32_t GetTab() const noexcept { return currentTab_; }
    void SetTab(std::int32_t tab);
    void SelectTab(std::int32_t tab);
    void ShowTab(std::int32_t tab);
    void RefreshButtons();
    std::uint8_t GetReturnTab() const noexcept { return requestedTab_; }
    void SetReturnTab(std::uint8_t tab) noexcept { requestedTab_ = tab; }
    std::int32_t GetSelectedRow() const noexcept { return selectedRow_; }
    void SetSelectedRow(std::int32_t row) noexcept { selectedRow_ = row; }
    // Held until the next rebuild unbinds them: the lists may drop an entry first.
    const std::vector<std::shared_ptr<CGroupInfo>>& GetShownEntries() const noexcept { return shownEntries_; }
    const std::vector<engine::Ref<engine::GameObject>>& GetRowPool() const noexcept { return rowPool_; }
    engine::GameObject* GetTemplateRow() const { return templateRow_.get(); }
    void HighlightRow(std::int32_t row);
    void SelectRow(std::int32_t row);
    void SelectFirstRow();
    void ConfirmSelected();
    void SendStart();
    void ClaimRow(std::int32_t row);
    void ClaimAll();
    void ShowRowDetails(std::int32_t row);
    void OpenSlotList();
    void RequestMemberGroups();
    void ShowHint();
    void HideHint();
    void OnCloseButton();
    void MarkGuideTarget() noexcept { guideTarget_ = true; }
    void SetSuppressGuideClose(bool on) noexcept { suppressGuideClose_ = on; }
    void RefreshSlotListButton();
    void RefreshBadgeValue();
    void RefreshBadgeItemCount();
    void ResetClaimsAndText();
    static void SendWindowState(bool opened);
    static bool IsTableReady();

    // ---- counts, notices and the tick
    static std::int32_t CountGroupNotices(std::int32_t kind);
    static std::int32_t GetGroupNoticeState(std::int32_t kind);
    bool HasPending() const noexcept { return hasPending_ != 0; }
    void SetHasPending(bool on) noexcept { hasPending_ = on ? 1 : 0; }
    bool HasKind1Pending() const noexcept { return kind1Pending_ != 0; }
    void SetHasKind1Pending(bool on);
    void RefreshTabBadges();
    void RefreshClaimBadge();
    static void SetBadgeSprite(std::int32_t state, UISprite* sprite);
    static void NotifyKind1Change();
    static void NotifyPendingChange();
    engine::GameObject* GetMainPanelObject();
    // One tick of the countdowns; Update runs it on each new wall-clock second.
    void Tick();

    // ---- the text
    void ShowTextEntry();
    void HideTextEntry();
    void SubmitText();
    static void SendText(std::string_view text, bool edited);
    void SendSavedText();
    void OnTextReply(std::string_view payload);
    const std::string& GetSavedText() const noexcept { return savedText_; }
    static std::string TextKey();

    // ---- the count and cost panels
    CCountRelay& GetCountRelay() noexcept { return countRelay_; }
    CCountView& GetCountView() noexcept { return countView_; }
    CCostRelay& GetCostRelay() noexcept { return costRelay_; }
    CCostView& GetCostView() noexcept { return costView_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartWindow();
    void BindLayout(engine::GameObject& root);
    void ParkRows(engine::GameObject* parent, const std::shared_ptr<UIAtlas>& atlas);
    void ChooseFirstTab();
    engine::GameObject* RowFor(std::size_t k);
    void ShowEmpty(std::int32_t tab, bool empty);
    void ResetScroll();
    CGroupInfo* ShownEntry(std::int32_t row) const;
    void ReportGuideEvent(std::int32_t kind);
    static bool InTab(const CGroupInfo& entry, std::int32_t tab);

    // What the every-frame Update reads, first (beside the base's root count).
    std::int32_t lastSecond_ = -1;
    std::uint32_t seenRootWrites_ = 0;
    std::array<engine::Ref<UICheckbox>, 4> tabBoxes_;
    engine::Ref<CImageButton> generalButton_;
    engine::Ref<CImageButton> closeButton_;
    engine::Ref<CImageButton> slotListButton_;
    engine::Ref<CImageButton> startButton_;
    engine::Ref<CImageButton> claimAllButton_;
    engine::Ref<CStatusBadge> statusBadge_;
    engine::Ref<UIPanel> listPanel_;
    engine::Ref<engine::GameObject> templateRow_;
    std::vector<engine::Ref<engine::GameObject>> rowPool_;
    std::vector<std::shared_ptr<CGroupInfo>> shownEntries_;
    engine::Ref<engine::GameObject> grid_;
    std::array<engine::Ref<engine::GameObject>, 4> tabBadges_;
    std::array<engine::Ref<UILabel>, 4> tabBadgeLabels_;
    std::array<engine::Ref<UISprite>, 4> tabBadgeSprites_;
    CCountRelay countRelay_;
    CCountView countView_;
    CCostRelay costRelay_;
    CCostView costView_;
    std::int32_t currentTab_ = 0;
    engine::Ref<engine::GameObject> emptyPanel_;
    engine::Ref<UILabel> emptyLabel_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<engine::GameObject> hintPanel_;
    engine::Ref<engine::GameObject> textEntryPanel_;
    engine::Ref<UIInput> textInput_;
    engine::Ref<CImageButton> extraButton_;
    std::uint8_t requestedTab_ = 0;
    std::int32_t selectedRow_ = -1;
    std::string savedText_;
    // The text last sent: what a reply without text confirms. None since
    // the start or the last reset: such a reply confirms nothing.
    std::optional<std::string> sentText_;
    bool guideTarget_ = false;
    std::uint8_t hasPending_ = 0;
    std::uint8_t kind1Pending_ = 0;
    bool suppressGuideClose_ = false;
    engine::Ref<engine::GameObject> mainPanelObject_;
    engine::Ref<engine::GameObject> boundRoot_;
};
