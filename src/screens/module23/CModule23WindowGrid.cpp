// The module 23 window's bag grid (page 1): the figure items of the bag on
// grid pages of ten cells, thirty cell objects over the three visible grid
// pages, the selection with its item popup, and turning grid pages by the
// two buttons or a swipe, with the spring that moves the grid.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "screens/inventory/CItemCellHolder.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemSlot.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

namespace {

// A cell's depth offset from the frame of its holder. BindGrid and LayoutGridPages both add it to
// the frame's position, so a cell keeps the same depth when it moves to another page.
constexpr float kCellZ = -1.0f;
constexpr float kPopupZ = -25.0f;
// A holder whose x lies beyond this gets its popup on the left instead of the right, see
// ShowItemPopup.
constexpr float kPopupRightEdge = 160.0f;
constexpr float kLabelDz = -0.002f;
constexpr engine::KeyCode kLeftMouse = engine::KeyCode::Mouse0;

// A figure item: a bag item whose row's sixth field is 1 or 2.
bool IsFigureItem(const TItemSlot& slot) {
    // An empty slot has item id 0 and is turned away before the table is asked. A missing table or
    // row counts as no figure item too, so callers can rely on an accepted slot having had a row.
    if (slot.ItemId == 0) return false;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(slot.ItemId) : nullptr;
    if (!row) return false;
    const std::uint8_t mode = row->Data().mode;
    return mode == 1 || mode == 2;
}

// Grid pages are found by name and number throughout, so CreateGridPage has to give its copies
// exactly the name built here.
std::string GridPageName(std::int32_t n) {
    return std::string(CModule23Window::kGridPagePrefix) + std::to_string(n);
}

}  // namespace

// What the bag can hold: no more slots than it has, whatever capacity the
// server names (a page is built for every ten).
std::int32_t CModule23Window::Capacity() const {
    const CInventory* inventory = AppGlobals::GetInventory();
    // Without an inventory the capacity is 0, which makes BindGrid add no pages and the page count
    // come out as 0.
    return inventory ? std::min<std::int32_t>(inventory->GetCapacity(), CInventory::kMaxSlots) : 0;
}

// Cell objects are numbered from 1 and entry 0 of the array stays unused. A number outside the
// range gives null, which the callers test for instead of checking the range themselves.
CItemSlot* CModule23Window::GetCell(std::int32_t n) const {
    return n >= 1 && n <= kCellCount ? cells_[static_cast<std::size_t>(n)].get() : nullptr;
}

// The cell number here counts within one grid page, 1 to 10, unlike the number GetCell takes,
// which runs over the three visible pages. The result is null when the page has not been built or
// has no such holder.
engine::GameObject* CModule23Window::CellHolder(std::int32_t gridPage, std::int32_t cell) const {
    engine::GameObject* container = Find(GridPageName(gridPage));
    if (!container) return nullptr;
    engine::Transform* holder =
        CCommonUtil::FindChildComponent<engine::Transform>(container, fmt::format(fmt::runtime(kCellHolderFormat), cell));
    return holder ? holder->gameObject() : nullptr;
}

