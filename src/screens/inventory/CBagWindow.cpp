/*
 * Shows the player's items page by page and turns clicks, drags and button presses into inventory
 * and store requests. One page's worth of item widgets serves all pages: a page turn fills them
 * anew and moves them into the new page's cells. Update works off what the handlers recorded in a
 * fixed order: a clicked cell, an arrived page, a running wait, the drag, then the queued button
 * states. A page turn takes pagingState_ from idle through moving, arrived and refreshing back to
 * idle; until then clicks and further turns are refused.
 */
#include "screens/inventory/CBagWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/objects/Time.h"
#include "features/module12/CModule12Controller.h"
#include "features/module49/CModule49Controller.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "screens/module12/CModule12Window.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemSlot.h"
#include "widgets/CPanelEdgeClipper.h"

ENGINE_REGISTER(CBagWindow, ENGINE_METHOD(OnCellClicked), ENGINE_METHOD(OnSortChosen), ENGINE_METHOD(OnBackdrop),
                ENGINE_METHOD(PreviousPage), ENGINE_METHOD(NextPage), ENGINE_METHOD(RequestModule16Cmd7),
                ENGINE_METHOD(OnStoreConfirmed));

namespace {

CInventory& RequireInventory() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("bag window: no inventory");
    return *inventory;
}

CModule49Controller* Store() { return CModule49Controller::Find(); }

bool StoreAvailable() {
    const CModule49Controller* store = Store();
    return store && store->GetFlag();
}

CWaitIndicator* WaitIndicator() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetWaitIndicator() : nullptr;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

template <class T>
void SetActive(const engine::Ref<T>& part, bool on) {
    if (T* p = part.get()) SetActive(p->gameObject(), on);
}

}  // namespace

// Only the base part is copied. The bound parts, the page and the button queue start at their
// defaults, so a copy does not take over parts of the other window's root; Init binds its own.
CBagWindow::CBagWindow(const CBagWindow& other) : CWindowBase(other) {}

// Takes the hub's slot only when the component sits on the hub's own object. A window on its own
// child object is entered by AddBagWindow.
void CBagWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::BagWindow, this);
}

template <class T>
T* CBagWindow::Find(std::string_view path) const {
    engine::GameObject* root = GetRoot();
    return root ? CCommonUtil::FindChildComponent<T>(root, path) : nullptr;
}

// ---- layout binding

void CBagWindow::Init() {
    CWindowBase::Init();
    // A second Init with the same root changes nothing; binding twice would put a second set of
    // item widgets into the cells.
    if (engine::GameObject* root = GetRoot(); root && boundRoot_.get() != root) Bind(root);
}

