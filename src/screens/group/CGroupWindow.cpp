/*
 * Lists groups in three tabs and sends the player's start, claim and list requests to the server.
 * Update notices a newly attached root and has StartWindow bind its parts and choose a tab;
 * ShowTab then fills the rows from the group list handler. The ids carried by row messages are
 * indexes into shownEntries_, so they hold only until the next ShowTab or Close. The cloned rows
 * outlive a layout: Close parks them outside the root and BindLayout brings them back. Claimed ids
 * live in the handler, which lets them survive a rebuild of the list.
 */
#include "screens/group/CGroupWindow.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable03.h"
#include "core/WallClockSecond.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CGroupInfo.h"
#include "player/CGroupListHandler.h"
#include "player/CItemMarkLists.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "widgets/CItemIcon.h"
#include "widgets/CRewardRowList.h"
#include "widgets/CStatusBadge.h"

// The tab, row, claim and detail buttons name their target method in SetButtonMessage, so a method
// used that way has to stay in this list under the same name.
ENGINE_REGISTER(CGroupWindow, ENGINE_METHOD(SelectTab), ENGINE_METHOD(SelectRow), ENGINE_METHOD(ShowRowDetails),
                ENGINE_METHOD(ClaimRow), ENGINE_METHOD(ResetClaimsAndText), ENGINE_METHOD(ShowTextEntry),
                ENGINE_METHOD(SelectFirstRow), ENGINE_METHOD(OnCloseButton));

namespace {

// For the claim methods, which cannot go on without the handler. The exception ends them before an
// id is marked or a request is sent; ShowTab calls Find itself and settles for an empty list.
CGroupListHandler& GroupHandler() {
    CGroupListHandler* handler = CGroupListHandler::Find();
    if (!handler) throw engine::NullReferenceError("group window: no group list handler");
    return *handler;
}

// The range is checked before the id is narrowed to 16 bits. Without that, 65537 would turn into 1
// and fetch another type's row; zero, negative and larger ids give null instead.
const CDataTable03Row* GroupTypeRow(const CGroupInfo& entry) {
    const CDataTable03* table = CTableRegistry::GetTable03();
    return table && entry.TypeId > 0 && entry.TypeId <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(entry.TypeId))
                                                               : nullptr;
}

// Throws without a connection, so whatever a caller places after the send is skipped in that case.
// Callers order their steps with this in mind.
void SendGroupRequest(const std::string& message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("group window: no connection to send on");
    connection->SendPacketDefault(message);
}

void GroupTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

// Accepts null, so the result of a lookup can be passed in unchecked, and calls SetActive only
// when the object's own flag really changes.
void GroupShowPart(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// For references to components, whose game object is switched. References to game objects go
// through get() to the overload above.
template <class T>
void GroupShowPart(const engine::Ref<T>& part, bool active) {
    if (T* p = part.get()) GroupShowPart(p->gameObject(), active);
}

std::int32_t GroupLocalPlayerId() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->playerId : 0;
}

CRewardRowList* GroupGuideTriggers() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetRewardRowList() : nullptr;
}

}  // namespace

CGroupWindow::CGroupWindow() { destroyOnClose_ = true; }

// Copies the base part only. The rows, shown entries, tab and texts of the new window start from
// their defaults, so two windows never share pooled rows.
CGroupWindow::CGroupWindow(const CGroupWindow& other) : CWindowBase(other) {}

void CGroupWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::GroupWindow, this);
}

// The registry is confirmed before the static GetTable03 is asked. ShowTab leaves the list empty
// while this is false.
bool CGroupWindow::IsTableReady() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc && mc->GetTableRegistry() && CTableRegistry::GetTable03();
}

// ---- opening and closing

