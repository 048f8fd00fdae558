/*
 * Builds paged cells for three kinds from the player's module 28 lists and puts item icons into
 * just the pages near the one in view. Init finds the prefab's objects, builds the pages and
 * selects kind 1; selecting a kind or turning a page then fills and drops icons. Update turns
 * pointer movement into a drag, a page turn or a snap back. Cells are numbered from 1 across a
 * whole kind, and that number links the list, the cell map and the touch message. Close empties
 * the maps so that Init can build again.
 */
#include "screens/items/CCollectionWindow.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "player/CItemIconList.h"
#include "player/CModule28Data.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CItemDetailWindow.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITools.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"

// Cell touches and the end of a page tween reach the window by method name, through kCellMethod
// and kMoveDoneMethod. Renaming one of those methods means changing its constant and this list
// together.
ENGINE_REGISTER(CCollectionWindow, ENGINE_METHOD(OnCellMessage), ENGINE_METHOD(EndPageMove),
                ENGINE_METHOD(EndItemDetail), ENGINE_METHOD(ToggleIdLabels));

namespace {

// Null without a session, so callers test the result before reading counts or lists.
CModule28Data* CollectionData() {
    CPlayerInfo* self = AppGlobals::GetSession();
    return self ? &self->GetModule28Data() : nullptr;
}

const std::vector<std::uint16_t>* CollectionList(std::int32_t kind) {
    const CModule28Data* data = CollectionData();
    return data ? data->GetListByKind(kind) : nullptr;
}

// Takes a cell number, which counts from 1. With 23 entries, n = 23 reads index 22, while n = 0 or
// n = 24 gives 0 instead of reading outside the list.
std::uint16_t CollectionEntryAt(const std::vector<std::uint16_t>& list, std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= list.size() ? list[static_cast<std::size_t>(n - 1)] : 0;
}

const TDataTable31Row* CollectionRow(std::uint16_t entryId) {
    const CDataTable31* table = CTableRegistry::GetTable31();
    const CDataTable31Row* row = table ? table->GetRow(entryId) : nullptr;
    return row ? &row->Data() : nullptr;
}

// Rounds up, so a partly filled last page counts: 23 entries give (23 + 9) / 10 = 3 pages, 20 give
// 2, and none give 0.
std::int32_t CollectionPages(std::size_t count) {
    return static_cast<std::int32_t>((count + CCollectionWindow::kCellsPerPage - 1) / CCollectionWindow::kCellsPerPage);
}

engine::GameObject* CollectionIcon(engine::GameObject* cell) {
    return CCommonUtil::FindChild(cell, CCollectionWindow::kIconName);
}

// Gone at once from its cell, whose next fill in the same frame would find
// it before the end-of-frame destruction.
void DropCollectionIcon(engine::GameObject* icon) {
    // A null icon is an ordinary case: the clearing methods pass whatever each cell holds, and
    // cells of pages not yet filled hold none.
    if (!icon || icon->IsDestroyed()) return;
    icon->SetActive(false);
    icon->transform()->SetParent(nullptr, false);
    AppGlobals::DestroyUIObject(icon, false);
}

void SetCollectionLabel(UILabel* label, std::int32_t value) {
    if (label) label->set_text(std::to_string(value));
}

}  // namespace

void CCollectionWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::CollectionWindow, this);
}

// Kinds run from 1 to 3 and are stored at 0 to 2. Kind 0, the value of currentKind_ while nothing
// is chosen, gives null.
CCollectionWindow::TKind* CCollectionWindow::KindAt(std::int32_t kind) {
    return kind >= 1 && kind <= kKinds ? &kinds_[static_cast<std::size_t>(kind - 1)] : nullptr;
}

const CCollectionWindow::TKind* CCollectionWindow::KindAt(std::int32_t kind) const {
    return kind >= 1 && kind <= kKinds ? &kinds_[static_cast<std::size_t>(kind - 1)] : nullptr;
}

const CCollectionWindow::TObjectMap* CCollectionWindow::GetCellMap(std::int32_t kind) const {
    const TKind* k = KindAt(kind);
    return k ? &k->cells : nullptr;
}