// The order matters: old references are dropped, the cell panel is found, the pages are created in
// it, and only then can widgets be put into the cells.
void CBagWindow::Bind(engine::GameObject* root) {
    boundRoot_ = root;
    // A new root (the last one was released on close) holds new parts.
    pageTemplate_.reset();
    marker_.reset();
    for (auto& w : itemWidgets_) w.reset();
    // BindPages fills only empty page entries, so references left from the old root would not be
    // replaced.
    for (auto& p : pages_) p.reset();
    for (auto& a : cellAnchors_) a.reset();
    for (auto& b : cellBackgrounds_) b.reset();

    if (engine::GameObject* backdrop = CCommonUtil::FindChild(root, kBackdropName); backdrop && backdrop->GetComponent<UISprite>())
        CCommonUtil::SetButtonMessage(root, 0, gameObject(), kBackdropMessage, 0);

    engine::GameObject* sortPanel = CCommonUtil::FindChild(root, kSortPanelName);
    for (std::int32_t n = 1; n <= 6; ++n) {
        UICheckbox* box = Find<UICheckbox>(fmt::format(fmt::runtime(kSortCheckboxFormat), n));
        if (!box) continue;
        // The shared parent makes the boxes exclude each other. Each passes its kSortValues entry,
        // not its number n, on to OnSortChosen.
        if (sortPanel) box->radioButtonRoot = sortPanel->transform();
        if (n == 1) box->set_isChecked(true);
        CCommonUtil::SetButtonMessage(box->gameObject(), kSortValues[static_cast<std::size_t>(n)], gameObject(),
                                      kSortMessage, 0);
    }

    // Entry 0 counts the queued changes, and the entries from 1 on hold one per button: 1 to show,
    // 0 to hide, -1 for nothing queued.
    buttonStates_[0] = 0;
    // The handlers keep a reference that they test when called rather than a bare this, so a click
    // after the window is gone does nothing.
    engine::Ref<CBagWindow> self(this);
    for (std::int32_t n = 1; n <= kButtonCount; ++n) {
        buttons_[static_cast<std::size_t>(n)] = Find<CImageButton>(kButtonNames[static_cast<std::size_t>(n)]);
        if (CImageButton* button = buttons_[static_cast<std::size_t>(n)].get()) {
            button->id = n;
            button->SetOnClick([self](std::int32_t id) {
                if (CBagWindow* w = self.get()) w->OnButton(id);
            });
        }
        buttonStates_[static_cast<std::size_t>(n)] = -1;
    }
    if (CImageButton* previous = Find<CImageButton>(kPreviousPageName))
        previous->SetClickAction([self] {
            if (CBagWindow* w = self.get()) w->PreviousPage();
        });
    if (CImageButton* next = Find<CImageButton>(kNextPageName))
        next->SetClickAction([self] {
            if (CBagWindow* w = self.get()) w->NextPage();
        });

    // The cell panel comes before the pages: their copies are placed in it.
    cellPanel_ = Find<UIDraggablePanel>(kCellPanelName);
    // Setting the count to 0 makes SetPageCount below see a change. With an old count of 4 left in
    // place, a capacity that again needs 4 pages would return early and create no pages in the new
    // root.
    if (pageCount_ != 0) {
        pageCount_ = 0;
        BindPages();
    }
    if (engine::Transform* t = root->transform()->Find(kPageTemplatePath)) pageTemplate_ = t;
    if (pageTemplate_) SetPageCount(PagesForCapacity(RequireInventory().GetCapacity()));
    marker_ = Find<UISprite>(kMarkerName);
    if (UIPanel* panel = Find<UIPanel>(kCellPanelName)) CPanelEdgeClipper::SetBoundingPanel(panel);

    const bool clips = [&] {
        UIPanel* panel = Find<UIPanel>(kCellPanelName);
        return panel && panel->clipping() != 0;
    }();
    // Indexes 1 to kCellsPerPage are the cells of page 1. Each gets one widget, which PlaceWidgets
    // later moves from page to page. A cell without an anchor or a background, or a missing slot
    // template, leaves the widget entry empty; GetItemWidget then returns null and its callers
    // test for that.
    for (std::int32_t c = 1; c <= kCellsPerPage; ++c) {
        engine::GameObject* anchor = cellAnchors_[static_cast<std::size_t>(c)].get();
        UISprite* background = cellBackgrounds_[static_cast<std::size_t>(c)].get();
        if (!anchor || !background) continue;
        anchor->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        engine::GameObject* widget = CreateItemWidget();
        if (!widget) continue;
        widget->transform()->SetParent(anchor->transform(), false);
        widget->transform()->set_localPosition(background->transform()->localPosition() +
                                               engine::Vector3(0.0f, 0.0f, -1.0f));
        widget->transform()->set_localScale({kWidgetScale, kWidgetScale, kWidgetScale});
        widget->set_name(std::string(kWidgetName));
        if (clips && !widget->GetComponent<CPanelEdgeClipper>()) widget->AddComponent<CPanelEdgeClipper>();
        CItemSlot* slot = widget->GetComponent<CItemSlot>();
        if (!slot) slot = widget->AddComponent<CItemSlot>();
        slot->InitParts();
        widget->SetActive(false);
        itemWidgets_[static_cast<std::size_t>(c)] = slot;
        CCommonUtil::SetButtonMessage(anchor, c, gameObject(), kCellMessage, 0);
    }
    SetPage(1);
    pageLabel_ = Find<UILabel>(kPageLabelName);
    CCommonUtil::SetLabelText(pageLabel_.get(), "", kLabelDepth);

    SetButtonState(4, 0);
    SetButtonState(7, 1);
    SetButtonState(11, 1);
    SetButtonState(15, 0);
    SetButtonState(16, StoreAvailable() ? 1 : 0);
    SetButtonState(17, 0);
    SetButtonState(18, 0);

    if (engine::GameObject* notice = CCommonUtil::FindChild(root, kRequestNoticeName)) {
        requestNotice_ = notice;
        requestNoticeLabel_ = CCommonUtil::FindChildComponent<UILabel>(notice, kRequestNoticeLabelName);
        if (UILabel* label = requestNoticeLabel_.get()) label->set_text(AppGlobals::GetText(kTextRequestNotice));
        notice->SetActive(false);
    }

    // Dragging is horizontal only, and the panel's own restriction is off, so where it comes to
    // rest is left to SpringToPage.
    if (UIDraggablePanel* panel = cellPanel_.get()) {
        panel->restrictWithinPanel = false;
        panel->scale = {1.0f, 0.0f, 0.0f};
        SpringPanel* spring = panel->gameObject()->GetComponent<SpringPanel>();
        if (!spring) spring = panel->gameObject()->AddComponent<SpringPanel>();
        spring_ = spring;
        spring->target = panel->transform()->localPosition();
        // The panel's position at binding is that of page 1. SpringToPage and ResetState measure
        // from it, so it must be read before the panel has moved.
        springBase_ = panel->transform()->localPosition();
    }
    storageExtra_ = Find<UISprite>(kStorageExtraName);
    SetActive(storageExtra_, false);
    storageMark_ = Find<UISprite>(kStorageMarkName);
    storageLabel_ = Find<UILabel>(kStorageLabelName);
    storageLabel2_ = Find<UILabel>(kStorageLabel2Name);
    ShowStorageUsage();
}

engine::GameObject* CBagWindow::CreateItemWidget() {
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* prefab = icons ? icons->GetSlotTemplate() : nullptr;
    if (!prefab) return nullptr;
    engine::GameObject* widget = UITools::AddChild(gameObject(), prefab);
    if (widget) widget->SetActive(false);
    return widget;
}

// Rounds up to whole pages. With ten cells a page, 30 slots give (30 + 9) / 10 = 3 pages and 31
// give 4; zero or a negative capacity gives 0.
std::int32_t CBagWindow::PagesForCapacity(std::int32_t capacity) {
    // The arrays hold twenty pages, whatever capacity the server names.
    return std::clamp((std::max(capacity, 0) + kCellsPerPage - 1) / kCellsPerPage, 0, kMaxPages);
}

void CBagWindow::SetPageCount(std::int32_t n) {
    n = std::clamp(n, 0, kMaxPages);
    if (n == pageCount_) return;
    // The new count is stored first because CreatePage refuses a page above pageCount_. A lower
    // count removes no page: the objects stay in the panel and are found again if the count grows.
    pageCount_ = n;
    for (std::int32_t i = 2; i <= n; ++i) CreatePage(i);
    BindPages();
}

void CBagWindow::CreatePage(std::int32_t i) {
    engine::GameObject* root = GetRoot();
    engine::Transform* pattern = pageTemplate_.get();
    if (i <= 0 || !pattern || !root || i > pageCount_) return;
    // A page found under its path is not copied again, so growing from 3 to 5 adds just pages 4
    // and 5.
    if (root->transform()->Find(fmt::format(fmt::runtime(kPagePathFormat), i))) return;
    engine::GameObject* copy = UITools::AddChild(root, pattern->gameObject());
    if (!copy) return;
    engine::Transform* panel = root->transform()->Find(kCellPanelName);
    if (panel) copy->transform()->SetParent(panel, false);
    const engine::Vector3 p = pattern->localPosition();
    // Page 3 lies two spacings to the right of the template. The reparenting has to come first,
    // since a local position is relative to the parent it is set under.
    copy->transform()->set_localPosition({p.x + static_cast<float>(i - 1) * kPageSpacing, p.y, p.z});
    copy->transform()->set_localScale(pattern->localScale());
    // BindPages finds the page by this name, so kPageNameFormat and kPagePathFormat must agree.
    copy->set_name(fmt::format(fmt::runtime(kPageNameFormat), i));
}

