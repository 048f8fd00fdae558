/*
 * Shows one group with its item, progress, countdown and member rows, and sends the player's
 * confirm and contribute requests. Open takes a private copy of the group, which Refresh and the
 * row code then draw from; Close gives it up again. selectedIndex_ ties the rows, the add button
 * and the server's member reply together. The window hides its root without closing when it hands
 * over to the profile or slot list window, so the group and rows are still there on return. Update
 * drives the countdown.
 */
#include "screens/group/CGroupDetailWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/GameClockDue.h"
#include "widgets/CRewardRowList.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "features/module24/CModule24Controller.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "data/TItemSlot.h"
#include "player/CItemIconList.h"
#include "screens/group/CGroupWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CGroupDetailWindow, ENGINE_METHOD(SelectMember), ENGINE_METHOD(ShowMemberInfo),
                ENGINE_METHOD(AddMember), ENGINE_METHOD(Confirm), ENGINE_METHOD(PickItems),
                ENGINE_METHOD(ScrollUp), ENGINE_METHOD(ScrollDown), ENGINE_METHOD(ReturnToTab),
                ENGINE_METHOD(BackToGroupWindow), ENGINE_METHOD(Leave), ENGINE_METHOD(Contribute),
                ENGINE_METHOD(ReturnFromSlotList));

namespace {

// A null parent gives null, so lookups can be chained: when a container is missing, the parts
// under it simply stay unset.
engine::GameObject* ChildObject(engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

// Gives null both when the child is absent and when it lacks the component.
template <class T>
T* Child(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* go = ChildObject(parent, name);
    return go ? go->GetComponent<T>() : nullptr;
}

// Accepts a Ref to a game object or to a component, whose object is then switched. An unset Ref is
// ignored, so callers need not check which parts the layout has.
template <class T>
void ShowPart(const engine::Ref<T>& widget, bool shown) {
    T* w = widget.get();
    if (!w) return;
    engine::GameObject* go;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        go = w;
    else
        go = w->gameObject();
    // The state is compared first so that an object already in the wanted state gets no SetActive
    // call.
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Replaces the first "{0}" only: "Part {0}" with "3" gives "Part 3". A text without the mark comes
// back unchanged.
std::string WithArgument(std::string text, std::string_view argument) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

CSlotListWindow* SlotListWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetSlotListWindow() : nullptr;
}

}  // namespace

// Copies the base part alone. The rows, the group copy and the widget references start at their
// defaults, so two windows never share them through a copy.
CGroupDetailWindow::CGroupDetailWindow(const CGroupDetailWindow& other) : CWindowBase(other) {}

// Registers the window in its hub slot, where other code can find it.
void CGroupDetailWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::GroupDetailWindow, this);
}

// 0 stands for no session. SelectMember also refuses a member id of 0, so that value is never
// offered for adding.
std::int32_t CGroupDetailWindow::LocalPlayerId() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->playerId : 0;
}

void CGroupDetailWindow::SendToServer(const std::string& request) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // The throw also skips the steps after the send in the calling method, so Confirm does not
    // mark itself confirmed when there is no connection.
    if (!connection)
        throw engine::NullReferenceError("group detail window: no connection to send on");
    connection->SendPacketDefault(request);
}

// Brings the window to the state before a group is loaded. The row list must be empty here,
// because BuildRows does nothing while it holds rows. The row objects themselves are not
// destroyed; that is the work of ReleaseRows.
void CGroupDetailWindow::ResetState() {
    memberRows_.clear();
    group_.reset();
    lastTick_ = AppGlobals::GetGameClock();
    // Update may be asleep until a time worked out from the old lastTick_, so it is woken after
    // the change.
    WakeUpdate();
    countdownText_ = std::string(kInitialCountdownText);
    selectedIndex_ = -1;
    joinedMode_ = false;
    confirmed_ = false;
}