// Builds the grid once the window's parts exist. The order matters: the extra pages are copied
// from page 1 while it has no cells in it, and the cells come after that because their holders are
// looked up on the finished pages.
void CModule23Window::BindGrid() {
    if (!Find(kGridArea)) return;
    firstGridPage_ = FindPart<UIGrid>(GridPageName(1));
    const std::int32_t capacity = Capacity();
    // Page 1 is part of the window, so copies are needed from twenty slots on: a capacity of 19
    // adds none, 20 adds page 2, and 35 gives 35 / 10 = 3 and adds pages 2 and 3.
    if (firstGridPage_ && capacity > 19)
        for (std::int32_t n = 2; n <= capacity / kCellsPerPage; ++n) CreateGridPage(n);
    cells_ = {};
    CItemCellHolder* maker = CItemCellHolder::Find();
    UIPanel* clip = FindPart<UIPanel>(kGridClipPanel);
    // Filling starts at 1 to match GetCell, whose numbers start at 1.
    std::size_t next = 1;
    for (std::int32_t page = 1; page <= 3; ++page) {
        for (std::int32_t j = 1; j <= kCellsPerPage; ++j) {
            engine::GameObject* holder = CellHolder(page, j);
            engine::Transform* frame =
                holder ? CCommonUtil::FindChildComponent<engine::Transform>(holder, kCellFrame) : nullptr;
            if (!frame) continue;
            // ShowItemPopup multiplies the frame's size by the holder's scale, so a holder at
            // scale 1 leaves that size as it is.
            holder->transform()->set_localScale({1, 1, 1});
            if (engine::GameObject* cell = maker ? maker->CreateCell() : nullptr) {
                // The parent is set without keeping the world position, and the local position and
                // scale are then written in full, so nothing of the cell's earlier placement
                // remains.
                cell->transform()->SetParent(holder->transform(), false);
                cell->transform()->set_localPosition(frame->localPosition() + engine::Vector3(0, 0, kCellZ));
                cell->transform()->set_localScale({kCellScale, kCellScale, kCellScale});
                cell->set_name(std::string(kCellName));
                // The cells scroll with the grid's panel; a panel that does
                // not clip needs nothing more.
                (void)clip;
                CItemSlot* slot = CCommonUtil::GetOrAddComponent<CItemSlot>(cell);
                cells_[next++] = slot;
                slot->Clear();
                cell->SetActive(false);
            }
            // The holder, not the cell object, takes the click, so it stays clickable while cells
            // are moved between pages. It is given j, the number within its page, and
            // OnCellClicked adds the page itself.
            CCommonUtil::SetButtonMessage(holder, j, gameObject(), kCellMessage, 0);
        }
    }
    // Provisional values: RefreshGridPageLabel works out the real page count, and until then the
    // grid counts as a single page.
    gridPage_ = gridPageCount_ = 1;
    CCommonUtil::SetLabelText(FindPart<UILabel>(kGridPageLabel), "", kLabelDz);
    gridDragPanel_ = FindPart<UIDraggablePanel>(kGridDragPanel);
    if (UIDraggablePanel* drag = gridDragPanel_.get()) {
        SpringPanel* spring = CCommonUtil::GetOrAddComponent<SpringPanel>(drag->gameObject());
        // The spring's target is the panel's present position, so it has nowhere to pull the
        // panel. The same position is kept as the rest position, from which the targets of all
        // later page turns are measured; it must be read before the panel has been scrolled.
        spring->target = drag->transform()->localPosition();
        gridRestPosition_ = spring->target;
        gridSpring_ = spring;
    }
    // The button handlers hold this reference rather than the bare pointer and test it when they
    // run, since a handler may outlive the window.
    engine::Ref<CModule23Window> self(this);
    if (engine::GameObject* back = Find(kGridBackButton))
        CCommonUtil::SetupImageButton(back, [self] {
            if (CModule23Window* w = self.get()) w->OnGridBackButton();
        });
    if (engine::GameObject* forward = Find(kGridForwardButton))
        CCommonUtil::SetupImageButton(forward, [self] {
            if (CModule23Window* w = self.get()) w->OnGridForwardButton();
        });
    chosenItemLabel_ = FindPart<UILabel>(kChosenItemLabel);
}

