/*
 * Scrolls a feed of items through a few reused cells and turns presses into taps, double taps and
 * drops. Init stores the handlers, then builds the cells or takes back a kept strip. From there
 * Update drives the work: it reads the tracker, lets SnapOnRelease settle and ApplyScroll move the
 * strip, and passes releases to OnRelease, whose handler results go through HandleResult. A cell's
 * item follows from its position and start_, so both have to change together. Tweens report back
 * by method name: EnableAnimation lets the strip move on, BeginDragOut swaps the dragged cell for
 * the ghost.
 */
#include "widgets/CItemPageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "assets/CBundleCache.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "guide/CGuideController.h"
#include "player/CInventory.h"
#include "services/CGameFormula.h"
#include "player/CItemIconList.h"
#include "services/CCommonUtil.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UITools.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CItemSlot.h"
#include "widgets/input/TPointerPhase.h"

// Buttons and tweens call these methods by name, so renaming one means changing the matching
// constant in the header as well, or the message finds no receiver.
ENGINE_REGISTER(CItemPageView, ENGINE_METHOD(OnCellPress), ENGINE_METHOD(OnCellHold), ENGINE_METHOD(EnableAnimation),
                ENGINE_METHOD(BeginDragOut), ENGINE_METHOD(ForceRelease), ENGINE_METHOD(Refresh));

// Position numbers run from right to left, 0 at x 362 and 8 at x -345. Neighbours lie 68 apart
// except around the large position 2, which has 178 on its right and 121 on its left. One step
// therefore covers different distances, which MoveCell handles by interpolating between two
// entries.
const std::array<engine::Vector3, CItemPageView::kPositions> CItemPageView::kPositionTable{
    engine::Vector3(362, -133, -3), engine::Vector3(294, -133, -3), engine::Vector3(116, -62, -3),
    engine::Vector3(-5, -133, -3),  engine::Vector3(-73, -133, -3), engine::Vector3(-141, -133, -3),
    engine::Vector3(-209, -133, -3), engine::Vector3(-277, -133, -3), engine::Vector3(-345, -133, -3)};
const engine::Vector3 CItemPageView::kColliderSize{173.0f, 242.0f, 0.0f};
const engine::Vector3 CItemPageView::kFollowOffset{0.0f, 30.0f, -16.0f};
// Lies outside the x range of the positions, so when a drag begins the ghost's place differs from
// the cell's. Update starts the shrink tween on that difference, and kGhostDropped restores it
// after a drop.
const engine::Vector3 CItemPageView::kGhostRest{1000.0f, 1000.0f, -1.0f};
const engine::Vector3 CItemPageView::kGhostDropped{1000.0f, 1000.0f, 0.0f};
const engine::Vector3 CItemPageView::kHighlightPosition{0.0f, 0.0f, -5.0f};
const engine::Vector3 CItemPageView::kHighlightScale{348.0f, 487.0f, 1.0f};

namespace {

engine::Vector3 Uniform(float s) { return engine::Vector3(s, s, s); }

}  // namespace

// ---- set-up

void CItemPageView::Init(SlotDropHandler dropHandler, SlotAtIndexHandler feed, engine::GameObject* highlight,
                         ItemAtIndexHandler tapHandler, SlotActionHandler doubleTapHandler,
                         ItemAtIndexHandler pageHandler, bool requirement, float referenceX, float referenceY,
                         float referenceZ, bool showBar, bool showMarker, PressCallback pressCallback) {
    dropHandler_ = std::move(dropHandler);
    feed_ = std::move(feed);
    // The highlight is placed and hidden, then not kept.
    if (highlight) {
        highlight->transform()->set_localPosition(kHighlightPosition);
        highlight->SetActive(false);
    }
    highlight_ = nullptr;
    tapHandler_ = std::move(tapHandler);
    doubleTapHandler_ = std::move(doubleTapHandler);
    pageHandler_ = std::move(pageHandler);
    // Dropping the areas first keeps a second Init from adding them twice.
    tracker_.ClearAreas();
    tracker_.AddArea(-256.0f, -86.0f, 32.0f, -180.0f, referenceX, referenceY, referenceZ, kAngleTolerance);
    tracker_.AddArea(32.5f, 60.0f, 204.0f, -180.0f, referenceX, referenceY, referenceZ, kAngleTolerance);
    tracker_.SetCallback(std::move(pressCallback));
    requirement_ = requirement;
    showBar_ = showBar ? 1 : 0;
    showMarker_ = showMarker ? 1 : 0;
    // The feed and the flags must be stored before this call, because the cells are filled and
    // configured from them while they are set up.
    SetupRoot();
    if (AppGlobals::IsFlagE()) PreloadIcons();
}

