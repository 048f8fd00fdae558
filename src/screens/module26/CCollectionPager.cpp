/*
 * Shows a catalogue as numbered pages on a ring of three reused page objects: one in the centre,
 * its neighbours parked to either side. Setup builds the pages and slots and must run before Open,
 * which picks a catalogue type and fills the first three pages. Next and previous buttons and
 * mouse drags all end in MovePage, which slides two objects and refills the third as the new
 * neighbour. A move locks further moves until the tween's completion message reaches OnMoveDone. A
 * slot press is turned back into a catalogue position and shown in the info view.
 */
#include "screens/module26/CCollectionPager.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/AppGlobals.h"
#include "data/TItemSlot.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "features/module26/CCollectionCatalog.h"
#include "player/CItemIconList.h"
#include "player/CSlotInfoView.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITools.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "widgets/CItemSlot.h"

// Slot presses and the end of a tween arrive by method name, so a handler renamed here needs its
// name constant changed with it.
ENGINE_REGISTER(CCollectionPager, ENGINE_METHOD(Setup), ENGINE_METHOD(Open), ENGINE_METHOD(MovePage),
                ENGINE_METHOD(OnSlotPressed), ENGINE_METHOD(OnMoveDone), ENGINE_METHOD(Hide));

namespace {

// Page and marker names: the prefix and the number in two digits.
std::string PagerNumbered(std::string_view prefix, std::int32_t n) { return fmt::format("{}{:02}", prefix, n); }

CCollectionCatalog* PagerCatalog() { return CCollectionCatalog::Find(); }

}  // namespace

// Only plain state is copied. Page, slot, marker and label references belong to the source's own
// objects, so a copy needs its own Setup.
CCollectionPager::CCollectionPager(const CCollectionPager& other)
    : MonoBehaviour(other),
      canMove_(other.canMove_),
      currentPage_(other.currentPage_),
      catalogueType_(other.catalogueType_),
      pageCount_(other.pageCount_) {}

engine::GameObject* CCollectionPager::GetPage(std::int32_t p) const {
    return p >= 0 && p < kPageObjects ? pages_[static_cast<std::size_t>(p)].get() : nullptr;
}

CItemSlot* CCollectionPager::GetSlot(std::int32_t s) const {
    return s >= 0 && static_cast<std::size_t>(s) < slots_.size() ? slots_[static_cast<std::size_t>(s)].get() : nullptr;
}

engine::GameObject* CCollectionPager::GetMarker(std::int32_t s) const {
    return s >= 0 && static_cast<std::size_t>(s) < markers_.size() ? markers_[static_cast<std::size_t>(s)].get()
                                                                    : nullptr;
}

// Pages count from 1, objects from 0: pages 1, 2, 3, 4 use objects 0, 1, 2, 0. Adding kPageObjects
// before the second remainder keeps page 0 from giving a negative index; it yields object 2.
std::int32_t CCollectionPager::ObjectOf(std::int32_t page) const noexcept {
    return ((page - 1) % kPageObjects + kPageObjects) % kPageObjects;
}