// Adds grid page n as a copy of page 1. Calling it again for a page that exists changes nothing,
// because the name is looked up first.
void CModule23Window::CreateGridPage(std::int32_t n) {
    Guard([&] {
        UIGrid* first = firstGridPage_.get();
        if (!first || n <= 0 || n > Capacity() / kCellsPerPage || Find(GridPageName(n))) return;
        engine::GameObject* copy = UITools::AddChild(GetRoot(), first->gameObject());
        if (!copy) return;
        engine::Transform* parent = first->transform()->parent();
        // Under the draggable panel the copy moves with the grid when the spring pulls that panel.
        // Without the panel it stays beside page 1.
        if (UIDraggablePanel* drag = FindPart<UIDraggablePanel>(kGridDragPanel)) parent = drag->transform();
        copy->transform()->SetParent(parent, false);
        // Pages lie side by side to the right of page 1: page 3 stands two page widths away from
        // it.
        copy->transform()->set_localPosition(first->transform()->localPosition() +
                                             engine::Vector3(static_cast<float>(n - 1) * kGridPageWidth, 0, 0));
        copy->transform()->set_localScale(first->transform()->localScale());
        // The name makes the copy known to Find, and with that to CellHolder and to the test for
        // an existing page above.
        copy->set_name(GridPageName(n));
    });
}

// Also brings gridPageCount_ up to date, not just the label. VisiblePages and LayoutGridPages read
// that count, so RefreshFigureGrid calls this before either of them.
void CModule23Window::RefreshGridPageLabel() {
    // Whole division: a capacity of 40 gives four pages. The count is kept in a byte, which holds
    // up to 255 pages.
    gridPageCount_ = static_cast<std::uint8_t>(Capacity() / kCellsPerPage);
    if (UILabel* label = FindPart<UILabel>(kGridPageLabel))
        label->set_text(fmt::format(fmt::runtime(kTwoValueFormat), gridPage_, gridPageCount_));
}

void CModule23Window::RefreshBagCountLabel() {
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return;
    // This shows the capacity as the inventory reports it, while the pages are built from the
    // limited value of Capacity.
    CCommonUtil::SetLabelText(FindPart<UILabel>(kBagCountLabel),
                              fmt::format(fmt::runtime(kTwoValueFormat), inventory->CountUsedSlots(),
                                          inventory->GetCapacity()),
                              kLabelDz);
}

// Picks the three pages that carry the thirty cell objects: the current page with a neighbour on
// either side, moved inwards at the ends. Of six pages, page 1 gives 1 to 3, page 4 gives 3 to 5
// and page 6 gives 4 to 6. The current page is thus the first, second or third of them, and
// OnCellClicked counts on that.
void CModule23Window::VisiblePages(std::int32_t& first, std::int32_t& last) const {
    const std::int32_t g = gridPage_, n = gridPageCount_;
    if (g <= 1) {
        first = 1;
        last = 3;
    } else if (g < n) {
        first = g - 1;
        last = g + 1;
    } else {
        first = n - 2;
        last = n;
    }
}

// Gathers the figure items anew from the bag, hands the part that falls on the visible pages to
// the cell objects, then moves those objects onto the holders of these pages. It keeps no list
// between calls.
void CModule23Window::RefreshFigureGrid() {
    Guard([this] {
        if (!GetRoot()) return;
        RefreshGridPageLabel();
        const CInventory* inventory = AppGlobals::GetInventory();
        if (!inventory) return;
        // Position 0 is empty; then each figure item once, by slot key.
        std::vector<TItemSlot> list(1);
        for (std::int32_t key = 1; key <= kLastSlotKey; ++key) {
            // Two bag slots with the same item give one entry, and the lower key wins. With item A
            // at keys 3 and 5 and item B at key 8, position 1 is key 3 and position 2 is key 8.
            // FindFigureItemKey must count in the same way, or a click would pick another item
            // than the one shown.
            TItemSlot slot = inventory->FindByUniqueId(key);
            if (!IsFigureItem(slot)) continue;
            bool seen = false;
            for (const TItemSlot& s : list) seen = seen || s.ItemId == slot.ItemId;
            if (!seen) list.push_back(std::move(slot));
        }
        std::int32_t first = 0, last = 0;
        VisiblePages(first, last);
        // The last list position to fill, bounded by the bag and by the visible pages. With a
        // capacity of 60 on page 4, the visible pages are 3 to 5 and m is 50.
        const std::int32_t m = std::min(Capacity(), kCellsPerPage * last);
        const CItemTable* items = CTableRegistry::GetItemTable();
        if (kCellsPerPage * first - 9 <= m) {
            // c numbers the cell object and p the list position. With pages 3 to 5 visible, c runs
            // from 1 to 30 and p from 21 to 50.
            for (std::int32_t c = 1; kCellsPerPage * (first - 1) + c <= m; ++c) {
                const std::int32_t p = kCellsPerPage * (first - 1) + c;
                // Positions past the end of the list get an empty record, so a cell does not go on
                // showing the item it held for another page.
                TItemSlot record = p < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(p)]
                                                                              : TItemSlot{};
                // The record is a local copy, so these display values from the item table do not
                // reach the bag: the level is set to 1 and the name and stats are those of the
                // row.
                if (const CItemRow* row = record.ItemId != 0 && items ? items->GetRow(record.ItemId) : nullptr) {
                    const TItemRow& data = row->Data();
                    record.Level = 1;
                    record.Name = data.name;
                    record.Stat1 = data.slotNumber;
                    record.Stat2 = data.slotValueA;
                    record.Stat4 = data.slotValueB;
                }
                if (c < kCellCount + 1)
                    if (CItemSlot* cell = GetCell(c)) cell->SetItem(record);
            }
        }
        // The contents were numbered from the first visible page, and the layout uses the same
        // numbering, so the two have to follow the same gridPage_ and page count.
        LayoutGridPages();
        RefreshBagCountLabel();
    });
}