// Makes new member objects instead of sharing the caller's. ReleaseRows later clears this group
// and its member list, which must not reach the group that was passed in.
void CGroupDetailWindow::CopyGroup(const CGroupInfo& entry) {
    group_ = std::make_shared<CGroupInfo>();
    group_->CopyFrom(&entry);
    for (const auto& member : entry.Members) {
        // Null members are left out, so row indices count the copied list: from A, null, B the
        // copy has A at 0 and B at 1.
        if (!member) continue;
        auto copy = std::make_shared<TGroupMember>();
        copy->Set(member->Id, member->ItemId, member->Name, member->RankValue, member->Value2,
                  member->Flag1, member->Confirmed, member->Flag3);
        group_->Members.push_back(std::move(copy));
    }
}

// Loads a group and brings the window up. The null check stands before ResetState, so a call
// without a group leaves the present one in place. ResetState must precede CopyGroup, since it
// drops group_, and the countdown needs the copy's SecondsLeft.
void CGroupDetailWindow::Open(const CGroupInfo* entry, bool joined, std::uint8_t tab) {
    Guard([&] {
        if (!entry) throw engine::NullReferenceError("group detail window: no group to open");
        ResetState();
        CopyGroup(*entry);
        countdown_.Start(group_->SecondsLeft);
        joinedMode_ = joined;
        tab_ = tab;
        const TGroupMember* own = group_->FindMember(LocalPlayerId());
        // A player who is not in the member list counts as not confirmed.
        confirmed_ = own && own->Confirmed;
        // Without a root there are no widgets to fill yet, so the registry is asked to open the
        // window and the drawing is left to Init. With a root the widgets are already bound and
        // are redrawn at once.
        if (!GetRoot()) {
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
                registry->Open(CWindowRegistry::GetWindowName(this).empty()
                                   ? "CGroupDetailWindow"
                                   : CWindowRegistry::GetWindowName(this));
        } else {
            Refresh();
        }
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule3Cmd103Window* w = hub->GetModule3Cmd103Window()) w->SetFlag(true);
    });
}

void CGroupDetailWindow::BindEvents() {
    CWindowBase::BindEvents();
    // The base class binds first, then the window's own widgets are found and wired.
    Guard([this] { SetUpWidgets(); });
}

void CGroupDetailWindow::Init() {
    Refresh();
}