// Prefers a strip that Clear has parked under the keeper, which saves creating the cells again.
// The messages of a parked strip still name the view that built or last took it, so RebindCells
// has to redirect them.
void CItemPageView::SetupRoot() {
    engine::GameObject* keeper = engine::GameObject::Find(kKeeperName);
    engine::Transform* kept = keeper ? keeper->transform()->Find(kRootName) : nullptr;
    if (!kept) {
        Build();
        return;
    }
    root_ = kept->gameObject();
    kept->SetParent(transform(), false);
    kept->gameObject()->SetActive(true);
    RebindCells();
}

// Without a slot template nothing is built and root_ stays empty; the accessors then answer null
// and MoveCell has nothing to animate. A missing ghost is accepted, and the strip is built without
// one.
void CItemPageView::Build() {
    CMainController* mc = AppGlobals::GetMainController();
    CItemIconList* icons = mc ? mc->GetComponent<CItemIconList>() : nullptr;
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    if (!prefab) return;
    CAssetRequestList* assets = CAssetRequestList::Find();
    BuildFrom(prefab, assets ? assets->Fetch(gameObject()->name()) : nullptr);
}

// Gives a cell two nested objects: the outer one is moved and scaled by the tweens, the inner one,
// made from the prefab, carries slot, collider and button message. Their names end in the cell
// number because RebindCells finds them again by exactly these names.
void CItemPageView::BuildFrom(engine::GameObject* cellPrefab, engine::GameObject* ghostObject) {
    if (!cellPrefab) return;
    engine::GameObject* root = UITools::AddChild(gameObject());
    root->set_name(std::string(kRootName));
    root->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
    root_ = root;
    for (std::int32_t i = 0; i < kCells; ++i) {
        TCell& cell = cells_[static_cast<std::size_t>(i)];
        cell = TCell{};
        engine::GameObject* object = UITools::AddChild(root);
        object->set_name(std::string(kCellPrefix) + std::to_string(i));
        cell.object = object;
        engine::GameObject* slotObject = UITools::AddChild(object, cellPrefab);
        if (!slotObject) continue;
        slotObject->set_name(std::string(kSlotPrefix) + std::to_string(i));
        slotObject->SetActive(true);
        cell.slotObject = slotObject;
        CItemSlot* slot = CCommonUtil::GetOrAddComponent<CItemSlot>(slotObject);
        cell.slot = slot;
        slot->SetCornerAllowed(true);
        FillCell(cell, i);
        // Cell 0 starts at position 1 and cell 7 at position 8, which leaves position 0 free.
        cell.p = i + 1;
        const engine::Vector3 at = kPositionTable[static_cast<std::size_t>(cell.p)];
        const engine::Vector3 scale = Uniform(ScaleAt(cell.p));
        object->transform()->set_localPosition(at);
        object->transform()->set_localScale(scale);
        // Start and end are equal and no receiver is named, so these two tweens neither shift the
        // cell nor touch animate_.
        CCommonUtil::BeginTween(object, nullptr, {}, duration_, at, at);
        CCommonUtil::BeginTween2(object, nullptr, {}, duration_, scale, scale);
        engine::BoxCollider* collider = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(slotObject);
        collider->set_size(kColliderSize);
        cell.collider = collider;
        // The message carries the cell number, not the item index, so it stays valid when the cell
        // is refilled. GetItemIndex translates it when a handler needs the index.
        CCommonUtil::SetButtonMessage(slotObject, i, gameObject(), kPressMethod, 3);
        if (engine::Transform* hold = slotObject->transform()->Find(kHoldChildName))
            CCommonUtil::SetButtonMessage(hold->gameObject(), i, gameObject(), kHoldMethod, 3);
        slot->SetShowBar(showBar_ != 0);
        slot->SetShowMarker(showMarker_ != 0);
    }
    CItemIcon* ghost = ghostObject ? ghostObject->GetComponent<CItemIcon>() : nullptr;
    ghost_ = ghost;
    if (!ghost) return;
    ghostObject->transform()->SetParent(root->transform(), false);
    ghostObject->set_name(std::string(kGhostName));
    ghostObject->transform()->set_localPosition(kGhostRest);
    ghostObject->transform()->set_localScale(engine::Vector3(kGhostScale, kGhostScale, 1.0f));
    ghostObject->SetActive(false);
    ghost->SetRequirementVisible(requirement_);
}

