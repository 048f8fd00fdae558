/*
 * Runs a three-tab list window over data held by the module 24 controller, keeping for itself only
 * the current tab, the selected row and a pool of row objects. Opening goes through Show,
 * ResetView and SelectTab; the contact and request tabs then send a request packet, and
 * RefreshList shows the panel and fills the rows from the controller. Row numbers start at 1 in
 * clicks and in selectedRow_, while controller indexes start at 0, so each crossing subtracts one.
 * Bind has to run before the tab code, which relies on the template and resting positions it
 * records.
 */
#include "screens/module24/CModule24Window.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module24/CModule24Controller.h"
#include "features/module24/CModule24Entry.h"
#include "features/module40/CModule40Controller.h"
#include "feedback/CChildSwitch.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module40/CModule40Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CModule24Window, ENGINE_METHOD(SelectTab), ENGINE_METHOD(SelectRow), ENGINE_METHOD(OnButton),
                ENGINE_METHOD(ViewRowPlayer), ENGINE_METHOD(ViewSearchResult), ENGINE_METHOD(Search),
                ENGINE_METHOD(RemoveSelectedConfirmed));

namespace {

// First byte of the packets this window sends; the second byte selects the list.
constexpr char kModule24WindowModule = 24;
constexpr int kModule24SearchMaxChars = 14;
constexpr float kModule24IconScale = 0.9f;

// Accepts a null parent and then returns null, so callers can pass GetRoot() straight in and test
// only the final result.
template <class T>
T* Module24Child(const engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, name) : nullptr;
}

engine::GameObject* Module24Object(const engine::GameObject* parent, std::string_view name) {
    engine::Transform* t = Module24Child<engine::Transform>(parent, name);
    return t ? t->gameObject() : nullptr;
}

// Throws where the lookup fails, so callers can use the reference without a check.
// UpdateMessageBadge calls Find itself because it has to put up with a missing controller.
CModule24Controller& Module24WindowController() {
    CModule24Controller* controller = CModule24Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 24 window: no module 24 controller");
    return *controller;
}

CModule40Controller& Module40ForModule24Window() {
    CModule40Controller* controller = CModule40Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 24 window: no module 40 controller");
    return *controller;
}

CPlayerInfo& Module24WindowSession() {
    CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) throw engine::NullReferenceError("module 24 window: no player record");
    return *session;
}

// A null row is allowed, since the row pool can hold empty references and SelectRow passes them on
// unchecked.
void SetModule24RowSprite(engine::GameObject* row, std::string_view sprite) {
    if (row) CCommonUtil::SetSpriteName(Module24Child<UISprite>(row, CModule24Window::kRowBackground), sprite);
}

// The number is written even when the badge is hidden: a count of 0 switches the badge off and
// leaves "0" in the label instead of an old figure.
void SetModule24CountBadge(engine::GameObject* badge, std::int32_t count) {
    if (!badge) return;
    badge->SetActive(count != 0);
    if (UILabel* label = Module24Child<UILabel>(badge, CModule24Window::kBadgeCount))
        label->set_text(std::to_string(count));
}

}  // namespace

CModule24Window::CModule24Window() { destroyOnClose_ = true; }

// Beyond the base part, only the tab and the selection are carried over. The row objects stay with
// the source window, whose DestroyRows destroys them.
CModule24Window::CModule24Window(const CModule24Window& other)
    : CWindowBase(other), currentTab_(other.currentTab_), selectedRow_(other.selectedRow_) {}

void CModule24Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module24Window, this);
}

void CModule24Window::OnDestroy() { DestroyRows(); }

// An entry can be empty, because EnsureRows stores an empty reference when it has no template, so
// each one is tested before it is destroyed.
void CModule24Window::DestroyRows() {
    for (auto& row : rows_)
        if (row) CCommonUtil::DestroyObject(row.get());
    rows_.clear();
    CCommonUtil::SweepUnusedAssets();
}

// The callback is stored before the open request, so it is in place however soon Close runs. A
// later call replaces the earlier callback.
void CModule24Window::OpenWithCloseCallback(std::function<void()> callback) {
    onClose_ = std::move(callback);
    RequestOpen();
}

void CModule24Window::SetChildActive(std::string_view name, bool active) const {
    CChildSwitch::SetChildActive<engine::Transform>(this, name, active);
}

void CModule24Window::SetChildActiveAt(std::string_view name, bool active, const engine::Vector3& position) const {
    CChildSwitch::SetChildActiveAt<engine::Transform>(this, name, active, position.x, position.y, position.z);
}

