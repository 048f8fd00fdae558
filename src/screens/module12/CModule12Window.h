/*
 * Keeps the state of the combination window and reaches most of its visible parts by child name
 * under the root. FillSlot redraws an entry from the controller's position and, for entry 1, looks
 * up the recipe, prices it through SetCost and requests the partner. SetResult starts the result
 * sequence, which runs through PlayFlyAnimation, a timed OnFlyArrived and OnProcessingDone at the
 * end of the processing animation. mode_ names the stage reached, and ApplyMode turns it into
 * visuals once it differs from appliedMode_.
 */
#pragma once
// The module 12 combination window. The player puts a bag item into entry
// 1; its recipe names a partner, which the window asks into entry 2 by
// itself; the window shows the result, the cost in currency 2 and the
// player's currency 2, and its start button asks the server to combine.
// A result plays a short sequence: the partner flies in, the result is
// processed, then it glows until the next release. The module 12
// controller keeps the entries and sends the requests.

#include <array>
#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class CItemSlot;
class CSlotSelector;
class UILabel;

class CModule12Window : public CWindowBase {
    ENGINE_COMPONENT(CModule12Window, CWindowBase)
public:
    // Position and key differ: the second element holds key 4 and the third key 1, so a tab's
    // place in the array cannot stand in for its sort key.
    static constexpr std::array<std::int32_t, 7> kTabSortKeys{0, 4, 1, 2, 3, 5, 6};
    static constexpr std::int32_t kModeIdle = 0;
    static constexpr std::int32_t kModeProcessing = 1;
    static constexpr std::int32_t kModeResult = 2;
    // Costs are kept in units of this size and multiplied only for the label and the affordability
    // test, so 44 units read as 44000.
    static constexpr std::int32_t kCostUnit = 1000;
    static constexpr std::int32_t kTextNeedCurrency = 1400008;
    static constexpr std::uint16_t kOfferRowId = 40009;
    // Marker states double as indexes into kMarkerSprites, so a new state needs a sprite name
    // there and a wider range check in SetEntryMarker.
    static constexpr std::int32_t kMarkerFailed = 3;
    static constexpr std::int32_t kMarkerRequested = 4;
    // Delay that Invoke counts before OnFlyArrived. The tweens have their own speed, so changing
    // one does not adjust the other.
    static constexpr float kFlySeconds = 1.0f;
    static constexpr int kSparkleFps = 7;
    static constexpr int kProcessingFps = 10;
    static constexpr float kEntryScale = 0.7f;
    // Scale of the result when processing begins; ApplyMode then grows it from 0.85 to 1 over two
    // seconds.
    static constexpr float kResultScale = 0.85f;

    // Child names of the window prefab; the per-entry ones take the entry
    // number, the tabs the tab number.
    static constexpr std::string_view kTabPattern = "SortTab{}";
    static constexpr std::string_view kSortMessage = "SelectSortTab";
    static constexpr std::string_view kStartButtonName = "StartButton";
    static constexpr std::string_view kClearButtonName = "ClearButton";
    static constexpr std::string_view kPutButtonName = "PutButton";
    static constexpr std::string_view kCloseToBagButtonName = "BagButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kValuePanelName = "ValuePanel";
    static constexpr std::string_view kCostLabelName = "CostLabel";
    static constexpr std::string_view kCurrencyLabelName = "CurrencyLabel";
    static constexpr std::string_view kSelectorActionName = "SelectorAction";
    static constexpr std::string_view kPageButton1Name = "SelectorPrevious";
    static constexpr std::string_view kPageButton2Name = "SelectorNext";
    static constexpr std::string_view kSelectionFrameName = "SelectionFrame";
    static constexpr std::string_view kDropAreaName = "DropArea";
    static constexpr std::string_view kEntryAnchorPattern = "Entry{}";
    static constexpr std::string_view kEntryLabelPattern = "EntryLabel{}";
    static constexpr std::string_view kEntryMarkerPattern = "EntryMarker{}";
    static constexpr std::string_view kCountLabelPattern = "Entry{}/CountLabel";
    static constexpr std::string_view kPreviewAnchorName = "Preview";
    static constexpr std::string_view kShortageLabelName = "ShortageLabel";
    static constexpr std::string_view kResultPanelName = "ResultPanel";
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kSparkleName = "Sparkle";
    static constexpr std::string_view kGlowName = "Glow";
    static constexpr std::string_view kFrameName = "ResultFrame";
    static constexpr std::string_view kProcessingName = "Processing";
    static constexpr std::string_view kSlotName = "EntrySlot";
    static constexpr std::string_view kFlyingSlotName = "FlyingSlot";
    // Indexed by marker state. State 0 hides the marker, so SetEntryMarker returns before it would
    // read the empty first name.
    static constexpr std::array<std::string_view, 5> kMarkerSprites{"", "m12_mark_1", "m12_mark_2", "m12_mark_failed",
                                                                    "m12_mark_asked"};
    static constexpr std::string_view kSparkleFrames = "m12_sparkle";
    static constexpr std::string_view kProcessingFrames = "m12_process";
    static constexpr std::string_view kGlowFrames = "m12_glow";
    // Invoke takes the method as text, so this string has to change together with the name of
    // OnFlyArrived.
    static constexpr std::string_view kFlyArrivedMethod = "OnFlyArrived";
    static constexpr std::string_view kNoPartnerWarning = "module 12 window: no entry 2 for the result";