// Finds the widgets under the present root and connects the buttons. A part missing from the
// layout stays null, and the code that uses it checks for that.
void CGroupDetailWindow::SetUpWidgets() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // Starting from an empty set drops references that belong to an earlier root.
    widgets_ = TWidgets{};
    TWidgets& w = widgets_;
    root->transform()->set_localPosition({0.0f, 0.0f, -9.0f});
    w.progressLabel = CCommonUtil::FindChildComponent<UILabel>(root, kProgressLabelName);
    w.goalLabel = CCommonUtil::FindChildComponent<UILabel>(root, kGoalLabelName);
    w.captionLabel = CCommonUtil::FindChildComponent<UILabel>(root, kCaptionLabelName);
    w.progressSlider = CCommonUtil::FindChildComponent<UISlider>(root, kProgressSliderName);
    if (engine::Transform* t = root->transform()->Find(kProgressMarkerName))
        w.progressMarker = t->gameObject();
    w.joinedButtons = ChildObject(root, kJoinedButtonsName);
    w.openButtons = ChildObject(root, kOpenButtonsName);
    // Both containers hold a button named kAddMemberButtonName, so each is searched under its own
    // container. A search from the root could return the other one.
    w.joinedAddMember = Child<CImageButton>(w.joinedButtons.get(), kAddMemberButtonName);
    w.confirmButton = Child<CImageButton>(w.joinedButtons.get(), kConfirmButtonName);
    w.openAddMember = Child<CImageButton>(w.openButtons.get(), kAddMemberButtonName);
    w.pickItemsButton = Child<CImageButton>(w.openButtons.get(), kPickItemsButtonName);
    w.returnButton = Child<CImageButton>(w.openButtons.get(), kReturnButtonName);
    w.itemArea = ChildObject(root, kItemAreaName);
    w.itemMarker = ChildObject(w.itemArea.get(), kItemMarkerName);
    // The item area shows a copy of the icon list's slot template at 0.9.
    if (CItemIconList* icons = CItemIconList::Find(); icons && w.itemArea && icons->GetSlotTemplate())
        if (engine::GameObject* copy = icons->AddSlotInstance(w.itemArea.get())) {
            copy->transform()->set_localScale({kItemSlotScale, kItemSlotScale, kItemSlotScale});
            w.itemSlot = copy->GetComponent<CItemSlot>();
        }
    w.memberPanel = ChildObject(root, kMemberPanelName);
    w.grid = Child<UIGrid>(w.memberPanel.get(), kMemberGridName);
    if (UIGrid* grid = w.grid.get()) {
        grid->sorted = true;
        // The template is the grid child whose name carries index 1, written in the same format as
        // the row names. BuildRows renames it later, so afterwards it has to be reached through
        // rowTemplate and not by this name.
        const std::string firstRow =
            std::string(kRowPrefix) + fmt::format(fmt::runtime(kSecondsFormat), 1);
        w.rowTemplate = ChildObject(grid->gameObject(), firstRow);
        ShowPart(w.rowTemplate, false);
    }
    w.itemNameLabel = CCommonUtil::FindChildComponent<UILabel>(root, kItemNameLabelName);
    if (UILabel* label = w.itemNameLabel.get()) label->set_text(std::string(kItemNameInitialText));
    w.scrollUpButton = Child<CImageButton>(root, kScrollUpButtonName);
    w.scrollDownButton = Child<CImageButton>(root, kScrollDownButtonName);
    w.scrollBar = CCommonUtil::FindChildComponent<UIScrollBar>(root, kScrollBarName);
    w.countdownLabel = CCommonUtil::FindChildComponent<UILabel>(root, kCountdownLabelName);
    w.backButton = Child<CImageButton>(root, kBackButtonName);
    w.leaveButton = Child<CImageButton>(root, kLeaveButtonName);
    // Every label moves by -1 in z, so 0 becomes -1. The shift is relative, and running it twice
    // on one root would move the labels twice. It comes before BuildRows copies the template, so
    // the copies' inner labels carry it too.
    for (UILabel* label : root->GetComponentsInChildren<UILabel>(true)) {
        engine::Vector3 p = label->transform()->localPosition();
        p.z -= 1.0f;
        label->transform()->set_localPosition(p);
    }
    // The click actions hold a Ref and not the bare pointer, so a click that arrives after the
    // window is gone does nothing.
    engine::Ref<CGroupDetailWindow> self(this);
    auto wire = [&self](const engine::Ref<CImageButton>& button,
                        void (CGroupDetailWindow::*action)()) {
        // The inner lambda copies self and action because it lives on in the button after this
        // method has returned. The outer one may refer to the local self, as it is used only here.
        if (CImageButton* b = button.get())
            b->SetClickAction([self, action] {
                if (CGroupDetailWindow* window = self.get()) (window->*action)();
            });
    };
    wire(w.joinedAddMember, &CGroupDetailWindow::AddMember);
    wire(w.openAddMember, &CGroupDetailWindow::AddMember);
    wire(w.confirmButton, &CGroupDetailWindow::Confirm);
    wire(w.scrollUpButton, &CGroupDetailWindow::ScrollUp);
    wire(w.scrollDownButton, &CGroupDetailWindow::ScrollDown);
    wire(w.pickItemsButton, &CGroupDetailWindow::PickItems);
    wire(w.returnButton, &CGroupDetailWindow::ReturnToTab);
    wire(w.backButton, &CGroupDetailWindow::BackToGroupWindow);
    wire(w.leaveButton, &CGroupDetailWindow::Leave);
}