void CGroupWindow::Show() {
    Guard([this] {
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// Every frame, at the window's turn: a root attached since the last frame is
// set up, and a new second of the wall clock is a tick. It is the window's
// guard written out, so the usual frame (a clock read and a compare) calls
// nothing more. Only a store of the root can bring one that is not yet set
// up (the bound root shares its handle's life), so the root is looked at
// only in a frame after the base counted a store.
void CGroupWindow::Update() {
    try {
        if (const std::uint32_t writes = GetRootWrites(); writes != seenRootWrites_) {
            // Stored before the setup runs, so an exception from StartWindow is logged once and
            // not again in each following frame.
            seenRootWrites_ = writes;
            if (const engine::GameObject* root = GetRoot(); root && boundRoot_.get() != root) StartWindow();
        }
        const std::uint8_t second = ReadWallClockSecond();
        // Tests for a difference, not an increase, so the step from 59 back to 0 counts too. A
        // stall of several seconds yields one tick, not several. The new value is stored before
        // Tick, so a tick that throws is not repeated within the same second.
        if (second == lastSecond_) return;
        lastSecond_ = second;
        Tick();
    } catch (const std::exception& e) {
        LogError(e);
    }
}

void CGroupWindow::StartWindow() {
    engine::GameObject* root = GetRoot();
    boundRoot_ = root;
    BindEvents();
    BindLayout(*root);
    SendWindowState(true);
    // SelectTab returns early when the tab is already current. With the number left from the last
    // opening, say 1, choosing tab 1 again would skip ShowTab and leave the new layout without
    // rows.
    currentTab_ = 0;
    RefreshButtons();
    // Must follow BindLayout: filling a tab needs the tab boxes, the grid and the template row
    // found there.
    ChooseFirstTab();
    CCommonUtil::AddCollidedChild(root);
    if (engine::BoxCollider* collider = root->GetComponent<engine::BoxCollider>()) collider->set_enabled(false);
    if (guideTarget_ && slotListButton_)
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CGuideController* guide = hub->GetGuideController()) guide->AllowObject(slotListButton_->gameObject());
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule3Cmd103Window* gauge = hub ? hub->GetModule3Cmd103Window() : nullptr) gauge->SetFlag(1);
    if (const CPlayerInfo* player = AppGlobals::GetSession()) {
        countRelay_.SetCount(player->GetStat3());
        countRelay_.SetLimit(player->GetStat4());
    }
    if (CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr) lists->ShowActiveTotals();
    // Close saved the label's text before the root went away, and it is put back here. An empty
    // save, as after ResetClaimsAndText, shows the standard text.
    if (UILabel* label = textLabel_.get())
        label->set_text(savedText_.empty() ? CTextManager::GetText(kTextNoText) : savedText_);
}

void CGroupWindow::BindLayout(engine::GameObject& root) {
    auto find = [&root](std::string_view path) { return CCommonUtil::FindChild(&root, path); };
    // Wires one button by its path from the root and returns null when the part is absent. The
    // click handler holds a reference to the window, not a bare this, so a click that arrives
    // after the window is gone does nothing.
    auto button = [&](std::string_view path, void (CGroupWindow::*method)()) -> CImageButton* {
        engine::GameObject* object = find(path);
        if (!object) return nullptr;
        engine::Ref<CGroupWindow> self(this);
        return CCommonUtil::SetupImageButton(object, [self, method] {
            if (CGroupWindow* w = self.get()) (w->*method)();
        });
    };
    // The hint panel's two buttons must be there once the panel is.
    hintPanel_ = find(kHintPanelName);
    if (engine::GameObject* hint = hintPanel_.get()) {
        for (std::string_view name : {kHintButton1Name, kHintButton2Name}) {
            engine::GameObject* object = CCommonUtil::FindChild(hint, name);
            if (!object) throw engine::NullReferenceError(fmt::format("group window: no hint button {}", name));
            button(fmt::format("{}/{}", kHintPanelName, name), &CGroupWindow::HideHint);
        }
        hint->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -32.0f));
        hint->SetActive(false);
    }
    generalButton_ = button(kGeneralButtonName, &CGroupWindow::ShowHint);
    closeButton_ = button(kCloseButtonName, &CGroupWindow::OnCloseButton);
    slotListButton_ = button(kSlotListButtonName, &CGroupWindow::OpenSlotList);
    RefreshSlotListButton();
    startButton_ = button(kStartButtonName, &CGroupWindow::ConfirmSelected);
    claimAllButton_ = button(kClaimAllButtonName, &CGroupWindow::ClaimAll);
    for (std::int32_t n = 1; n <= 3; ++n) {
        engine::GameObject* tab = find(fmt::format("{}{}", kTabPrefix, n));
        // The arrays are indexed by the tab number itself, 1 to 3, so element 0 stays unused. Each
        // element is reset before the tab is tested, so nothing from a former root remains when a
        // tab is missing.
        const auto i = static_cast<std::size_t>(n);
        tabBoxes_[i] = tab ? tab->GetComponent<UICheckbox>() : nullptr;
        tabBadges_[i] = nullptr;
        tabBadgeLabels_[i] = nullptr;
        tabBadgeSprites_[i] = nullptr;
        if (!tab) continue;
        CCommonUtil::SetButtonMessage(tab, n, gameObject(), kSelectTabMethod, 3);
        engine::GameObject* badge = CCommonUtil::FindChild(tab, kBadgeName);
        tabBadges_[i] = badge;
        if (badge) {
            tabBadgeLabels_[i] = CCommonUtil::FindChildComponent<UILabel>(badge, kBadgeLabelName);
            // Tab 3 gets no sprite reference; its element stays null and has to be tested before
            // use.
            if (n < 3) tabBadgeSprites_[i] = CCommonUtil::FindChildComponent<UISprite>(badge, kBadgeSpriteName);
            badge->SetActive(false);
        }
    }
    extraButton_ = button(kExtraButtonName, &CGroupWindow::ShowTextEntry);
    if (engine::GameObject* badge = find(kStatusBadgeName)) {
        statusBadge_ = badge->GetComponent<CStatusBadge>();
        if (!statusBadge_) statusBadge_ = badge->AddComponent<CStatusBadge>();
    }
    engine::GameObject* list = find(kListName);
    listPanel_ = list ? list->GetComponent<UIPanel>() : nullptr;
    grid_ = list ? CCommonUtil::FindChild(list, kGridName) : nullptr;
    templateRow_ = grid_ ? CCommonUtil::FindChild(grid_.get(), kTemplateRowName) : nullptr;
    // The template doubles as the first row of the list. ShowTab shows it again once there is an
    // entry for it.
    GroupShowPart(templateRow_.get(), false);
    countView_.Bind(find(kCountPanelName));
    costView_.Bind(find(kCostPanelName));
    textLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kTextLabelName);
    emptyPanel_ = find(kEmptyPanelName);
    emptyLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kEmptyLabelName);
    GroupShowPart(emptyPanel_.get(), false);
    GroupShowPart(emptyLabel_, false);
    textEntryPanel_ = find(kTextEntryName);
    if (engine::GameObject* entry = textEntryPanel_.get()) {
        engine::GameObject* box = CCommonUtil::FindChild(entry, kTextEntryBoxName);
        textInput_ = box ? CCommonUtil::FindChildComponent<UIInput>(box, kTextInputName) : nullptr;
        if (UIInput* input = textInput_.get())
            if (UILabel* label = input->label.get()) label->set_text("");
        const std::string boxPath = fmt::format("{}/{}/", kTextEntryName, kTextEntryBoxName);
        button(boxPath + std::string(kSubmitButtonName), &CGroupWindow::SubmitText);
        button(boxPath + std::string(kCancelButtonName), &CGroupWindow::HideTextEntry);
        entry->SetActive(false);
    }
    // The pool comes back from where the last close parked it.
    if (claimAllButton_ && grid_) {
        // Parked rows have given up their atlas, so a sprite of the new layout has to supply it.
        // The claim-all button serves as that source, and without it or the grid the rows stay
        // where they are.
        UISprite* sprite = claimAllButton_->GetComponent<UISprite>();
        ParkRows(grid_.get(), sprite ? sprite->atlasAsset() : nullptr);
    }
}