// Each id is used directly as an index into kButtonNames without a range check, so callers must
// pass valid button numbers, 1 to kButtonCount.
void CModule24Window::SetButtonsActive(std::initializer_list<std::int32_t> ids, bool active) const {
    for (std::int32_t id : ids) SetChildActive(kButtonNames[static_cast<std::size_t>(id)], active);
}

// Looks up each widget by name and skips those it can't find, so one absent widget doesn't stop
// the rest from being wired. Without a root it does nothing, not even BindEvents.
void CModule24Window::Bind() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    BindEvents();
    // Taken before the user can scroll, so these are the resting values SelectTab writes back on a
    // tab change.
    if (UIPanel* list = Module24Child<UIPanel>(root, kListPanel)) {
        listPanelPosition_ = list->transform()->localPosition();
        listPanelClip_ = list->clipRange();
    }
    engine::GameObject* host = gameObject();
    engine::Transform* radioRoot = nullptr;
    if (UIPanel* radio = Module24Child<UIPanel>(root, kRadioRoot)) radioRoot = radio->transform();
    // Tab numbers start at 1, so entry 0 of kTabNames is not used here. The toggles share one
    // radio root to act as a group, and each gets its own tab number for the SelectTab message.
    for (std::size_t n = 1; n <= 3; ++n) {
        UICheckbox* toggle = Module24Child<UICheckbox>(root, std::string(kTabPrefix) + std::string(kTabNames[n]));
        if (!toggle) continue;
        toggle->radioButtonRoot = radioRoot;
        if (n == 1) toggle->set_isChecked(true);
        CCommonUtil::SetButtonMessage(toggle->gameObject(), static_cast<int>(n), host, kSelectTabMethod, 0);
    }
    // The handlers hold a Ref, not a raw this, and test it on each click, so a click that outlives
    // the window does nothing.
    engine::Ref<CModule24Window> self(this);
    for (std::int32_t n = 1; n <= kButtonCount; ++n) {
        CImageButton* button = Module24Child<CImageButton>(root, kButtonNames[static_cast<std::size_t>(n)]);
        if (!button) continue;
        CCommonUtil::BindImageButton(button->gameObject(), n, [self](std::int32_t id) {
            if (CModule24Window* w = self.get()) w->OnButton(id);
        });
        // Only these three positions are kept because the search tab moves buttons 4 and 7: button
        // 7 can stand in the place of 6, and button 4 in the place of 7.
        const engine::Vector3& at = button->transform()->localPosition();
        if (n == 4) button4Position_ = at;
        if (n == 6) button6Position_ = at;
        if (n == 7) button7Position_ = at;
    }
    // The template is looked up once and kept if Bind runs again. It stays hidden because it is
    // only the model that rows are copied from.
    if (!rowTemplate_) {
        rowTemplate_ = Module24Object(root, kRowTemplate);
        CCommonUtil::SetObjectActive(rowTemplate_.get(), false);
    }
    // The card has the same child names as a list row, so FillRow can fill it too. It starts
    // hidden and appears when FillRow has an entry for it.
    detailCard_ = Module24Object(root, kDetailCard);
    if (engine::GameObject* card = detailCard_.get()) {
        PlacePortrait(card, kDetailPortraitKey);
        CCommonUtil::SetupImageButton(Module24Object(root, kViewResultButton), [self] {
            if (CModule24Window* w = self.get()) w->ViewSearchResult();
        });
        card->SetActive(false);
    }
    CCommonUtil::SetupImageButton(Module24Object(root, kSearchButton), [self] {
        if (CModule24Window* w = self.get()) w->Search();
    });
    if (UIInput* input = Module24Child<UIInput>(root, kSearchInput)) {
        input->maxChars = kModule24SearchMaxChars;
        input->set_text({});
    }
    // The label under the same name is cleared as well, since GetSearchText falls back on it when
    // there is no input widget.
    if (UILabel* label = Module24Child<UILabel>(root, kSearchInput)) label->set_text({});
    UpdateMessageBadge();
}