// Moves the thirty cell objects to the holders of the visible pages, which is how a grid with many
// pages gets by with so few cells. It does nothing while the current page is outside the page
// count, as with a count of 0.
void CModule23Window::LayoutGridPages() {
    if (gridPage_ < 1 || gridPage_ > gridPageCount_) return;
    std::int32_t first = 0, last = 0;
    VisiblePages(first, last);
    for (std::int32_t k = first; k <= last; ++k) {
        for (std::int32_t j = 1; j <= kCellsPerPage; ++j) {
            engine::GameObject* holder = CellHolder(k, j);
            engine::Transform* frame =
                holder ? CCommonUtil::FindChildComponent<engine::Transform>(holder, kCellFrame) : nullptr;
            // With pages 3 to 5 visible, holder 4 of page 4 receives cell object 10 * (4 - 3) + 4
            // = 14.
            CItemSlot* cell = GetCell(kCellsPerPage * (k - first) + j);
            if (!frame || !cell) continue;
            cell->transform()->SetParent(holder->transform(), false);
            cell->transform()->set_localPosition(frame->localPosition() + engine::Vector3(0, 0, kCellZ));
            cell->transform()->set_localScale({kCellScale, kCellScale, kCellScale});
            CCommonUtil::SetButtonMessage(holder, j, gameObject(), kCellMessage, 0);
        }
    }
}

// Turns a position in the grid's list into the slot key of its item, by the same walk and the same
// skipping of duplicates as RefreshFigureGrid. Keys start at 1, so 0 means that there is no such
// position.
std::int32_t CModule23Window::FindFigureItemKey(std::int32_t position) const {
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory || position < 1) return 0;
    // The walk visits kLastSlotKey keys and stores at most one id for each, so the array cannot
    // overflow.
    std::array<std::uint16_t, kLastSlotKey> seen{};
    std::int32_t count = 0;
    for (std::int32_t key = 1; key <= kLastSlotKey; ++key) {
        const TItemSlot slot = inventory->FindByUniqueId(key);
        if (!IsFigureItem(slot)) continue;
        bool known = false;
        for (std::int32_t i = 0; i < count; ++i) known = known || seen[static_cast<std::size_t>(i)] == slot.ItemId;
        if (known) continue;
        seen[static_cast<std::size_t>(count++)] = slot.ItemId;
        if (count == position) return key;
    }
    return 0;
}

// Positions run on across pages: cell 4 on page 3 gives 4 + 10 * 2 = 24.
std::uint16_t CModule23Window::CellToListPosition(std::int32_t cell) const {
    return static_cast<std::uint16_t>(cell + kCellsPerPage * (gridPage_ - 1));
}

