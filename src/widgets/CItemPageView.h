/*
 * Declares the strip and the state that its frame loop and its callbacks share. A cell number
 * names a fixed set of objects, a position says where they stand now, and an item index is the
 * position plus start_ minus 2; the three must not be mixed up. Drag distance gathers in
 * pendingScroll_, passes into offset_, and ends up in start_ and the cells' positions. Init
 * supplies the feed and the handlers, and without a feed the cells are not filled.
 */
#pragma once
// A long list of items as a horizontal strip of eight item cells on nine
// positions: the item at the start index sits raised on the large position
// 2. The strip moves by whole steps of 67 units of drag; a tap, a double tap
// or an item dragged out and dropped is handed to the owner window, which
// also feeds every cell by index.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/CallbackChain.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"
#include "widgets/input/CPageSwipeTracker.h"

class CItemIcon;
class CItemSlot;
namespace engine {
class BoxCollider;
}

class CItemPageView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemPageView, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kCells = 8;
    // One more than there are cells, so a position is free and a cell can change ends while the
    // others slide.
    static constexpr std::int32_t kPositions = 9;
    static constexpr std::int32_t kLargePosition = 2;
    static const std::array<engine::Vector3, kPositions> kPositionTable;
    static constexpr float kSmallScale = 0.39f;
    static constexpr float kLargeScale = 1.0f;
    static constexpr float kStep = 67.0f;
    // From this offset on, SnapOnRelease moves to the neighbouring item instead of returning.
    static constexpr float kHalfStep = 33.0f;
    // Must stay below kHalfStep, or a blocked strip would snap on to the empty index.
    static constexpr float kEndClamp = 32.0f;
    static constexpr float kTweenSeconds = 0.07f;
    static constexpr float kShrinkSeconds = 0.2f;
    static constexpr float kShrinkScale = 0.2f;
    static constexpr float kGhostScale = 0.6859f;
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kTapSlack = 4.0f;
    static constexpr std::int32_t kSettleFrames = 4;
    static constexpr float kAngleTolerance = 20.0f;
    static const engine::Vector3 kColliderSize;
    static const engine::Vector3 kFollowOffset;
    static const engine::Vector3 kGhostRest;
    static const engine::Vector3 kGhostDropped;
    static const engine::Vector3 kHighlightPosition;
    static const engine::Vector3 kHighlightScale;
    static constexpr std::int32_t kStateNone = 0;
    static constexpr std::int32_t kStateScroll = 1;
    static constexpr std::int32_t kStateDragOut = 2;
    // The scene object that keeps a strip between two views.
    static constexpr std::string_view kKeeperName = "PageViewKeeper";
    static constexpr std::string_view kRootName = "PageRoot";
    static constexpr std::string_view kCellPrefix = "PageCell";
    static constexpr std::string_view kSlotPrefix = "PageSlot";
    static constexpr std::string_view kHoldChildName = "Hold";
    static constexpr std::string_view kGhostName = "PageGhost";
    static constexpr std::string_view kPressMethod = "OnCellPress";
    static constexpr std::string_view kHoldMethod = "OnCellHold";
    static constexpr std::string_view kEnableMethod = "EnableAnimation";
    static constexpr std::string_view kDragOutMethod = "BeginDragOut";
    static constexpr std::string_view kStepSound = "ui_page";
    static constexpr std::string_view kIconBundlePrefix = "itemicn_";

    using PressCallback = std::function<void()>;

    CItemPageView() = default;
    // Copies the base alone; the members take their defaults, so the copy has no cells, handlers
    // or root until Init runs on it.
    CItemPageView(const CItemPageView& other) : MonoBehaviour(other) {}

    void Init(SlotDropHandler dropHandler, SlotAtIndexHandler feed, engine::GameObject* highlight,
              ItemAtIndexHandler tapHandler, SlotActionHandler doubleTapHandler, ItemAtIndexHandler pageHandler,
              bool requirement, float referenceX, float referenceY, float referenceZ, bool showBar,
              bool showMarker, PressCallback pressCallback);
    void ShowPage(std::int32_t start);
    // For use after the list behind the feed has changed: ShowPage lowers start_ if its index has
    // become empty.
    void Refresh() { ShowPage(start_); }
    std::int32_t GetStartIndex() const noexcept { return start_; }
    float GetPendingScroll() const noexcept { return pendingScroll_; }
    float GetOffset() const noexcept { return offset_; }
    std::int32_t GetDragState() const noexcept { return dragState_; }
    std::int32_t GetSelectedItemIndex() const;
    engine::GameObject* GetActiveCellObject() const;
    engine::Vector3 GetGhostPosition() const;
    void SetRootActive(bool active);
    void SetCellOption(bool dragOutOnly) { tracker_.SetLocked(dragOutOnly); }
    // Stores the value only. The cells take it in BuildFrom and RebindCells, so a later call does
    // not reach them.
    void SetShowBar(std::uint8_t value) noexcept { showBar_ = value; }
    void SetShowMarker(std::uint8_t value) noexcept { showMarker_ = value; }
    void RegisterCellsWithGuide();
    void Clear();
    void OnCellPress(int cell);
    void OnCellHold(int cell);
    void ForceRelease();
    // Called by name when a position tween ends. Until then Update collects drag distance but does
    // not move the strip.
    void EnableAnimation() { animate_ = true; }
    void BeginDragOut();

    // The strip from a cell prefab and a ghost object; Init's set-up takes
    // them from the icon list and the hub's asset request list.
    void BuildFrom(engine::GameObject* cellPrefab, engine::GameObject* ghostObject);
    std::int32_t GetItemIndex(std::int32_t cell) const;
    std::int32_t GetItemIndexAt(std::int32_t position) const { return start_ + position - 2; }
    // Throws std::out_of_range for a bad cell number, where GetItemIndex answers -1.
    std::int32_t GetCellPosition(std::int32_t cell) const { return cells_.at(static_cast<std::size_t>(cell)).p; }
    engine::GameObject* GetCellObject(std::int32_t cell) const;
    engine::GameObject* GetSlotObject(std::int32_t cell) const;
    engine::GameObject* GetRoot() const { return root_.get(); }
    CItemIcon* GetGhost() const { return ghost_.get(); }
    CPageSwipeTracker& GetTracker() noexcept { return tracker_; }

    // While set, Update returns at once and new presses are ignored, so scrolling, settling and
    // releases all wait.
    bool disabled = false;