// Replaces a marker sprite with the object fetched under key, giving it the marker's parent and
// local position. The marker is destroyed even when nothing was fetched, and a later call on a
// holder without a marker returns at once.
void CModule24Window::PlacePortrait(engine::GameObject* holder, std::string_view key) {
    UISprite* spot = Module24Child<UISprite>(holder, kPortraitSpot);
    if (!spot) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CAssetRequestList* assets = hub ? hub->GetAssetRequestList() : nullptr;
    if (engine::GameObject* portrait = assets ? assets->Fetch(key) : nullptr) {
        // The portrait's own panel is removed so that its widgets belong to the panel around the
        // marker instead of forming a separate one.
        if (UIPanel* panel = portrait->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
        portrait->transform()->SetParent(spot->transform()->parent(), false);
        portrait->transform()->set_localPosition(spot->transform()->localPosition());
    }
    CCommonUtil::DestroyObject(spot->gameObject());
}

// Brings back the rows that Close parked outside the layout and hides them until there is data.
// The tab is set to 0 before ResetView because SelectTab ignores a request for the current tab;
// without that, reopening on the same tab would set nothing up.
void CModule24Window::Show() {
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    CWindowBase::Show();
    AttachRowsTo(rowTemplate_.get());
    for (auto& row : rows_) CCommonUtil::SetObjectActive(row.get(), false);
    currentTab_ = 0;
    ResetView();
    SetEmptyHintVisible(false);
    // The hint appears only when the player record's flag A is nonzero, the controller has no
    // entries and it does not report itself loaded.
    if (Module24WindowSession().GetModule24FlagA() != 0 && Module24WindowController().GetEntryCount() == 0)
        SetEmptyHintVisible(!Module24WindowController().IsLoaded());
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// Shows the figure from the player record at first, as the list has yet to be requested;
// RefreshList later replaces it with the controller's own count. The first tab depends on the
// unseen number: 0 opens the contact tab, 3 opens the request tab.
void CModule24Window::ResetView() {
    selectedRow_ = -1;
    ShowListCount(Module24WindowSession().GetModule24FlagA());
    for (std::int32_t n = 1; n <= kButtonCount; ++n) SetButtonsActive({n}, false);
    SetButtonsActive({2}, true);
    SelectTab(Module24WindowController().LoadUnseen() < 1 ? kContactTab : kRequestTab);
}

// Ignores numbers outside the tab range and the tab already shown, so clicking the current tab
// again doesn't send its request twice. Otherwise it first hides the panels and buttons of the old
// tab, so each branch below only has to switch on what it needs.
void CModule24Window::SelectTab(std::int32_t tab) {
    if (tab < kContactTab || tab > kRequestTab || tab == currentTab_) return;
    selectedRow_ = -1;
    SetChildActive(kListPanel, false);
    SetChildActive(kSearchPanel, false);
    SetChildActive(kDetailCard, false);
    for (std::int32_t n = 1; n <= kButtonCount; ++n) SetButtonsActive({n}, false);
    // Button 2 closes the window, so it stays available on every tab.
    SetButtonsActive({2}, true);
    engine::GameObject* root = GetRoot();
    if (UICheckbox* toggle = Module24Child<UICheckbox>(
            root, std::string(kTabPrefix) + std::string(kTabNames[static_cast<std::size_t>(tab)])))
        toggle->set_isChecked(true);
    // Undoes scrolling left by the previous tab. Position and clip range go back together;
    // restoring only one would shift the visible area against the rows.
    if (UIPanel* list = Module24Child<UIPanel>(root, kListPanel)) {
        list->transform()->set_localPosition(listPanelPosition_);
        list->set_clipRange(listPanelClip_);
    }
    currentTab_ = tab;
    if (tab == kRequestTab) {
        // Opening this tab counts as having seen the requests, so the unseen mark is cleared right
        // after they are asked for.
        AskForRequests();
        Module24WindowController().ClearUnseen();
    } else if (tab == kSearchTab) {
        // No packet is sent for this tab. The list panel stays hidden until ShowCandidateList has
        // results to put in it.
        SetChildActive(kSearchPanel, true);
        SetButtonsActive({6}, false);
        SetChildActiveAt(kButtonNames[7], true, button6Position_);
        SetButtonsActive({4, 8}, false);
    } else {
        // Button 11 opens slot 2 of module 40, and the enabled look set here follows the state of
        // that same slot.
        AskForMainList();
        SetButtonsActive({11}, true);
        SetButtonEnabled(kBaseNameA, Module40ForModule24Window().IsSlotDone(2, false));
    }
}

// Sends two bytes, 24 and then 1. The braces matter: they build a string from a list of
// characters, while parentheses would give 24 copies of character 1.
void CModule24Window::AskForMainList() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 24 window: no connection");
    connection->SendPacketDefault(std::string{kModule24WindowModule, 1});
}

// The same two-byte form as AskForMainList, with 2 as the second byte to ask for the requests.
void CModule24Window::AskForRequests() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 24 window: no connection");
    connection->SendPacketDefault(std::string{kModule24WindowModule, 2});
}

