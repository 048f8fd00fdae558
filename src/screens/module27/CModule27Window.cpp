/*
 * Runs a goods window with three tabs, from binding its widgets to redrawing the rows of the
 * third. Init binds the header, both lists and the rows page, then builds the lists; from there
 * SetTab records the tab and ApplyTab decides which parts are visible. The rows page is optional,
 * and its references stay empty when the controller's list is off. A row that sends a purchase
 * leaves its index in pendingRow_, and ShowRowEntry uses it to redraw that line. RefreshRows
 * depends on tab_ too, so the tab must be stored before anything is redrawn.
 */
#include "screens/module27/CModule27Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "battle/CDailyFlag.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "features/module27/CModule27Controller.h"
#include "screens/main/CMainWindow.h"
#include "screens/module27/CModule27Entry.h"
#include "screens/module27/CModule27Row.h"
#include "screens/module27/CModule39Entry.h"
#include "screens/module43/CModule43Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule27Window, ENGINE_METHOD(OnShopButton), ENGINE_METHOD(OnLinkButton),
                ENGINE_METHOD(OnTab1Button), ENGINE_METHOD(OnTab2Button), ENGINE_METHOD(OnTab3Button),
                ENGINE_METHOD(Rebuild), ENGINE_METHOD(RefreshEntries), ENGINE_METHOD(RefreshRows));

namespace {

void Activate(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Switches the component's whole object, not just the component, and accepts null so callers can
// pass widgets that were not found.
void Activate(const engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

}  // namespace

CModule27Window::CModule27Window() { destroyOnClose_ = true; }

// Takes over only the three plain settings. Widget references, goods lines and rows stay empty and
// no row is pending, so the copy has to run its own Init.
CModule27Window::CModule27Window(const CModule27Window& other)
    : CWindowBase(other), pushedBack_(other.pushedBack_), tab_(other.tab_), pendingGoodsId_(other.pendingGoodsId_) {}

// Defined here rather than in the header because the unique_ptr members need the complete
// CModule27Entry and CModule39Entry types to delete them.
CModule27Window::~CModule27Window() = default;

CModule27Window* CModule27Window::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule27Window() : nullptr;
}

void CModule27Window::Awake() {
    // Find and the rows reach the window through the hub, so it has to be entered there first.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module27Window, this);
}

CModule27Controller* CModule27Window::GetModule27Controller() { return CModule27Controller::Find(); }

void CModule27Window::SetCurrency1Label(UILabel* label) { currency1Label_ = label; }
void CModule27Window::SetCurrency2Label(UILabel* label) { currency2Label_ = label; }

engine::GameObject* CModule27Window::GetRowTemplate() const {
    UIWidget* widget = rowTemplate_.get();
    return widget ? widget->gameObject() : nullptr;
}

// ---- set-up

void CModule27Window::Init() {
    // The order is fixed: the lists can be built only after SetupWidgets has found their grids and
    // line templates, and the scroll to a goods id needs the built list.
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        BindEvents();
        // SetupWidgets switches the widgets straight to the tab 1 state without calling ApplyTab,
        // so tab_ has to say the same.
        tab_ = 1;
        SetupWidgets();
        BuildLists();
        // An existing collider is reused, so running Init again on the same root resizes it
        // instead of adding a second one.
        auto* collider = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(root);
        collider->set_size({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 1.0f});
        // The shift is relative to the current position: a root at z 0 moves to -15, and a second
        // pass over the same root would move it to -30. Only the value 1 asks for it.
        if (pushedBack_ == 1) {
            const engine::Vector3 p = root->transform()->localPosition();
            root->transform()->set_localPosition({p.x, p.y, p.z + kPushedBackZ});
        }
        CCommonUtil::AddCollidedChild(root);
        if (pendingGoodsId_ > 0) ScrollToPendingGoods();
    });
}