// Works in both directions, and the atlas decides which. With one, the rows are moved under the
// parent, tied to the current drag panel and given the atlas; with null, they are moved away and
// let go of their icons and atlas. In both cases they end up inactive.
void CGroupWindow::ParkRows(engine::GameObject* parent, const std::shared_ptr<UIAtlas>& atlas) {
    UIDraggablePanel* drag = atlas && listPanel_ ? listPanel_->GetComponent<UIDraggablePanel>() : nullptr;
    for (auto it = rowPool_.rbegin(); it != rowPool_.rend(); ++it) {
        engine::GameObject* row = it->get();
        // A pooled row may have been destroyed in the meantime. Its element stays in place, and
        // RowFor puts a new clone there.
        if (!row) continue;
        row->SetActive(false);
        row->transform()->SetParent(parent ? parent->transform() : nullptr, false);
        if (drag)
            if (UIDragPanelContents* contents = row->GetComponent<UIDragPanelContents>()) contents->draggablePanel = drag;
    }
    // Reaches the icons through shownEntries_, so Close has to call this before it clears that
    // list.
    if (!atlas)
        for (const auto& entry : shownEntries_)
            if (CItemIcon* icon = entry ? entry->GetItemPanel() : nullptr) icon->Clear();
    // The rows were switched off above, so the search must include inactive objects, hence the
    // true. Setting a null atlas drops the rows' shares in it while they are parked.
    for (auto it = rowPool_.rbegin(); it != rowPool_.rend(); ++it)
        if (engine::GameObject* row = it->get())
            for (UISprite* sprite : row->GetComponentsInChildren<UISprite>(true)) sprite->set_atlas(atlas);
}