// Must map tabs to lists exactly as TabEntry does, since FillRows uses this count as the limit for
// the indexes it passes there. With tab 0, as after Close, the count is 0.
std::int32_t CModule24Window::TabCount() const {
    CModule24Controller& module24 = Module24WindowController();
    switch (currentTab_) {
        case kRequestTab: return module24.GetRequestCount();
        case kSearchTab: return module24.GetSecondListCount();
        case kContactTab: return module24.GetEntryCount();
        default: return 0;
    }
}

// The index starts at 0, so a caller holding a row number subtracts one first.
CModule24Entry* CModule24Window::TabEntry(std::int32_t index) const {
    CModule24Controller& module24 = Module24WindowController();
    switch (currentTab_) {
        case kRequestTab: return module24.GetRequestAt(index);
        case kSearchTab: return module24.GetCandidateAt(index);
        case kContactTab: return module24.GetEntryAt(index);
        default: return nullptr;
    }
}

// EnsureRows hides the whole pool and FillRows switches back on the rows that have an entry, so
// rows of a longer earlier list disappear. The search branch doesn't show the list panel, as
// ShowCandidateList does that. The count at the end is that of the contact list, whichever tab is
// open.
void CModule24Window::RefreshList() {
    UpdateMessageBadge();
    if (currentTab_ == kRequestTab) {
        SetChildActive(kListPanel, true);
        EnsureRows(TabCount());
        // Buttons 9 and 10 act on the whole request list, so they appear only when it holds at
        // least one.
        if (TabCount() >= 1) SetButtonsActive({9, 10}, true);
        FillRows();
    } else if (currentTab_ == kSearchTab) {
        EnsureRows(TabCount());
        FillRows();
    } else if (currentTab_ == kContactTab) {
        SetChildActive(kListPanel, true);
        EnsureRows(TabCount());
        FillRows();
    }
    ShowListCount(Module24WindowController().GetEntryCount());
}

// A negative count is shown as 0.
void CModule24Window::ShowListCount(std::int32_t count) {
    engine::GameObject* root = GetRoot();
    if (UILabel* label = Module24Child<UILabel>(root, kCountLabel))
        label->set_text(std::to_string(count < 0 ? 0 : count) + std::string(kSeparator));
    if (UILabel* label = Module24Child<UILabel>(root, kCapacityLabel)) label->set_text(std::to_string(kCapacity));
}

// The pool only grows. With 5 rows, a count of 8 adds rows 6 to 8, while a count of 3 adds none
// and FillRows later uses the first 3. Rows come out of here hidden.
void CModule24Window::EnsureRows(std::int32_t count) {
    if (count > static_cast<std::int32_t>(rows_.size())) {
        engine::GameObject* model = rowTemplate_.get();
        engine::GameObject* host = gameObject();
        while (static_cast<std::int32_t>(rows_.size()) < count) {
            engine::GameObject* row = NewRow();
            if (!row) {
                // Without a template no row comes; the count goes on all the same.
                rows_.emplace_back();
                // The empty entry has already raised the size, so the loop still reaches its end.
                continue;
            }
            // Taken before the row is stored, so with 4 rows present this is 5 and the name
            // becomes "Row005". The zero padding keeps names in number order when sorted as text,
            // so "Row010" follows "Row009".
            const auto k = static_cast<int>(rows_.size() + 1);
            row->transform()->SetParent(model->transform()->parent(), false);
            row->transform()->set_localPosition(model->transform()->localPosition());
            row->transform()->set_localScale(model->transform()->localScale());
            row->set_name(fmt::format("Row{:03}", k));
            // The portrait is fetched under the row's name, so the name has to be set first.
            PlacePortrait(row, row->name());
            CCommonUtil::SetButtonMessage(row, k, host, kSelectRowMethod, 0);
            rows_.emplace_back(row);
            engine::Ref<CModule24Window> self(this);
            // The inner button opens the player's profile, while a click on the row itself selects
            // it; both carry the same 1-based number.
            CCommonUtil::BindImageButton(Module24Object(row, kRowButton), k, [self](std::int32_t id) {
                if (CModule24Window* w = self.get()) w->ViewRowPlayer(id);
            });
        }
    }
    for (auto& row : rows_) CCommonUtil::SetObjectActive(row.get(), false);
}