// Finds the parts of a kept strip by name and points their messages at this view. A part that is
// not found leaves its reference empty, and later code checks for that. Positions are numbered
// here but not applied: the next ApplyScroll tweens the cells from wherever they lie.
void CItemPageView::RebindCells() {
    engine::GameObject* root = root_.get();
    if (!root) return;
    for (std::int32_t i = 0; i < kCells; ++i) {
        TCell& cell = cells_[static_cast<std::size_t>(i)];
        cell = TCell{};
        engine::Transform* object = root->transform()->Find(std::string(kCellPrefix) + std::to_string(i));
        if (!object) continue;
        cell.object = object->gameObject();
        engine::Transform* slotObject = object->Find(std::string(kSlotPrefix) + std::to_string(i));
        if (!slotObject) continue;
        cell.slotObject = slotObject->gameObject();
        CItemSlot* slot = slotObject->gameObject()->GetComponent<CItemSlot>();
        cell.slot = slot;
        cell.collider = slotObject->gameObject()->GetComponent<engine::BoxCollider>();
        if (slot) slot->SetCornerAllowed(true);
        FillCell(cell, i);
        cell.p = i + 1;
        CCommonUtil::SetButtonMessage(slotObject->gameObject(), i, gameObject(), kPressMethod, 3);
        if (engine::Transform* hold = slotObject->Find(kHoldChildName))
            CCommonUtil::SetButtonMessage(hold->gameObject(), i, gameObject(), kHoldMethod, 3);
        if (slot) {
            slot->SetShowBar(showBar_ != 0);
            slot->SetShowMarker(showMarker_ != 0);
        }
    }
    engine::Transform* ghostObject = root->transform()->Find(kGhostName);
    ghost_ = ghostObject ? ghostObject->gameObject()->GetComponent<CItemIcon>() : nullptr;
    // Build would fetch the ghost from this list by the view's name. A kept strip brings its own
    // ghost, so it is entered under that name instead.
    if (CItemIcon* ghost = ghost_.get())
        if (CAssetRequestList* assets = CAssetRequestList::Find()) assets->AddEntry(gameObject()->name(), ghost);
}

// Asks for the icon bundle of every item the feed holds, as far as the bag
// reaches, that neither the icon list nor the bundle cache has.
void CItemPageView::PreloadIcons() {
    CInventory* inventory = AppGlobals::GetInventory();
    CMainController* mc = AppGlobals::GetMainController();
    if (!feed_ || !inventory || !mc) return;
    CItemIconList* icons = mc->GetComponent<CItemIconList>();
    CBundleCache* cache = mc->GetBundleCache();
    const CItemTable* table = CTableRegistry::GetItemTable();
    if (!icons || !table) return;
    for (std::int32_t i = 0; i < inventory->GetCapacity(); ++i) {
        const TItemSlot slot = feed_(i);
        // The first empty index ends the search, so items behind a gap in the feed get no request.
        if (slot.ItemId == 0) break;
        const CItemRow* row = table->GetRow(slot.ItemId);
        if (!row) continue;
        const std::int32_t value =
            slot.Level < CGameFormula::ClassLevelCode(row->Data().itemClass, 0) ? row->GetValueA() : row->GetValueB();
        const std::string name = std::string(kIconBundlePrefix) + std::to_string(value);
        if (icons->Contains(value) || (cache && cache->LoadAsset(name, false))) continue;
        mc->OpenWaitingBundle(name, CItemIconList::kRequestParam, CItemIconList::kWaitingMode, 0);
        icons->AddBundleNumber(value);
    }
}

// ---- items

TItemSlot CItemPageView::FeedAt(std::int32_t index) { return feed_ ? feed_(index) : TItemSlot{}; }

// The index goes to the feed unchecked. With start_ 0 the cells at positions 0 and 1 ask for -2
// and -1, so the feed has to answer indices outside its list with an empty slot.
void CItemPageView::FillCell(TCell& cell, std::int32_t index) {
    if (!feed_) return;
    if (CItemSlot* slot = cell.slot.get()) slot->SetItem(feed_(index));
}