void CBagWindow::BindPages() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    for (std::int32_t i = 1; i <= kMaxPages; ++i)
        if (!pages_[static_cast<std::size_t>(i)])
            pages_[static_cast<std::size_t>(i)] = root->transform()->Find(fmt::format(fmt::runtime(kPagePathFormat), i));
    for (std::int32_t p = 1; p <= pageCount_; ++p)
        for (std::int32_t c = 1; c <= kCellsPerPage; ++c) {
            // The arrays are flat and start at 1: page 2, cell 3 is (2 - 1) * 10 + 3 = 13.
            const auto at = static_cast<std::size_t>((p - 1) * kCellsPerPage + c);
            const std::string path = fmt::format(fmt::runtime(kCellPathFormat), p, c);
            cellAnchors_[at] = CCommonUtil::FindChild(root, path);
            cellBackgrounds_[at] = CCommonUtil::FindChildComponent<UISprite>(root, path + std::string(kCellBackgroundSuffix));
        }
}

// ---- pages, tabs and cells

void CBagWindow::SetPage(std::int32_t p) {
    page_ = p;
    // The 9 belongs to pages of ten cells: page 3 covers positions 21 to 30. A different
    // kCellsPerPage needs this number changed too.
    firstPosition_ = p * kCellsPerPage - 9;
    lastPosition_ = p * kCellsPerPage;
}

std::int32_t CBagWindow::ToViewPosition(std::int32_t page, std::int32_t cell) {
    if (page > kMaxPages || cell < 0 || cell >= kMaxCells) return -1;
    return (page - 1) * kCellsPerPage + cell;
}

std::uint16_t CBagWindow::ViewPositionOnPage(std::int32_t c) const {
    return static_cast<std::uint16_t>((page_ - 1) * kCellsPerPage + c);
}

engine::GameObject* CBagWindow::GetCellAnchor(std::int32_t p, std::int32_t c) const {
    // The limits are tested on the flat index: page 0, cell 5 gives -5 and so null instead of an
    // access outside the array.
    const std::int32_t at = (p - 1) * kCellsPerPage + c;
    if (p > kMaxPages || at < 1 || at > kMaxCells) return nullptr;
    return cellAnchors_[static_cast<std::size_t>(at)].get();
}

UISprite* CBagWindow::GetCellBackground(std::int32_t p, std::int32_t c) const {
    const std::int32_t at = (p - 1) * kCellsPerPage + c;
    if (p > kMaxPages || at < 1 || at > kMaxCells) return nullptr;
    return cellBackgrounds_[static_cast<std::size_t>(at)].get();
}

CItemSlot* CBagWindow::GetItemWidget(std::int32_t c) const {
    if (c < 1 || c > kCellsPerPage) return nullptr;
    return itemWidgets_[static_cast<std::size_t>(c)].get();
}

void CBagWindow::SetWidgetShown(bool on, std::int32_t n) {
    if (CItemSlot* widget = GetItemWidget(n)) SetActive(widget->gameObject(), on);
}

void CBagWindow::UpdatePageCount() {
    // The store tab offers the full number of pages; the other tabs offer as many as the capacity
    // needs.
    SetPageCount(tab_ == kStoreTab ? kMaxPages : PagesForCapacity(RequireInventory().GetCapacity()));
    if (UILabel* label = pageLabel_.get())
        CCommonUtil::SetLabelText(label, fmt::format("{}{}{}", page_, kPairSeparator, pageCount_), 0.0f);
}

void CBagWindow::SelectTab(std::int32_t t) {
    // Choosing the current tab again keeps the page; OnSortChosen relies on this to redraw in
    // place.
    if (t != tab_) SetPage(1);
    if (t != 1 && t != 2 && t != kStoreTab) return;
    tab_ = t;
    // Must come before RefreshCells, whose GetTabSlot calls read the tab chosen here.
    RequireInventory().SelectTab(t);
    if (GetRoot()) {
        RefreshCells();
        SetActive(storageMark_, tab_ == kStoreTab);
        const bool mark = storageMark_ && storageMark_->gameObject()->activeSelf();
        SetActive(storageLabel_, mark);
        SetActive(storageExtra_, mark);
    }
    if (CModule12Controller* module12 = AppGlobals::GetModule12Controller()) module12->RebuildList();
    SelectCell(0);
}

void CBagWindow::RefreshAfterChange() {
    UpdatePageCount();
    RefreshCells();
}

void CBagWindow::RefreshCells() {
    if (!GetRoot()) return;
    // The page count goes first: it creates and binds the pages whose cells PlaceWidgets needs.
    UpdatePageCount();
    CInventory& inventory = RequireInventory();
    for (std::int32_t j = 1; j <= kCellsPerPage; ++j)
        if (CItemSlot* widget = GetItemWidget(j)) {
            // On page 2 firstPosition_ is 11, so cell 3 reads position 11 + 3 - 1 = 13. Empty
            // positions are passed to the widget as well; skipping them would leave the last
            // page's item in it.
            const TItemSlot slot = inventory.GetTabSlot(firstPosition_ + j - 1);
            SetActive(widget->gameObject(), true);
            widget->SetItem(slot);
        }
    PlaceWidgets();
    ShowSlotUsage();
    RefreshMarks();
    // Ends a page turn: clicks and further turns are accepted again from kIdle on. Other states
    // are left alone, so a refresh during the movement does not end it early.
    if (pagingState_ == kRefreshing) pagingState_ = kIdle;
}