void CGroupWindow::Close() {
    Guard([this] {
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        // Comes before the base close because the rows are children of the root, which is marked
        // for destruction on close. Moved under the anchor, they can be used again at the next
        // opening.
        ParkRows(anchor ? anchor->gameObject() : nullptr, nullptr);
        // The entries are shared with the handler and live on after the window, so each must let
        // go of its row here.
        for (const auto& entry : shownEntries_)
            if (entry) entry->SetRoot(nullptr);
        shownEntries_.clear();
        // A requested tab counts for one opening only; the next one chooses by notices again.
        requestedTab_ = 0;
        if (UILabel* label = textLabel_.get()) savedText_ = label->text();
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        // Sent after the base close, because a missing connection throws here and would otherwise
        // keep the window from closing. The guide event below is skipped in that case.
        SendWindowState(false);
        if (!suppressGuideClose_) ReportGuideEvent(2);
    });
}

// The flag is added only when the list accepted the entry, so a refused entry leaves no flag
// behind.
void CGroupWindow::ReportGuideEvent(std::int32_t kind) {
    if (CRewardRowList* triggers = GroupGuideTriggers())
        if (triggers->AddEntry(this, kind)) triggers->AddEntryFlag(kind);
}

void CGroupWindow::OnCloseButton() {
    Guard([this] {
        CRewardRowList* triggers = GroupGuideTriggers();
        // Kind 1 stays locked over the close request and its own report, and is unlocked last. The
        // button thus reports kind 1, apart from the kind 2 that Close reports.
        if (triggers) triggers->LockKind(1);
        RequestClose();
        if (triggers && triggers->AddEntry(this, 1)) triggers->AddEntryFlag(1);
        if (triggers) triggers->UnlockKind(1);
        suppressGuideClose_ = false;
    });
}

// The request is three bytes: module, command and 1 for opened or 0 for closed. StartWindow and
// Close send the two halves of the pair.
void CGroupWindow::SendWindowState(bool opened) {
    SendGroupRequest(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdWindowState) +
         CPacketCodec::EncodeByte(opened ? 1 : 0));
}

void CGroupWindow::ShowHint() { GroupShowPart(hintPanel_.get(), true); }

void CGroupWindow::HideHint() { GroupShowPart(hintPanel_.get(), false); }

// ---- tabs

