/*
 * Declares a selector that looks onto a longer item list through a small fixed array of cells
 * instead of one object for every item. Items come in through the feed handler, and selections,
 * drops and double taps go out through the other handlers, which are supplied together in Init.
 * The stored start places the window in the list, while the drag state, the horizontal total and
 * the pending steps carry a gesture across updates. Callers can read that state through plain
 * getters without changing it.
 */
#pragma once
// A horizontal strip of six item cells over seven positions (0 and 6 lie
// off view) with two arrows, a selection marker and an information button.
// A horizontal drag scrolls it one item per 22 units, a tap selects, a
// double tap or a drag out and drop hands the item to the owner window.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/CallbackChain.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CAreaClamp;
class CImageButton;
class CItemSlot;
// Needed ahead of the class itself, because CSlotSelectorCell holds a Ref to its owning selector.
class CSlotSelector;
class TweenPosition;
class TweenScale;
namespace engine {
class BoxCollider;
class Camera;
}

// One of the strip's cells.
struct CSlotSelectorCell {
    std::int32_t p = 0;
    engine::Ref<CSlotSelector> owner;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<CItemSlot> slot;
    engine::Ref<TweenPosition> positionTween;
    engine::Ref<TweenScale> scaleTween;
    engine::Ref<CAreaClamp> clamp;
    bool exists = false;
};