// Hangs the shared widgets into the cells of page_, one unit in front of each background. The
// click message is set here too, because Bind wired only the anchors of page 1; without it the
// cells of later pages would not react.
void CBagWindow::PlaceWidgets() {
    if (page_ < 1 || page_ > pageCount_) return;
    for (std::int32_t c = 1; c <= kCellsPerPage; ++c) {
        engine::GameObject* anchor = GetCellAnchor(page_, c);
        UISprite* background = GetCellBackground(page_, c);
        CItemSlot* widget = GetItemWidget(c);
        if (!anchor || !background || !widget) continue;
        widget->transform()->SetParent(anchor->transform(), false);
        widget->transform()->set_localPosition(background->transform()->localPosition() +
                                               engine::Vector3(0.0f, 0.0f, -1.0f));
        widget->transform()->set_localScale({kWidgetScale, kWidgetScale, kWidgetScale});
        CCommonUtil::SetButtonMessage(anchor, c, gameObject(), kCellMessage, 0);
    }
}

void CBagWindow::ShowSlotUsage() {
    const CInventory& inventory = RequireInventory();
    if (UILabel* label = Find<UILabel>(kUsageLabelName))
        CCommonUtil::SetLabelText(
            label, fmt::format("{}{}{}", inventory.CountUsedSlots(), kPairSeparator, inventory.GetCapacity()),
            kLabelDepth);
}

void CBagWindow::RefreshMarks() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return;
    // All marks are cleared first, since the widgets carry over from the last page. Picked items
    // on other pages drop out by themselves: CellOfPosition gives -1, for which GetItemWidget
    // returns null.
    for (std::int32_t c = 1; c <= kCellsPerPage; ++c)
        if (CItemSlot* widget = GetItemWidget(c)) widget->SetMarkShown(false);
    for (std::int32_t position : inventory->GetSelectedList())
        if (CItemSlot* widget = GetItemWidget(CellOfPosition(position))) widget->SetMarkShown(true);
}

std::int32_t CBagWindow::CellOfPosition(std::int32_t position) const {
    const CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return -1;
    const std::int32_t v = inventory->FindTabIndex(position);
    if (v < firstPosition_ || v > lastPosition_) return -1;
    // On page 2, covering 11 to 20, view position 20 gives 19 % 10 + 1 = 10; taking 1 off first
    // keeps the last cell from becoming 0.
    return (v - 1) % kCellsPerPage + 1;
}

void CBagWindow::ToggleCellMark(std::int32_t position) {
    if (CItemSlot* widget = GetItemWidget(CellOfPosition(position))) widget->ToggleMark();
}

TItemSlot CBagWindow::SlotOfCell(std::int32_t c) const {
    // With no cell selected the formula would name the previous page's last
    // item; no cell is no item.
    if (c < 1 || c > kCellsPerPage) return {};
    return RequireInventory().GetTabSlot(page_ * kCellsPerPage + c - kCellsPerPage);
}

// A cell number places the marker and leaves most buttons to the caller; 0 ends the selection and
// resets what is tied to it.
void CBagWindow::SelectCell(std::int32_t c) {
    selectedCell_ = c;
    if (c != 0) {
        PlaceMarker(c);
        if (StoreAvailable()) {
            UpdateStoreButton();
            UpdateTakeOutButton();
        }
        return;
    }
    SetActive(marker_, false);
    SetButtonState(4, 0);
    SetButtonState(11, tab_ != kStoreTab ? 1 : 0);
    CInventory& inventory = RequireInventory();
    // A second request for button 11 replaces the first, as the queue keeps one value per button.
    // In sell mode it ends up hidden once something is picked.
    if (inventory.GetSellMode() && !inventory.GetSelectedList().empty()) SetButtonState(11, 0);
    SetButtonState(12, 0);
    SetExtraObjectShown(false);
    // The candidates belong to the selection that ends here, so they must not outlive it. OnButton
    // sends them before it comes here.
    inventory.GetLockList().clear();
    inventory.GetUnlockList().clear();
    SetButtonState(15, 0);
    SetButtonState(18, 0);
}

void CBagWindow::PlaceMarker(std::int32_t c) {
    if (c < 0 || c > kCellsPerPage) return;
    UISprite* marker = marker_.get();
    if (!marker) return;
    if (c == 0) {
        SetActive(marker->gameObject(), false);
        return;
    }
    CItemSlot* widget = GetItemWidget(c);
    engine::Transform* anchor = widget ? widget->transform()->parent() : nullptr;
    if (page_ < 1 || page_ > kMaxPages) return;
    engine::Transform* page = pages_[static_cast<std::size_t>(page_)].get();
    if (!anchor || !page) return;
    SetActive(marker->gameObject(), true);
    // The anchor's position is relative to its page, so the page's own position is added to place
    // the marker among the pages.
    marker->transform()->set_localPosition(anchor->localPosition() + page->localPosition());
}

// Offers button 15 for an item that meets both limits: its Grade has to reach the row's itemClass,
// and its Level the code that ClassLevelCode gives for that class and grade. No cell, an empty
// cell or an item without a row hides the button.
void CBagWindow::UpdateStoreButton() {
    bool show = false;
    const CInventory& inventory = RequireInventory();
    if (tab_ != kStoreTab && !inventory.GetSellMode() && StoreAvailable()) {
        const TItemSlot slot = SlotOfCell(selectedCell_);
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = items && !slot.IsEmpty() ? items->GetRow(slot.ItemId) : nullptr;
        if (row) {
            const std::int32_t itemClass = row->Data().itemClass;
            show = slot.Grade >= itemClass && slot.Level >= CGameFormula::ClassLevelCode(itemClass, slot.Grade);
        }
    }
    SetButtonState(15, show ? 1 : 0);
}

void CBagWindow::SetExtraObjectShown(bool on) {
    if (engine::GameObject* root = GetRoot()) SetActive(CCommonUtil::FindChild(root, kExtraObjectName), on);
}

void CBagWindow::SetRequestNoticeShown(bool on) { SetActive(requestNotice_.get(), on); }