// Finds the widgets under the root and puts them in the state of tab 1. A child that is missing
// leaves its reference empty, and later code tests for that.
void CModule27Window::SetupWidgets() {
    engine::GameObject* root = GetRoot();
    engine::Ref<CModule27Window> self(this);
    // Turns a member function into a button callback that holds a reference to the window and does
    // nothing once that reference is empty.
    const auto call = [self](void (CModule27Window::*action)()) {
        return [self, action] {
            if (CModule27Window* w = self.get()) (w->*action)();
        };
    };
    CModule27Controller* controller = GetModule27Controller();
    // Only a controller that exists and has its list off removes tab 3; with no controller the tab
    // stays.
    const bool rowsOff = controller && !controller->IsListEnabled();
    // The positions are appended below, so a repeated set-up would otherwise pile up old ones.
    headerPositions_.clear();
    if (engine::GameObject* header = CCommonUtil::FindChild(root, kHeaderName)) {
        engine::GameObject* shop = CCommonUtil::FindChild(header, kShopButtonName);
        shopButton_ = CCommonUtil::SetupImageButton(shop, call(&CModule27Window::OnShopButton));
        closeButton_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(header, kCloseButtonName),
                                                     call(&CModule27Window::RequestClose));
        engine::GameObject* link = CCommonUtil::FindChild(header, kLinkButtonName);
        linkButton_ = CCommonUtil::SetupImageButton(link, call(&CModule27Window::OnLinkButton));
        // Moved before the positions are collected, so this place is one of those ApplyTab chooses
        // from.
        if (link) link->transform()->set_localPosition(kLinkButtonPosition);
        engine::GameObject* tab1 = CCommonUtil::FindChild(header, kTab1ButtonName);
        tab1Button_ = CCommonUtil::SetupImageButton(tab1, call(&CModule27Window::OnTab1Button));
        // The button of the open tab is hidden, and the window starts on tab 1.
        Activate(tab1, false);
        engine::GameObject* tab2 = CCommonUtil::FindChild(header, kTab2ButtonName);
        tab2Button_ = CCommonUtil::SetupImageButton(tab2, call(&CModule27Window::OnTab2Button));
        Activate(tab2, true);
        engine::GameObject* tab3 = CCommonUtil::FindChild(header, kTab3ButtonName);
        tab3Button_ = CCommonUtil::SetupImageButton(tab3, call(&CModule27Window::OnTab3Button));
        Activate(tab3, true);
        if (rowsOff && tab3) {
            tab3->SetActive(false);
            // Dropping the reference keeps the button hidden for good: ApplyTab switches
            // tab3Button_ on for tabs 1 and 2, which does nothing when it is empty.
            tab3Button_ = nullptr;
        }
        for (engine::GameObject* go : {shop, link, tab2, tab3})
            if (go) headerPositions_.push_back(go->transform()->localPosition());
        // Sorts from top to bottom, because ApplyTab picks a place by its rank. Heights of -51,
        // -10 and -90 end up as -10, -51, -90.
        std::stable_sort(headerPositions_.begin(), headerPositions_.end(),
                         [](const engine::Vector3& a, const engine::Vector3& b) { return a.y > b.y; });
    }
    if (engine::GameObject* status = CCommonUtil::FindChild(root, kStatusName)) {
        currency1Label_ = CCommonUtil::FindChildComponent<UILabel>(status, kCurrency1LabelName);
        currency2Label_ = CCommonUtil::FindChildComponent<UILabel>(status, kCurrency2LabelName);
        tab1Title_ = CCommonUtil::FindChild(status, kTab1TitleName);
        Activate(tab1Title_.get(), true);
        tab2Title_ = CCommonUtil::FindChild(status, kTab2TitleName);
        Activate(tab2Title_.get(), false);
    }
    // Fills the panel, grid and line template of one list and sets its first visibility. If the
    // list is not found, all three references are left as they were.
    const auto area = [root](std::string_view name, std::string_view lineName, engine::Ref<UIPanel>& panel,
                             engine::Ref<engine::GameObject>& grid, engine::Ref<engine::GameObject>& line, bool shown) {
        engine::GameObject* list = CCommonUtil::FindChild(root, name);
        if (!list) return;
        panel = list->GetComponent<UIPanel>();
        grid = CCommonUtil::FindChild(list, kGridName);
        line = grid ? CCommonUtil::FindChild(grid.get(), lineName) : nullptr;
        list->SetActive(shown);
    };
    area(kList1Name, kLineName, list1Panel_, list1Grid_, list1Template_, true);
    area(kList2Name, kList2LineName, list2Panel_, list2Grid_, list2Template_, false);
    // No row is waiting for the result of a purchase yet.
    pendingRow_ = -1;
    if (controller && controller->IsListEnabled()) controller->RebuildAndShow();
    SetupRowsPage(controller);
}

