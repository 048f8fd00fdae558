/*
 * Declares a window driven from outside through Open, which takes an entry, a mode flag and a tab,
 * and from inside through the handlers its buttons and rows call. The names at the top connect the
 * code to the parts of the layout, and the references found that way are kept together in one
 * struct. Around them sits the state the handlers share: the copied group, the chosen member's
 * index, the countdown and the rows. Null, -1 and tab 0 are the starting values of that state, so
 * a handler must expect them until a group is opened.
 */
#pragma once
// The window that shows one group in detail: its item, its progress toward
// the goal, a countdown and its members. From it the player confirms the
// group, contributes items chosen in the slot list window, adds a member as
// a contact and looks at a member's information. It works on a private copy
// of the group it was opened with.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/CGroupInfo.h"
#include "player/CPlayerInfo.h"
#include "player/TCountdown.h"
#include "player/TGroupMemberRow.h"
#include "ui/CWindowBase.h"

// Declared by name only, since this header mentions them through pointers and engine::Ref. A
// source file that calls into them includes their headers itself, as CGroupWindow.cpp does.
class CImageButton;
class CItemSlot;
class UIGrid;
class UILabel;
class UIScrollBar;
class UISlider;
namespace engine {
class GameObject;
}

class CGroupDetailWindow : public CWindowBase {
    ENGINE_COMPONENT(CGroupDetailWindow, CWindowBase)
  public:
    // A command number has meaning only together with its module: 2 and 5 go with module 25, while
    // 9 goes with module 24.
    static constexpr std::uint8_t kGroupModule = 25;
    static constexpr std::uint8_t kCmdContribute = 2;
    static constexpr std::uint8_t kCmdConfirm = 5;
    static constexpr std::uint8_t kMemberModule = 24;
    static constexpr std::uint8_t kCmdMemberInfo = 9;
    static constexpr float kItemSlotScale = 0.9f;

    // The window's parts by name.
    static constexpr std::string_view kProgressLabelName = "ProgressLabel";
    static constexpr std::string_view kGoalLabelName = "GoalLabel";
    static constexpr std::string_view kCaptionLabelName = "ProgressCaption";
    static constexpr std::string_view kProgressMarkerName = "ProgressMarker";
    static constexpr std::string_view kProgressSliderName = "ProgressBar";
    static constexpr std::string_view kJoinedButtonsName = "JoinedButtons";
    static constexpr std::string_view kOpenButtonsName = "OpenButtons";
    static constexpr std::string_view kAddMemberButtonName = "AddMemberButton";
    static constexpr std::string_view kConfirmButtonName = "ConfirmButton";
    static constexpr std::string_view kPickItemsButtonName = "PickItemsButton";
    static constexpr std::string_view kReturnButtonName = "ReturnButton";
    static constexpr std::string_view kItemAreaName = "ItemArea";
    static constexpr std::string_view kItemMarkerName = "ItemMarker";
    static constexpr std::string_view kMemberPanelName = "MemberList";
    static constexpr std::string_view kMemberGridName = "Grid";
    static constexpr std::string_view kRowPrefix = "Member";
    static constexpr std::string_view kRowInfoButtonName = "InfoButton";
    static constexpr std::string_view kItemNameLabelName = "ItemName";
    static constexpr std::string_view kScrollUpButtonName = "ScrollUp";
    static constexpr std::string_view kScrollDownButtonName = "ScrollDown";
    static constexpr std::string_view kScrollBarName = "ScrollBar";
    static constexpr std::string_view kCountdownLabelName = "Countdown";
    static constexpr std::string_view kBackButtonName = "BackButton";
    static constexpr std::string_view kLeaveButtonName = "LeaveButton";
    // The row message's handler, the confirm button once confirmed, the
    // window the return button opens.
    static constexpr std::string_view kRowHandlerName = "SelectMember";
    static constexpr std::string_view kDisabledSprite = "button_disabled";
    static constexpr std::string_view kReturnWindowName = "CGroupWindow";
    // Hours and minutes, then seconds, of the countdown label; the seconds
    // format also numbers the rows.
    static constexpr std::string_view kHoursMinutesFormat = "{:02}:";
    // Pads to two digits, so 7 becomes 07 and 12 stays 12. A value of 100 or more is not cut but
    // widens the text.
    static constexpr std::string_view kSecondsFormat = "{:02}";
    // Has the shape of a running countdown, in which 1 hour, 5 minutes and 9 seconds read
    // 01:05:09, so the label keeps its layout when the first real value arrives.
    static constexpr std::string_view kInitialCountdownText = "--:--:--";
    static constexpr std::string_view kClosedCountdownText = "";
    static constexpr std::string_view kItemNameInitialText = "";
    static constexpr std::string_view kRefreshFailedText = "Group detail window: refresh failed";
    static constexpr std::string_view kNoSelectedMemberText =
        "Group detail window: member information without a selected member";
    static constexpr std::string_view kOtherMemberText =
        "Group detail window: member information for another member";
    static constexpr std::int32_t kChapterNameText = 2100004;
    static constexpr float kScrollStep = 1.35f;
    // Equal to kItemSlotScale but a constant of its own, so changing one leaves the other as it
    // is.
    static constexpr float kSlotScale = 0.9f;