// Handles a click on a holder, with the cell numbered within its page. Clicking the selected cell
// again or an empty one clears the selection; another item gets the popup, the marker and its
// buttons. Clicks during a page turn are ignored, since the cells may be about to change pages.
void CModule23Window::OnCellClicked(std::int32_t cell) {
    Guard([&] {
        if (cell == 0 || cell > kCellsPerPage || gridMotion_ != 0) return;
        // The buttons go off first, so that the early returns below leave none from the item
        // chosen before.
        for (std::string_view name : kItemButtons) SetNamedButtonActive(name, false);
        const CInventory* inventory = AppGlobals::GetInventory();
        if (!inventory) return;
        const TItemSlot slot =
            inventory->FindByUniqueId(FindFigureItemKey(cell + kCellsPerPage * gridPage_ - kCellsPerPage));
        if (cell == selectedCell_ || slot.ItemId == 0) {
            ClearSelection();
            return;
        }
        // The cell object under the clicked holder, by the place of the current page among the
        // visible three. Of five pages, cell 4 is object 4 on page 1, object 14 on page 3 and
        // object 24 on page 5.
        const std::int32_t index = gridPage_ == 1 ? cell : (gridPage_ < gridPageCount_ ? 10 + cell : 20 + cell);
        CItemSlot* cellSlot = GetCell(index);
        engine::Transform* holder = cellSlot ? cellSlot->transform()->parent() : nullptr;
        engine::Transform* frame =
            holder ? CCommonUtil::FindChildComponent<engine::Transform>(holder->gameObject(), kCellFrame) : nullptr;
        ShowItemPopup(frame ? frame->gameObject() : nullptr, slot, 10.0f, 0.0f);
        SelectCell(static_cast<std::uint8_t>(cell));
        AppGlobals::PlaySound(kSelectSound, false);
        const TItemSlot chosen = inventory->FindByUniqueId(CellToListPosition(selectedCell_));
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = chosen.ItemId != 0 && items ? items->GetRow(chosen.ItemId) : nullptr;
        if (!row) return;
        // The first button appears for rows without this flag, the second for use types 4 and 5.
        // An item may have both or neither.
        if (items->HasFlags(chosen.ItemId, kNoPortraitFlag) == 0) SetNamedButtonActive(kItemButtons[0], true);
        const std::uint8_t use = row->Data().useType;
        if (use == 4 || use == 5) SetNamedButtonActive(kItemButtons[1], true);
    });
}

// Sets the selection and what hangs on it together: the marker, the item buttons and the confirm
// button. Cell 0 means that nothing is selected, and the confirm button is visible just while a
// cell is.
void CModule23Window::SelectCell(std::uint8_t cell) {
    selectedCell_ = cell;
    if (cell != 0) {
        ShowSelectionMarker(cell, true);
    } else {
        ShowSelectionMarker(0, false);
        for (std::string_view name : kItemButtons) SetNamedButtonActive(name, false);
    }
    if (CImageButton* confirm = confirmButton_.get()) confirm->gameObject()->SetActive(cell != 0);
}

void CModule23Window::ShowSelectionMarker(std::int32_t cell, bool show) {
    if (cell < 0 || cell > kCellCount) return;
    UISprite* marker = FindPart<UISprite>(kSelectionMarker);
    if (!marker) return;
    if (!show) {
        marker->gameObject()->SetActive(false);
        return;
    }
    if (cell == 0) return;
    // The number counts within a page, so this object sits on the first visible page, whichever
    // page is current. Its holder gives the place within a page, and the current page's own
    // position is added below. This relies on the pages sharing one layout.
    CItemSlot* slot = GetCell(cell);
    engine::Transform* holder = slot ? slot->transform()->parent() : nullptr;
    if (!holder) return;
    marker->gameObject()->SetActive(true);
    engine::Vector3 at = holder->localPosition();
    if (engine::GameObject* container = Find(GridPageName(gridPage_)))
        at = at + container->transform()->localPosition();
    marker->transform()->set_localPosition(at);
}