void CBagWindow::ShowStorageUsage() {
    const CModule49Controller* store = Store();
    const std::string text =
        fmt::format("{}{}{}", store ? store->GetUsedCount() : 0, kPairSeparator, kStorageCapacity);
    if (UILabel* label = storageLabel_.get()) label->set_text(text);
    if (UILabel* label = storageLabel2_.get()) label->set_text(text);
}

void CBagWindow::UpdateStorageButton() {
    if (!GetRoot()) return;
    const CInventory* inventory = AppGlobals::GetInventory();
    if ((inventory && inventory->GetSellMode()) || tab_ == kStoreTab) SetButtonState(16, 0);
    else SetButtonState(16, StoreAvailable() ? 1 : 0);
}

void CBagWindow::UpdatePageSelectButton() {
    const CInventory* inventory = AppGlobals::GetInventory();
    SetButtonState(10, inventory && inventory->GetHideProtected() ? 1 : 0);
}

void CBagWindow::SetCurrencyLabel(std::uint32_t value) {
    if (UILabel* label = Find<UILabel>(kCurrencyLabelName)) label->set_text(std::to_string(value));
}

void CBagWindow::SetSelectionValueLabel(std::int32_t value) {
    if (UILabel* label = Find<UILabel>(kSelectionValueLabelName)) label->set_text(std::to_string(value));
}

void CBagWindow::SetSelectionCountLabel(std::int32_t value) {
    if (UILabel* label = Find<UILabel>(kSelectionCountLabelName)) label->set_text(std::to_string(value));
}

// ---- the button-state queue

void CBagWindow::SetButtonState(std::int32_t n, std::int32_t value) {
    if (n <= 0 || n > kButtonCount) return;
    buttonStates_[static_cast<std::size_t>(n)] = value;
    // Counts requests, not buttons: setting button 11 twice in a frame adds 2 though one value is
    // kept. ApplyButtonStates allows for that.
    ++buttonStates_[0];
}

// Reads the queue, not the screen: -1 means no change is waiting, whether the button is visible or
// not. Number 0 returns the counter.
std::int32_t CBagWindow::GetButtonState(std::int32_t n) const {
    if (n < 0 || n > kButtonCount) return -1;
    return buttonStates_[static_cast<std::size_t>(n)];
}

CImageButton* CBagWindow::GetButton(std::int32_t n) const {
    if (n <= 0 || n > kButtonCount) return nullptr;
    return buttons_[static_cast<std::size_t>(n)].get();
}

void CBagWindow::ApplyButtonStates() {
    // The counter lets the loop stop once the queued entries are done. Since repeats are counted
    // too, it can stay above 0 after the last button, which is why it is set to 0 afterwards.
    if (buttonStates_[0] > 0)
        for (std::int32_t n = 1; n <= kButtonCount && buttonStates_[0] > 0; ++n) {
            std::int32_t& state = buttonStates_[static_cast<std::size_t>(n)];
            if (state == -1) continue;
            if (CImageButton* button = GetButton(n)) SetActive(button->gameObject(), state == 1);
            state = -1;
            --buttonStates_[0];
        }
    buttonStates_[0] = 0;
}

// ---- show and close

