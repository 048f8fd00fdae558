#pragma once
// The player information window: the local player's two gauges, two
// amounts and two badges, and one row per module 3/69 entry with the
// buttons that use it, ask for it or show its details. Opened from the main
// window (mode 0) or from the module 19 window (mode 1, kind-12 items only).

#include <array>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "features/module3/CModule3Cmd69List.h"
#include "ui/CWindowBase.h"

class CDataTable01Row;
class CImageButton;
class SpringPanel;
class UILabel;

// The offset the window's root moves by when opened from the module 19 window.
struct TSessionInfoOffset {
    engine::Vector3 offset{0.0f, 0.0f, -15.0f};
};

// One list row: its object and the entry it shows.
struct TSessionInfoRow {
    engine::Ref<engine::GameObject> rowObject;
    std::uint16_t itemId = 0;
    std::int32_t count = 0;
    std::int32_t entryId = 0;

    void SetCountFrom(const TModule3Cmd69Entry* entry) {
        if (entry) count = entry->count;
    }
};

class CSessionInfoWindow : public CWindowBase {
    ENGINE_COMPONENT(CSessionInfoWindow, CWindowBase)
public:
    // Children of the root.
    static constexpr std::array<std::string_view, 4> kTabButtonNames = {"", "TabModule27", "TabClose",
                                                                        "TabCloseAlt"};
    static constexpr std::string_view kRowTemplatePath = "List/Grid/Row";
    static constexpr std::string_view kGridPath = "List/Grid";
    static constexpr std::string_view kBadgePanelPath = "Badges";
    static constexpr std::string_view kBadgeLabel1Path = "Badge1/Label";
    static constexpr std::string_view kBadgeLabel2Path = "Badge2";
    static constexpr std::string_view kBar1ValuePath = "Bar1/Value";
    static constexpr std::string_view kBar1MaximumPath = "Bar1/Maximum";
    static constexpr std::string_view kBar1SliderPath = "Bar1/Slider";
    static constexpr std::string_view kBar2ValuePath = "Bar2/Value";
    static constexpr std::string_view kBar2MaximumPath = "Bar2/Maximum";
    static constexpr std::string_view kBar2SliderPath = "Bar2/Slider";
    static constexpr std::string_view kCurrency1Path = "Currency1";
    static constexpr std::string_view kCurrency2Path = "Currency2";
    static constexpr std::string_view kBackdropPath = "Backdrop";
    static constexpr std::string_view kFramePath = "Frame";
    // Children of a row.
    static constexpr std::string_view kIconName = "shared_badge";
    static constexpr std::string_view kIconSpotName = "IconSpot";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kInfoLabelName = "Info";
    static constexpr std::string_view kCountLabelName = "Count";
    static constexpr std::string_view kUseButtonName = "UseButton";
    static constexpr std::string_view kRequestButtonName = "RequestButton";
    static constexpr std::string_view kThirdButtonName = "ThirdButton";
    // Rows are named template name + this + the index, so that the grid's
    // name order is the list order.
    static constexpr std::string_view kRowNameFormat = "_{:05d}";
    static constexpr std::array<std::string_view, 3> kThirdButtonSprites = {"btn_kind20", "btn_kind20_down",
                                                                           "btn_kind20_off"};

    // Saved by the module 3/69 handler when new items arrive, cleared here.
    static constexpr std::string_view kNewItemCountKey = "sessionInfoNewItems";
    static constexpr std::string_view kNewItemIdKey = "sessionInfoNewItemId";
    // The name by which callers hand this window a sound to play.
    static constexpr std::string_view kWindowName = "CSessionInfoWindow";

    static constexpr std::string_view kMaximumPrefix = "/";
    static constexpr std::string_view kSeparator = ": ";
    static constexpr std::string_view kLineBreak = "\n";
    static constexpr std::string_view kNewItemBadgeText = "new";
    static constexpr std::string_view kUseSound = "item_use";

    // Localized texts.
    static constexpr std::int32_t kNameText = 100189;
    static constexpr std::int32_t kInfoText = 100190;
    static constexpr std::int32_t kCountText = 100191;
    static constexpr std::int32_t kRequestAskText = 100194;
    static constexpr std::int32_t kDetailsAskText = 100196;
    static constexpr std::int32_t kUseAskHeadText = 100265;
    static constexpr std::int32_t kUseAskTailText = 100266;
    static constexpr std::int32_t kMarkFullText = 100269;
    static constexpr std::int32_t kKind20CountText = 100289;