// Draws the whole window from the group copy. Init may call it before a group is loaded, and it
// then returns at once. An exception is logged and ends the drawing at that point.
void CGroupDetailWindow::Refresh() {
    try {
        if (!group_) return;
        const CGroupInfo& g = *group_;
        const TWidgets& w = widgets_;
        const CItemTable* items = CTableRegistry::GetItemTable();
        // Item id 0 means no item. Without an item row the name, slot, progress numbers and slider
        // are all left as they are, while the state and the member rows are still updated.
        const CItemRow* itemRow =
            g.ItemId != 0 && items ? items->GetRow(static_cast<std::uint16_t>(g.ItemId)) : nullptr;
        if (itemRow) {
            TItemSlot slot;
            slot.Reset();
            slot.InitFromItem(itemRow);
            if (UILabel* label = w.itemNameLabel.get()) label->set_text(slot.Name);
            if (CItemSlot* itemSlot = w.itemSlot.get()) itemSlot->SetItem(slot);
            if (UILabel* label = w.progressLabel.get()) label->set_text(std::to_string(g.Progress));
            if (UILabel* label = w.goalLabel.get()) label->set_text(std::to_string(g.ProgressMax));
            // An empty goal fills nothing rather than handing the bar a value
            // that is not a number.
            if (UISlider* slider = w.progressSlider.get())
                slider->set_sliderValue(g.ProgressMax != 0 ? static_cast<float>(g.Progress) /
                                                                 static_cast<float>(g.ProgressMax)
                                                           : 0.0f);
            // The entry key divided by 1000 selects the table row, so key 12045 reads row 12. The
            // text is appended to the label, which was set to the plain item name just above; that
            // is why repeated refreshes do not pile up suffixes.
            if (const CDataTable33* table33 = CTableRegistry::GetTable33())
                if (const CDataTable33Row* row = table33->FindRowByKey(g.EntryKey / 1000))
                    if (UILabel* label = w.itemNameLabel.get())
                        label->set_text(label->text() +
                                        WithArgument(CTextManager::GetText(kChapterNameText),
                                                     row->Data().text2));
        }
        ShowState();
        BuildRows();
        // The grid is laid out after the rows exist, so that new ones get their places.
        if (UIGrid* grid = w.grid.get()) grid->Reposition();
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("{}: {}", kRefreshFailedText, e.what()));
    }
}

// The parts shown by state; the window stack shows every part of a root it
// brings up, so Show applies them again.
void CGroupDetailWindow::ShowState() {
    if (!group_) return;
    UpdateActionButtons();
    // The marker is shown only while there is no progress at all.
    ShowPart(widgets_.progressMarker, group_->Progress == 0);
    ShowPart(widgets_.itemMarker, group_->Marked);
    // Without rows the template is just a pattern and must stay hidden. Once rows exist it serves
    // as the last of them.
    if (memberRows_.empty()) ShowPart(widgets_.rowTemplate, false);
}

// Creates one row for each member, once per loaded group: existing rows make it return, so a
// second Refresh adds no duplicates. The caller must have checked group_, which is dereferenced
// without a test.
void CGroupDetailWindow::BuildRows() {
    const CGroupInfo& g = *group_;
    engine::GameObject* rowTemplate = widgets_.rowTemplate.get();
    if (!memberRows_.empty() || g.Members.empty() || !rowTemplate) return;
    // Activated before the copying so that the copies start out active as well.
    rowTemplate->SetActive(true);
    const TGroupMember* top = g.GetTopMember();
    engine::Transform* parent = rowTemplate->transform()->parent();
    const std::int32_t count = static_cast<std::int32_t>(g.Members.size());
    engine::Ref<CGroupDetailWindow> self(this);
    for (std::int32_t i = 0; i < count; ++i) {
        engine::GameObject* row = rowTemplate;
        // The last member uses the template itself: with 3 members rows 0 and 1 are copies and row
        // 2 is the template. Taking it last means that the copies are made before it is renamed
        // and bound to a member. ReleaseRows relies on this order.
        if (i != count - 1) {
            row = engine::Object::Instantiate(rowTemplate);
            // Scale and position are set after the parent so that they hold relative to the grid.
            row->transform()->SetParent(parent, false);
            row->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            row->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
        }
        row->set_name(std::string(kRowPrefix) + fmt::format(fmt::runtime(kSecondsFormat), i));
        TGroupMemberRow record;
        record.Bind(row, i, g.Members[static_cast<std::size_t>(i)]);
        // A click on the row is sent to this window's object by handler name, with the row's index
        // as argument.
        CCommonUtil::SetButtonMessage(row, i, gameObject(), kRowHandlerName, 0);
        if (CImageButton* info = Child<CImageButton>(row, kRowInfoButtonName)) {
            // The button's id is the row index, by which ShowMemberInfo finds the member.
            info->id = i;
            info->SetOnClick([self](std::int32_t index) {
                if (CGroupDetailWindow* window = self.get()) window->ShowMemberInfo(index);
            });
        }
        // The badge marks the top member and appears only when the window was opened in joined
        // mode.
        record.SetBadgeVisible(joinedMode_ && top && record.member->Id == top->Id);
        memberRows_.push_back(std::move(record));
    }
}