void CBagWindow::Show() {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    CWindowBase::Show();
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("bag window: no local player record");
    SetCurrencyLabel(player->GetCurrency2());
    // The reset comes before the tab: SelectTab redraws and queues buttons from the sort mode,
    // sell mode and selection that are reset here.
    ResetState();
    SelectTab(1);
    SetButtonState(13, 0);
    SetButtonState(14, 0);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CBagWindow::ResetState() {
    pagingState_ = kIdle;
    SetActive(marker_, false);
    SetButtonState(4, 0);
    CInventory& inventory = RequireInventory();
    inventory.SetSortModeQuiet(CInventory::kDefaultSortMode);
    SetPage(1);
    stepRequest_ = 0;
    SetDragTracking(false);
    pointerHeld_ = false;
    dragDistance_ = 0.0f;
    inventory.SetSellMode(false);
    inventory.GetSelectedList().clear();
    EndPageWait();
    // The spring goes back to page 1 with the page.
    if (UIDraggablePanel* panel = cellPanel_.get()) {
        panel->transform()->set_localPosition(springBase_);
        if (SpringPanel* spring = spring_.get()) spring->target = springBase_;
    }
}

void CBagWindow::Close() {
    EndPageWait();
    CWindowBase::Close();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CBagWindow::RequestClose() {
    CWindowBase::RequestClose();
    AppGlobals::TrimAssetCaches();
}

// ---- paging and the frame loop

bool CBagWindow::IconsSettled() const {
    const CItemIconList* icons = CItemIconList::Find();
    return !icons || (!icons->HasPending() && !icons->HasWaitingSlots());
}

bool CBagWindow::IsServerBusy() const {
    const CWaitIndicator* indicator = WaitIndicator();
    return indicator && indicator->IsBusy();
}

engine::Vector3 CBagWindow::PointerPosition() const { return engine::Input::mousePosition(); }

// Hidden (or without a root) the bag has nothing to run until it is shown.
void CBagWindow::Update() {
    if (SleepUpdateWhileHidden(false)) return;
    // A click takes the whole frame, so the button changes it queues are applied by a later
    // Update. HandleCellClick sets pendingCell_ back to -1 before each of its returns; a path that
    // did not would hold up paging, dragging and buttons.
    if (pendingCell_ >= 0) {
        HandleCellClick();
        return;
    }
    SetPointerHeld(engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1) ||
                   engine::Input::GetMouseButton(2));
    // Arrival is checked before the wait: FinishPageArrival brings the state back to idle, and
    // CheckPageWait ends the wait only when idle.
    if (FinishPageArrival()) return;
    if (CheckPageWait()) return;
    UpdateDrag();
    AccumulateDrag();
    ApplyButtonStates();
}

void CBagWindow::OnCellClicked(std::int32_t c) {
    // The click is only remembered here. During a page turn it is dropped, because page_ already
    // names the new page while the widgets still show the old one's items.
    if (c < 1 || c > kCellsPerPage || pagingState_ != kIdle || IsServerBusy()) return;
    pendingCell_ = c;
}

bool CBagWindow::FinishPageArrival() {
    if (pagingState_ != kArrived) return false;
    const bool settled = IconsSettled();
    // Holds the page back until its icons are loaded, at most up to the deadline. Without a wait
    // the deadline is 0 and the refresh comes at once.
    if (waitDeadline_ > 0.0f && engine::Time::time() < waitDeadline_ && !settled) return true;
    // RefreshCells turns kRefreshing into kIdle, and the false return lets CheckPageWait end the
    // wait in the same frame.
    SetPagingState(kRefreshing);
    UpdatePageCount();
    RefreshCells();
    return false;
}

bool CBagWindow::CheckPageWait() {
    if (waitDeadline_ <= 0.0f) return false;
    // A passed deadline ends nothing here while the page is still moving; it counts once the state
    // is idle again. The frame in which the wait ends also returns true, so dragging resumes one
    // frame later.
    if (pagingState_ != kIdle) return true;
    if (engine::Time::time() < waitDeadline_ && !IconsSettled()) return true;
    EndPageWait();
    return true;
}

void CBagWindow::SetPageWait(bool on) { waitDeadline_ = on ? engine::Time::time() + kPageWaitSeconds : 0.0f; }

void CBagWindow::EndPageWait() {
    if (CWaitIndicator* indicator = WaitIndicator()) indicator->EndWait(this);
    waitDeadline_ = 0.0f;
}

void CBagWindow::SetPointerHeld(bool on) {
    if (on == pointerHeld_) return;
    pointerHeld_ = on;
    if (!on) dragDistance_ = 0.0f;
}

void CBagWindow::SetPagingState(std::int32_t s) {
    if (s == pagingState_) return;
    pagingState_ = s;
    if (s != kIdle) SetDragTracking(false);
}

void CBagWindow::SetDragTracking(bool on) {
    if (on == dragging_) return;
    if (on) {
        if (waitDeadline_ > 0.0f) return;
        dragging_ = true;
        stepRequest_ = 0;
    } else {
        dragging_ = false;
        dragDistance_ = 0.0f;
    }
    // The start point is taken anew, so the first step AccumulateDrag adds is the movement since
    // tracking began, not since some earlier press.
    const engine::Vector3 p = PointerPosition();
    lastPointer_ = {p.x, p.y};
}

void CBagWindow::UpdateDrag() {
    if (pagingState_ != kIdle || IsServerBusy()) return;
    if (dragging_ && pointerHeld_ && std::fabs(dragDistance_) >= kDragThreshold) {
        // Moving the pointer left makes the distance negative and asks for the next page, moving
        // it right for the previous one. On the last or first page the request stays 0, and the
        // release then springs back.
        if (dragDistance_ < 0.0f) stepRequest_ = page_ >= pageCount_ ? 0 : 1;
        else stepRequest_ = page_ == 1 ? 0 : -1;
    }
    if (stepRequest_ < 0) {
        SetDragTracking(false);
        PreviousPage();
    } else if (stepRequest_ > 0) {
        SetDragTracking(false);
        NextPage();
    } else if (!pointerHeld_) {
        // SpringToPage leaves the panel disabled; with the pointer up it is enabled again here.
        // Tracking stops with it, so no new spring starts in the same pass.
        if (UIDraggablePanel* panel = cellPanel_.get(); panel && !panel->enabled()) {
            panel->set_enabled(true);
            SetDragTracking(false);
        }
        // Released short of the threshold: the panel returns to the current page without sound or
        // page wait.
        if (dragging_) SpringToPage(false, false);
        SetDragTracking(false);
    }
    UIDraggablePanel* panel = cellPanel_.get();
    if (panel && panel->enabled() && !dragging_ &&
        (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(1) || engine::Input::GetMouseButton(2)))
        SetDragTracking(true);
}

void CBagWindow::AccumulateDrag() {
    if (dragging_ && pointerHeld_) {
        const engine::Vector3 p = PointerPosition();
        // Adds signed steps, so going back counts against the drag: 30 left and then 10 right
        // leaves -20.
        dragDistance_ += p.x - lastPointer_.x;
        lastPointer_ = {p.x, p.y};
    } else {
        dragDistance_ = 0.0f;
    }
}

void CBagWindow::PreviousPage() {
    if (pagingState_ != kIdle) return;
    if (page_ == 1) {
        stepRequest_ = 0;
        return;
    }
    // page_ changes before MoveToPage, as SpringToPage computes its target from it.
    SetPage(page_ - 1);
    SelectCell(0);
    MoveToPage(1);
}

void CBagWindow::NextPage() {
    if (pagingState_ != kIdle) return;
    if (page_ >= pageCount_) {
        stepRequest_ = 0;
        return;
    }
    SetPage(page_ + 1);
    SelectCell(0);
    MoveToPage(2);
}

void CBagWindow::MoveToPage(std::int32_t direction) {
    SpringToPage(true, true);
    if (CWaitIndicator* indicator = WaitIndicator()) {
        indicator->BeginWait(this);
        SetPageWait(true);
    }
    SetPagingState(kMoving);
    // Uses up the request of a drag: -1 plus 1 on the way back and 1 minus 1 on the way forward
    // both give 0. A turn by button starts from 0 and changes nothing.
    if (stepRequest_ != 0) stepRequest_ += direction == 1 ? 1 : -1;
}

void CBagWindow::SpringToPage(bool arrive, bool sound) {
    UIDraggablePanel* panel = cellPanel_.get();
    if (!panel) return;
    // Page 1 rests at springBase_ and page 3 two spacings to the left of it, because the pages
    // themselves are laid out to the right.
    const engine::Vector3 target{springBase_.x - kPageSpacing * static_cast<float>(page_ - 1), springBase_.y,
                                 springBase_.z};
    SpringPanel* spring = SpringPanel::Begin(panel->gameObject(), target, kSpringStrength);
    spring_ = spring;
    // Disabled when the spring starts; enabled again by OnSnapBack or, once the state is idle and
    // the pointer up, by UpdateDrag.
    panel->set_enabled(false);
    engine::Ref<CBagWindow> self(this);
    if (spring)
        spring->onFinished = [self, arrive] {
            if (CBagWindow* w = self.get()) {
                if (arrive) w->OnPageArrived();
                else w->OnSnapBack();
            }
        };
    if (sound) AppGlobals::PlaySound(kPageSound, false);
}

void CBagWindow::OnPageArrived() {
    if (pagingState_ != kArrived) SetPagingState(kArrived);
}

void CBagWindow::OnSnapBack() {
    pagingState_ = kIdle;
    if (UIDraggablePanel* panel = cellPanel_.get()) panel->set_enabled(true);
}

// ---- commands

void CBagWindow::ShowTip(std::int32_t textId) const {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(AppGlobals::GetText(textId), false);
}

void CBagWindow::HandleCellClick() {
    const std::int32_t c = pendingCell_;
    SetDragTracking(false);
    CInventory& inventory = RequireInventory();
    const TItemSlot slot = SlotOfCell(c);
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items && !slot.IsEmpty() ? items->GetRow(slot.ItemId) : nullptr;
    // An empty cell or an item without a row leaves the earlier selection as it is.
    if (!row) {
        pendingCell_ = -1;
        return;
    }
    SetButtonState(4, 0);
    SetButtonState(11, inventory.GetSellMode() && inventory.GetSelectedList().empty() && tab_ != kStoreTab ? 1 : 0);
    SetButtonState(12, 0);
    SetExtraObjectShown(false);
    if (inventory.GetSellMode() && row->HasFlag(kFlagNoBulk)) {
        ShowTip(kTextFlagged);
        pendingCell_ = -1;
        return;
    }
    SelectCell(c);
    pendingCell_ = -1;
    // Replaces the hide queued for button 4 above, so it has to come after it.
    if (row->Data().useType == 4 || row->Data().useType == 5) SetButtonState(4, 1);
    if (tab_ == kStoreTab) return;
    if (inventory.GetSellMode()) {
        if (slot.Locked) {
            ShowTip(kTextLockedPick);
            return;
        }
        auto& selection = inventory.GetSelectedList();
        if (std::find(selection.begin(), selection.end(), slot.UniqueId) != selection.end())
            inventory.DeselectSlot(slot.UniqueId);
        else inventory.SelectSlot(slot.UniqueId);
        SetButtonState(11, selection.empty() ? 1 : 0);
        ToggleCellMark(slot.UniqueId);
        return;
    }
    // Either button 11 or button 12 is offered, by the item's lock. The matching list is cleared
    // first, so that it holds this item alone when the button sends it.
    if (slot.Locked) {
        SetButtonState(12, 1);
        inventory.GetUnlockList().clear();
        inventory.AddUnlockCandidate(slot.UniqueId);
    } else {
        SetButtonState(11, 1);
        inventory.GetLockList().clear();
        inventory.AddLockCandidate(slot.UniqueId);
    }
}

void CBagWindow::OnButton(std::int32_t n) {
    // A button whose hide is queued may still be on the screen until the next ApplyButtonStates; a
    // press on it is ignored. -1, nothing queued, lets the press through.
    if (n <= 0 || n > kButtonCount || buttonStates_[static_cast<std::size_t>(n)] == 0) return;
    const TItemSlot slot = SlotOfCell(selectedCell_);
    CInventory& inventory = RequireInventory();
    switch (n) {
        case 1:
            if (CModule12Window* window = AppGlobals::GetModule12Window()) {
                inventory.SetPendingUsePosition(slot.UniqueId);
                window->RequestOpen();
                Close();
            }
            break;
        case 2:
            inventory.SetPendingUsePosition(slot.UniqueId);
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kHandOnWindow);
            Close();
            break;
        case 3: SetMultiSelect(true); break;
        case 4: UseSelected(); break;
        case 5: Close(); break;
        case 6: inventory.OfferExpansion(); break;
        case 7: ShowSelectedInfo(); break;
        case 8: SetMultiSelect(false); break;
        case 9: ActOnSelection(); break;
        case 10: ActOnWholePage(); break;
        case 11:
            // Button 11 has two roles: in sell mode with nothing picked it leaves the mode,
            // otherwise it sends the lock candidates.
            if (inventory.GetSellMode() && inventory.GetSelectedList().empty()) {
                SetMultiSelect(false);
                if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kTextNoCell);
            } else {
                SendLockList();
            }
            break;
        case 12: SendUnlockList(); break;
        case 13: SetFilterOff(); break;
        case 14: SetFilterOn(); break;
        case 15: {
            // Kept apart because the SelectCell(0) after the switch clears selectedCell_ before
            // the dialog is answered.
            confirmCell_ = static_cast<std::uint16_t>(selectedCell_);
            const std::int32_t text = slot.Locked || slot.ClientTag >= 1 ? kTextStoreAskGuarded : kTextStoreAsk;
            CManagerHub* hub = AppGlobals::GetHub();
            CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
            if (!dialog) throw engine::NullReferenceError("bag window: no confirm dialog");
            engine::Ref<CBagWindow> self(this);
            dialog->Show(nullptr, AppGlobals::GetText(text), [self] {
                if (CBagWindow* w = self.get()) w->OnStoreConfirmed();
            }, nullptr, 0);
            break;
        }
        case 16:
            SelectTab(kStoreTab);
            SetButtonState(16, 0);
            SetButtonState(17, 1);
            SetButtonState(18, 1);
            SetButtonState(2, 0);
            SetButtonState(11, 0);
            SetButtonState(3, 0);
            break;
        case 17:
            SelectTab(1);
            SetButtonState(16, StoreAvailable() ? 1 : 0);
            SetButtonState(17, 0);
            SetButtonState(18, 0);
            SetButtonState(2, 1);
            SetButtonState(11, 1);
            SetButtonState(3, 1);
            break;
        case 18:
            if (CModule49Controller* store = Store(); store && !slot.IsEmpty()) store->RequestTake(slot.UniqueId);
            break;
        default: break;
    }
    SelectCell(0);
}