    CModule12Window() { destroyOnClose_ = true; }
    CModule12Window(const CModule12Window& other);

    // ---- opening, the candidate grid and the buttons
    void BindEvents() override;
    void Show() override;
    void Close() override;
    void OpenIfAvailable();
    bool IsAvailable() const noexcept { return available_; }
    void SetAvailable(bool on) noexcept { available_ = on; }
    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode);
    void CloseToBag();
    void SelectSortTab(std::int32_t key);
    static TItemSlot GetCandidate(std::int32_t index);
    void OnSelectionChanged(std::int32_t index);
    std::int32_t OnCandidateActivated(std::int32_t index);
    std::int32_t OnCandidateDropped(std::int32_t index);
    void PlaceSelectedCandidate();
    void OnClearPressed();
    void OnStartPressed();
    void OnBuyCurrencyConfirmed();

    // ---- entries, cost and the result sequence
    void FillSlot(std::int32_t entry, bool placed);
    void SetCost(std::int32_t units);
    std::int32_t GetCost() const noexcept { return cost_; }
    void RefreshValueLabel();
    void HideCountLabel();
    // Keeps the id for ApplyMode to show later; the panel itself opens with entry 1's item.
    void SetResult(std::uint16_t itemId);
    std::uint16_t GetResult() const noexcept { return resultItemId_; }
    void SetEntryMarker(std::int32_t entry, std::int32_t state);
    void SetEntryLabelActive(std::int32_t entry, bool on);
    void SetShortageLabelActive(bool on);
    void SetHighlight(std::int32_t entry, bool on);
    void ApplyMode();
    void ShowResultPanel();
    void PlayFlyAnimation();
    void OnFlyArrived();
    void OnProcessingDone();

    bool IsAwaitingPartner() const noexcept { return awaitingPartner_; }
    CItemSlot* GetEntrySlot(std::int32_t entry) const;
    CItemSlot* GetPreviewSlot() const { return previewSlot_.get(); }
    CItemSlot* GetResultSlot() const { return resultSlot_.get(); }
    CSlotSelector* GetSelector() const { return selector_.get(); }
    // The child under the root, or none.
    engine::GameObject* Part(std::string_view path) const;

protected:
    void Update() override;

private:
    void Setup();
    void SetChildActive(std::string_view name, bool on) const;
    CItemSlot* CreateSlotInstance(engine::GameObject* parent, const engine::Vector3& position, float scale,
                                  std::string_view name);
    static std::uint32_t PlayerCurrency2();
    // Currency 2 reaches units thousands.
    static bool IsAffordable(std::int32_t units);
    // A record of the item's row; none without the row.
    static bool ItemRecord(std::uint16_t itemId, TItemSlot& record);

    // Entries are numbered 1 and 2, so three elements leave room for using the entry number as the
    // index.
    std::array<engine::Ref<CItemSlot>, 3> entrySlots_{};
    engine::Ref<CItemSlot> previewSlot_;
    engine::Ref<CItemSlot> resultSlot_;
    engine::Ref<CItemSlot> flyingSlot_;
    engine::Ref<CSlotSelector> selector_;
    // The mode whose visuals were last applied. ApplyMode compares it with mode_, so a repeated
    // call does not restart the animations.
    std::int32_t appliedMode_ = 0;
    std::int32_t mode_ = 0;
    // Set when the result arrives but read only when ApplyMode runs, so it has to survive the
    // flight of the partner.
    std::uint16_t resultItemId_ = 0;
    engine::Ref<UILabel> currencyLabel_;
    engine::Ref<UILabel> costLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<engine::GameObject> valuePanel_;
    // First point of the flight path, in local coordinates, for the flying slot; the sparkle
    // starts from the same point shifted in z.
    engine::Vector3 flyStart_{};
    // In units of kCostUnit, not in single currency. RefreshValueLabel needs it to colour the cost
    // again when the player's currency changes.
    std::int32_t cost_ = 0;
    bool available_ = false;
    // True from the moment a request for entry 2 has been accepted until the next FillSlot that
    // finds its position, which turns it into the requested marker on entry 2.
    bool awaitingPartner_ = false;
};