void CGroupWindow::ChooseFirstTab() {
    const std::int32_t c1 = CountGroupNotices(1);
    const std::int32_t c2 = CountGroupNotices(2);
    const std::int32_t c5 = CountGroupNotices(5);
    // A requested tab wins over the notices. Otherwise tab 3 is chosen only when kind 5 alone has
    // some: counts of 0, 0 and 2 for kinds 1, 2 and 5 give tab 3, 0, 4 and 2 give tab 2, and 3, 4
    // and 2 or all zeros give tab 1.
    if (requestedTab_ != 0) SelectTab(requestedTab_);
    else if (c1 <= 0 && c2 > 0) SelectTab(2);
    else if (c1 > 0 || c2 > 0 || c5 <= 0) SelectTab(1);
    else SelectTab(3);
}

// Changes the number and the buttons but not the rows. A following SelectTab with the same number
// returns early, so ShowTab is the call that refills the list.
void CGroupWindow::SetTab(std::int32_t tab) {
    currentTab_ = tab;
    RefreshButtons();
}

void CGroupWindow::SelectTab(std::int32_t tab) {
    Guard([&] {
        if (!GetRoot()) return;
        // Done before the early return below, so pressing the current tab also forgets the
        // selection, and the next press on a row selects it instead of starting it. The boxes are
        // set before the return for a similar reason: exactly the pressed tab stays checked.
        selectedRow_ = -1;
        for (std::int32_t n = 1; n <= 3; ++n)
            if (UICheckbox* box = tabBoxes_[static_cast<std::size_t>(n)].get()) box->set_isChecked(n == tab);
        if (tab == currentTab_) return;
        currentTab_ = tab;
        RefreshButtons();
        ShowTab(tab);
    });
}

void CGroupWindow::RefreshButtons() {
    // Tab 0, which is current while StartWindow sets up, does not count as a group tab.
    const bool groupTab = currentTab_ == 1 || currentTab_ == 2;
    GroupShowPart(closeButton_, true);
    GroupShowPart(slotListButton_, groupTab);
    GroupShowPart(startButton_, groupTab);
    GroupShowPart(claimAllButton_, !groupTab && CountGroupNotices(5) > 0);
}

// Tabs 1 and 2 split the entries between them. An entry whose row has int2 = 2 goes to tab 2 if
// its Category is set and to tab 1 if not; with int2 = 1 it goes to tab 1 either way. One without
// a table row belongs to neither.
bool CGroupWindow::InTab(const CGroupInfo& entry, std::int32_t tab) {
    if (tab == 3) return true;
    const CDataTable03Row* row = GroupTypeRow(entry);
    if (!row) return false;
    const bool first = row->Data().int2 == 1 || !entry.Category;
    return tab == 1 ? first : !first;
}

// Row 0 is the template and row k is rowPool_[k - 1], so k = 3 uses element 2. A new clone is
// appended at the end, which fits only if the caller raises k one step at a time, as ShowTab does.
// Null means there is no template.
engine::GameObject* CGroupWindow::RowFor(std::size_t k) {
    if (k == 0) return templateRow_.get();
    if (rowPool_.size() > k - 1 && rowPool_[k - 1]) return rowPool_[k - 1].get();
    engine::GameObject* clone = engine::Object::Instantiate(templateRow_.get());
    if (rowPool_.size() > k - 1) rowPool_[k - 1] = clone;
    else rowPool_.emplace_back(clone);
    return clone;
}