void CBagWindow::OnStoreConfirmed() {
    const TItemSlot slot = SlotOfCell(confirmCell_);
    if (slot.UniqueId != 0)
        if (CModule49Controller* store = Store()) store->RequestPut(slot.UniqueId);
    confirmCell_ = 0;
}

void CBagWindow::OnSortChosen(std::int32_t k) {
    RequireInventory().SetSortModeQuiet(k);
    SelectTab(tab_);
}

void CBagWindow::SetMultiSelect(bool on) {
    CInventory& inventory = RequireInventory();
    inventory.SetSellMode(on);
    inventory.GetSelectedList().clear();
    RefreshMarks();
    inventory.SetSelectedValue(0);
    if (engine::GameObject* root = GetRoot()) SetActive(CCommonUtil::FindChild(root, kMultiSelectPanelName), on);
    SetSelectionValueLabel(0);
    SetSelectionCountLabel(0);
    if (engine::GameObject* root = GetRoot())
        SetActive(CCommonUtil::FindChild(root, kButtonNames[3]), !on);
    if (on) {
        SetFilterOn();
        SetButtonState(16, 0);
    } else {
        // SetFilterOff queues button 14 to be shown; the calls that follow replace that, so both
        // filter buttons end up hidden outside multi-selection.
        SetFilterOff();
        SetButtonState(13, 0);
        SetButtonState(14, 0);
        SetButtonState(16, StoreAvailable() ? 1 : 0);
    }
}