// With start_ 5, a cell at position 4 holds item 4 + 5 - 2 = 7. A result of -1 does not prove a
// bad cell number: a valid cell at position 1 gives -1 too while start_ is 0.
std::int32_t CItemPageView::GetItemIndex(std::int32_t cell) const {
    if (cell < 0 || cell > kPositions - 1 || cell >= kCells) return -1;
    return cells_[static_cast<std::size_t>(cell)].p + start_ - 2;
}

engine::GameObject* CItemPageView::GetCellObject(std::int32_t cell) const {
    return ValidCell(cell) ? cells_[static_cast<std::size_t>(cell)].object.get() : nullptr;
}

engine::GameObject* CItemPageView::GetSlotObject(std::int32_t cell) const {
    return ValidCell(cell) ? cells_[static_cast<std::size_t>(cell)].slotObject.get() : nullptr;
}

// Walks back from the wanted index to the nearest one with an item: with three items, a start of 5
// goes over 4 and 3 to 2, and an empty list ends at 0. The page handler is called at the end, so
// it must not call ShowPage or Refresh itself, or the two would call each other without end.
void CItemPageView::ShowPage(std::int32_t start) {
    start_ = start;
    if (feed_)
        while (start_ > 0 && !HasItemAt(start_)) --start_;
    for (std::int32_t k = 0; k < kCells; ++k) FillCell(cells_[static_cast<std::size_t>(k)], GetItemIndex(k));
    if (pageHandler_) pageHandler_(start_);
}

std::int32_t CItemPageView::GetSelectedItemIndex() const {
    if (selected_ < 0 || selected_ > kCells - 1 || !highlight_.get()) return -1;
    return GetItemIndex(selected_);
}

engine::GameObject* CItemPageView::GetActiveCellObject() const {
    CItemIcon* ghost = ghost_.get();
    return dragState_ == kStateDragOut && ghost ? ghost->gameObject() : nullptr;
}

engine::Vector3 CItemPageView::GetGhostPosition() const {
    CItemIcon* ghost = ghost_.get();
    return ghost ? ghost->transform()->localPosition() : engine::Vector3();
}

void CItemPageView::SetRootActive(bool active) {
    if (engine::GameObject* root = root_.get()) root->SetActive(active);
}

// The slot objects are registered, not the outer cell objects, because they carry the collider and
// the press message.
void CItemPageView::RegisterCellsWithGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    if (!guide) return;
    for (const TCell& cell : cells_)
        if (engine::GameObject* slotObject = cell.slotObject.get()) guide->AllowObject(slotObject);
}

// Empties the slots but keeps the objects. Under the keeper they no longer depend on this view,
// and the next SetupRoot finds them there. Without a keeper the strip stays a hidden child of this
// view.
void CItemPageView::Clear() {
    for (TCell& cell : cells_)
        if (CItemSlot* slot = cell.slot.get()) slot->Clear();
    engine::GameObject* root = root_.get();
    if (!root) return;
    root->SetActive(false);
    if (engine::GameObject* keeper = engine::GameObject::Find(kKeeperName))
        root->transform()->SetParent(keeper->transform(), false);
}

// ---- frame

