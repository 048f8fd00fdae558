/*
 * Shows a run of items as a strip of recycled cells that can be scrolled, tapped or dragged out.
 * pressed_ is a cell number and selected_ a position; the item at a position is start_ + position
 * - 1. Update turns pointer movement into pendingSteps_, ApplySteps takes one step and tweens the
 * cells, and OnCellTweenEnd lets the next one run. Release asks the handlers about the item, then
 * redraws the page, closes the gap or sends the cell back. Init has to run first, as it stores the
 * handlers and builds the cells.
 */
#include "widgets/CSlotSelector.h"

#include <cmath>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/gui/GUI.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CSlotInfoView.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"
#include "widgets/CItemSlot.h"
#include "widgets/input/CAreaClamp.h"
#include "widgets/input/TPointerPhase.h"

ENGINE_REGISTER(CSlotSelector, ENGINE_METHOD(OnCellPress), ENGINE_METHOD(OnCellTweenEnd), ENGINE_METHOD(StepBack),
                ENGINE_METHOD(StepForward), ENGINE_METHOD(ShowSelectedInfo));

const engine::Vector3 CSlotSelector::kColliderSize{173.0f, 242.5f, 0.0f};
const engine::Vector3 CSlotSelector::kDraggedOffset{0.0f, 0.0f, -15.0f};

namespace {

float Angle(const engine::Vector3& from, const engine::Vector3& to) {
    return CCommonUtil::AngleDegrees(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y));
}

}  // namespace

// at() throws for a position outside the tables, and a negative p becomes a huge index, so callers
// keep p within 0 to kPositions - 1.
engine::Vector3 CSlotSelector::PositionOf(std::int32_t p) const {
    const auto i = static_cast<std::size_t>(p);
    return engine::Vector3(kPositionX.at(i), kPositionY, positionZ_.at(i));
}

void CSlotSelector::Start() {
    if (engine::GameObject* holder = engine::GameObject::Find(kCameraName))
        camera_ = holder->GetComponent<engine::Camera>();
}

void CSlotSelector::Init(SlotActionHandler dropHandler, SlotAtIndexHandler feed, CImageButton* previousArrow,
                         CImageButton* nextArrow, engine::GameObject* marker, CImageButton* infoButton,
                         ItemAtIndexHandler selectionHandler, float referenceX, float referenceY, float referenceZ,
                         SlotActionHandler doubleTapHandler) {
    dropHandler_ = std::move(dropHandler);
    feed_ = std::move(feed);
    previousArrow_ = previousArrow;
    nextArrow_ = nextArrow;
    marker_ = marker;
    infoButton_ = infoButton;
    selectionHandler_ = std::move(selectionHandler);
    reference_ = engine::Vector3(referenceX, referenceY, referenceZ);
    doubleTapHandler_ = std::move(doubleTapHandler);
    // The click handlers hold a bare this, so the selector has to live as long as the buttons can
    // call them.
    if (previousArrow) previousArrow->SetOnClick([this](std::int32_t) { StepBack(); });
    if (nextArrow) nextArrow->SetOnClick([this](std::int32_t) { StepForward(); });
    if (marker) marker->SetActive(false);
    if (infoButton) {
        infoButton->gameObject()->SetActive(false);
        infoButton->SetOnClick([this](std::int32_t) { ShowSelectedInfo(); });
    }
    // Comes last, because building fills the cells through feed_ and sets the arrows.
    Build();
}

void CSlotSelector::Build() {
    CMainController* mc = AppGlobals::GetMainController();
    CItemIconList* icons = mc ? mc->GetComponent<CItemIconList>() : nullptr;
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    if (!prefab) {
        CScreenLogger::Log(kNoPrefabLine);
        return;
    }
    BuildFrom(prefab);
}