// An empty name or a button the window does not have is passed over without complaint.
void CModule23Window::SetNamedButtonActive(std::string_view name, bool active) {
    if (name.empty()) return;
    if (CImageButton* button = FindPart<CImageButton>(name)) button->gameObject()->SetActive(active);
}

void CModule23Window::SetCellActive(bool active, std::int32_t n) {
    if (CItemSlot* cell = GetCell(n)) cell->gameObject()->SetActive(active);
}

// The popup goes first, then the marker and buttons through SelectCell. Page turns call this
// because the selected number would otherwise point at another item on the new page.
void CModule23Window::ClearSelection() {
    HideItemPopup();
    SelectCell(0);
}

// Makes the popup on first use from the slot template and keeps it hidden for ShowItemPopup. The
// member is set at the very end, so a popup that was not completed is not taken for a finished
// one.
void CModule23Window::CreateItemPopup() {
    Guard([this] {
        CItemIconList* icons = CItemIconList::Find();
        engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
        if (!prefab) return;
        engine::GameObject* popup = UITools::AddChild(gameObject(), prefab);
        if (!popup) return;
        if (CWindowHost* host = AppGlobals::GetWindowHost())
            popup->transform()->SetParent(host->transform(), false);
        popup->transform()->set_localPosition({0, 0, -52});
        popup->transform()->set_localScale({1, 1, 1});
        popup->SetActive(false);
        CCommonUtil::GetOrAddComponent<CItemSlot>(popup)->Clear();
        // The frame's scale serves as its size. It is read before the collider below is sized from
        // it, and ShowItemPopup places the popup by it.
        if (engine::Transform* frame = CCommonUtil::FindChildComponent<engine::Transform>(popup, kPopupFrame))
            itemPopupSize_ = {frame->localScale().x, frame->localScale().y};
        if (UIPanel* panel = popup->GetComponentInChildren<UIPanel>(true)) {
            auto* box = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(panel->gameObject());
            box->set_size({itemPopupSize_.x, itemPopupSize_.y, 1});
            CCommonUtil::SetButtonMessage(panel->gameObject(), 0, gameObject(), kPopupMessage, 0);
        }
        itemPopup_ = popup;
    });
}

// Places the popup beside a cell's frame and fills it with the record. Frame and popup share one
// parent, so the sums below are in that parent's local coordinates.
void CModule23Window::ShowItemPopup(engine::GameObject* frame, const TItemSlot& record, float dx, float dy) {
    Guard([&] {
        if (!frame || record.ItemId == 0) return;
        if (!itemPopup_) CreateItemPopup();
        engine::GameObject* popup = itemPopup_.get();
        if (!popup) return;
        const engine::Transform* f = frame->transform();
        const float c = f->localPosition().x, d = f->localPosition().y;
        float g = f->localScale().x, h = f->localScale().y;
        engine::Transform* parent = f->parent();
        if (parent) {
            popup->transform()->SetParent(parent, false);
            g *= parent->localScale().x;
            h *= parent->localScale().y;
        }
        // Puts the popup's left edge dx to the right of the frame. With a frame 80 wide at 0, a
        // popup 200 wide and dx 10, x is 0 + 40 + 100 + 10 = 150, and the popup spans 50 to 250.
        float x = c + g / 2 + itemPopupSize_.x / 2 + dx;
        // Lines up the top edges: for a frame 80 high at 0 and a popup 120 high, y is -(60 - 40) =
        // -20, and both tops are at 40.
        float y = d + dy - (itemPopupSize_.y / 2 - h / 2);
        // Past the right limit the popup is mirrored to the left of the frame, x = -150 in the
        // example. For a holder below the middle it is centred on the frame's height instead, and
        // dy is dropped.
        if (parent && parent->localPosition().x > kPopupRightEdge) x = c - (g / 2 + itemPopupSize_.x / 2 + dx);
        if (parent && parent->localPosition().y < 0) y = d;
        popup->transform()->set_localPosition({x, y, kPopupZ});
        popup->SetActive(true);
        CCommonUtil::GetOrAddComponent<CItemSlot>(popup)->SetItem(record);
    });
}