protected:
    void Update() override;

private:
    // A cell keeps its objects for as long as the strip is bound; p, the position from 0 to 8, is
    // what changes when it scrolls.
    struct TCell {
        std::int32_t p = 0;
        engine::Ref<CItemSlot> slot;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> slotObject;
        engine::Ref<engine::BoxCollider> collider;
    };

    TItemSlot FeedAt(std::int32_t index);
    // An ItemId of 0 marks an empty slot. Without a feed no index has an item.
    bool HasItemAt(std::int32_t index) { return FeedAt(index).ItemId != 0; }
    void SetupRoot();
    void Build();
    void RebindCells();
    void FillCell(TCell& cell, std::int32_t index);
    void PlaceCell(TCell& cell);
    void SnapOnRelease(float x);
    void ApplyScroll();
    // False for a cell without object: nothing to animate.
    bool MoveCell(TCell& cell);
    void Wrap(TCell& cell);
    void OnRelease();
    void CheckTap(std::int32_t cell);
    void HandleResult(int kind);
    void RemovePressedCell();
    void ClearSelection();
    void ResetLayout();
    void PreloadIcons();
    void HideHighlight();
    bool ValidCell(std::int32_t cell) const noexcept { return cell >= 0 && cell < kCells; }
    static float ScaleAt(std::int32_t p) { return p == kLargePosition ? kLargeScale : kSmallScale; }

    std::array<TCell, kCells> cells_{};
    CPageSwipeTracker tracker_;
    // Distance not yet applied. It can exceed one step, which ApplyScroll then works off over
    // several calls.
    float pendingScroll_ = 0.0f;
    // Shift from the rest place, between -67 and 67. Positive values move the cells right, towards
    // the next item.
    float offset_ = 0.0f;
    // Cell number under the pointer, or -1. It has to survive until HandleResult has run.
    std::int32_t pressed_ = -1;
    SlotDropHandler dropHandler_;
    SlotAtIndexHandler feed_;
    ItemAtIndexHandler tapHandler_;
    ItemAtIndexHandler pageHandler_;
    SlotActionHandler doubleTapHandler_;
    // Item index on the large position.
    std::int32_t start_ = 0;
    engine::Ref<CItemIcon> ghost_;
    engine::Ref<engine::GameObject> root_;
    std::int32_t idleFrames_ = 0;
    // Cell whose press may still become a tap, or -1.
    std::int32_t pendingTap_ = -1;
    std::int32_t dragState_ = kStateNone;
    // Set when the neighbouring index is empty; it makes SnapOnRelease settle without waiting for
    // the strip to slow down.
    bool blocked_ = false;
    float lastPressTime_ = 0.0f;
    std::int32_t lastPressed_ = -1;
    std::int32_t selected_ = -1;
    engine::Ref<engine::GameObject> highlight_;
    bool requirement_ = false;
    std::uint8_t showBar_ = 0;
    std::uint8_t showMarker_ = 0;
    // False while a position tween runs. It starts true, since otherwise no first tween would
    // begin to set it again.
    bool animate_ = true;
    // Remembers a press until its release has been handled, even if the tracker goes straight back
    // to phase 0.
    bool pressedDown_ = false;
    float duration_ = kTweenSeconds;
    std::int32_t phase_ = 0;
};