const CCollectionWindow::TObjectMap* CCollectionWindow::GetPageMap(std::int32_t kind) const {
    const TKind* k = KindAt(kind);
    return k ? &k->pages : nullptr;
}

std::int32_t CCollectionWindow::GetCurrentPage() const {
    const TKind* k = KindAt(currentKind_);
    return k ? k->currentPage : 1;
}

void CCollectionWindow::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // The button callbacks hold a Ref and test it when called, so a press does nothing once
        // the Ref no longer yields the window.
        engine::Ref<CCollectionWindow> self(this);
        for (std::int32_t k = 1; k <= kKinds; ++k) {
            engine::GameObject* button = CCommonUtil::FindChild(root, kKindButtons[static_cast<std::size_t>(k - 1)]);
            // One missing kind button ends the setup here, before any label, container or page is
            // looked up.
            if (!button) return;
            kindButtons_[static_cast<std::size_t>(k - 1)] = CCommonUtil::BindImageButton(button, k, [self](int id) {
                if (CCollectionWindow* window = self.get()) window->OnKindButton(id);
            });
        }
        ownedLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kOwnedLabel);
        totalLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kTotalLabel);
        thirdLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kThirdLabel);
        for (UILabel* label : {ownedLabel_.get(), totalLabel_.get(), thirdLabel_.get()})
            if (label) CCommonUtil::SetLocalZ(label->transform(), -1.0f);
        for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i] = CCommonUtil::FindChild(root, kParts[i]);
        for (std::int32_t k = 1; k <= kKinds; ++k)
            KindAt(k)->container = CCommonUtil::FindChild(root, kContainers[static_cast<std::size_t>(k - 1)]);
        pageTemplate_ = CCommonUtil::FindChild(root, kPageTemplate);
        // The cell is looked up inside the page template and kept as a fallback for BuildCells.
        // The template itself is switched off, which is why BuildPages has to activate each copy.
        if (engine::GameObject* page = pageTemplate_.get()) {
            cellTemplate_ = CCommonUtil::FindChild(page, kCellName);
            page->SetActive(false);
        }
        idLabels_.clear();
        // The cell maps must exist before a kind is selected, because FillPage finds its cells
        // there. SelectKind(1) gets past its same-kind test because currentKind_ is 0 at this
        // point, both at the first opening and after Close.
        for (std::int32_t k = 1; k <= kKinds; ++k) BuildPages(k);
        SelectKind(1);
    });
}

void CCollectionWindow::BuildPages(std::int32_t kind) {
    TKind* k = KindAt(kind);
    const std::vector<std::uint16_t>* list = CollectionList(kind);
    engine::GameObject* container = k ? k->container.get() : nullptr;
    engine::GameObject* pageTemplate = pageTemplate_.get();
    // A kind with an empty list gets no pages, and its maps stay empty.
    if (!container || !list || list->empty() || !pageTemplate) return;
    const std::int32_t pages = CollectionPages(list->size());
    for (std::int32_t p = 1; p <= pages; ++p) {
        auto* page = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(pageTemplate));
        if (!page) continue;
        page->SetActive(true);
        page->set_name(fmt::format("{}{}", kPagePrefix, p));
        engine::Transform* t = page->transform();
        t->SetParent(container->transform(), false);
        t->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        // Pages stand side by side inside the container: page 1 at x 0, page 2 at 512, page 3 at
        // 1024. MoveToPage shifts the container by the same width the other way.
        t->set_localPosition(engine::Vector3(static_cast<float>(p - 1) * kPageWidth, 0.0f, -1.0f));
        BuildCells(*list, p, page, k->cells);
        // The grid is laid out after all the cells of the page exist, since BuildCells leaves
        // every one of them at the origin.
        if (UIGrid* grid = page->GetComponent<UIGrid>()) {
            grid->sorted = true;
            grid->RepositionImmediately();
        }
        k->pages[p] = page;
    }
}