    // Has to be spelled out, because declaring the copy constructor stops the compiler from
    // supplying a default constructor.
    CGroupDetailWindow() = default;
    CGroupDetailWindow(const CGroupDetailWindow& other);

    // Shows a copy of the entry; `joined` for a group of the player's own (tab 3).
    void Open(const CGroupInfo* entry, bool joined, std::uint8_t tab);
    // The answer of module 24 command 9 while the window has a root.
    void OnMemberInfo(std::string_view message);
    void ReturnFromPlayerInfo();
    void CloseFromPlayerInfo();
    CImageButton* GetAddMemberButton() const;

    void AddMember();
    void Confirm();
    void PickItems();
    void ScrollUp();
    void ScrollDown();
    void ReturnToTab();
    void BackToGroupWindow();
    void Leave();
    // Rows reach this method through the text in kRowHandlerName, so the method and that text must
    // be renamed together.
    void SelectMember(std::int32_t index);
    void ShowMemberInfo(std::int32_t index);
    void Contribute();
    void ReturnFromSlotList();

    void Refresh();
    void UpdateActionButtons();
    void ReleaseRows();
    void Tick();

    // For the windows and tests that read the state.
    const CGroupInfo* GetGroup() const noexcept { return group_.get(); }
    // This getter and the others that return a reference point into the window itself: what the
    // caller sees changes with the window, and the reference must not be used after the window is
    // gone.
    const TCountdown& GetCountdown() const noexcept { return countdown_; }
    const std::string& GetCountdownText() const noexcept { return countdownText_; }
    std::int32_t GetSelectedIndex() const noexcept { return selectedIndex_; }
    bool IsJoinedMode() const noexcept { return joinedMode_; }
    bool IsConfirmed() const noexcept { return confirmed_; }
    std::uint8_t GetTab() const noexcept { return tab_; }
    const std::vector<TGroupMemberRow>& GetMemberRows() const noexcept { return memberRows_; }
    // The player summary the last member information answer made.
    const TPlayerSummary& GetShownSummary() const noexcept { return shownSummary_; }

    void BindEvents() override;
    void Init() override;
    void Show() override;
    void Close() override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct TWidgets {
        engine::Ref<UILabel> progressLabel;
        engine::Ref<UILabel> goalLabel;
        engine::Ref<UILabel> captionLabel;
        engine::Ref<engine::GameObject> progressMarker;
        engine::Ref<UISlider> progressSlider;
        engine::Ref<engine::GameObject> joinedButtons;
        engine::Ref<engine::GameObject> openButtons;
        engine::Ref<CImageButton> joinedAddMember;
        engine::Ref<CImageButton> confirmButton;
        // Two references share the single name kAddMemberButtonName, one for each button set, so
        // the name alone does not tell the two buttons apart.
        engine::Ref<CImageButton> openAddMember;
        engine::Ref<CImageButton> pickItemsButton;
        engine::Ref<CImageButton> returnButton;
        engine::Ref<engine::GameObject> itemArea;
        engine::Ref<engine::GameObject> itemMarker;
        engine::Ref<CItemSlot> itemSlot;
        engine::Ref<engine::GameObject> memberPanel;
        engine::Ref<UIGrid> grid;
        engine::Ref<engine::GameObject> rowTemplate;
        engine::Ref<UILabel> itemNameLabel;
        engine::Ref<CImageButton> scrollUpButton;
        engine::Ref<CImageButton> scrollDownButton;
        engine::Ref<UIScrollBar> scrollBar;
        engine::Ref<UILabel> countdownLabel;
        engine::Ref<CImageButton> backButton;
        engine::Ref<CImageButton> leaveButton;
    };

    void ResetState();
    void CopyGroup(const CGroupInfo& entry);
    void SetUpWidgets();
    void BuildRows();
    void ShowState();
    // const covers the window only. The member comes back as a mutable pointer because group_ is a
    // pointer, and its constness does not extend to the group behind it.
    TGroupMember* MemberAt(std::int32_t index) const;
    static std::int32_t LocalPlayerId();
    static void SendToServer(const std::string& request);
    void ResetPlayerInfoWindow();

    TWidgets widgets_;
    TCountdown countdown_;
    float lastTick_ = 0.0f;
    // The braces are needed: std::string takes a string_view only through an explicit constructor,
    // so an initializer written with = would not compile.
    std::string countdownText_{kInitialCountdownText};
    // -1 stands for no chosen member; 0 cannot, because it is the index of the first one.
    std::int32_t selectedIndex_ = -1;
    bool joinedMode_ = false;
    bool confirmed_ = false;
    // CGroupWindow passes its current tab here, 1 to 3 for its three tabs, which leaves 0 for a
    // window not yet opened from one.
    std::uint8_t tab_ = 0;
    std::vector<TGroupMemberRow> memberRows_;
    // Null on a fresh window, and GetGroup then returns null as well, so its callers have to
    // check.
    std::shared_ptr<CGroupInfo> group_;
    TPlayerSummary shownSummary_;
};