class CSlotSelector : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSlotSelector, engine::MonoBehaviour)
public:
    // There is one cell fewer than there are positions, so at least one position is without a cell
    // at any time.
    static constexpr std::int32_t kCells = 6;
    static constexpr std::int32_t kPositions = 7;
    // The middle five lie 75 units apart, from -175 to 125, and fall between kAreaXMin (-240) and
    // kAreaXMax (164). The outer two, -300 and 300, fall outside those limits, so changing the
    // limits or these values must keep that relation.
    static constexpr std::array<float, kPositions> kPositionX{-300.0f, -175.0f, -100.0f, -25.0f, 50.0f, 125.0f, 300.0f};
    static constexpr float kPositionY = -137.5f;
    static constexpr float kPositionZ = -6.0f;
    static constexpr float kCellScale = 0.43f;
    // At this width a drag of 66 units amounts to three items.
    static constexpr float kStep = 22.0f;
    static constexpr float kDragThreshold = 40.0f;
    static constexpr float kClassifyAngle = 30.0f;
    static constexpr float kAreaXMin = -240.0f;
    static constexpr float kAreaXMax = 164.0f;
    static constexpr float kAreaYMin = -191.0f;
    static constexpr float kAreaYMax = -83.5f;
    // This rectangle is given as a point and a size, unlike the minimum and maximum limits above,
    // so the two sets of numbers cannot be swapped for each other.
    static constexpr float kCellAreaX = -20.0f;
    static constexpr float kCellAreaY = -137.5f;
    static constexpr float kCellAreaWidth = 385.0f;
    static constexpr float kCellAreaHeight = 132.0f;
    static constexpr float kTweenSeconds = 0.1f;
    static constexpr float kDoubleTapSeconds = 0.45f;
    // The values of dragState_. They also serve as indexes into kStateNames, so they must stay
    // consecutive from 0.
    static constexpr std::int32_t kStateNone = 0;
    static constexpr std::int32_t kStateScroll = 1;
    static constexpr std::int32_t kStateItem = 2;
    static constexpr std::string_view kCameraName = "UI Camera";
    static constexpr std::string_view kCellPrefix = "SelectorCell";
    // This string and the next spell the names of two public methods of the class; renaming a
    // method means changing its string as well.
    static constexpr std::string_view kPressMethod = "OnCellPress";
    static constexpr std::string_view kTweenEndMethod = "OnCellTweenEnd";
    static constexpr std::string_view kStepSound = "ui_step";
    static constexpr std::string_view kReleaseSound = "ui_release";
    static constexpr std::string_view kNoPrefabLine = "slot selector: no cell prefab yet";
    // The debug overlay's line labels, one per line.
    static constexpr std::array<std::string_view, 7> kOverlayLabels{
        "pressed: ", "selected: ", "in area: ", "drag: ", "horizontal: ", "pending: ", "start: "};
    // Ordered by the kState values: index 0 is none, 1 is scroll and 2 is item. A new state needs
    // its name at the matching place.
    static constexpr std::array<std::string_view, 3> kStateNames{"none", "scroll", "item"};
    // This and kDraggedOffset are only declared here, so one source file must define them, and
    // they cannot be used in constant expressions as the constexpr values above can.
    static const engine::Vector3 kColliderSize;
    static const engine::Vector3 kDraggedOffset;

    CSlotSelector() = default;
    // Copies the base part only. Every member of this class takes its default initializer, so a
    // copy starts with empty cells, no handlers and nothing selected, and has to be set up like a
    // new selector.
    CSlotSelector(const CSlotSelector& other) : MonoBehaviour(other) {}

    // The first and the last argument have the same handler type, so swapping the drop and the
    // double-tap handler still compiles.
    void Init(SlotActionHandler dropHandler, SlotAtIndexHandler feed, CImageButton* previousArrow,
              CImageButton* nextArrow, engine::GameObject* marker, CImageButton* infoButton,
              ItemAtIndexHandler selectionHandler, float referenceX, float referenceY, float referenceZ,
              SlotActionHandler doubleTapHandler);
    // The cells from the icon list's slot prefab; BuildFrom takes any prefab.
    void Build();
    void BuildFrom(engine::GameObject* prefab);
    void ShowPage(std::int32_t start);
    // Shows the page again from the stored start, so a caller can redraw after a change of items
    // without knowing how far the strip is scrolled.
    void Refresh() { ShowPage(start_); }
    void SetSelected(std::int32_t position);
    std::int32_t GetSelectedItemIndex() const;
    void BeginItemDrag();
    void ClearSelectionVisuals();
    // Replaces the whole offset, with x and y at zero, and only stores it: the marker does not
    // move through this call itself.
    void SetMarkerDepth(float z) { markerOffset_ = engine::Vector3(0.0f, 0.0f, z); }
    void SetPositionDepth(float z);
    void OnCellPress(int cell);
    void OnCellTweenEnd();
    void StepBack();
    void StepForward();
    void ShowSelectedInfo();

    std::int32_t GetDragState() const noexcept { return dragState_; }
    std::int32_t GetStart() const noexcept { return start_; }
    std::int32_t GetPendingSteps() const noexcept { return pendingSteps_; }
    float GetHorizontalTotal() const noexcept { return horizontal_; }
    // Gives the raw stored value, -1 while nothing is selected; GetSelectedItemIndex is the
    // separate call for an item's index.
    std::int32_t GetSelected() const noexcept { return selected_; }
    std::int32_t GetPressed() const noexcept { return pressed_; }
    bool IsMoving() const noexcept { return moving_; }
    // The bounds-checked at() throws std::out_of_range for anything outside 0 to 5. A negative
    // index turns into a huge unsigned one and throws too.
    const CSlotSelectorCell& GetCell(std::int32_t index) const { return cells_.at(static_cast<std::size_t>(index)); }
    engine::Vector3 PositionOf(std::int32_t p) const;

    bool debugOverlay = false;

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    TItemSlot ItemAt(std::int32_t index);
    // An ItemId of 0 marks an empty slot. Each call goes through ItemAt again, so nothing is
    // remembered between calls.
    bool Exists(std::int32_t index) { return ItemAt(index).ItemId != 0; }
    void Fill(CSlotSelectorCell& cell, std::int32_t position);
    void SetCellActive(CSlotSelectorCell& cell, bool on);
    void UpdateArrows();
    void UpdateSelection();
    void Drag();
    void ApplySteps();
    // (where the cell starts, where it ends) for one step in direction d.
    std::pair<std::int32_t, std::int32_t> NextPosition(std::int32_t p, std::int32_t d) const;
    void Release();
    engine::Vector3 GetPointerPoint() const;
    bool PointerInArea() const;
    void TweenCell(CSlotSelectorCell& cell, const engine::Vector3& from, const engine::Vector3& to);

    std::array<CSlotSelectorCell, kCells> cells_{};
    // All seven values must be written out, because any left out of the list would start at 0
    // instead of kPositionZ.
    std::array<float, kPositions> positionZ_{kPositionZ, kPositionZ, kPositionZ, kPositionZ,
                                             kPositionZ, kPositionZ, kPositionZ};
    // Here and in the other index fields -1 stands for none, since 0 is a valid index.
    std::int32_t pressed_ = -1;
    std::int32_t selected_ = -1;
    std::int32_t start_ = 0;
    std::int32_t pendingSteps_ = 0;
    std::int32_t dragState_ = kStateNone;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    engine::Vector3 velocity_;
    engine::Vector3 lastPoint_;
    engine::Vector3 pressPoint_;
    bool firstMove_ = true;
    // Starts true, so IsMoving reports movement on a new selector until the flag is cleared.
    bool moving_ = true;
    std::int32_t lastPressed_ = -1;
    // Lies far enough in the past that a first press, say at 0.2 seconds, is over 1000 seconds
    // later and cannot fall within kDoubleTapSeconds.
    float lastPressTime_ = -1000.0f;
    std::int32_t returning_ = -1;
    engine::Ref<engine::Camera> camera_;
    SlotActionHandler dropHandler_;
    SlotActionHandler doubleTapHandler_;
    SlotAtIndexHandler feed_;
    ItemAtIndexHandler selectionHandler_;
    engine::Ref<engine::GameObject> marker_;
    engine::Ref<CImageButton> infoButton_;
    engine::Ref<CImageButton> previousArrow_;
    engine::Ref<CImageButton> nextArrow_;
    engine::Vector3 reference_;
    engine::Vector3 markerOffset_{0.0f, 0.0f, -6.0f};
};