// The copy starts inactive so that an unfilled row is never seen; EnsureRows then moves it beside
// the template.
engine::GameObject* CModule24Window::NewRow() {
    engine::GameObject* model = rowTemplate_.get();
    if (!model) return nullptr;
    engine::GameObject* row = UITools::AddChild(gameObject(), model);
    if (row) row->SetActive(false);
    return row;
}

// Makes the rows siblings of the anchor, not its children. Show passes the template to put them
// back in the list; Close passes the window's own object to take them out of the layout before the
// base class closes it.
void CModule24Window::AttachRowsTo(engine::GameObject* anchor) {
    if (!anchor) return;
    for (auto& ref : rows_) {
        engine::GameObject* row = ref.get();
        if (!row) continue;
        row->transform()->SetParent(anchor->transform()->parent(), false);
        row->transform()->set_localPosition(anchor->transform()->localPosition());
        row->transform()->set_localScale(anchor->transform()->localScale());
        // Only the return to the list renews atlases and colliders, with the template as the
        // model; parked rows don't need them.
        if (anchor == rowTemplate_.get()) {
            CCommonUtil::CopyMissingAtlases(row, anchor);
            CCommonUtil::CopyMissingAtlasesAlt(row, anchor);
            CCommonUtil::RecreateMatchingComponents<engine::BoxCollider>(row, anchor);
        }
    }
}

// Stops at the entry count because the pool may be larger, and the rows left over stay hidden. The
// grid is then flagged to lay itself out again, as the set of visible rows may have changed.
void CModule24Window::FillRows() {
    const std::int32_t count = TabCount();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (static_cast<std::int32_t>(i) >= count) break;
        if (engine::GameObject* row = rows_[i].get()) FillRow(row, TabEntry(static_cast<std::int32_t>(i)));
    }
    if (UIGrid* grid = Module24Child<UIGrid>(GetRoot(), kListGrid)) {
        grid->sorted = true;
        grid->repositionNow = true;
    }
}

// The row is switched on only after the checks, so an empty entry, an id of 0 or an unknown item
// leaves it as hidden as the caller had it. A title id of 0 falls back on kDefaultPortrait.
void CModule24Window::FillRow(engine::GameObject* row, const CModule24Entry* entry) {
    if (!row || !entry || entry->GetId() == 0) return;
    const std::uint16_t itemId = entry->GetTitleId() != 0 ? entry->GetTitleId() : kDefaultPortrait;
    CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = items ? items->GetRow(itemId) : nullptr;
    if (!item) return;
    row->SetActive(true);
    SetModule24RowSprite(row, kRowSprite);
    // The icon is rebuilt only when its item differs from the one wanted, which spares work when a
    // pooled row is refilled with the same one.
    if (CItemIcon* icon = row->GetComponentInChildren<CItemIcon>(true); icon && icon->GetItemId() != itemId) {
        icon->transform()->set_localScale({kModule24IconScale, kModule24IconScale, kModule24IconScale});
        TItemSlot slot;
        slot.ItemId = itemId;
        icon->SetSlot(slot);
    }
    if (UILabel* label = Module24Child<UILabel>(row, kRowName)) label->set_text(entry->GetName());
    if (UILabel* label = Module24Child<UILabel>(row, kRowLevel)) label->set_text(std::to_string(entry->GetLevel()));
    if (UILabel* label = Module24Child<UILabel>(row, kRowFill))
        label->set_text(std::to_string(entry->ContactCount) + std::string(kSeparator) + std::to_string(kCapacity));
    SetTimeLabel(Module24Child<UILabel>(row, kRowTime), entry->OrderKey);
    // Hidden first because ShowRowMessageCount returns without touching the badge outside the
    // contact tab. A reused row would otherwise keep the number it had there.
    CCommonUtil::SetObjectActive(Module24Object(row, kRowMessageBadge), false);
    ShowRowMessageCount(row, entry->GetId(), entry->GetName());
}

// Written as a negated comparison so that NaN gets the no-time text along with zero and negative
// values. A value exactly equal to kLongTime already takes kPrefixB.
void CModule24Window::SetTimeLabel(UILabel* label, float value) const {
    if (!label) return;
    if (!(value > 0.0f)) {
        label->set_text(CTextManager::GetText(kNoTimeText));
        return;
    }
    label->set_text(std::string(value >= kLongTime ? kPrefixB : kPrefixA) + fmt::format("{}", value) +
                    CTextManager::GetText(kTimeText) + std::string(kSuffix));
}