// May be called again: cells that still have their object are kept, the others are made anew.
void CSlotSelector::BuildFrom(engine::GameObject* prefab) {
    if (!prefab) {
        CScreenLogger::Log(kNoPrefabLine);
        return;
    }
    for (std::int32_t i = 0; i < kCells; ++i) {
        CSlotSelectorCell& cell = cells_[static_cast<std::size_t>(i)];
        if (cell.exists && cell.object.get()) continue;
        cell = CSlotSelectorCell{};
        cell.owner = this;
        engine::GameObject* object = UITools::AddChild(gameObject(), prefab);
        // exists stays false here, so a later build tries this cell again.
        if (!object) continue;
        object->set_name(std::string(kCellPrefix) + std::to_string(i));
        object->SetActive(true);
        cell.object = object;
        cell.slot = CCommonUtil::GetOrAddComponent<CItemSlot>(object);
        // Cells start at position 1, which leaves position 0 free for a cell that a forward step
        // pushes out.
        cell.p = i + 1;
        Fill(cell, cell.p);
        engine::BoxCollider* collider = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(object);
        collider->set_size(kColliderSize);
        cell.collider = collider;
        // The press message carries i, so OnCellPress stores a cell number, not a position.
        CCommonUtil::SetButtonMessage(object, i, gameObject(), kPressMethod, 3);
        CAreaClamp* clamp = CCommonUtil::GetOrAddComponent<CAreaClamp>(object);
        clamp->Init();
        clamp->SetArea(engine::Vector2(kCellAreaX, kCellAreaY), engine::Vector2(kCellAreaWidth, kCellAreaHeight));
        cell.clamp = clamp;
        // A tween from a place to itself leaves the cell where it is but gives it its tween; no
        // receiver is passed, so OnCellTweenEnd is not called.
        const engine::Vector3 at = PositionOf(cell.p);
        object->transform()->set_localPosition(at);
        cell.positionTween = CCommonUtil::BeginTween(object, nullptr, {}, kTweenSeconds, at, at);
        const engine::Vector3 scale(kCellScale, kCellScale, kCellScale);
        object->transform()->set_localScale(scale);
        cell.scaleTween = CCommonUtil::BeginTween2(object, nullptr, {}, kTweenSeconds, scale, scale);
        // Set last, so that exists means the parts above are in place.
        cell.exists = true;
    }
    UpdateArrows();
}

// A feed gets the index as it stands, with no range check.
TItemSlot CSlotSelector::ItemAt(std::int32_t index) {
    if (feed_) return feed_(index);
    // Without a feed the strip shows the bag, whose numbers start at 1.
    CInventory* inventory = AppGlobals::GetInventory();
    // Index 0 asks for number 1 and index 65534 for 65535; -1 and 65535 fall outside that range
    // and give an empty slot.
    if (!inventory || index + 1 <= 0 || index + 1 > 0xFFFF) return TItemSlot{};
    return inventory->FindByItemId(static_cast<std::uint16_t>(index + 1));
}

// With start_ 10, position 3 shows item 12.
void CSlotSelector::Fill(CSlotSelectorCell& cell, std::int32_t position) {
    if (CItemSlot* slot = cell.slot.get()) slot->SetItem(ItemAt(start_ + position - 1));
}

// Turned off for the cell being dragged; ApplySteps, ShowPage and, for a returned cell,
// OnCellTweenEnd turn the parts on again.
void CSlotSelector::SetCellActive(CSlotSelectorCell& cell, bool on) {
    if (CAreaClamp* clamp = cell.clamp.get()) clamp->set_enabled(on);
    if (engine::BoxCollider* collider = cell.collider.get()) collider->set_enabled(on);
}

// Puts the cell at `from` first, so a cell that changes ends jumps there and then slides into
// place.
void CSlotSelector::TweenCell(CSlotSelectorCell& cell, const engine::Vector3& from, const engine::Vector3& to) {
    engine::GameObject* object = cell.object.get();
    if (!object) return;
    object->transform()->set_localPosition(from);
    cell.positionTween = CCommonUtil::BeginTween(object, gameObject(), kTweenEndMethod, kTweenSeconds, from, to);
}

// With start_ 3 the arrows depend on items 2 and 8.
void CSlotSelector::UpdateArrows() {
    if (CImageButton* previous = previousArrow_.get()) previous->gameObject()->SetActive(Exists(start_ - 1));
    if (CImageButton* next = nextArrow_.get()) next->gameObject()->SetActive(Exists(start_ + 5));
}

// Selecting the same position again does not call the handler a second time.
void CSlotSelector::SetSelected(std::int32_t position) {
    if (position == selected_) return;
    selected_ = position;
    UpdateSelection();
}

std::int32_t CSlotSelector::GetSelectedItemIndex() const {
    if (pressed_ == -1 || selected_ == -1) return -1;
    return selected_ + start_ - 1;
}