void CCollectionWindow::BuildCells(const std::vector<std::uint16_t>& list, std::int32_t page,
                                   engine::GameObject* pageObject, TObjectMap& cells) {
    // The page copy normally brings its own first cell. The kept template is used when it has
    // none, and without either the page stays empty.
    engine::GameObject* first = CCommonUtil::FindChild(pageObject, kCellName);
    if (!first) {
        engine::GameObject* cellTemplate = cellTemplate_.get();
        if (!cellTemplate) return;
        first = UITools::AddChild(pageObject, cellTemplate);
    }
    first->set_name(std::string(kCellName));
    const CModule28Data* data = CollectionData();
    // Item ids are written into cells only when both the global debug flag and the player's own
    // override are on.
    const bool developer = AppGlobals::DebugFlag != 0 && data && data->GetDebugOverride();
    // Page 2 covers n from 11 to 20. The second test ends a short last page early: with 23
    // entries, page 3 stops after n = 23.
    for (std::int32_t n = kCellsPerPage * (page - 1) + 1;
         n <= kCellsPerPage * page && static_cast<std::size_t>(n) <= list.size(); ++n) {
        engine::GameObject* cell = first;
        // Later cells are copied from the first one after it has been filled, so whatever differs
        // between cells has to be set again on each copy.
        if (n != kCellsPerPage * (page - 1) + 1) cell = UITools::AddChild(pageObject, first);
        cell->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        const std::uint16_t entryId = CollectionEntryAt(list, n);
        // Padding to three digits keeps the text order of the names equal to the order of the ids:
        // Cell009 comes before Cell010, where Cell9 would come after Cell10.
        const std::string text = fmt::format("{:0>3}", entryId);
        cell->set_name(std::string(kCellName) + text);
        if (UILabel* number = CCommonUtil::FindChildComponent<UILabel>(cell, kNumberLabel)) number->set_text(text);
        CCommonUtil::SetButtonMessage(cell, n, gameObject(), kCellMethod, 0);
        // Only entries the player owns at build time enter the map. FillPage and OnCellMessage
        // both go by it, so an entry gained while the window is open gets neither icon nor touch
        // until the pages are built again.
        if (!cells.contains(n) && data && data->IsSet(entryId)) cells[n] = cell;
        UILabel* idLabel = CCommonUtil::FindChildComponent<UILabel>(cell, kIdLabel);
        if (!idLabel) continue;
        // Hidden first, because the checks below may leave the loop body early and the label must
        // not stay visible then.
        idLabel->gameObject()->SetActive(false);
        const TDataTable31Row* row = developer ? CollectionRow(entryId) : nullptr;
        if (!row || row->linkedItemId == 0) continue;
        idLabel->set_text(fmt::format("{}{}", kIdPrefix, row->linkedItemId));
        idLabel->gameObject()->SetActive(AppGlobals::ShowIdsFlag != 0);
        idLabels_.emplace_back(idLabel);
    }
}

void CCollectionWindow::SelectKind(std::int32_t kind) {
    Guard([&] {
        TKind* chosen = KindAt(kind);
        // Choosing the shown kind again does nothing, and a kind outside 1 to 3 leaves the current
        // one in place.
        if (kind == currentKind_ || !chosen) return;
        currentKind_ = kind;
        for (std::int32_t k = 1; k <= kKinds; ++k) {
            CCommonUtil::SetObjectActive(KindAt(k)->container.get(), k == kind);
            if (CImageButton* button = kindButtons_[static_cast<std::size_t>(k - 1)].get())
                button->SetSelected(k == kind);
        }
        const CModule28Data* data = CollectionData();
        const std::int32_t total = data ? data->CountByKind(kind) : 0;
        SetCollectionLabel(ownedLabel_.get(), data ? data->CountSetByKind(kind) : 0);
        SetCollectionLabel(totalLabel_.get(), total);
        shownContainer_ = chosen->container;
        // Only the chosen kind keeps icons. The cells of the others remain, so coming back needs
        // just a new fill.
        for (std::int32_t k = 1; k <= kKinds; ++k)
            if (k != kind) ClearIcons(k);
        // Set before FillAround, which reads pageCount_ to decide whether there is a next page to
        // fill. Each kind remembers its own page, so the fill starts from where that kind was
        // left.
        pageCount_ = CollectionPages(static_cast<std::size_t>(total));
        FillAround(chosen->currentPage, kind);
    });
}

// Fills the neighbours too, so that a drag to either side already shows their items. At page 1 or
// at the last page the missing neighbour is skipped.
void CCollectionWindow::FillAround(std::int32_t page, std::int32_t kind) {
    if (page > 1) FillPage(page - 1, kind);
    FillPage(page, kind);
    if (page < pageCount_) FillPage(page + 1, kind);
}