    // Table 01 kinds the rows treat apart.
    static constexpr std::uint8_t kKind12 = 12;
    static constexpr std::uint8_t kKind17 = 17;
    static constexpr std::uint8_t kKind20 = 20;
    static constexpr std::uint8_t kKind21 = 21;
    // A mark byte above this refuses a kind-12 item of the player's own mark.
    static constexpr std::int32_t kMarkByteLimit = 120;
    // confirmStep: no question open; the kind-12 question asked for
    // confirmRow; confirmed, so confirmRow's next use goes ahead.
    static constexpr std::int32_t kConfirmNone = 0;
    static constexpr std::int32_t kConfirmAsked = 1;
    static constexpr std::int32_t kConfirmGiven = 2;

    CSessionInfoWindow() = default;
    CSessionInfoWindow(const CSessionInfoWindow& other);

    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode) noexcept { mode_ = mode; }

    void Init() override;
    void Show() override;
    void Close() override;

    void OnTabButton(std::int32_t id);
    void RefreshCurrency1();
    void RefreshCurrency2();
    void RefreshBar1();
    void RefreshBar2();
    void RefreshBadges();
    void SetBadge1(std::uint8_t value);
    void SetBadge2(std::int32_t value);
    void ScrollToItem(std::int32_t itemId);

    // The rows.
    std::vector<TModule3Cmd69Entry> CollectEntries();
    void RefreshList();
    void BuildRows(std::int32_t count);
    engine::GameObject* CloneRowTemplate();
    void ParkRows(engine::GameObject* reference);
    void SetRowsActive(bool value);
    void ClearReferences();
    void FillRow(engine::GameObject* rowObject, const TModule3Cmd69Entry* entry);
    void SetRowButtons(engine::GameObject* rowObject, const CDataTable01Row& itemRow);
    void RefreshEntry(std::int32_t entryId);
    void RefreshKind20Rows();

    void OnUseButton(std::int32_t row);
    void OnRequestButton(std::int32_t row);
    void OnConfirmUse();
    void OnCancelUse();
    void OnConfirmRequest();
    void OnShowDetails();
    void TryUseRow(std::int32_t row, bool& useSound);
    bool SetPendingSound(std::string_view name);
    static void SetButtonSprites(CImageButton* button, std::string_view normal, std::string_view hover,
                                 std::string_view pressed, std::string_view disabled);

    // Row 0 is the empty placeholder; rows 1..n show entries 0..n-1.
    const std::vector<TSessionInfoRow>& GetRows() const noexcept { return rows_; }
    std::int32_t GetSelectedRow() const noexcept { return selectedRow_; }
    std::int32_t GetConfirmStep() const noexcept { return confirmStep_; }
    // The row whose kind-12 question is open or was confirmed; 0 for none.
    std::int32_t GetConfirmRow() const noexcept { return confirmRow_; }
    const std::string& GetPendingSound() const noexcept { return pendingSound_; }
    float GetRowHeight() const noexcept { return rowHeight_; }
    SpringPanel* GetListSpring() const { return listSpring_.get(); }
    const engine::Vector3& GetListOrigin() const noexcept { return listOrigin_; }
    bool GetBadgesEnabled() const noexcept { return badgesEnabled_; }
    void SetBadgesEnabled(bool value) noexcept { badgesEnabled_ = value; }

protected:
    void Awake() override;

private:
    void RefreshBar(std::string_view valuePath, std::string_view maximumPath, std::string_view sliderPath,
                    std::uint16_t value, std::uint16_t maximum);
    void ApplyMode();
    void HideSetUpChildren();
    engine::GameObject* BadgePanel() const;
    void ApplyNewItems();
    void ShowKind20Count(engine::GameObject* rowObject);
    CImageButton* TabButton(std::int32_t k) const;
    TSessionInfoRow* RowAt(std::int32_t row);
    void Ask(std::string_view text, std::function<void()> onConfirm, std::function<void()> onCancel);

    bool badgesEnabled_ = true;
    engine::Vector3 useButtonPosition_{};
    engine::Vector3 restPosition_{};
    std::unique_ptr<TSessionInfoOffset> depthOffset_;
    std::int32_t mode_ = 0;
    std::vector<TSessionInfoRow> rows_;
    engine::Ref<engine::GameObject> rowTemplate_;
    std::int32_t selectedRow_ = 0;
    engine::Ref<UILabel> badgeLabel1_;
    engine::Ref<UILabel> badgeLabel2_;
    engine::Ref<SpringPanel> listSpring_;
    engine::Ref<UILabel> currency1Label_;
    engine::Ref<UILabel> currency2Label_;
    engine::Vector3 listOrigin_{};
    float rowHeight_ = 0.0f;
    std::int32_t confirmStep_ = 0;
    std::int32_t confirmRow_ = 0;
    std::string pendingSound_;
    std::vector<TModule3Cmd69Entry> entries_;
};