void CItemPageView::Update() {
    if (disabled) return;
    tracker_.Update();
    phase_ = tracker_.GetPhase();
    // Phase 1 begins a press, 2 is a held pointer whose direction becomes the drag state, 3 is the
    // release and 0 means no contact.
    if (phase_ == 1) {
        idleFrames_ = 0;
        pressedDown_ = true;
    } else if (phase_ == 2) {
        dragState_ = tracker_.GetDirection();
        if (dragState_ != kStateNone) HideHighlight();
    }
    // Once a drag has a direction, the selection and a tap still waiting for it are dropped.
    if (dragState_ != kStateNone && tapHandler_ && selected_ != -1) {
        selected_ = -1;
        pendingTap_ = -1;
        CheckTap(-1);
    }
    if (dragState_ == kStateNone) {
        // Steps are added up even while a running tween keeps animate_ false, so no distance is
        // lost; they are applied once the tween has ended.
        const float d = tracker_.TakeStep();
        if (d != 0.0f) {
            pendingScroll_ += d;
            idleFrames_ = 0;
            if (animate_) {
                duration_ = kTweenSeconds;
                SnapOnRelease(d);
                ApplyScroll();
            }
        } else if (animate_) {
            // Settling goes on for four frames after the last step, with idleFrames_ 1 to 4, and
            // stops at 5. A resting strip therefore starts no new tweens.
            if (idleFrames_ <= kSettleFrames) ++idleFrames_;
            if (idleFrames_ <= kSettleFrames) {
                duration_ = kTweenSeconds;
                SnapOnRelease(0.0f);
                ApplyScroll();
            }
        }
    } else if (dragState_ == kStateScroll) {
        idleFrames_ = 0;
        // Scrolling gives up the pressed cell, so its release counts neither as a tap nor as a
        // drop.
        pressed_ = -1;
        const float d = tracker_.TakeStep();
        if (d != 0.0f) pendingScroll_ += d;
        if (animate_) {
            duration_ = kTweenSeconds;
            SnapOnRelease(d);
            ApplyScroll();
        }
    }
    const bool released = phase_ == 3;
    // A press may end without phase 3 being seen here. pressedDown_ lets phase 0 stand in for the
    // release, and clearing it keeps idle frames from releasing again.
    if (released || (pressedDown_ && phase_ == 0)) {
        duration_ = kTweenSeconds;
        idleFrames_ = 0;
        OnRelease();
        pressedDown_ = false;
    }
    if (dragState_ == kStateDragOut && ValidCell(pressed_)) {
        idleFrames_ = 0;
        TCell& cell = cells_[static_cast<std::size_t>(pressed_)];
        engine::GameObject* object = cell.object.get();
        CItemIcon* ghost = ghost_.get();
        if (object) {
            engine::Transform* t = object->transform();
            const engine::Vector3 ghostAt = ghost ? ghost->transform()->localPosition() : kGhostRest;
            // In the first frame of a drag the ghost is still parked, so the places differ and the
            // shrink tween begins; its end calls BeginDragOut. Below, cell and ghost are put on
            // the same point, which keeps the next frame from starting the tween again.
            if (ghostAt != t->localPosition() && !released)
                CCommonUtil::BeginTween2(object, gameObject(), kDragOutMethod, kShrinkSeconds, t->localScale(),
                                         Uniform(kShrinkScale));
            t->set_localPosition(CCommonUtil::GetMouseLocalPoint() + kFollowOffset);
            if (ghost) ghost->transform()->set_localPosition(t->localPosition());
        }
    }
}

// Brings the strip to rest on the nearer item once it is slow enough or blocked, but not while the
// pointer is held. With start_ 5 and offset_ 40, move is -1: start_ becomes 6 and the cell at
// position 3 goes to 2, still showing item 6. The page handler is not called, because ApplyScroll
// reported index 6 when the offset passed the half step.
void CItemPageView::SnapOnRelease(float x) {
    if (phase_ == 2) return;
    if (!((std::fabs(x) < 2.0f && std::fabs(pendingScroll_) < 4.0f) || blocked_)) return;
    std::int32_t move = 0;
    if (offset_ >= kHalfStep) move = -1;
    else if (offset_ <= -kHalfStep) move = 1;
    // Has to come before the loop, since Wrap works out the new item index from start_.
    start_ -= move;
    pendingScroll_ = 0.0f;
    // The cells still stand where the drag left them. The ApplyScroll that callers run next tweens
    // them to their places.
    offset_ = 0.0f;
    for (TCell& cell : cells_) {
        if (move == 0) break;
        cell.p += move;
        // A cell that moves up to position 8 counts as having left too: it goes on to 0, which
        // leaves 8 free.
        if (cell.p < 0 || cell.p >= kPositions - 1) Wrap(cell);
    }
    dragState_ = kStateNone;
}

// A cell that left the positions at one end comes back at the other, placed
// there at once and filled for its new index.
void CItemPageView::Wrap(TCell& cell) {
    cell.p = cell.p < 0 ? kPositions - 1 : 0;
    PlaceCell(cell);
    FillCell(cell, cell.p + start_ - 2);
}

void CItemPageView::PlaceCell(TCell& cell) {
    engine::GameObject* object = cell.object.get();
    if (!object) return;
    object->transform()->set_localPosition(kPositionTable[static_cast<std::size_t>(cell.p)]);
    object->transform()->set_localScale(Uniform(ScaleAt(cell.p)));
}