// The handler runs before the marker and button change and gets -1 when nothing is selected. The
// range test also keeps PositionOf from throwing.
void CSlotSelector::UpdateSelection() {
    if (selectionHandler_) selectionHandler_(GetSelectedItemIndex());
    engine::GameObject* marker = marker_.get();
    CImageButton* info = infoButton_.get();
    if (selected_ < 0 || selected_ >= kPositions) {
        if (info) info->gameObject()->SetActive(false);
        if (marker) marker->SetActive(false);
        return;
    }
    if (info) info->gameObject()->SetActive(true);
    if (marker) {
        marker->SetActive(true);
        marker->transform()->set_localPosition(PositionOf(selected_) + markerOffset_);
    }
}

// Closes the gap at the selected position. ApplySteps clears moving_, so an Update during the
// tweens puts dragState_ back to kStateNone.
void CSlotSelector::BeginItemDrag() {
    if (selected_ == -1) return;
    dragState_ = kStateItem;
    ApplySteps();
}

// selected_ is kept, yet GetSelectedItemIndex now gives -1 because pressed_ is cleared.
void CSlotSelector::ClearSelectionVisuals() {
    pressed_ = -1;
    if (CImageButton* info = infoButton_.get()) info->gameObject()->SetActive(false);
    if (engine::GameObject* marker = marker_.get()) marker->SetActive(false);
}

// The last position keeps its own depth. ShowPage moves the cells to the new depth and also drops
// the selection.
void CSlotSelector::SetPositionDepth(float z) {
    for (std::int32_t p = 0; p < kPositions - 1; ++p) positionZ_[static_cast<std::size_t>(p)] = z;
    ShowPage(start_);
}

void CSlotSelector::OnCellPress(int cell) { pressed_ = cell; }

// Without a camera the point is the origin; without an anchor it stays in world space.
engine::Vector3 CSlotSelector::GetPointerPoint() const {
    engine::Camera* camera = camera_.get();
    if (!camera) return engine::Vector3();
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    return anchor ? anchor->InverseTransformPoint(world) : world;
}

bool CSlotSelector::PointerInArea() const {
    const engine::Vector3 p = GetPointerPoint();
    return kAreaXMin < p.x && p.x < kAreaXMax && kAreaYMin < p.y && p.y < kAreaYMax;
}

// The order matters: Drag updates the totals before they become steps, and Release comes last
// because it clears them.
void CSlotSelector::Update() {
    const std::int32_t phase = pointer_input::ReadPhase();
    if (phase == 1 && PointerInArea()) {
        // A press in the area drops the steps still waiting.
        pendingSteps_ = 0;
        pressPoint_ = GetPointerPoint();
    }
    if (phase == 2) Drag();
    if (dragState_ != kStateItem) {
        if (dragState_ == kStateScroll) {
            // Truncation keeps the sign and the remainder waits in horizontal_: 2.6 steps of
            // movement add 2 and leave 0.6, -2.6 add -2 and leave -0.6.
            const auto whole = static_cast<std::int32_t>(std::trunc(horizontal_ / kStep));
            horizontal_ -= static_cast<float>(whole) * kStep;
            pendingSteps_ += whole;
        }
        ApplySteps();
    }
    // moving_ is cleared by ApplySteps and set when a tween ends, so true means the cells may be
    // moved; the held cell follows the pointer only then.
    if (dragState_ == kStateItem) {
        const bool valid = pressed_ >= 0 && pressed_ < kCells;
        if (moving_ && valid) {
            if (engine::GameObject* object = cells_[static_cast<std::size_t>(pressed_)].object.get())
                object->transform()->set_localPosition(GetPointerPoint() + kDraggedOffset);
        } else if (!moving_) {
            dragState_ = kStateNone;
        }
    }
    if (phase == 3) Release();
}

void CSlotSelector::Drag() {
    if (pressed_ < 0 || pressed_ >= kCells) return;
    CSlotSelectorCell& cell = cells_[static_cast<std::size_t>(pressed_)];
    const engine::Vector3 pointer = GetPointerPoint();
    // The totals grow further down, so the gesture is classified on the call after they pass the
    // threshold.
    if (dragState_ == kStateNone && std::fabs(horizontal_) + std::fabs(vertical_) > kDragThreshold) {
        const float f = Angle(PositionOf(cell.p), reference_);
        const float o = Angle(pressPoint_, pointer);
        // A move toward reference_, or close to 90 degrees, lifts the item; other directions
        // scroll and drop the selection.
        if (std::fabs(f - o) < kClassifyAngle || std::fabs(o - 90.0f) < kClassifyAngle) {
            dragState_ = kStateItem;
            SetCellActive(cell, false);
            SetSelected(cell.p);
        } else {
            dragState_ = kStateScroll;
            SetSelected(-1);
        }
    }
    if (!PointerInArea()) return;
    // The first move after a release only sets the starting point, as a delta from the old
    // lastPoint_ would count as a jump.
    if (firstMove_) {
        firstMove_ = false;
        lastPoint_ = pointer;
        velocity_ = engine::Vector3();
        return;
    }
    if (dragState_ == kStateItem) return;
    const engine::Vector3 delta = pointer - lastPoint_;
    horizontal_ += delta.x;
    vertical_ += delta.y;
    velocity_ = pointer_input::SmoothVelocity(velocity_, delta);
    lastPoint_ = pointer;
}

