#pragma once
// One group of the group feature as the server describes it, with its
// members. The record doubles as the controller of the list row that shows
// it: the group window hands it a row root and a display mode, and the
// record fills the row's widgets from its data.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "player/TGroupMember.h"

class CImageButton;
class CItemIcon;
class UILabel;
class UISlider;
class UISprite;
namespace engine {
class GameObject;
}

using TGroupMemberList = std::vector<std::shared_ptr<TGroupMember>>;

class CGroupInfo {
  public:
    // The row's children by name. Children 2 and 8 hold the mode 3 and the
    // mode 1 and 2 parts; the marker name is used under both.
    static constexpr std::string_view kButtonAName = "ButtonA";
    static constexpr std::string_view kJoinedPartName = "Joined";
    static constexpr std::string_view kActionButtonName = "Action";
    static constexpr std::string_view kRankLabelName = "Rank";
    static constexpr std::string_view kMarkerName = "Mark";
    static constexpr std::string_view kTopMarkerName = "Top";
    static constexpr std::string_view kNoteLabelName = "Note";
    static constexpr std::string_view kTimedPartName = "Timed";
    static constexpr std::string_view kCountdownLabelName = "Countdown";
    static constexpr std::string_view kProgressSliderName = "Progress";
    static constexpr std::string_view kProgressLabelName = "ProgressText";
    static constexpr std::string_view kBarSpriteName = "Bar";
    static constexpr std::string_view kItemLabelName = "Item";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kExtraSpriteName = "Extra";
    static constexpr std::string_view kSelectionSpriteName = "Select";
    static constexpr std::string_view kStatusLabelName = "Status";
    // The selection sprite's two names, shared with the member rows.
    static constexpr std::string_view kSelectedSprite = "row_selected";
    static constexpr std::string_view kNormalSprite = "row_normal";
    // The item info panel's name in the hub's asset request list.
    static constexpr std::string_view kItemPanelName = "ItemInfoPanel";
    static constexpr engine::Vector3 kItemPanelPosition{-163.0f, 0.0f, -2.0f};
    // One number of the countdown text.
    static constexpr std::string_view kCountdownNumberFormat = "{:02}";

    static constexpr std::int32_t kCountdownSeparatorText = 2210003;
    static constexpr std::int32_t kProgressSeparatorText = 1000001;
    static constexpr std::int32_t kItemCountText = 1000008;
    static constexpr std::int32_t kMarkedPrefixText = 700022;
    // The table 21 category that shows the item panel's category part when marked.
    static constexpr std::int32_t kMarkedCategory = 11005;
    // The remainder within the hour at or below which the countdown shows yellow.
    static constexpr std::int32_t kSoonSeconds = 599;

    CGroupInfo();
    ~CGroupInfo();
    CGroupInfo(const CGroupInfo&) = delete;
    CGroupInfo& operator=(const CGroupInfo&) = delete;

    // Data side.
    void Reset();
    void Set(std::int32_t id, std::int32_t value1, std::string name, std::int32_t value2,
             std::int32_t typeId, bool marked, std::int32_t secondsLeft, std::int32_t itemId,
             std::int32_t progressMax, std::int32_t progress, std::int32_t itemCount, bool category,
             std::int32_t ownRankValue, std::uint8_t spareFlag, std::int32_t entryKey,
             std::string note, bool timerRunning, std::string statusText);
    // The 18 data fields of another record; none is logged and changes nothing.
    void CopyFrom(const CGroupInfo* other);
    TGroupMemberList& GetMembers() noexcept { return Members; }
    const TGroupMemberList& GetMembers() const noexcept { return Members; }
    void SetMembers(TGroupMemberList members) { Members = std::move(members); }
    bool IsSelected() const noexcept { return Selected; }
    void SetSelected(bool selected);
    // Look-ups answer null rather than fail.
    TGroupMember* FindMember(std::int32_t memberId) const;
    TGroupMember* GetMemberAt(std::int32_t index) const;
    TGroupMember* GetTopMember() const;

    // Row side.
    engine::GameObject* GetRoot() const;
    void SetRoot(engine::GameObject* root);
    void BindWidgets();
    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode);
    void HideWidgets();
    void Refresh();
    void ShowSelected(bool selected);
    // The countdown text of a number of seconds (the day dropped) and
    // whether it shows yellow.
    static std::string CountdownText(std::int32_t secondsLeft);
    static bool IsCountdownSoon(std::int32_t secondsLeft) noexcept;

    std::int32_t Id = 0;
    std::int32_t Value1 = 0;
    std::string Name;
    std::int32_t Value2 = 0;
    std::int32_t TypeId = 0;
    bool Marked = false;
    std::int32_t SecondsLeft = 0;
    std::int32_t OwnRankValue = 0;
    std::int32_t ItemId = 0;
    std::int32_t ProgressMax = 0;
    std::int32_t Progress = 0;
    std::int32_t ItemCount = 0;
    bool Category = false;
    std::uint8_t SpareFlag = 0;
    std::int32_t EntryKey = 0;
    std::string Note;
    bool TimerRunning = false;
    std::string StatusText;
    TGroupMemberList Members;
    bool Selected = false;

    // The row's widgets, for the window that shows the row.
    struct TWidgets {
        engine::Ref<CImageButton> buttonA;
        engine::Ref<CImageButton> actionButton;
        engine::Ref<UILabel> rankLabel;
        engine::Ref<UISprite> sprite1;
        engine::Ref<UISprite> topMarker;
        engine::Ref<UILabel> countdownLabel;
        engine::Ref<UILabel> noteLabel;
        engine::Ref<UISlider> progressSlider;
        engine::Ref<UISprite> sprite2;
        engine::Ref<UISprite> sprite3;
        engine::Ref<UILabel> progressLabel;
        engine::Ref<UILabel> itemLabel;
        engine::Ref<UILabel> nameLabel;
        engine::Ref<UISprite> sprite4;
        engine::Ref<UISprite> selectionSprite;
        engine::Ref<UILabel> statusLabel;
    };
    const TWidgets& GetWidgets() const noexcept { return widgets_; }
    engine::GameObject* GetItemPanelObject() const;
    CItemIcon* GetItemPanel() const;

  private:
    void ReleaseItemPanel(bool hubRequired);
    void FetchItemPanel();
    void ShowItemPanel();

    engine::Ref<engine::GameObject> root_;
    TWidgets widgets_;
    engine::Ref<engine::GameObject> itemPanelObject_;
    engine::Ref<CItemIcon> itemPanel_;
    std::int32_t mode_ = 0;
};