// Does not skip the current tab as SelectTab does, so it can also rebuild the rows after the
// handler's lists have changed.
void CGroupWindow::ShowTab(std::int32_t tab) {
    Guard([&] {
        if (!GetRoot()) return;
        currentTab_ = tab;
        RefreshButtons();
        for (const auto& entry : shownEntries_)
            if (entry) entry->SetRoot(nullptr);
        shownEntries_.clear();
        CGroupListHandler* handler = CGroupListHandler::Find();
        if (!handler || !IsTableReady()) return;
        TGroupList& source = tab == 3 ? handler->GetMemberGroups() : handler->GetGroups();
        const std::vector<std::int32_t>& claimed = handler->GetClaimedIds();
        for (const auto& shared : source) {
            CGroupInfo* entry = shared.get();
            if (!entry) continue;
            // Done before the filter, so an entry that is left out of this tab does not keep a row
            // from an earlier one.
            entry->SetRoot(nullptr);
            if (!GroupTypeRow(*entry) || !InTab(*entry, tab)) continue;
            // Counts the rows shown so far, not the position in the source. If the first source
            // entry is filtered out, the second gets k = 0, which keeps the ids equal to the
            // indexes in shownEntries_.
            const std::size_t k = shownEntries_.size();
            engine::GameObject* row = RowFor(k);
            if (!row) continue;
            entry->SetRoot(row);
            if (k == 0) {
                // This row is the template itself, and later rows may be cloned from it, so its
                // highlight is cleared before that happens.
                entry->SetSelected(false);
            } else {
                if (UIPanel* clip = row->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(clip, true);
                // The name carries k + 1, so the second row, k = 1, is numbered 2. The grid is
                // laid out below with sorting on, so these names matter for the order.
                row->set_name(fmt::format(fmt::runtime(kRowNameFormat), k + 1) + std::string(kRowNameSuffix));
                row->transform()->SetParent(templateRow_->transform()->parent(), false);
                row->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                row->SetActive(true);
            }
            const auto id = static_cast<std::int32_t>(k);
            const CGroupInfo::TWidgets& w = entry->GetWidgets();
            if (CImageButton* claim = w.actionButton.get()) {
                claim->id = id;
                // An id already claimed keeps its button disabled after a rebuild, when the row
                // object may have served another entry before.
                claim->SetEnabled(std::find(claimed.begin(), claimed.end(), entry->Id) == claimed.end());
                CCommonUtil::SetButtonMessage(claim->gameObject(), id, gameObject(), kClaimMethod, 0);
            }
            if (CImageButton* details = w.buttonA.get()) {
                details->id = id;
                CCommonUtil::SetButtonMessage(details->gameObject(), id, gameObject(), kDetailsMethod, 0);
            }
            CCommonUtil::SetButtonMessage(row, id, gameObject(), kSelectRowMethod, 0);
            shownEntries_.push_back(shared);
        }
        const std::int32_t mode = tab == 1 ? 1 : tab == 2 ? 2 : 3;
        for (const auto& entry : shownEntries_) entry->SetMode(mode);
        GroupShowPart(templateRow_.get(), !shownEntries_.empty());
        if (engine::GameObject* grid = grid_.get())
            if (UIGrid* layout = grid->GetComponent<UIGrid>()) {
                layout->sorted = true;
                layout->RepositionImmediately();
            }
        // The first entry uses the template, so four entries need three pooled rows and hiding
        // starts at element 3. The empty case is separate because size() - 1 would wrap around to
        // a huge unsigned value.
        const std::size_t keep = shownEntries_.empty() ? 0 : shownEntries_.size() - 1;
        for (std::size_t i = keep; i < rowPool_.size(); ++i) GroupShowPart(rowPool_[i].get(), false);
        ResetScroll();
        ShowEmpty(tab, shownEntries_.empty());
        RefreshTabBadges();
        RefreshClaimBadge();
    });
}

void CGroupWindow::ResetScroll() {
    UIPanel* panel = listPanel_.get();
    if (!panel) return;
    engine::Transform* t = panel->transform();
    engine::Vector3 p = t->localPosition();
    const float former = p.y;
    p.y = kListTop;
    t->set_localPosition(p);
    engine::Vector4 clip = panel->clipRange();
    // Moves the clip by the opposite amount, so the visible area stays in place while the content
    // returns to the top. With the panel 100 above kListTop, y falls by 100 and clip.y grows by
    // 100.
    clip.y -= kListTop - former;
    panel->set_clipRange(clip);
}

void CGroupWindow::ShowEmpty(std::int32_t tab, bool empty) {
    GroupShowPart(emptyPanel_.get(), empty);
    GroupShowPart(emptyLabel_, empty);
    if (!empty) return;
    // The tab is checked before it indexes kEmptyTexts; a number outside 1 to 3 gives an empty
    // text.
    if (UILabel* label = emptyLabel_.get())
        label->set_text(tab >= 1 && tab <= 3 ? CTextManager::GetText(kEmptyTexts[static_cast<std::size_t>(tab)]) : "");
}

// ---- rows

CGroupInfo* CGroupWindow::ShownEntry(std::int32_t row) const {
    return row >= 0 && row < static_cast<std::int32_t>(shownEntries_.size())
               ? shownEntries_[static_cast<std::size_t>(row)].get()
               : nullptr;
}

// An index out of range changes nothing, so the former selection stays.
void CGroupWindow::HighlightRow(std::int32_t row) {
    if (row < 0 || row >= static_cast<std::int32_t>(shownEntries_.size())) return;
    for (std::size_t j = 0; j < shownEntries_.size(); ++j)
        if (CGroupInfo* entry = shownEntries_[j].get()) entry->SetSelected(static_cast<std::int32_t>(j) == row);
    selectedRow_ = row;
}

// The first press on a row selects it, and a second press on the same row confirms it. In tab 3
// the second press has no effect.
void CGroupWindow::SelectRow(std::int32_t row) {
    Guard([&] {
        if (row != selectedRow_) HighlightRow(row);
        else if (currentTab_ != 3) ConfirmSelected();
    });
}

void CGroupWindow::SelectFirstRow() {
    // Goes through SelectRow, so if row 0 is selected already this counts as the second press and
    // confirms it.
    if (!shownEntries_.empty() && currentTab_ != 3) SelectRow(0);
}

void CGroupWindow::ConfirmSelected() {
    Guard([this] {
        const CPlayerInfo* player = AppGlobals::GetSession();
        if (!player) return;
        const std::int32_t count = player->GetStat3();
        CManagerHub* hub = AppGlobals::GetHub();
        if (hub) {
            CSlotListWindow* slots = hub->GetSlotListWindow();
            std::int32_t smallest = 0;
            // A missing slot list window is treated like a sum of zero: the tip appears and
            // nothing is sent. The same call fills in smallest, which the next check needs.
            if (!slots || slots->SumSlotValues(smallest) == 0) {
                GroupTip(kTextNoLineUp);
                return;
            }
            CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window();
            // With a count of 3 and a smallest value of 5, the gauge window is given the 5 and the
            // start is dropped. If that window is absent or not ready, the start goes ahead.
            if (count < smallest && gauge && gauge->IsReady()) {
                gauge->SetValues(2, static_cast<std::uint16_t>(smallest));
                return;
            }
        }
        if (currentTab_ == 3) return;
        if (selectedRow_ < 0) {
            if ((currentTab_ == 1 || currentTab_ == 2) && shownEntries_.size() == 1) {
                // HighlightRow sets selectedRow_ to 0, so SelectRow(0) sees a second press and
                // calls this method again. That inner call finds a selection and gets past this
                // branch, so it goes no deeper.
                HighlightRow(0);
                SelectRow(0);
                return;
            }
            CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
            if (dialog) dialog->Show(GetRoot(), CTextManager::GetText(kTextPickOne), {}, {}, 1);
            return;
        }
        SendStart();
        if (CBattleController* battle = hub ? hub->GetBattleController() : nullptr)
            if (engine::GameObject* root = GetRoot()) battle->SuppressForWindow(root->name());
    });
}

void CGroupWindow::SendStart() {
    const CGroupInfo* entry = ShownEntry(selectedRow_);
    if (!entry) return;
    SendGroupRequest(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdStart) +
         CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(entry->Id)));
}