// Moves offset_ by the pending scroll, up to one full step, and keeps the rest for the next call.
// From offset_ 40 with 50 pending, 27 are used, offset_ reaches 67 and 23 stay pending. The check
// for an empty index has to precede MoveCell, because it may pull the offset back.
void CItemPageView::ApplyScroll() {
    blocked_ = false;
    const float old = offset_;
    if (pendingScroll_ >= 0.0f) {
        const float room = kStep - offset_;
        if (pendingScroll_ >= room) {
            offset_ = kStep;
            pendingScroll_ -= room;
        } else {
            offset_ += pendingScroll_;
            pendingScroll_ = 0.0f;
        }
    } else {
        const float room = -kStep - offset_;
        if (pendingScroll_ <= room) {
            offset_ = -kStep;
            pendingScroll_ -= room;
        } else {
            offset_ += pendingScroll_;
            pendingScroll_ = 0.0f;
        }
    }
    // Zone 1 is the middle, 0 lies towards the next item and 2 towards the previous one. The feed
    // is asked and the page reported when the zone changes, not on each movement; dragging back
    // into the middle reports start_ again.
    const auto zone = [](float o) { return std::fabs(o) < kHalfStep ? 1 : (o > 0.0f ? 0 : 2); };
    if (zone(offset_) != zone(old)) {
        const std::int32_t d = offset_ >= kHalfStep ? 1 : (offset_ <= -kHalfStep ? -1 : 0);
        if (HasItemAt(start_ + d)) {
            if (pageHandler_) pageHandler_(start_ + d);
            AppGlobals::PlaySound(kStepSound, false);
        } else {
            // The strip cannot bring an empty index onto the large position.
            blocked_ = true;
            // This is just short of the half step, so the next SnapOnRelease returns to the
            // current item instead of stepping on.
            offset_ = offset_ > 0.0f ? kEndClamp : -kEndClamp;
        }
    }
    bool moved = false;
    for (TCell& cell : cells_) moved = MoveCell(cell) || moved;
    // A full step is turned into a new start_ and new positions, and offset_ returns to 0.
    // MoveCell has already aimed the cells at their neighbours' places, so the renumbering does
    // not change where they are heading.
    if (std::fabs(offset_) >= kStep) {
        const std::int32_t move = offset_ > 0.0f ? -1 : 1;
        start_ -= move;
        for (TCell& cell : cells_) {
            cell.p += move;
            if (cell.p < 0 || cell.p >= kPositions - 1) {
                Wrap(cell);
                if (engine::GameObject* object = cell.object.get()) {
                    const engine::Vector3 at = object->transform()->localPosition();
                    // The tween that MoveCell began for this cell aims at the end it has just
                    // left, so another one without distance is begun where the cell now stands.
                    CCommonUtil::BeginTween(object, gameObject(), kEnableMethod, 0.0f, at, at);
                }
            }
        }
        offset_ += offset_ > 0.0f ? -kStep : kStep;
    }
    // Only a strip with cells waits for the end of their tweens: one not
    // built yet would otherwise never animate again.
    if (moved) animate_ = false;
}