void CCollectionPager::Setup() {
    engine::GameObject* self = gameObject();
    // The handlers hold a reference and test it on each press, so a press after the pager is gone
    // does nothing.
    engine::Ref<CCollectionPager> ref(this);
    CCommonUtil::SetupImageButton(CCommonUtil::FindChild(self, kCloseButtonName), [ref] {
        if (CCollectionPager* p = ref.get()) p->Hide();
    });
    const auto move = [ref](std::int32_t id) {
        if (CCollectionPager* p = ref.get()) p->MovePage(id);
    };
    CCommonUtil::BindImageButton(CCommonUtil::FindChild(self, kNextButtonName), 1, move);
    CCommonUtil::BindImageButton(CCommonUtil::FindChild(self, kPreviousButtonName), -1, move);

    engine::GameObject* first = CCommonUtil::FindChild(self, kFirstPageName);
    pages_[0] = first;
    pageLabel_ = CCommonUtil::FindChildComponent<UILabel>(self, kPageLabelName);
    // The copies are taken before any slot is added below; otherwise each copy would carry the
    // first page's slots as well as its own.
    if (first) {
        for (std::int32_t i = 0; i < kPageObjects - 1; ++i) {
            engine::GameObject* copy = UITools::AddChild(self, first);
            copy->transform()->SetParent(transform(), false);
            // Copy 0 becomes page 2 at kPageX[3], the right neighbour; copy 1 becomes page 3 at
            // kPageX[4], a parking place.
            copy->transform()->set_localPosition({kPageX[static_cast<std::size_t>(i) + 3], 0.0f, kPageZ});
            copy->set_name(PagerNumbered(kPagePrefix, i + 2));
            copy->SetActive(true);
            pages_[static_cast<std::size_t>(i) + 1] = copy;
        }
    }

    CItemIconList* icons = CItemIconList::Find();
    for (std::int32_t p = 0; p < kPageObjects; ++p) {
        engine::GameObject* page = pages_[static_cast<std::size_t>(p)].get();
        if (!page) continue;
        for (std::int32_t i = 0; i < kSlotsPerPage; ++i) {
            const auto s = static_cast<std::size_t>(p * kSlotsPerPage + i);
            markers_[s] = CCommonUtil::FindChild(page, PagerNumbered(kMarkerPrefix, i + 1));
            engine::GameObject* slotObject = icons ? icons->AddSlotInstance(page) : nullptr;
            if (!slotObject) continue;
            slots_[s] = slotObject->GetComponent<CItemSlot>();
            slotObject->transform()->SetParent(page->transform(), false);
            slotObject->set_name(fmt::format("{}{}", kSlotPrefix, i));
            slotObject->transform()->set_localScale(kSlotScale);
            const bool firstRow = i < kSlotsPerPage / 2;
            // Column 2 lies at x = 0, so a row starts two spacings to its left. The second half of
            // the slots restarts at column 0 on the lower row.
            const float x = static_cast<float>(firstRow ? i : i - kSlotsPerPage / 2) * kSlotSpacing - 2 * kSlotSpacing;
            slotObject->transform()->set_localPosition({x, firstRow ? kRowOneY : kRowTwoY, kPageZ});
            CCommonUtil::GetOrAddComponent<engine::BoxCollider>(slotObject)->set_size(kSlotColliderSize);
            // The value sent is the slot's index in slots_, which OnSlotPressed decodes.
            CCommonUtil::SetButtonMessage(slotObject, p * kSlotsPerPage + i, self, kSlotMethod, 0);
        }
    }
    CCommonUtil::SetButtonMessage(CCommonUtil::FindChild(self, kBackdropName), 1, self, kBackdropMethod, 3);
}

void CCollectionPager::Open(std::int32_t type) {
    currentPage_ = 1;
    catalogueType_ = type;
    gameObject()->SetActive(true);
    CCollectionCatalog* catalog = PagerCatalog();
    // Sorting comes before filling because pages read the catalogue by position.
    if (catalog) catalog->SortOnce();
    pageCount_ = catalog ? catalog->PageCount(type) : 1;
    MovePage(0);
    // Object p gets page p + 1, the same pairing ObjectOf gives. Pages past the end find no rows
    // and show no slots.
    for (std::int32_t p = 0; p < kPageObjects; ++p) FillPage(p, p + 1);
}

void CCollectionPager::FillPage(std::int32_t pageObject, std::int32_t page) {
    // Catalogue positions count from 1: with ten slots a page, page 1 starts at 1 and page 2 at 20
    // - 9 = 11.
    const std::int32_t first = page * kSlotsPerPage - (kSlotsPerPage - 1);
    const CCollectionCatalog* catalog = PagerCatalog();
    const std::int32_t owned = catalog ? catalog->OwnedCount() : 0;
    for (std::int32_t i = 0; i < kSlotsPerPage; ++i) {
        const std::int32_t s = pageObject * kSlotsPerPage + i;
        const CItemRow* row = catalog ? catalog->Get(catalogueType_, first + i) : nullptr;
        if (CItemSlot* slot = GetSlot(s)) {
            TItemSlot record;
            if (row) record.InitFromItem(row);
            slot->SetItem(record);
            slot->gameObject()->SetActive(row != nullptr);
        }
        // The marker goes by position, not by the item: in type 1 the first OwnedCount() positions
        // get one.
        if (engine::GameObject* marker = GetMarker(s)) marker->SetActive(catalogueType_ == 1 && first + i <= owned);
    }
}

void CCollectionPager::Place(std::int32_t pageObject, float x, bool tween) {
    engine::GameObject* page = GetPage(pageObject);
    if (!page) return;
    const engine::Vector3 to{x, 0.0f, kPageZ};
    if (!tween) {
        page->transform()->set_localPosition(to);
        return;
    }
    using K = CTweenArgs;
    CTweenEngine::TweenPositionTo(
        page, CTweenEngine::MakeArgs(K::kPosition, to, K::kDuration, kMoveSeconds, K::kIsLocal, true,
                                     K::kCompleteMessage, std::string(kMoveDoneMethod), K::kCompleteMessageTarget,
                                     engine::Ref<engine::GameObject>(gameObject())));
}