void CCollectionWindow::FillPage(std::int32_t page, std::int32_t kind) {
    TKind* k = KindAt(kind);
    const std::vector<std::uint16_t>* list = CollectionList(kind);
    const CModule28Data* data = CollectionData();
    if (!k || !list || !data) return;
    CItemIconList* icons = CItemIconList::Find();
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (std::int32_t n = kCellsPerPage * (page - 1) + 1;
         n <= kCellsPerPage * page && static_cast<std::size_t>(n) <= list->size(); ++n) {
        const std::uint16_t entryId = CollectionEntryAt(*list, n);
        // An entry not owned, or one without a table row, leaves row null, and with it the cell
        // below.
        const TDataTable31Row* row = data->IsSet(entryId) ? CollectionRow(entryId) : nullptr;
        const auto cellIt = k->cells.find(n);
        engine::GameObject* cell = row && cellIt != k->cells.end() ? cellIt->second.get() : nullptr;
        // A cell that already has its icon is skipped, which makes repeated fills of the same page
        // cheap and free of duplicates.
        if (!cell || CollectionIcon(cell)) continue;
        engine::GameObject* slotTemplate = icons ? icons->GetSlotTemplate() : nullptr;
        if (!slotTemplate) return;
        engine::GameObject* icon = UITools::AddChild(cell, slotTemplate);
        icon->set_name(std::string(kIconName));
        icon->SetActive(true);
        icon->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        const engine::GameObject* place = CCommonUtil::FindChild(cell, kPlaceMarker);
        const engine::Vector3 at = place ? place->transform()->localPosition() : engine::Vector3();
        // The icon sits at the marker's position, or at the cell's origin without a marker, with z
        // lowered by 1.
        icon->transform()->set_localPosition(at - engine::Vector3(0.0f, 0.0f, 1.0f));
        const CItemRow* item = items ? items->GetRow(row->linkedItemId) : nullptr;
        // The icon object stays in the cell although it has no item. Later fills therefore skip
        // this cell, and the warning is not repeated until the icon is dropped.
        if (!item) {
            CScreenLogger::LogWarning(fmt::format("{}{}", kNoItemText, row->linkedItemId));
            continue;
        }
        TItemSlot slot;
        slot.InitFromItem(item);
        slot.Origin = 0;
        // The second mark of an entry selects a level code derived from the item's class; without
        // it the item is shown at level 1.
        slot.Level = data->IsSetSecond(entryId) ? CGameFormula::ClassLevelCode(item->Data().itemClass, 0) : 1;
        if (CItemSlot* widget = icon->GetComponent<CItemSlot>()) widget->SetItem(slot);
    }
}

void CCollectionWindow::ClearPage(std::int32_t page, std::int32_t kind) {
    TKind* k = KindAt(kind);
    if (!k) return;
    // Goes through all ten numbers without asking for the list's size; those not owned or past the
    // end are simply absent from the map.
    for (std::int32_t n = kCellsPerPage * (page - 1) + 1; n <= kCellsPerPage * page; ++n)
        if (const auto it = k->cells.find(n); it != k->cells.end()) DropCollectionIcon(CollectionIcon(it->second.get()));
}

void CCollectionWindow::ClearIcons(std::int32_t kind) {
    if (TKind* k = KindAt(kind))
        for (auto& [n, cell] : k->cells) DropCollectionIcon(CollectionIcon(cell.get()));
}

// Starts the slide and returns at once. Icons are not touched here, so callers fill the target
// page first.
void CCollectionWindow::MoveToPage(std::int32_t page) {
    engine::GameObject* container = shownContainer_.get();
    if (!container) return;
    const engine::Vector3 p = container->transform()->localPosition();
    using K = CTweenArgs;
    TweenArgsRef args = CTweenArgs::Make(5);
    args->Set(K::kIsLocal, true);
    // Page 3 gives (1 - 3) * 512 = -1024, which brings the page standing at x 1024 to the middle.
    // The container's y and z are kept.
    args->Set(K::kPosition, engine::Vector3(static_cast<float>(1 - page) * kPageWidth, p.y, p.z));
    args->Set(K::kCompleteMessage, std::string(kMoveDoneMethod));
    args->Set(K::kCompleteMessageTarget, gameObject());
    args->Set(K::kDuration, kMoveSeconds);
    CTweenEngine::TweenPositionTo(container, args);
    // Makes Update ignore the pointer until EndPageMove arrives or the hold time has passed.
    moving_ = true;
    WakeUpdate();
}