// Aims the cell at a point between its own position and the neighbour in the direction of the
// scroll. At offset_ 33.5 the share g is 0.5: the cell at position 2 heads for x 205, y -97.5 and
// shrinks to 0.695, while the one at position 3 grows to the same 0.695.
bool CItemPageView::MoveCell(TCell& cell) {
    engine::GameObject* object = cell.object.get();
    if (!object) return false;
    const float g = std::fabs(offset_) / kStep;
    std::int32_t neighbour = 0;
    if (offset_ > 0.0f) {
        // Position 0 has no lower neighbour, and -1 would read outside the table. The cell first
        // changes to position 8, whose item is start_ + 8 - 2. The other branch does the same from
        // 8 to 0.
        if (cell.p == 0) {
            cell.p = kPositions - 1;
            PlaceCell(cell);
            FillCell(cell, start_ + 6);
        }
        neighbour = cell.p - 1;
    } else {
        if (cell.p == kPositions - 1) {
            cell.p = 0;
            PlaceCell(cell);
            FillCell(cell, start_ - 2);
        }
        neighbour = cell.p + 1;
    }
    const engine::Vector3& here = kPositionTable[static_cast<std::size_t>(cell.p)];
    const engine::Vector3& there = kPositionTable[static_cast<std::size_t>(neighbour)];
    const engine::Vector3 target(here.x + g * (there.x - here.x), here.y + g * (there.y - here.y), here.z);
    float s = kSmallScale;
    if (cell.p == kLargePosition) s = kLargeScale - g * (kLargeScale - kSmallScale);
    else if ((cell.p == 1 && offset_ < 0.0f) || (cell.p == 3 && offset_ > 0.0f))
        s = kSmallScale + g * (kLargeScale - kSmallScale);
    engine::Transform* t = object->transform();
    // While the pointer drags the strip, the tween starts at its target, so the cells follow
    // without lag. Otherwise they glide from where they stand.
    const bool jump = dragState_ == kStateScroll && phase_ == 2;
    const engine::Vector3 fromPosition = jump ? target : t->localPosition();
    const engine::Vector3 fromScale = jump ? Uniform(s) : t->localScale();
    CCommonUtil::BeginTween2(object, nullptr, {}, duration_, fromScale, Uniform(s));
    CCommonUtil::BeginTween(object, gameObject(), kEnableMethod, duration_, fromPosition, target);
    return true;
}

// ---- presses

void CItemPageView::OnCellPress(int cell) {
    // Unlike a hold, a press also makes the cell a candidate for CheckTap.
    pendingTap_ = cell;
    OnCellHold(cell);
}

void CItemPageView::OnCellHold(int cell) {
    // Ignored during a drag, so that the dragged cell is not exchanged for another one.
    if (!disabled && dragState_ == kStateNone) pressed_ = cell;
}

void CItemPageView::ForceRelease() {
    duration_ = kTweenSeconds;
    idleFrames_ = 0;
    OnRelease();
    pressedDown_ = false;
}

void CItemPageView::HideHighlight() {
    if (engine::GameObject* highlight = highlight_.get()) highlight->SetActive(false);
}

// A first tap is passed to CheckTap at once, without waiting for a second. A double tap can
// therefore reach both handlers: the tap handler first, then the double-tap handler if the same
// cell is released again within 0.3 seconds. After a scroll nothing happens here, and
// SnapOnRelease resets the drag state later.
void CItemPageView::OnRelease() {
    if (dragState_ == kStateNone) {
        if (ValidCell(pressed_) && pressed_ == lastPressed_ &&
            !CCommonUtil::IsTimeElapsed(lastPressTime_, kDoubleTapSeconds) && doubleTapHandler_) {
            selected_ = -1;
            HideHighlight();
            // pressed_ may be cleared only after this call, because HandleResult uses it to show
            // or remove the cell.
            HandleResult(doubleTapHandler_(GetItemIndex(pressed_)));
            pressed_ = -1;
            return;
        }
        if (ValidCell(pressed_)) {
            selected_ = pressed_;
            if (engine::GameObject* highlight = highlight_.get()) {
                highlight->SetActive(true);
                if (engine::GameObject* object = cells_[static_cast<std::size_t>(selected_)].object.get())
                    highlight->transform()->SetParent(object->transform(), false);
                highlight->transform()->set_localPosition(kHighlightPosition);
                highlight->transform()->set_localScale(kHighlightScale);
            }
            CheckTap(selected_);
            lastPressed_ = pressed_;
            lastPressTime_ = engine::Time::realtimeSinceStartup();
        } else {
            HideHighlight();
            selected_ = -1;
            if (tapHandler_) pendingTap_ = -1;
        }
        pressed_ = -1;
    } else if (dragState_ == kStateDragOut && ValidCell(pressed_)) {
        // The ghost's place has to be read before the lines below park the ghost.
        if (dropHandler_) HandleResult(dropHandler_(GetItemIndex(pressed_), GetGhostPosition()));
        if (CItemIcon* ghost = ghost_.get()) {
            ghost->gameObject()->SetActive(false);
            ghost->transform()->set_localPosition(kGhostDropped);
        }
        pressed_ = -1;
        selected_ = -1;
        dragState_ = kStateNone;
    }
}