// Direction 1 or -1 turns a page; 0 slides the pages back to their places and refreshes the label.
// A call during a move, or one leading outside 1 to pageCount_, changes nothing.
void CCollectionPager::MovePage(std::int32_t direction) {
    if (!canMove_) return;
    const std::int32_t target = currentPage_ + direction;
    if (target < 1 || target > pageCount_) return;
    currentPage_ = target;
    const std::int32_t c = currentPage_;
    const bool firstPage = c == 1;
    const bool lastPage = c == pageCount_;
    const auto& P = kPageX;
    if (direction == -1) {
        Place(ObjectOf(c), P[2], true);
        Place(ObjectOf(c + 1), P[3], true);
        if (firstPage) {
            Place(ObjectOf(c + 2), P[4], false);
        } else {
            // With three objects, c + 2 and c - 1 share one. Going from page 5 to 4, object 2
            // drops page 6, takes page 3 and jumps untweened to the left side.
            FillPage(ObjectOf(c + 2), c - 1);
            Place(ObjectOf(c + 2), P[1], false);
        }
    } else if (direction == 1) {
        Place(ObjectOf(c), P[2], true);
        Place(ObjectOf(c - 1), P[1], true);
        if (lastPage) {
            // No page follows the last one, so the spare object is parked without a refill.
            Place(ObjectOf(c + 1), P[0], false);
        } else {
            FillPage(ObjectOf(c + 1), c + 1);
            Place(ObjectOf(c + 1), P[3], false);
        }
    } else {
        // The last page is tested first, so a single page parks its right neighbour.
        float left = P[1];
        float right = P[3];
        if (lastPage) right = P[0];
        else if (firstPage) left = P[4];
        Place(ObjectOf(c + 2), left, true);
        Place(ObjectOf(c), P[2], true);
        Place(ObjectOf(c + 1), right, true);
    }
    // Locked only once a move is accepted; OnMoveDone unlocks it.
    canMove_ = false;
    if (UILabel* label = pageLabel_.get()) label->set_text(fmt::format("{}{}{}", currentPage_, kPageSeparator, pageCount_));
}

void CCollectionPager::OnMoveDone() { canMove_ = true; }

void CCollectionPager::Hide() { gameObject()->SetActive(false); }

void CCollectionPager::OnSlotPressed(std::int32_t value) {
    const std::int32_t c = currentPage_ - 1;
    const std::int32_t low = (c % kPageObjects) * kSlotsPerPage;
    // Presses on a neighbouring page's slots are ignored.
    if (value < low || value >= low + kSlotsPerPage) return;
    // With ten slots a page, on page 5 c is 4 and low is 10; value 12 gives 12 + 30 + 1 = 43, the
    // third entry of a page starting at 41.
    const std::int32_t index = value + (c / kPageObjects) * kPageObjects * kSlotsPerPage + 1;
    const CCollectionCatalog* catalog = PagerCatalog();
    const CItemRow* row = catalog ? catalog->Get(catalogueType_, index) : nullptr;
    if (!row) return;
    if (CSlotInfoView* info = CSlotInfoView::Find()) info->ShowItem(row);
}

void CCollectionPager::Update() {
    if (dragging_) {
        Drag();
        if (!engine::Input::GetKey(engine::KeyCode::Mouse0)) {
            dragging_ = false;
            dragTotal_ = 0.0f;
            // Releasing before the turn distance is reached slides the pages back.
            MovePage(0);
        }
    } else if (engine::Input::GetKeyDown(engine::KeyCode::Mouse0)) {
        dragging_ = true;
        lastPoint_ = CCommonUtil::GetMouseLocalPoint();
    }
}

void CCollectionPager::Drag() {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    const float d = p.x - lastPoint_.x;
    // lastPoint_ stays put here, so slow movement adds up until it passes the step instead of
    // being lost.
    if (std::fabs(d) < kDragStep) return;
    lastPoint_ = p;
    dragTotal_ += d;
    if (std::fabs(dragTotal_) > kTurnDistance) {
        std::int32_t direction = 0;
        // Dragging right goes to the previous page, left to the next; at either end direction 0
        // springs the pages back.
        if (dragTotal_ > 0.0f) direction = currentPage_ == 1 ? 0 : -1;
        else direction = currentPage_ == pageCount_ ? 0 : 1;
        MovePage(direction);
        dragTotal_ = 0.0f;
        // Ending the drag here means a further turn needs a new press, even if the button is still
        // held.
        dragging_ = false;
        return;
    }
    for (const auto& page : pages_)
        if (engine::GameObject* go = page.get()) {
            engine::Vector3 at = go->transform()->localPosition();
            at.x += d;
            go->transform()->set_localPosition(at);
        }
}