void CCollectionWindow::GoToPage(std::int32_t page) {
    FillAround(page, currentKind_);
    MoveToPage(page);
}

void CCollectionWindow::PreviousPage() {
    TKind* k = KindAt(currentKind_);
    if (!k || k->currentPage <= 1) return;
    const std::int32_t page = --k->currentPage;
    // Going from page 5 to 4, the filled pages were 4 to 6 and become 3 to 5, so page 6 is dropped
    // if it exists. currentPage is already lowered here, hence the + 2.
    if (pageCount_ >= page + 2) ClearPage(page + 2, currentKind_);
    FillAround(page, currentKind_);
    MoveToPage(page);
    AppGlobals::PlaySound(kTurnSound, false);
}

void CCollectionWindow::NextPage() {
    TKind* k = KindAt(currentKind_);
    if (!k || k->currentPage >= pageCount_) return;
    const std::int32_t page = ++k->currentPage;
    // The mirror case: going from page 5 to 6 drops page 4, and the fill below adds page 7 if
    // there is one.
    if (page - 2 > 0) ClearPage(page - 2, currentKind_);
    FillAround(page, currentKind_);
    MoveToPage(page);
    AppGlobals::PlaySound(kTurnSound, false);
}

void CCollectionWindow::Update() {
    // Asleep while there is nothing to swipe: without a root (SetRoot wakes
    // this), while hidden (until a switch in the scene), while the item
    // detail window blocks it (EndItemDetail wakes this), and between
    // presses once a page move has settled (until input; MoveToPage wakes this).
    if (SleepUpdateWithoutRoot() || SleepUpdateWhileHidden(true)) return;
    if (inputBlocked_) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    if (moving_) {
        // The hold is longer than the 0.4 second tween, so it takes effect only when the
        // completion message has not cleared moving_ by then. Dropping the drag here also keeps a
        // pointer that is still held from turning further pages.
        moveTime_ += engine::Time::deltaTime();
        if (moveTime_ < kMoveHoldSeconds) {
            dragging_ = false;
            return;
        }
        moving_ = false;
        moveTime_ = 0.0f;
    } else if (moveTime_ != 0.0f) {
        // Reached when EndPageMove ended the move before the hold ran out. Without the reset the
        // next move would start with part of its hold already used up.
        moveTime_ = 0.0f;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        pressPosition_ = engine::Vector2(mouse.x, mouse.y);
        dragging_ = true;
    } else if (!dragging_) {
        // No press is under way, so there is nothing to follow until the next input.
        SleepUpdate(engine::kWakeOnInput);
        return;
    }
    // Released without a page turn: the container slides back to its page. This also covers a long
    // pull before the first page or past the last, where no turn takes place.
    if (!engine::Input::GetKey(engine::KeyCode::Mouse0)) {
        FillAround(GetCurrentPage(), currentKind_);
        MoveToPage(GetCurrentPage());
        dragging_ = false;
        return;
    }
    if (mouse.x == pressPosition_.x) return;
    const float d = mouse.x - pressPosition_.x;
    if (std::fabs(d) > kSwipeDistance) {
        // Pulling to the right brings in the page on the left. At either end the call returns
        // without a move, so dragging_ stays set and the container rests until the pointer comes
        // back within range or is released.
        if (d > 0.0f) PreviousPage();
        else NextPage();
        return;
    }
    if (engine::GameObject* container = shownContainer_.get()) {
        const engine::Vector3 p = container->transform()->localPosition();
        // The container follows the pointer from its page's resting place: on page 2, a pull of 30
        // to the left gives -30 - 512 = -542.
        container->transform()->set_localPosition(
            engine::Vector3(d + static_cast<float>(1 - GetCurrentPage()) * kPageWidth, p.y, p.z));
    }
}