// Reports a tap if the cell is the one last pressed, the strip lies within 4 units of rest and the
// slot shows its corner. The waiting tap is used up either way, and a call with -1 just discards
// it.
void CItemPageView::CheckTap(std::int32_t cell) {
    if (!tapHandler_) return;
    if (pendingTap_ == cell && cell != -1 && std::fabs(offset_) <= kTapSlack && ValidCell(cell)) {
        CItemSlot* slot = cells_[static_cast<std::size_t>(cell)].slot.get();
        if (slot && slot->IsCornerShown()) tapHandler_(GetItemIndex(pendingTap_));
    }
    pendingTap_ = -1;
}

// Runs when the shrink tween ends. A release in the meantime sets pressed_ to -1, and the cell
// then stays visible.
void CItemPageView::BeginDragOut() {
    if (!ValidCell(pressed_)) return;
    TCell& cell = cells_[static_cast<std::size_t>(pressed_)];
    if (engine::GameObject* object = cell.object.get()) object->SetActive(false);
    if (CItemIcon* ghost = ghost_.get()) {
        ghost->gameObject()->SetActive(true);
        ghost->SetSlot(FeedAt(GetItemIndex(pressed_)));
    }
}

// Acts on a handler's answer: 2 refills the cells and puts them in place, 1 closes the gap of a
// removed item, and 0 or less lets the cell glide back. A value above 2 just shows the cell again
// and drops the pending scroll.
void CItemPageView::HandleResult(int kind) {
    if (ValidCell(pressed_))
        if (engine::GameObject* object = cells_[static_cast<std::size_t>(pressed_)].object.get())
            object->SetActive(true);
    pendingScroll_ = 0.0f;
    if (kind > 2) return;
    duration_ = kTweenSeconds;
    if (kind == 2) {
        ShowPage(start_);
        ResetLayout();
    } else if (kind == 1) {
        // Must come before ClearSelection, which resets pressed_.
        RemovePressedCell();
        ClearSelection();
        SnapOnRelease(0.0f);
        ApplyScroll();
        if (pageHandler_) pageHandler_(start_);
    } else {
        ClearSelection();
        SnapOnRelease(0.0f);
        ApplyScroll();
    }
}

// Relies on the handler having taken the item out already, because the feed is asked again here
// and decides how the gap is closed.
void CItemPageView::RemovePressedCell() {
    if (!ValidCell(pressed_)) return;
    TCell& pressed = cells_[static_cast<std::size_t>(pressed_)];
    const std::int32_t a = pressed.p;
    if (HasItemAt(start_ + a - 2) || a != 4) {
        // The highest position is taken before the others move up. With cells at 0 to 7 and the
        // pressed one at 4, those at 5, 6 and 7 go to 4, 5 and 6, and the pressed cell is reused
        // at 7.
        std::int32_t highest = -1;
        for (const TCell& cell : cells_)
            if (&cell != &pressed) highest = std::max(highest, cell.p);
        for (TCell& cell : cells_)
            if (&cell != &pressed && cell.p > a) --cell.p;
        if (highest >= 0) pressed.p = highest;
        PlaceCell(pressed);
        ShowPage(start_);
        return;
    }
    // The pressed index 4 - 2 places after start_ is now empty, so the strip steps back. With
    // start_ 5 it becomes 4, and a cell going from position 3 to 4 keeps item 6. At 0 start_
    // stays, and ShowPage refills the cells by position.
    start_ = std::max(0, start_ - 1);
    if (pageHandler_) pageHandler_(start_);
    for (TCell& cell : cells_) {
        ++cell.p;
        if (cell.p >= kPositions) {
            cell.p = 0;
            PlaceCell(cell);
            FillCell(cell, cell.p + start_ - 2);
        }
    }
    FillCell(pressed, pressed.p + start_ - 2);
    ShowPage(start_);
}

void CItemPageView::ClearSelection() {
    selected_ = -1;
    pressed_ = -1;
    HideHighlight();
}

// Puts the cells in place at once instead of gliding. The position tweens cover no distance, but
// their end calls EnableAnimation, which lets the strip move again.
void CItemPageView::ResetLayout() {
    for (TCell& cell : cells_) {
        engine::GameObject* object = cell.object.get();
        if (!object) continue;
        PlaceCell(cell);
        const engine::Vector3 at = object->transform()->localPosition();
        const engine::Vector3 scale = object->transform()->localScale();
        CCommonUtil::BeginTween(object, gameObject(), kEnableMethod, duration_, at, at);
        CCommonUtil::BeginTween2(object, nullptr, {}, duration_, scale, scale);
    }
}