void CGroupDetailWindow::UpdateActionButtons() {
    const TWidgets& w = widgets_;
    if (joinedMode_) {
        ShowPart(w.openButtons, false);
        ShowPart(w.joinedButtons, true);
        if (CImageButton* confirm = w.confirmButton.get(); confirm && confirmed_) {
            // All three state sprites are replaced so that hovering or pressing does not bring the
            // enabled look back. The button can still be clicked; Confirm itself ignores clicks
            // once confirmed_ is set.
            confirm->normalSprite = confirm->hoverSprite = confirm->pressedSprite =
                std::string(kDisabledSprite);
            // The sprite on display is changed as well, since the names above describe button
            // states and not what is drawn now. A button without a target sprite falls back to the
            // sprite on its own object.
            if (UISprite* sprite = confirm->targetSprite.get())
                sprite->set_spriteName(std::string(kDisabledSprite));
            else if (UISprite* own = confirm->GetComponent<UISprite>())
                own->set_spriteName(std::string(kDisabledSprite));
        }
    } else {
        ShowPart(w.joinedButtons, false);
        ShowPart(w.openButtons, true);
    }
}

// Picks the button of the container that UpdateActionButtons shows in the same mode.
CImageButton* CGroupDetailWindow::GetAddMemberButton() const {
    return joinedMode_ ? widgets_.joinedAddMember.get() : widgets_.openAddMember.get();
}

TGroupMember* CGroupDetailWindow::MemberAt(std::int32_t index) const {
    return group_ ? group_->GetMemberAt(index) : nullptr;
}

void CGroupDetailWindow::SelectMember(std::int32_t index) {
    Guard([&] {
        // Choosing the selected row again changes nothing. ResetState sets the index to -1, so the
        // first choice of row 0 after opening still gets through.
        if (index == selectedIndex_) return;
        selectedIndex_ = index;
        // Going over all rows clears the old highlight in the same pass that sets the new one. A
        // negative index leaves no row highlighted.
        for (std::size_t r = 0; r < memberRows_.size(); ++r)
            memberRows_[r].ShowSelected(static_cast<std::int32_t>(r) == index);
        const TGroupMember* member = index >= 0 ? MemberAt(index) : nullptr;
        // A member already among the player's contacts cannot be added.
        const CModule24Controller* contacts = CModule24Controller::Find();
        // The button is offered for a real id that is neither the local player nor a known
        // contact. Without a contacts controller the contact test is passed over.
        const bool canAdd = member && member->Id != 0 && member->Id != LocalPlayerId() &&
                            !(contacts && contacts->FindEntry(member->Id));
        if (CImageButton* add = GetAddMemberButton()) add->gameObject()->SetActive(canAdd);
    });
}

void CGroupDetailWindow::ShowMemberInfo(std::int32_t index) {
    Guard([&] {
        // Selecting comes before the request because OnMemberInfo checks the reply against
        // selectedIndex_.
        SelectMember(index);
        const TGroupMember* member = index >= 0 ? MemberAt(index) : nullptr;
        if (!member) return;
        if (member->Id == LocalPlayerId()) {
            // The player's own profile needs no request. The root is hidden and not closed, so
            // ReturnFromPlayerInfo can bring back the same group and rows.
            if (engine::GameObject* root = GetRoot()) root->SetActive(false);
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule23Window* profile = hub->GetModule23Window()) {
                    profile->SetViewMode(CModule23Window::kFromGroupPanel);
                    profile->SetSubjectToSession();
                    profile->RequestOpen();
                }
            return;
        }
        // The request is module, command and member id, in that order; the profile opens later,
        // when OnMemberInfo gets the reply.
        SendToServer(CPacketCodec::EncodeByte(kMemberModule) +
                     CPacketCodec::EncodeByte(kCmdMemberInfo) +
                     CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(member->Id)));
    });
}