// Gives the positions where a cell's tween starts and ends. Scrolling with d 1 moves 3 to 2, while
// the cell at 0 comes in again from kPositions - 1 to kPositions - 2; d -1 mirrors this.
std::pair<std::int32_t, std::int32_t> CSlotSelector::NextPosition(std::int32_t p, std::int32_t d) const {
    if (dragState_ != kStateItem) {
        if (d > 0) return p == 0 ? std::pair{kPositions - 1, kPositions - 2} : std::pair{p, p - 1};
        return p >= kPositions - 1 ? std::pair{0, 1} : std::pair{p, p + 1};
    }
    // Closing the gap of the removed item at the selected position.
    const std::int32_t s = selected_;
    // With s 3 and d 1, the cell at 3 is parked at kPositions - 1, the one at 4 moves to 3 and the
    // one at 2 stays. With d -1 the cell at 3 is parked at 0, the one at 2 moves to 3 and the one
    // at 4 stays, unless it is at the last position.
    if (d < 0) {
        if (p == s) return {0, 0};
        if (p > s) return p == kPositions - 1 ? std::pair{0, 1} : std::pair{p, p};
        return {p, p + 1};
    }
    if (p == s) return {kPositions - 1, kPositions - 1};
    if (p < s) return p == 0 ? std::pair{kPositions - 1, kPositions - 2} : std::pair{p, p};
    return {p, p - 1};
}

// Takes one step per call. Negative pendingSteps_ goes forward (d 1), positive goes back. A scroll
// step waits until moving_ is true; closing a gap does not wait, leaves start_ and pendingSteps_
// alone and treats 0 as forward.
void CSlotSelector::ApplySteps() {
    const std::int32_t d = pendingSteps_ <= 0 ? 1 : -1;
    if (dragState_ != kStateItem) {
        if (pendingSteps_ == 0 || !moving_) return;
        const std::int32_t entering = d > 0 ? start_ + 5 : start_ - 1;
        // With no item to bring in, the whole queue is dropped, not just this step.
        if (!Exists(entering)) {
            pendingSteps_ = 0;
            return;
        }
        // With start_ 10 and pendingSteps_ -2, item 15 is checked, start_ becomes 11 and one step
        // is left for later.
        start_ += d;
        UpdateArrows();
        AppGlobals::PlaySound(kStepSound, false);
    }
    moving_ = false;
    for (CSlotSelectorCell& cell : cells_) {
        if (!cell.exists) continue;
        const auto [from, to] = NextPosition(cell.p, d);
        // Only a cell arriving at either end of the row needs a new item. Fill reads start_, so
        // start_ has to change before this loop.
        if (to != cell.p && (to == 1 || to == kPositions - 2)) Fill(cell, to);
        SetCellActive(cell, true);
        cell.p = to;
        TweenCell(cell, PositionOf(from), PositionOf(to));
    }
    if (dragState_ != kStateItem) pendingSteps_ += pendingSteps_ > 0 ? -1 : 1;
}

// returning_ names a cell sent back after a refused drop; the clamp and collider turned off for
// its drag come back on here.
void CSlotSelector::OnCellTweenEnd() {
    if (returning_ >= 0 && returning_ < kCells) {
        if (CAreaClamp* clamp = cells_[static_cast<std::size_t>(returning_)].clamp.get()) clamp->set_enabled(true);
        if (pressed_ >= 0 && pressed_ < kCells)
            if (engine::BoxCollider* c = cells_[static_cast<std::size_t>(pressed_)].collider.get())
                c->set_enabled(true);
        returning_ = -1;
    }
    moving_ = true;
    if (pendingSteps_ != 0) ApplySteps();
}