void CGroupWindow::ClaimRow(std::int32_t row) {
    Guard([&] {
        SelectRow(row);
        CGroupInfo* entry = ShownEntry(row);
        if (!entry) return;
        std::vector<std::int32_t>& claimed = GroupHandler().GetClaimedIds();
        // The id is marked when the request is made, without waiting for an answer, so a rebuild
        // in between does not enable the button again.
        if (std::find(claimed.begin(), claimed.end(), entry->Id) == claimed.end()) {
            claimed.push_back(entry->Id);
            if (CImageButton* claim = entry->GetWidgets().actionButton.get()) claim->SetEnabled(false);
        }
        // Same layout as in ClaimAll, a count followed by that many ids, here with a count of 1.
        SendGroupRequest(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdClaim) + CPacketCodec::EncodeByte(1) +
             CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(entry->Id)));
    });
}

void CGroupWindow::ClaimAll() {
    Guard([this] {
        std::vector<std::int32_t>& claimed = GroupHandler().GetClaimedIds();
        const std::int32_t localId = GroupLocalPlayerId();
        std::string ids;
        std::uint8_t n = 0;
        for (const auto& entry : shownEntries_) {
            if (!entry) continue;
            const TGroupMember* member = entry->FindMember(localId);
            // Passes over groups the local player is not in or has already confirmed.
            if (!member || member->Confirmed) continue;
            if (std::find(claimed.begin(), claimed.end(), entry->Id) == claimed.end()) {
                claimed.push_back(entry->Id);
                if (CImageButton* claim = entry->GetWidgets().actionButton.get()) claim->SetEnabled(false);
            }
            // The ids and the count grow together because the count goes out ahead of them. For
            // ids 7 and 9 the message is module, command, 2, then the two ids of four bytes each,
            // 11 bytes in all.
            CPacketCodec::AppendUInt32(ids, static_cast<std::uint32_t>(entry->Id));
            ++n;
        }
        SendGroupRequest(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdClaim) + CPacketCodec::EncodeByte(n) + ids);
    });
}