// Takes the server's reply to ShowMemberInfo and opens the profile window with it.
void CGroupDetailWindow::OnMemberInfo(std::string_view message) {
    Guard([&] {
        CPacketReader in(message);
        // The fields must be read in just this order, since each read starts where the one before
        // ended: id, level, experience, caption, then the module 21 value.
        const std::int32_t playerId = in.ReadInt32();
        const std::uint8_t level = in.ReadByte();
        const std::uint32_t experience = in.ReadUInt32();
        std::string caption = in.ReadText();
        const std::int32_t module21Value = in.ReadInt32();
        const TGroupMember* member = selectedIndex_ >= 0 ? MemberAt(selectedIndex_) : nullptr;
        if (!member) {
            CScreenLogger::LogError(kNoSelectedMemberText);
            return;
        }
        // The player may have selected another row while the reply was under way. Such a reply is
        // logged and dropped, so its numbers are never shown beside another member's name.
        if (member->Id != playerId) {
            CScreenLogger::LogError(kOtherMemberText);
            return;
        }
        if (engine::GameObject* root = GetRoot()) root->SetActive(false);
        TPlayerSummary summary;
        summary.playerId = playerId;
        summary.module21Value = module21Value;
        summary.standing = static_cast<std::uint16_t>(member->ItemId);
        // The reply carries no name, so it is taken from the selected member; the matching ids
        // make sure both describe the same player.
        summary.name = member->Name;
        summary.level = level;
        summary.experience = static_cast<std::int32_t>(experience);
        summary.caption = std::move(caption);
        shownSummary_ = summary;
        // A fresh record (index 0) filled from the summary becomes the
        // profile window's subject in view mode 3.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule23Window* profile = hub->GetModule23Window()) {
                auto record = std::make_unique<CPlayerInfo>(0);
                record->FillFromSummary(summary);
                profile->SetViewMode(CModule23Window::kFromGroupPanel);
                // The profile window takes ownership of the record, and record is empty
                // afterwards.
                profile->SetSubject(std::move(record));
                profile->RequestOpen();
            }
    });
}

// Sends the confirmation at most once for a loaded group unless the send fails with an exception.
void CGroupDetailWindow::Confirm() {
    Guard([this] {
        if (confirmed_ || !group_) return;
        SendToServer(CPacketCodec::EncodeByte(kGroupModule) +
                     CPacketCodec::EncodeByte(kCmdConfirm) + CPacketCodec::EncodeByte(1) +
                     CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(group_->Id)));
        // Set after the send and without waiting for a reply, so a second click sends nothing
        // more. UpdateActionButtons reads the flag, so it must follow.
        confirmed_ = true;
        UpdateActionButtons();
    });
}

// Sends the add request for the selected member. With no row selected it does nothing.
void CGroupDetailWindow::AddMember() {
    Guard([this] {
        const TGroupMember* member = selectedIndex_ >= 0 ? MemberAt(selectedIndex_) : nullptr;
        if (!member) return;
        CModule24Controller* contacts = CModule24Controller::Find();
        if (!contacts) throw engine::NullReferenceError("group detail window: no module 24 controller");
        contacts->SendCmd4(member->Id);
    });
}

// Hands over to the slot list window and leaves two ways back: saving there runs Contribute, and
// closing it runs ReturnFromSlotList.
void CGroupDetailWindow::PickItems() {
    Guard([this] {
        CSlotListWindow* slots = SlotListWindow();
        if (engine::GameObject* root = GetRoot()) root->SetActive(false);
        if (!slots) return;
        // Both lists are cleared before adding, which removes actions left by an earlier visit or
        // another user of the slot list. Otherwise one save could run several of them.
        slots->afterSave.Clear();
        slots->afterSave.Add(this, [this] { Contribute(); });
        slots->onClose.Clear();
        slots->onClose.Add(this, [this] { ReturnFromSlotList(); });
        slots->RequestOpen();
    });
}