void CCollectionWindow::OnCellMessage(std::int32_t n) {
    Guard([&] {
        const std::int32_t page = GetCurrentPage();
        const TKind* k = KindAt(currentKind_);
        const std::vector<std::uint16_t>* list = CollectionList(currentKind_);
        // Accepts the cells of the current page only, so a neighbour's cell showing during a drag
        // is ignored: page 2 allows 11 to 20. The 9 is kCellsPerPage - 1 and must change with it.
        // The map test rejects cells that are not owned.
        if (!k || !list || n < kCellsPerPage * page - 9 || n > kCellsPerPage * page || !k->cells.contains(n)) return;
        selectedEntryId_ = CollectionEntryAt(*list, n);
        const TDataTable31Row* row = CollectionRow(static_cast<std::uint16_t>(selectedEntryId_));
        if (!row) return;
        ShowItemDetail(row->linkedItemId);
        AppGlobals::PlaySound(kSelectSound, false);
    });
}

void CCollectionWindow::ShowItemDetail(std::int32_t itemId) {
    CManagerHub* hub = AppGlobals::GetHub();
    CItemDetailWindow* detail = hub ? hub->GetItemDetailWindow() : nullptr;
    // The id is narrowed to 16 bits below, so a value outside that range is refused here instead
    // of wrapping round to another item.
    if (!detail || itemId < 0 || itemId > 0xFFFF) return;
    // The detail window closes every shown window as it opens: this one
    // stands aside meanwhile and stays below it.
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    SetShown(false);
    if (registry) registry->RegisterObject(this, nullptr);
    detail->SetRootZ(kDetailZ);
    detail->SetPreferLevelTab(true);
    engine::Ref<CCollectionWindow> self(this);
    detail->ShowItem(static_cast<std::uint16_t>(itemId), VoidCallback([self] {
        if (CCollectionWindow* window = self.get()) window->EndItemDetail();
    }));
    SetShown(true);
    if (registry) registry->RegisterObject(this, nullptr);
    // Blocked only once the detail window is there: an item without a row opens none.
    inputBlocked_ = detail->IsShown();
}

void CCollectionWindow::ToggleIdLabels() {
    const CModule28Data* data = CollectionData();
    if (AppGlobals::DebugFlag == 0 || !data || !data->GetDebugOverride()) return;
    // Each label flips its own state, so they stay in step only as long as nothing else switches
    // single labels. Null references are passed over.
    for (engine::Ref<UILabel>& label : idLabels_)
        if (UILabel* l = label.get()) l->gameObject()->SetActive(!l->gameObject()->activeSelf());
}

void CCollectionWindow::ShowAllParts() {
    for (engine::Ref<CImageButton>& button : kindButtons_)
        if (CImageButton* b = button.get()) b->gameObject()->SetActive(true);
    for (UILabel* label : {ownedLabel_.get(), totalLabel_.get(), thirdLabel_.get()})
        if (label) label->gameObject()->SetActive(true);
    for (engine::Ref<engine::GameObject>& part : parts_) CCommonUtil::SetObjectActive(part.get(), true);
    // Only the chosen kind's container is switched on; the other two stay as SelectKind left them.
    CCommonUtil::SetObjectActive(shownContainer_.get(), true);
}

void CCollectionWindow::Show() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CFlagPanelWindow* menu = hub ? hub->GetFlagPanelWindow() : nullptr) menu->RequestClose();
    CWindowBase::Show();
}

void CCollectionWindow::Close() {
    Guard([this] {
        for (std::int32_t k = 1; k <= kKinds; ++k) {
            // Icons are found through the cell map, so they have to go before the map is cleared.
            ClearIcons(k);
            TKind& kind = *KindAt(k);
            kind.pages.clear();
            kind.cells.clear();
            // The pages are built again at the next opening, their containers from the start.
            kind.currentPage = 1;
        }
        // Back to 0 so that SelectKind(1) in the next Init is not taken for the kind already
        // shown.
        currentKind_ = 0;
        idLabels_.clear();
        inputBlocked_ = false;
        moving_ = false;
        dragging_ = false;
        // Update may be asleep with no wake condition while the detail window blocks it, so it is
        // woken once the flags are reset.
        WakeUpdate();
        CWindowBase::Close();
    });
}