void CModule27Window::SetupRowsPage(CModule27Controller* controller) {
    engine::GameObject* root = GetRoot();
    // The holder keeps the row template out of sight and out of reach.
    Activate(CCommonUtil::FindChild(root, kRowHolderName), false);
    engine::GameObject* page = CCommonUtil::FindChild(root, kRowsPageName);
    // Stays empty when the page is missing, has no UIPanel, or belongs to a controller whose list
    // is off. A missing controller does not rule the page out.
    rowsPage_ = page && !(controller && !controller->IsListEnabled()) ? page->GetComponent<UIPanel>() : nullptr;
    if (!rowsPage_) {
        Activate(page, false);
        // Leaving here keeps rowsGrid_ and rowTemplate_ unset, so a window set up for the first
        // time without this page creates no rows.
        return;
    }
    // The page appears only when ApplyTab runs for tab 3.
    page->SetActive(false);
    // The header's close button and the extra status part go off only when the rows page is in
    // use, and ApplyTab does not bring them back.
    Activate(closeButton_.get(), false);
    if (engine::GameObject* status = CCommonUtil::FindChild(root, kStatusName))
        Activate(CCommonUtil::FindChild(status, kStatusExtraName), false);
    engine::Ref<CModule27Window> self(this);
    const auto call = [self](void (CModule27Window::*action)()) {
        return [self, action] {
            if (CModule27Window* w = self.get()) (w->*action)();
        };
    };
    rowsGrid_ = CCommonUtil::FindChildComponent<UIGrid>(page, kGridName);
    rowsShopButton_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(page, kShopButtonName),
                                                    call(&CModule27Window::OnShopButton));
    rowsTab2Button_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(page, kTab2ButtonName),
                                                    call(&CModule27Window::OnTab2Button));
    rowsFurtherButton_ = CCommonUtil::FindChildComponent<CImageButton>(page, kFurtherButtonName);
    rowsTab1Button_ = CCommonUtil::SetupImageButton(CCommonUtil::FindChild(page, kTab1ButtonName),
                                                    call(&CModule27Window::OnTab1Button));
    rowsLabel_ = CCommonUtil::FindChildComponent<UILabel>(page, kRowsLabelName);
    rowHolder_ = CCommonUtil::FindChild(root, kRowHolderName);
    rowTemplate_ = rowHolder_ ? CCommonUtil::FindChildComponent<UIWidget>(rowHolder_.get(), kRowTemplateName) : nullptr;
    if (engine::GameObject* templateObject = GetRowTemplate()) {
        // Gives the template its row component now, so that copies already carry one and
        // GetOrAddRow sets their index; a component it has just added would keep the default -1.
        GetOrAddRow(templateObject, -1);
        templateObject->transform()->SetParent(rowHolder_.get()->transform(), false);
        // The template only lends its look: it takes no clicks, its copies do.
        templateObject->SetActive(false);
    }
}

// ---- showing and closing

void CModule27Window::Show() {
    Guard([this] {
        CWindowBase::Show();
        const int count = CMainController::GetPrefInt(kBadgeCountKey);
        // A saved count of 0 or less hides the badge, and SetBadge then ignores the text.
        SetBadge(count > 0, std::to_string(count));
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        // Repeated here because SetValue may be called after Init has already run.
        if (pendingGoodsId_ > 0) ScrollToPendingGoods();
    });
}