void CModule23Window::HideItemPopup() {
    engine::GameObject* popup = itemPopup_.get();
    if (!popup) return;
    popup->SetActive(false);
    if (CItemSlot* slot = popup->GetComponent<CItemSlot>()) slot->Clear();
}

// A click on the popup counts as a second click on the selected cell, which clears the selection
// and closes the popup.
void CModule23Window::OnItemPopupClicked() { OnCellClicked(selectedCell_); }

// Turns to the previous page. The page number changes before StartGridTurn, because the spring's
// target is worked out from it. On page 1 a waiting swipe step is dropped, so Update does not keep
// asking for a turn that cannot happen.
void CModule23Window::OnGridBackButton() {
    Guard([this] {
        gridTurnReady_ = false;
        if (gridMotion_ != 0) return;
        if (gridPage_ <= 1) {
            swipeSteps_ = 0;
            return;
        }
        --gridPage_;
        ClearSelection();
        AppGlobals::PlaySound(kTurnSound, false);
        StartGridTurn(1);
    });
}

// The counterpart of OnGridBackButton, bounded by the last page. The selection is cleared after
// the page changes and before the spring starts.
void CModule23Window::OnGridForwardButton() {
    Guard([this] {
        gridTurnReady_ = false;
        if (gridMotion_ != 0) return;
        if (gridPage_ >= gridPageCount_) {
            swipeSteps_ = 0;
            return;
        }
        ++gridPage_;
        ClearSelection();
        AppGlobals::PlaySound(kTurnSound, false);
        StartGridTurn(2);
    });
}

// Direction 1 is back and 2 is forward. A swipe step is used up by the turn it caused: a swipe
// back sets -1 and this returns it to 0. A turn by button finds 0 and leaves it.
void CModule23Window::StartGridTurn(std::int32_t direction) {
    SpringToGridPage(&CModule23Window::OnGridTurnArrived);
    gridMotion_ = 1;
    if (direction == 1 && swipeSteps_ < 0) ++swipeSteps_;
    if (direction == 2 && swipeSteps_ > 0) --swipeSteps_;
}

// Pulls the panel to the place of the current page and runs the callback on arrival. The callback
// makes the difference between a page turn and a mere return to rest.
void CModule23Window::SpringToGridPage(void (CModule23Window::*callback)()) {
    // While the panel is disabled and no turn is running, Update asks for the spring frame after
    // frame. A spring already under way is left to finish rather than begun anew.
    if (SpringPanel* spring = gridSpring_.get(); spring && spring->enabled()) return;
    UIDraggablePanel* drag = gridDragPanel_.get();
    if (!drag) return;
    // The panel moves left as the page number grows: page 3 puts it two page widths left of the
    // rest position.
    const engine::Vector3 target =
        gridRestPosition_ + engine::Vector3(static_cast<float>(gridPage_ - 1) * -kGridPageWidth, 0, 0);
    SpringPanel* spring = SpringPanel::Begin(drag->gameObject(), target, kSpringStrength);
    gridSpring_ = spring;
    // Dragging is off while the spring has the panel, so the two do not pull against each other.
    // OnGridSpringBack turns it on again.
    drag->set_enabled(false);
    engine::Ref<CModule23Window> self(this);
    if (spring)
        spring->onFinished = [self, callback] {
            if (CModule23Window* w = self.get()) (w->*callback)();
        };
}

// The grid is at rest: dragging works again and the next swipe may turn a page. After a turn this
// also runs, because Update finds the panel still disabled and springs it once more.
void CModule23Window::OnGridSpringBack() {
    gridMotion_ = 0;
    if (UIDraggablePanel* drag = gridDragPanel_.get()) drag->set_enabled(true);
    gridTurnReady_ = true;
}