void CModule24Window::ShowRowMessageCount(engine::GameObject* row, std::int32_t id, std::string_view name) {
    if (currentTab_ != kContactTab || !row || id == 0 || name.empty()) return;
    SetModule24CountBadge(Module24Object(row, kRowMessageBadge), Module40ForModule24Window().CountMatching(id, name));
}

// Called from Bind and on each refresh, so it returns quietly when a controller or the root is not
// there yet. The badge lookup before the check accepts a null root.
void CModule24Window::UpdateMessageBadge() {
    CModule40Controller* module40 = CModule40Controller::Find();
    engine::GameObject* badge = Module24Object(GetRoot(), kMessageBadge);
    if (!AppGlobals::GetMainController() || !module40 || !GetRoot()) return;
    SetModule24CountBadge(badge, module40->CountOpenEntries());
}

// The count is stored even if the badge stays hidden. A full contact list hides it: 3 requests
// show while the entries are below kCapacity and not once they reach it.
void CModule24Window::UpdateRequestBadge(std::int32_t count) {
    requestBadge_ = count;
    const bool shown = count != 0 && Module24WindowController().GetEntryCount() < kCapacity;
    engine::GameObject* root = GetRoot();
    if (UISprite* sprite = Module24Child<UISprite>(root, kRequestBadge)) sprite->gameObject()->SetActive(shown);
    if (UILabel* label = Module24Child<UILabel>(root, kRequestBadgeLabel)) {
        label->gameObject()->SetActive(shown);
        if (shown) label->set_text(std::to_string(count));
    }
}

void CModule24Window::SetEmptyHintVisible(bool visible) {
    if (UISprite* hint = Module24Child<UISprite>(GetRoot(), kEmptyHint)) hint->gameObject()->SetActive(visible);
}

// Works as a toggle. Clicking row 2 highlights rows_[1] and stores 2; clicking it again leaves the
// highlight cleared and the buttons hidden, and stores -1. The clearing comes first so that both
// outcomes start from the same plain state.
void CModule24Window::SelectRow(std::int32_t row) {
    for (auto& r : rows_) SetModule24RowSprite(r.get(), kRowSprite);
    SetButtonsActive({1, 3, 5, 12}, false);
    if (rows_.empty() || row < 1 || row > static_cast<std::int32_t>(rows_.size())) return;
    if (row == selectedRow_) {
        selectedRow_ = -1;
        return;
    }
    SetModule24RowSprite(rows_[static_cast<std::size_t>(row - 1)].get(), kSelectedRowSprite);
    selectedRow_ = row;
    // The buttons offered depend on the list the row belongs to. On the search tab, button 4 goes
    // back to its own place, since ShowSearchResult may have moved it to that of button 7.
    if (currentTab_ == kRequestTab) SetButtonsActive({1, 5}, true);
    else if (currentTab_ == kSearchTab) SetChildActiveAt(kButtonNames[4], true, button4Position_);
    else if (currentTab_ == kContactTab) SetButtonsActive({3, 12}, true);
}