// An answer of 2 redraws the page and 1 closes the gap. A drop answered with 0, or made with no
// drop handler, sends the cell back.
void CSlotSelector::Release() {
    const float now = engine::Time::realtimeSinceStartup();
    const bool valid = pressed_ >= 0 && pressed_ < kCells;
    if (dragState_ == kStateNone) {
        if (valid) {
            // The first tap has already selected the position, so selected_ gives the item for the
            // second.
            if (pressed_ == lastPressed_ && now - lastPressTime_ < kDoubleTapSeconds && doubleTapHandler_) {
                const int kind = doubleTapHandler_(selected_ + start_ - 1);
                if (kind == 2) {
                    AppGlobals::PlaySound(kReleaseSound, false);
                    ShowPage(start_);
                } else if (kind == 1) {
                    AppGlobals::PlaySound(kReleaseSound, false);
                    dragState_ = kStateItem;
                    ApplySteps();
                }
            } else {
                SetSelected(cells_[static_cast<std::size_t>(pressed_)].p);
            }
            // After a redraw pressed_ is already -1, so the next tap counts as a first one.
            lastPressed_ = pressed_;
            lastPressTime_ = now;
        } else {
            SetSelected(-1);
        }
    } else if (dragState_ == kStateItem) {
        const int kind = dropHandler_ ? dropHandler_(selected_ + start_ - 1) : 0;
        if (kind == 2) {
            AppGlobals::PlaySound(kReleaseSound, false);
            ShowPage(start_);
        } else if (kind == 1) {
            AppGlobals::PlaySound(kReleaseSound, false);
            ApplySteps();
        } else if (kind == 0 && valid) {
            CSlotSelectorCell& cell = cells_[static_cast<std::size_t>(pressed_)];
            returning_ = pressed_;
            if (engine::GameObject* object = cell.object.get())
                TweenCell(cell, object->transform()->localPosition(), PositionOf(cell.p));
            // Reset before ApplySteps, which would otherwise close a gap for an item that is still
            // there. It also skips the clearing below, so the returned item stays selected.
            dragState_ = kStateNone;
            ApplySteps();
        }
    }
    if (dragState_ != kStateNone) {
        pressed_ = -1;
        SetSelected(-1);
    }
    firstMove_ = true;
    dragState_ = kStateNone;
    horizontal_ = vertical_ = 0.0f;
}

// selected_ is written directly, so the selection handler is not called. The cells slide from
// wherever they are, including one left by a drag.
void CSlotSelector::ShowPage(std::int32_t start) {
    if (start < 0) return;
    start_ = start;
    selected_ = -1;
    ClearSelectionVisuals();
    for (CSlotSelectorCell& cell : cells_) {
        // With start_ 0, a cell at position 0 would ask for item -1, so it is passed over.
        if (!cell.exists || start_ + cell.p <= 0) continue;
        Fill(cell, cell.p);
        if (engine::GameObject* object = cell.object.get())
            TweenCell(cell, object->transform()->localPosition(), PositionOf(cell.p));
        SetCellActive(cell, true);
    }
    UpdateArrows();
}

// Only queues the step; Update hands it to ApplySteps, so quick clicks add up.
void CSlotSelector::StepBack() {
    SetSelected(-1);
    pressed_ = -1;
    ++pendingSteps_;
}

void CSlotSelector::StepForward() {
    SetSelected(-1);
    pressed_ = -1;
    --pendingSteps_;
}

void CSlotSelector::OnGUI() {
    if (!debugOverlay) return;
    // Must keep the order of kOverlayLabels and have at least as many entries, as the loop below
    // runs over the labels.
    const std::string values[] = {
        std::to_string(pressed_),
        std::to_string(selected_),
        PointerInArea() ? "yes" : "no",
        std::string(dragState_ >= 0 && dragState_ < 3 ? kStateNames[static_cast<std::size_t>(dragState_)] : "?"),
        std::to_string(horizontal_),
        std::to_string(pendingSteps_),
        std::to_string(start_),
    };
    engine::GUI::set_contentColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    for (std::size_t i = 0; i < kOverlayLabels.size(); ++i)
        engine::GUI::Label(engine::Rect(10.0f, 10.0f + 20.0f * static_cast<float>(i), 300.0f, 20.0f),
                           std::string(kOverlayLabels[i]) + values[i]);
}

void CSlotSelector::ShowSelectedInfo() {
    const std::int32_t index = GetSelectedItemIndex();
    // Negative when no cell is pressed or no position is selected.
    if (index < 0) return;
    if (CSlotInfoView* view = CSlotInfoView::Find()) view->ShowSlot(ItemAt(index));
}