void CModule23Window::FinishGridTurn() {
    gridMotion_ = 0;
    AppGlobals::PlaySound(kArrivedSound, false);
    RefreshGridPageLabel();
    // With a swipe step left over on an inner page, another turn follows at once, so the costly
    // refill is put off until that one ends.
    if (swipeSteps_ != 0 && gridPage_ != 1 && gridPage_ != gridPageCount_) return;
    RefreshFigureGrid();
}

// Returns the state to page 1 without moving the panel or touching selectedCell_. ShowPage does
// both around this call.
void CModule23Window::ResetGrid() {
    gridMotion_ = 0;
    ShowSelectionMarker(0, false);
    for (std::string_view name : kItemButtons) SetNamedButtonActive(name, false);
    gridPage_ = 1;
    swipeSteps_ = 0;
    pressed_ = false;
}

// Without a root there is no grid to follow: the Update sleeps until one is attached.
void CModule23Window::Update() {
    try {
        if (SleepUpdateWithoutRoot()) return;
        // The figure's object may appear some frames after ShowFigure asked for it, so this is
        // tried again until there is one and its depth has been set.
        if (!figureName_.empty() && !figurePlaced_) {
            CManagerHub* hub = AppGlobals::GetHub();
            CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr;
            if (CPrefabSpawnEntry* entry = spawner ? spawner->GetOrCreate(figureName_, false) : nullptr)
                if (engine::GameObject* figure = entry->GetInstance()) {
                    CCommonUtil::SetLocalZ(figure->transform(), kPlacedFigureZ);
                    figurePlaced_ = true;
                }
        }
        const CItemIconList* icons = CItemIconList::Find();
        const bool pending = icons && icons->HasPending();
        // In this state the turn is completed once no icons are pending, so the refill in
        // FinishGridTurn waits for them.
        if (gridMotion_ == 2 && !pending) {
            FinishGridTurn();
            return;
        }
        if (gridMotion_ != 0) return;
        const float x = engine::Input::mousePosition().x;
        // A new press starts a new swipe. Movement is measured from the next frame on, and a step
        // left from an earlier swipe is dropped.
        if (engine::Input::GetMouseButtonDown(0)) {
            pressPosition_ = {x, 0};
            swipeSteps_ = 0;
            pressed_ = true;
            return;
        }
        if (pressed_ && x != pressPosition_.x) {
            const float moved = x - pressPosition_.x;
            // Counts whole swipe steps. If a step were 50, a move of 120 to the left would give
            // floor(2.4) = 2, and a move of 30 would give 0 and keep the starting point, so slow
            // movement adds up. Moving right is negative and means the previous page.
            auto steps = static_cast<std::int32_t>(std::floor(std::fabs(moved) / kSwipeStep));
            if (moved > 0) steps = -steps;
            if (steps != 0) {
                pressPosition_ = {x, 0};
                // However far the swipe went, it turns one page at most, and none past the first
                // or last page.
                if (steps > 0) steps = gridPage_ >= Capacity() / kCellsPerPage ? 0 : 1;
                else steps = gridPage_ == 1 ? 0 : -1;
                swipeSteps_ = steps;
            }
        }
        if (swipeSteps_ < 0) {
            // The press ends here, so that letting go of the button does not also start the spring
            // back to rest.
            pressed_ = false;
            if (gridTurnReady_) OnGridBackButton();
            return;
        }
        if (swipeSteps_ > 0) {
            pressed_ = false;
            if (gridTurnReady_) OnGridForwardButton();
            return;
        }
        if (engine::Input::GetKey(kLeftMouse)) return;
        UIDraggablePanel* drag = gridDragPanel_.get();
        // Reached with the button up and no turn due: a press that turned no page, or a panel left
        // disabled after a turn, is brought to the exact place of the current page.
        if ((drag && !drag->enabled()) || pressed_) SpringToGridPage(&CModule23Window::OnGridSpringBack);
        pressed_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