void CModule27Window::Close() {
    Guard([this] {
        // The row references are dropped before the base class closes the window the rows belong
        // to.
        for (auto& row : rows_) row = nullptr;
        rows_.clear();
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// ---- tabs

void CModule27Window::SetTab(std::int32_t tab) {
    // Choosing the open tab again does nothing. The new value must be stored before ApplyTab,
    // which reads tab_ itself and calls RefreshRows, which gives up unless tab_ is 3.
    if (tab == tab_) return;
    tab_ = tab;
    ApplyTab();
}

void CModule27Window::ApplyTab() {
    // Tab 3 is handled first and returns early. Any value other than 1 or 3 is treated as tab 2.
    Guard([this] {
        if (tab_ == 3) {
            Activate(rowsPage_.get(), true);
            for (engine::GameObject* go : {tab1Title_.get(), tab2Title_.get()}) Activate(go, false);
            // The rows page has its own shop, tab 1 and tab 2 buttons, so the header's are
            // switched off while it is open.
            for (CImageButton* b : {linkButton_.get(), tab1Button_.get(), tab2Button_.get(), tab3Button_.get()})
                Activate(b, false);
            Activate(list1Panel_.get(), false);
            Activate(list2Panel_.get(), false);
            if (CImageButton* shop = shopButton_.get(); shop && shop->gameObject()->activeSelf())
                shop->gameObject()->SetActive(false);
            RefreshRows();
            RefreshDailyMarker();
            return;
        }
        const bool one = tab_ == 1;
        // The rank of the link button's place in the positions sorted from the top: third on tab
        // 1, second on tab 2.
        const std::size_t c = one ? 2 : 1;
        Activate(rowsPage_.get(), false);
        Activate(tab1Title_.get(), one);
        Activate(tab2Title_.get(), !one);
        if (CImageButton* shop = shopButton_.get(); shop && !shop->gameObject()->activeSelf())
            shop->gameObject()->SetActive(true);
        if (CImageButton* link = linkButton_.get()) {
            // The rank is capped at the last place: with only two positions, tab 1 gets min(2, 1),
            // the second. The empty check comes first because size() - 1 would wrap around on an
            // empty vector.
            if (!headerPositions_.empty())
                link->transform()->set_localPosition(headerPositions_[std::min(c, headerPositions_.size() - 1)]);
            link->gameObject()->SetActive(true);
        }
        // Of these two buttons only the one leading to the other list is shown.
        Activate(tab1Button_.get(), !one);
        Activate(tab2Button_.get(), one);
        Activate(tab3Button_.get(), true);
        Activate(list1Panel_.get(), one);
        if (one) {
            Activate(list2Panel_.get(), false);
            RefreshDailyMarker();
            return;
        }
        Activate(list2Panel_.get(), true);
        CMainController* mc = AppGlobals::GetMainController();
        // Opening tab 2 clears the daily flag's pending state, and the main window is refreshed
        // after that so it draws from the new state.
        if (CDailyFlag* flag = mc ? mc->GetDailyFlag() : nullptr) flag->SetPending(false);
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CMainWindow* main = hub->GetMainWindow()) main->Refresh();
    });
}

void CModule27Window::OnTab1Button() {
    if (tab_ != 1) SetTab(1);
}
void CModule27Window::OnTab2Button() {
    if (tab_ != 2) SetTab(2);
}
void CModule27Window::OnTab3Button() {
    if (tab_ != 3) SetTab(3);
}

void CModule27Window::OnShopButton() {
    // The closing does not depend on the shop: without a hub or a module 43 window this one still
    // asks to close.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule43Window* shop = hub->GetModule43Window()) shop->RequestOpen();
    RequestClose();
}

void CModule27Window::OnLinkButton() {
    Guard([this] {
        // Asks to close first and opens the linked window afterwards, the reverse of OnShopButton.
        RequestClose();
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kLinkWindowClass);
    });
}

// ---- badge and marker

void CModule27Window::SetBadge(bool show, std::string_view text) {
    // The badge is looked up on each call, so SetupWidgets does not have to bind it; a root
    // without one is left alone.
    engine::GameObject* badge = CCommonUtil::FindChild(GetRoot(), kBadgePath);
    if (!badge) return;
    badge->SetActive(show);
    if (!show) return;
    // The sprite and the label are switched on as well, since a child that was itself switched off
    // would stay hidden under an active badge.
    if (UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(badge, kBadgeSpriteName))
        sprite->gameObject()->SetActive(true);
    if (UILabel* label = CCommonUtil::FindChildComponent<UILabel>(badge, kBadgeLabelName)) {
        label->gameObject()->SetActive(true);
        label->set_text(std::string(text));
    }
}

void CModule27Window::RefreshDailyMarker() {
    engine::GameObject* marker = CCommonUtil::FindChild(GetRoot(), kDailyMarkerPath);
    if (!marker) return;
    CMainController* mc = AppGlobals::GetMainController();
    CDailyFlag* flag = mc ? mc->GetDailyFlag() : nullptr;
    // A missing main controller or daily flag counts as not pending and hides the marker.
    marker->SetActive(flag && flag->IsPending());
}

// ---- refreshes from outside

void CModule27Window::RefreshEntries() {
    // Redraws the lines that exist; a changed set of offers needs Rebuild.
    for (auto& entry : entries27_) entry->Refresh();
}

void CModule27Window::RefreshModule39Entries() {
    for (auto& entry : entries39_) entry->Refresh();
}

void CModule27Window::RefreshRows() {
    // Redraws the rows in place from the controller's entries. It creates none, that is
    // CreateRow's work, and does nothing unless tab 3 is open.
    CModule27Controller* controller = GetModule27Controller();
    if (tab_ != 3 || !controller) return;
    // All lines are about to be redrawn, so a waiting row is forgotten, and a later ShowRowEntry
    // finds none unless a new purchase sets one.
    pendingRow_ = -1;
    // References to rows that no longer exist are removed first, so that the count below compares
    // live rows only.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const engine::Ref<CModule27Row>& r) { return !r; }),
                rows_.end());
    const std::int32_t count = controller->GetEntryCount();
    if (count == 0) {
        // With no entries left, each line is first drawn blank from a reset entry and then dropped
        // from the list.
        for (auto& ref : rows_) {
            TModule27Entry empty;
            empty.Reset();
            ref.get()->SetEntry(empty);
            ref.get()->ShowEntry(ref.get()->GetEntry());
            ref = nullptr;
        }
        rows_.clear();
        return;
    }
    // Rows and entries are paired by position, so unequal numbers leave the lines as they are:
    // five rows are not redrawn for six entries.
    if (static_cast<std::int32_t>(rows_.size()) != count) return;
    for (std::int32_t i = 0; i < count; ++i) {
        CModule27Row* row = rows_[static_cast<std::size_t>(i)].get();
        if (!row) continue;
        if (UIGrid* grid = rowsGrid_.get(); grid && row->transform()->parent() != grid->transform())
            row->transform()->SetParent(grid->transform(), false);
        const TModule27Entry entry = controller->GetEntryAt(i);
        row->SetEntry(entry);
        row->ShowEntry(entry);
    }
}