// Buttons 13 and 14 are the two halves of one switch: 13 is shown while the filter is on and turns
// it off, 14 the reverse.
void CBagWindow::SetFilterOn() {
    RequireInventory().SetHideProtected(true);
    RefreshTab();
    SetButtonState(13, 1);
    SetButtonState(14, 0);
}

void CBagWindow::SetFilterOff() {
    RequireInventory().SetHideProtected(false);
    RefreshTab();
    SetButtonState(13, 0);
    SetButtonState(14, 1);
}

void CBagWindow::SelectWholePage() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory || !inventory->GetSellMode() || pagingState_ != kIdle) return;
    inventory->SetSelectedValue(0);
    inventory->SetKeepSelection(true);
    auto& kept = inventory->GetKeptList();
    auto& selection = inventory->GetSelectedList();
    // The earlier picks are saved before the list is emptied, so that they are not lost when the
    // page's items take their place.
    kept.assign(selection.begin(), selection.end());
    selection.clear();
    SetButtonState(4, 0);
    SetButtonState(11, 0);
    SetButtonState(12, 0);
    SetExtraObjectShown(false);
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (std::int32_t c = 1; c <= kCellsPerPage; ++c) {
        const TItemSlot slot = SlotOfCell(c);
        const CItemRow* row = items && !slot.IsEmpty() ? items->GetRow(slot.ItemId) : nullptr;
        if (!row || row->HasFlag(kFlagNoBulk) || row->HasFlag(kFlagGuarded)) continue;
        // The marker ends on the last cell that gets this far. A locked item is still selected
        // this way, but the check below keeps it from being picked.
        SelectCell(c);
        if (row->Data().useType == 4 || row->Data().useType == 5) SetButtonState(4, 1);
        if (slot.Locked) continue;
        if (std::find(selection.begin(), selection.end(), slot.UniqueId) != selection.end())
            inventory->DeselectSlot(slot.UniqueId);
        else inventory->SelectSlot(slot.UniqueId);
    }
    RefreshMarks();
}

void CBagWindow::UseSelected() {
    // No cell selected names no item (the previous page's last one otherwise).
    if (selectedCell_ != 0) RequireInventory().UseItem(ViewPositionOnPage(selectedCell_));
    SelectCell(0);
}

void CBagWindow::ShowSelectedInfo() {
    if (selectedCell_ == 0) {
        ShowTip(kTextNoCell);
        return;
    }
    CSlotInfoView* view = CSlotInfoView::Find();
    if (!view) throw engine::NullReferenceError("bag window: no slot information view");
    view->ShowSlot(SlotOfCell(selectedCell_));
    SelectCell(0);
}

void CBagWindow::ActOnSelection() {
    CInventory& inventory = RequireInventory();
    if (inventory.GetSelectedList().empty()) ShowTip(kTextNothingPicked);
    else inventory.ConfirmSell();
}

void CBagWindow::ActOnWholePage() {
    SelectWholePage();
    CInventory& inventory = RequireInventory();
    if (inventory.GetSelectedList().empty()) {
        ShowTip(kTextPageEmpty);
        // SelectWholePage may have switched this on; with nothing to sell it is taken back.
        inventory.SetKeepSelection(false);
    } else {
        inventory.ConfirmSell();
    }
}

void CBagWindow::SendLockList() { RequireInventory().LockSelected(); }

void CBagWindow::SendUnlockList() { RequireInventory().UnlockSelected(); }

void CBagWindow::RequestModule16Cmd7() {
    if (selectedCell_ == 0) {
        ShowTip(kTextGradeUpRefused);
        return;
    }
    const TItemSlot slot = SlotOfCell(selectedCell_);
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items && !slot.IsEmpty() ? items->GetRow(slot.ItemId) : nullptr;
    if (!row) return;
    // The level is compared with the code for the row's class at grade 0, while UpdateStoreButton
    // uses the item's own grade. A refused item gets a tip and stays selected.
    if (row->Data().mode == CInventory::kUpgradableKind &&
        slot.Level >= CGameFormula::ClassLevelCode(row->Data().itemClass, 0)) {
        RequireInventory().RequestGradeUp(ViewPositionOnPage(selectedCell_));
        SelectCell(0);
    } else {
        ShowTip(kTextGradeUpRefused);
    }
}