// Asks the server to contribute to the group, provided something is chosen and the player's gauge
// covers the least value needed.
void CGroupDetailWindow::Contribute() {
    Guard([this] {
        if (!group_) return;
        const CPlayerInfo* player = AppGlobals::GetSession();
        const std::int32_t gauge = player ? player->GetStat3() : 0;
        if (AppGlobals::GetHub()) {
            CSlotListWindow* slots = SlotListWindow();
            if (!slots) return;
            std::int32_t least = 0;
            // A sum of 0 means there is nothing to contribute, so no request is sent.
            if (slots->SumSlotValues(least) == 0) return;
            // A gauge equal to the least value is enough. With a gauge of 30 and a least value of
            // 40 the gauge window is given 40 and nothing is sent; with 40 and 40 the request goes
            // out.
            if (least > gauge) {
                if (CManagerHub* hub = AppGlobals::GetHub())
                    if (CModule3Cmd103Window* w = hub->GetModule3Cmd103Window()) w->SetValues(2, least);
                return;
            }
        }
        // The request carries the group's id but not the chosen slots. It is built before the
        // window closes, because closing releases group_.
        SendToServer(CPacketCodec::EncodeByte(kGroupModule) +
                     CPacketCodec::EncodeByte(kCmdContribute) +
                     CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(group_->Id)));
        BackToGroupWindow();
    });
}

void CGroupDetailWindow::ReturnFromSlotList() {
    Guard([this] {
        RequestOpen();
        // The close action is meant for a single return, so it is removed once this window has
        // been asked to open. The slot list can then be closed elsewhere without bringing this
        // window up.
        if (CSlotListWindow* slots = SlotListWindow()) slots->onClose.Clear();
    });
}

void CGroupDetailWindow::Leave() {
    Guard([this] {
        if (CSlotListWindow* slots = SlotListWindow()) {
            // The slot list's actions go first, so that saving or closing it later cannot
            // contribute to a group that was left or reopen this window.
            slots->afterShow.Clear();
            slots->afterSave.Clear();
            slots->onClose.Clear();
        }
        BackToGroupWindow();
    });
}

// The common way out for leaving, contributing and closing from the profile.
void CGroupDetailWindow::BackToGroupWindow() {
    Guard([this] {
        RequestClose();
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub) return;
        hub->RefreshGameState();
        // The rows the screens left for the group window's return run now.
        if (CRewardRowList* rows = hub->GetRewardRowList())
            if (rows->AddEntry(hub->GetGroupWindow(), CRewardRowList::kKindSecond))
                rows->AddEntryFlag(CRewardRowList::kKindSecond);
    });
}

void CGroupDetailWindow::ReturnToTab() {
    Guard([this] {
        // The tab has to be handed over before RequestClose, because ReleaseRows sets tab_ to 0
        // when the window closes. It also has to be in place before the group window is opened
        // below.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CGroupWindow* groups = hub->GetGroupWindow()) groups->SetReturnTab(tab_);
        RequestClose();
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
            registry->Open(kReturnWindowName);
    });
}

// Undoes SetSubject and the view mode chosen here by having the profile window go back to the
// player's own record.
void CGroupDetailWindow::ResetPlayerInfoWindow() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule23Window* profile = hub->GetModule23Window()) profile->ResetToOwn();
}

// Reopens with RequestOpen and not with Open, so the group copy and the rows are kept.
void CGroupDetailWindow::ReturnFromPlayerInfo() {
    Guard([this] {
        RequestOpen();
        ResetPlayerInfoWindow();
    });
}

// Leaves the group as well, unlike ReturnFromPlayerInfo.
void CGroupDetailWindow::CloseFromPlayerInfo() {
    Guard([this] {
        BackToGroupWindow();
        ResetPlayerInfoWindow();
    });
}