void CModule24Window::OnButton(std::int32_t id) {
    if (id <= 0 || id > kButtonCount) return;
    // Row 3 gives index 2. With no selection selectedRow_ is -1, which makes this -2.
    const std::int32_t index = selectedRow_ - 1;
    CModule24Controller& module24 = Module24WindowController();
    switch (id) {
        case 1:
            // A result of 0 means nothing was accepted, so the list and buttons stay as they are.
            if (module24.AcceptRequest(index) != 0) {
                RefreshList();
                SetButtonsActive({1, 3, 5}, false);
            }
            break;
        case 2: Close(); break;
        case 3: {
            // A nonzero debug flag skips the limit. Otherwise removal is refused only above
            // kRemovalLimit; a value equal to it still passes.
            if (AppGlobals::DebugFlag == 0 && Module24WindowSession().GetModule24FlagB() > kRemovalLimit) {
                if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kRemovalRefusedTip);
                return;
            }
            const CModule24Entry* entry = module24.GetEntryAt(index);
            if (!entry) return;
            const std::string question = CTextManager::GetText(kRemoveQuestionHead) + std::string(kPrefixA) +
                                         entry->GetName() + std::string(kSuffix) +
                                         CTextManager::GetText(kRemoveQuestionTail);
            CManagerHub* hub = AppGlobals::GetHub();
            CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
            if (!dialog) throw engine::NullReferenceError("module 24 window: no confirm dialog");
            engine::Ref<CModule24Window> self(this);
            // The callback carries no index: RemoveSelectedConfirmed reads selectedRow_ when the
            // player confirms, so the selection must still be in place then.
            dialog->Show(GetRoot(), question, [self] {
                if (CModule24Window* w = self.get()) w->RemoveSelectedConfirmed();
            }, {}, 0);
            break;
        }
        case 4:
            if (module24.RequestCandidate(index) != 0) {
                RefreshList();
                SetChildActive(kDetailCard, false);
                SetButtonsActive({4}, false);
                // Button 8 requests every candidate at once, so it goes when the last one has left
                // the list.
                if (module24.GetSecondListCount() == 0) SetButtonsActive({8}, false);
            }
            break;
        case 5:
            module24.RejectRequest(index);
            RefreshList();
            SetButtonsActive({1, 5}, false);
            break;
        // Returns to the search form with the same button layout that SelectTab sets for this tab:
        // 7 stands where 6 was.
        case 6:
            SetChildActive(kSearchPanel, true);
            SetChildActive(kDetailCard, false);
            SetChildActive(kListPanel, false);
            SetButtonsActive({6}, false);
            SetChildActiveAt(kButtonNames[7], true, button6Position_);
            SetButtonsActive({8, 4}, false);
            break;
        case 7:
            // The reverse of button 6: once the command has gone through, 6 comes back and 7
            // returns to its own place, so the two don't overlap.
            if (module24.SendCmd13() != 0) {
                SetChildActive(kSearchPanel, false);
                SetChildActive(kListPanel, false);
                SetButtonsActive({6}, true);
                SetChildActiveAt(kButtonNames[7], true, button7Position_);
            }
            break;
        case 8:
            if (module24.RequestAllCandidates() != 0) {
                SetButtonsActive({8, 4}, false);
                RefreshList();
            }
            break;
        case 9:
        case 10:
            if (id == 9) module24.AcceptAllRequests();
            else module24.RejectAllRequests();
            SetButtonsActive({9, 10, 1, 5}, false);
            RefreshList();
            break;
        case 11: {
            CManagerHub* hub = AppGlobals::GetHub();
            CModule40Window* module40Window = hub ? hub->GetModule40Window() : nullptr;
            if (Module40ForModule24Window().IsSlotDone(2, true) && module40Window) module40Window->Open(2, "", 0);
            break;
        }
        case 12:
            // An entry needs both a nonzero id and a name, the same pair ShowRowMessageCount
            // requires before it counts messages.
            if (selectedRow_ > 0)
                if (const CModule24Entry* entry = module24.GetEntryAt(index);
                    entry && entry->GetId() != 0 && !entry->GetName().empty())
                    Module40ForModule24Window().PresentEntry(entry->GetId(), entry->GetName());
            break;
        default: break;
    }
}

void CModule24Window::RemoveSelectedConfirmed() {
    if (Module24WindowController().RemoveContact(selectedRow_ - 1) != 0) {
        RefreshList();
        SetButtonsActive({1, 3}, false);
    }
}

// The fields are cleared only after the controller call, so GetSearchText can still deliver the
// typed name while the search is being made.
void CModule24Window::Search() {
    Module24WindowController().SearchByName();
    if (UIInput* input = Module24Child<UIInput>(GetRoot(), kSearchInput)) input->set_text({});
    if (UILabel* label = Module24Child<UILabel>(GetRoot(), kSearchInput)) label->set_text({});
}

std::string CModule24Window::GetSearchText() const {
    engine::GameObject* root = GetRoot();
    if (UIInput* input = Module24Child<UIInput>(root, kSearchInput)) return input->text();
    UILabel* label = Module24Child<UILabel>(root, kSearchInput);
    return label ? label->text() : std::string();
}

// Does nothing on another tab, so a result that arrives after the player has moved on can't draw
// over it. FillRow both fills and shows the card, and button 4 takes the place of button 7 for as
// long as a single result is shown.
void CModule24Window::ShowSearchResult() {
    if (currentTab_ != kSearchTab) return;
    SetChildActive(kSearchPanel, true);
    SetChildActiveAt(kButtonNames[4], true, button7Position_);
    FillRow(detailCard_.get(), &Module24WindowController().GetCurrentEntry());
    SetModule24RowSprite(detailCard_.get(), kSelectedRowSprite);
}