void CModule27Window::ShowRowEntry(const TModule27Entry& entry) {
    // Redraws the row whose purchase was sent last, then clears the mark so that the same purchase
    // is not applied twice.
    const std::int32_t i = FindRowByIndex(pendingRow_);
    if (i < 0) return;
    rows_[static_cast<std::size_t>(i)].get()->ShowEntry(entry);
    pendingRow_ = -1;
}

std::int32_t CModule27Window::FindRowByIndex(std::int32_t index) const {
    // Compares the row's own index, not its place in rows_, because RefreshRows may have removed
    // dead rows. If the rows left have indices 0 and 2, index 2 is found at position 1.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (CModule27Row* row = rows_[i].get(); row && row->index == index) return static_cast<std::int32_t>(i);
    return -1;
}

CModule27Row* CModule27Window::GetOrAddRow(engine::GameObject* object, std::int32_t index) {
    if (!object) return nullptr;
    if (CModule27Row* row = object->GetComponent<CModule27Row>()) {
        row->index = index;
        return row;
    }
    return object->AddComponent<CModule27Row>();
}

CModule27Row* CModule27Window::CreateRow(engine::GameObject* templateObject, std::int32_t index) {
    // The parameter only has to be non-null; the copy is made from rowTemplate_. Nothing is
    // created when the rows page was not set up.
    if (!templateObject || !GetRowTemplate()) return nullptr;
    auto* clone = static_cast<engine::GameObject*>(engine::Object::Instantiate(GetRowTemplate()));
    CModule27Row* row = GetOrAddRow(clone, index);
    // A copy that already has a parent keeps it; RefreshRows later moves rows that are outside the
    // grid into it.
    if (!clone->transform()->parent())
        if (UIGrid* grid = rowsGrid_.get()) clone->transform()->SetParent(grid->transform(), false);
    clone->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    const engine::Vector3 p = clone->transform()->localPosition();
    clone->transform()->set_localPosition({p.x, p.y, 0.0f});
    // The template is kept inactive, so its copy has to be switched on, and that is done after it
    // has been placed.
    clone->SetActive(true);
    rows_.emplace_back(row);
    return row;
}

void CModule27Window::ScrollPanelBy(UIPanel* panel, float dy) {
    if (!panel) return;
    engine::Transform* t = panel->transform();
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition({p.x, p.y + dy, p.z});
    engine::Vector4 clip = panel->clipRange();
    // The clip moves against the panel so that the visible area stays put while the content
    // slides. With dy 85, a panel at y 0 goes to 85 and its clip centre from 0 to -85, and the sum
    // is still 0.
    clip.y -= dy;
    panel->set_clipRange(clip);
}