void CGroupDetailWindow::ScrollUp() {
    Guard([this] {
        UIScrollBar* bar = widgets_.scrollBar.get();
        // The check for empty rows also keeps the step below from dividing by zero.
        if (!bar || memberRows_.empty() || bar->value() <= 0.0f) return;
        // The step shrinks as rows are added: with 10 rows one click moves the bar by a tenth of
        // kScrollStep. Clamping ends a step that would pass the top at exactly 0.
        bar->set_value(std::clamp(
            bar->value() - kScrollStep / static_cast<float>(memberRows_.size()), 0.0f, 1.0f));
    });
}

void CGroupDetailWindow::ScrollDown() {
    Guard([this] {
        UIScrollBar* bar = widgets_.scrollBar.get();
        // Mirrors ScrollUp, with 1 as the bottom end of the bar.
        if (!bar || memberRows_.empty() || bar->value() >= 1.0f) return;
        bar->set_value(std::clamp(
            bar->value() + kScrollStep / static_cast<float>(memberRows_.size()), 0.0f, 1.0f));
    });
}

void CGroupDetailWindow::Show() {
    Guard([this] {
        // The other windows are closed before this one comes up, and its own root is exempt.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
            registry->CloseAllShownExcept(GetRoot());
        CWindowBase::Show();
        // Must follow the base call, which would otherwise undo the choice between the two button
        // containers.
        ShowState();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CGroupDetailWindow::Close() {
    // The row copies and the group are given up before the base class closes the window.
    Guard([this] { ReleaseRows(); });
    CWindowBase::Close();
}

void CGroupDetailWindow::ReleaseRows() {
    const std::size_t count = memberRows_.size();
    for (std::size_t r = 0; r < count; ++r) {
        TGroupMemberRow& row = memberRows_[r];
        // The object is fetched before row.Reset, after which the row can no longer be relied on
        // to lead to it.
        engine::GameObject* object = row.root.get();
        row.Reset();
        // The last row is the template itself and stays.
        if (r + 1 != count && object) AppGlobals::DestroyUIObject(object, false);
    }
    memberRows_.clear();
    if (group_) {
        group_->Members.clear();
        // This is the window's private copy, so clearing it leaves the group given to Open
        // untouched.
        group_->Reset();
        group_.reset();
    }
    lastTick_ = 0.0f;
    WakeUpdate();
    countdownText_ = std::string(kClosedCountdownText);
    // The values from here on match a window with no group, so a late member reply finds no
    // selection and is dropped.
    selectedIndex_ = -1;
    joinedMode_ = false;
    confirmed_ = false;
    tab_ = 0;
    countdown_.Start(-1);
}

// With a root, the countdown steps once a second of the game clock and the
// window sleeps to the next step; without one it sleeps until one comes.
void CGroupDetailWindow::Update() {
    Guard([this] { Tick(); });
    if (SleepUpdateWithoutRoot()) return;
    // Computed after Tick because Tick moves lastTick_: a step made at 12.0 lets the window sleep
    // until 13.0.
    SleepUpdate(engine::kWakeNone, GameClockDue(lastTick_, 1.0f));
}

// Takes one step of the countdown when a second has passed since lastTick_.
void CGroupDetailWindow::Tick() {
    if (!GetRoot() || !AppGlobals::HasElapsed(lastTick_, 1.0f)) return;
    if (countdown_.IsRunning()) {
        countdown_.Tick();
        // The three parts are joined with nothing between them, so any separator has to come from
        // the formats. kSecondsFormat is also used for the row names and for finding the row
        // template, so changing it affects those too.
        countdownText_ = fmt::format(fmt::runtime(kHoursMinutesFormat), countdown_.GetHours()) +
                         fmt::format(fmt::runtime(kHoursMinutesFormat), countdown_.GetMinutes()) +
                         fmt::format(fmt::runtime(kSecondsFormat), countdown_.GetSeconds());
        if (UILabel* label = widgets_.countdownLabel.get()) label->set_text(countdownText_);
    }
    // Set to the present clock and not to the old value plus one. A frame that comes at 13.4 after
    // a step at 12.0 takes one step, and the next is due at 14.4. It also advances while the
    // countdown is not running.
    lastTick_ = AppGlobals::GetGameClock();
}