// The tab check guards against late results here too. The form gives way to the list panel before
// RefreshList, which on this tab fills rows but doesn't show the panel.
void CModule24Window::ShowCandidateList() {
    if (currentTab_ != kSearchTab) return;
    SetChildActive(kSearchPanel, false);
    SetChildActive(kListPanel, true);
    SetButtonsActive({8}, true);
    SetButtonsActive({4}, false);
    RefreshList();
}

// Mode and subject are set before the open request so that the profile opens on the right player.
// The record is newly made and handed over by move, so the profile window owns it. The main
// content is only hidden, and ReturnToList shows it again.
void CModule24Window::ViewSearchResult() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr;
    if (!module23) return;
    module23->SetViewMode(CModule23Window::kFromModule24Window);
    auto record = std::make_unique<CPlayerInfo>(0);
    record->FillFromModule24Entry(&Module24WindowController().GetCurrentEntry());
    module23->SetSubject(std::move(record));
    module23->RequestOpen();
    SetChildActive(kMainContent, false);
}

void CModule24Window::ViewRowPlayer(std::int32_t row) {
    if (row <= 0) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr;
    if (!module23) return;
    module23->SetViewMode(CModule23Window::kFromModule24Window);
    auto record = std::make_unique<CPlayerInfo>(0);
    record->FillFromModule24Entry(TabEntry(row - 1));
    module23->SetSubject(std::move(record));
    module23->RequestOpen();
    SetChildActive(kMainContent, false);
    // The viewed row becomes the selected one, so RemoveSelected acts on the player on display:
    // row 4 stands for entry 3.
    selectedRow_ = row;
}

// Undoes what the two view methods did: the main content comes back and the profile window drops
// the listed player and returns to its own.
void CModule24Window::ReturnToList() {
    SetChildActive(kMainContent, true);
    SetButtonEnabled(kBaseNameB, Module40ForModule24Window().IsSlotDone(1, false));
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr) module23->ResetToOwn();
}

// Unlike RemoveSelectedConfirmed, this also returns from the profile to the list, and it tells the
// caller whether a contact was removed. On false nothing on screen has changed.
bool CModule24Window::RemoveSelected() {
    if (Module24WindowController().RemoveContact(selectedRow_ - 1) == 0) return false;
    RefreshList();
    ReturnToList();
    return true;
}

// The object is found under kButtonPrefix plus the base name, while the sprite names are the base
// name plus a suffix. Disabled, the three states share one sprite, so hovering or pressing changes
// nothing.
void CModule24Window::SetButtonEnabled(std::string_view baseName, bool enabled) {
    CImageButton* button =
        Module24Child<CImageButton>(GetRoot(), std::string(kButtonPrefix) + std::string(baseName));
    if (!button) return;
    button->set_enabled(enabled);
    const std::string base(baseName);
    if (enabled) {
        button->normalSprite = base + std::string(kEnabledSuffix);
        button->hoverSprite = button->pressedSprite = base + std::string(kPressedSuffix);
    } else {
        button->normalSprite = button->hoverSprite = button->pressedSprite = base + std::string(kDisabledSuffix);
    }
    // The fields above only name the sprites for each state; this puts the new one on the visible
    // sprite at once.
    CCommonUtil::SetSpriteName(button->gameObject()->GetComponentInChildren<UISprite>(true), button->normalSprite);
}

// Uses the same field as OpenWithCloseCallback, so the later call of the two decides which
// callback runs.
void CModule24Window::OpenWithCallback(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    RequestOpen();
}

void CModule24Window::Close() {
    // The rows have to leave the layout before the base class closes it, so that the pool can be
    // used again by the next Show.
    AttachRowsTo(gameObject());
    CWindowBase::Close();
    // The field is emptied before the call, so this callback can't run twice, and one stored while
    // it runs isn't wiped out afterwards.
    if (std::function<void()> onClose = std::exchange(onClose_, nullptr)) onClose();
    CManagerHub* hub = AppGlobals::GetHub();
    // Not while the profile shows a listed player over this window.
    if (CModule23Window* module23 = hub ? hub->GetModule23Window() : nullptr; module23 && !module23->IsShown())
        module23->ResetToOwn();
    if (onClose_) {
        auto callback = std::move(onClose_);
        onClose_ = nullptr;
        callback();
    }
    for (auto& row : rows_) CCommonUtil::SetObjectActive(row.get(), false);
    // With no current tab, results that arrive after closing are ignored by ShowSearchResult and
    // ShowCandidateList, and the next Show can select the same tab afresh.
    currentTab_ = 0;
    if (hub) hub->RefreshGameState();
}