void CGroupWindow::ShowRowDetails(std::int32_t row) {
    Guard([&] {
        // Calls HighlightRow and not SelectRow, so asking for the details of a row that is already
        // selected does not start it.
        HighlightRow(row);
        CGroupInfo* entry = ShownEntry(row);
        CManagerHub* hub = AppGlobals::GetHub();
        if (!entry || !hub) return;
        // Held here: the details window may close this one as it opens.
        const std::shared_ptr<CGroupInfo> held = shownEntries_[static_cast<std::size_t>(row)];
        if (CGroupDetailWindow* details = hub->GetGroupDetailWindow())
            details->Open(entry, currentTab_ == 3, static_cast<std::uint8_t>(currentTab_));
        // A group with progress is the object of the next mark-list request.
        if (CItemMarkLists* lists = hub->GetItemMarkLists(); lists && held->Progress > 0) lists->SetPendingGroup(held);
    });
}

void CGroupWindow::OpenSlotList() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
        if (!slots) return;
        // The root's name is read before RequestClose, while the root is still there, so that the
        // slot list window knows where to return.
        slots->SetReturnWindow(GetRoot() ? GetRoot()->name() : std::string());
        RequestClose();
        slots->RequestOpen();
    });
}

void CGroupWindow::RequestMemberGroups() {
    Guard([] { SendGroupRequest(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdMemberGroups)); });
}

void CGroupWindow::RefreshSlotListButton() {
    CImageButton* button = slotListButton_.get();
    if (!button) return;
    CManagerHub* hub = AppGlobals::GetHub();
    const CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr;
    const auto& names = lists && lists->GetActiveList() >= 2 ? kListBSprites : kListASprites;
    button->normalSprite = std::string(names[0]);
    button->hoverSprite = std::string(names[0]);
    button->pressedSprite = std::string(names[1]);
    // The three names above are only stored in the button, so the sprite is also set directly to
    // show the change at once.
    if (UISprite* sprite = button->GetComponent<UISprite>()) sprite->set_spriteName(std::string(names[0]));
}

void CGroupWindow::RefreshBadgeValue() {
    if (GetRoot() && statusBadge_) statusBadge_->RefreshValue();
}

void CGroupWindow::RefreshBadgeItemCount() {
    if (GetRoot() && statusBadge_) statusBadge_->RefreshItemCount();
}

void CGroupWindow::ResetClaimsAndText() {
    // Buttons on screen stay as they are; ShowTab reads the emptied list the next time it fills
    // the rows.
    if (CGroupListHandler* handler = CGroupListHandler::Find()) handler->GetClaimedIds().clear();
    savedText_.clear();
    sentText_.reset();
}
