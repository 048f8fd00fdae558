// The module 19 window's group list: one filled entry object per listed
// group in a scrolling grid under three list tabs, the group request a
// group's press sends, the group view that rebuilds both lists, and the
// stepwise scrolling of a group's entries.

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "engine/math/Vector4.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "features/module33/CModule3SubState.h"
#include "feedback/CWaitIndicator.h"
#include "player/CItemMarkLists.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module33/CModule33Window.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

using module19_window::Child;
using module19_window::Controller;
using module19_window::ObjectOf;
using module19_window::RequireController;
using module19_window::Required;
using module19_window::ShowPart;

namespace {

// Turns the controller's group list into rows on screen and switches between that list and the
// entries of one group. A tab press stores listTab_ and runs RefreshSubPanel, which calls
// RebuildEntries; that keeps the entry in slot 0, clones the others anew and has FillGroupEntry
// wire each press to RequestGroup. RequestGroup either flips the panels locally or marks the
// window busy and sends a request. OpenGroupView then leaves for another window, starts the end
// presentation or shows the lists, depending on the controller's state and the group's kind.
// Scrolling shifts a panel and its clip range by opposite amounts, so the visible area stays put
// while the content slides.
bool Module19GroupListed(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- one group entry

void CModule19Window::FillGroupEntry(engine::GameObject* entry, std::int32_t groupId) {
    // A missing table 21 gives an empty name, and the entry is still filled and wired below rather
    // than skipped.
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const std::string name = table21 ? table21->GetGroupText(groupId) : std::string();
    UILabel* textLabel = Part<UILabel>(entry, kShortTextName);
    UISprite* kindIcon = Part<UISprite>(entry, kKindIconName);
    // A false return leaves the label as it was. Slot 0 is reused from one rebuild to the next, so
    // the text of its former group has to be blanked here.
    if (!FillEntryText(textLabel, groupId) && textLabel) textLabel->set_text(std::string());
    // The same fallback for the icon, which is hidden instead of blanked; FillEntryIcon switches
    // it on again when a later group has a sprite.
    if (!FillEntryIcon(kindIcon, groupId) && kindIcon)
        CCommonUtil::SetObjectActive(kindIcon->gameObject(), false);
    if (UILabel* nameLabel = Part<UILabel>(entry, kGroupNameName)) nameLabel->set_text(name);
    if (UISprite* icon = Part<UISprite>(entry, kGroupIconName)) {
        // The atlas is assigned before the sprite name, so that the name refers to the list atlas.
        // While that atlas is not there yet, the icon keeps its present one.
        if (UISprite* atlas = listAtlasSprite_.get()) icon->set_atlas(atlas->atlasAsset());
        // The sprite is named by the plain decimal id, so group 12 needs a sprite called "12".
        icon->set_spriteName(std::to_string(groupId));
        icon->MakePixelPerfect();
    }
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    // The row doubles as the switch for the third tab: on the other tabs it stays null, which
    // hides both the marker and the counter below.
    const CDataTable33Row* row33 =
        table33 && listTab_ == kTab3 ? table33->FindRowByKey(groupId) : nullptr;
    const CModule3SubState* subState = CModule3SubState::Find();
    if (engine::GameObject* marker = Child(entry, kTab3MarkName)) {
        // Switched off first because a reused entry may still show the marker of the group it held
        // before.
        marker->SetActive(false);
        if (row33 && subState && subState->GetFlag(row33->Data().key) != 0) marker->SetActive(true);
    }
    if (UILabel* counter = Part<UILabel>(entry, kTab3CountName)) {
        if (row33) {
            const std::uint8_t key = row33->Data().key;
            const std::int32_t count = subState ? subState->CountSet(key) : 0;
            // With two flags set and a maximum of five, the placeholders receive "2" and "5".
            // Without a sub state the count is 0.
            counter->set_text(
                FillPlaceholders(AppGlobals::GetText(kTextCount),
                                 {std::to_string(count), std::to_string(row33->Data().maximum)}));
            CCommonUtil::SetObjectActive(counter->gameObject(), true);
            // The first label registered for a key wins: when two listed groups share a key, the
            // second label is filled but not entered in the map.
            countLabelsByKey_.try_emplace(key, counter);
        } else {
            CCommonUtil::SetObjectActive(counter->gameObject(), false);
        }
    }
    // The lines below use the entry directly, so a null entry has to end here.
    if (!entry) return;
    entry->set_name(std::string(kGroupPrefix) + std::to_string(groupId));
    // The handler is passed as text, so renaming RequestGroup also means changing this string; the
    // compiler will not notice a mismatch. The group id travels along as the argument.
    CCommonUtil::SetButtonMessage(entry, groupId, gameObject(), "RequestGroup", 0);
}

namespace {

// The group's first row when its text and icon may show: kinds 1 and 3 only
// while the controller lists the group; none without a row.
const TDataTable21Row* Module19ShownGroupRow(std::int32_t id) {
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const CDataTable21Row* row = table21 ? table21->FindEnabledRowByKey(id) : nullptr;
    if (!row) return nullptr;
    const TDataTable21Row& d = row->Data();
    const CModule19Controller* controller = Controller();
    // A missing controller counts as not listing the group. A group of kind 1 that is not listed
    // therefore gives null, while one of kind 4 gives its row either way.
    if ((d.groupValue == 1 || d.groupValue == 3) &&
        !(controller && Module19GroupListed(controller->GetGroupList(), id)))
        return nullptr;
    return &d;
}

}  // namespace

// True means the label now holds the right content, which may be empty text when the row has none.
// False means the label was not touched, and FillGroupEntry clears it. A text "A" comes out as the
// opening bracket text, "A" and the closing bracket text.
bool CModule19Window::FillEntryText(UILabel* label, std::int32_t id) const {
    if (!label) return false;
    const TDataTable21Row* d = Module19ShownGroupRow(id);
    if (!d) return false;
    label->set_text(std::string());
    if (d->text5.empty()) return true;
    label->set_text(AppGlobals::GetText(kTextOpenBracket) + d->text5 +
                    AppGlobals::GetText(kTextCloseBracket));
    return true;
}

// Needs both a row that may show and a sprite name. In other cases it returns false without
// touching the icon, which leaves the hiding to FillGroupEntry.
bool CModule19Window::FillEntryIcon(UISprite* icon, std::int32_t id) const {
    if (!icon) return false;
    const TDataTable21Row* d = Module19ShownGroupRow(id);
    if (!d || d->spriteName.empty()) return false;
    icon->set_spriteName(d->spriteName);
    CCommonUtil::SetObjectActive(icon->gameObject(), true);
    icon->MakePixelPerfect();
    return true;
}

// ---- tabs

void CModule19Window::SetTabSprites(CImageButton* button, std::string_view name) {
    if (!button) return;
    // This changes just the stored names, the same for normal and hover so that hovering does not
    // alter the tab. The visible sprite follows when RefreshSubPanel calls UpdateStateSprite.
    button->normalSprite = std::string(name);
    button->hoverSprite = std::string(name);
}

// Shared last step of the tab handlers, to be called after listTab_ is set. If the group list is
// hidden, ShowGroupList first brings it back and drops the entries of the group that was open; the
// rebuild then fills the list for the new tab.
void CModule19Window::RefreshSubPanel() {
    if (engine::GameObject* scroll = groupScrollView_.get(); scroll && !scroll->activeSelf())
        ShowGroupList();
    RebuildEntries();
    const std::array<CImageButton*, 3> tabs = {tab1Button_.get(), tab2Button_.get(),
                                               tab3Button_.get()};
    // Tabs count from 1 and the arrays from 0. With listTab_ at 2, index 1 gets its selected
    // sprite and indexes 0 and 2 their normal ones; a value outside 1 to 3 leaves the sprites
    // alone.
    if (listTab_ >= 1 && listTab_ <= 3) {
        for (std::size_t i = 0; i < tabs.size(); ++i)
            SetTabSprites(tabs[i], static_cast<std::int32_t>(i + 1) == listTab_ ? kTabSelected[i]
                                                                                : kTabNormal[i]);
        ShowPart(overviewButton_, listTab_ == kTab3);
    }
    for (CImageButton* tab : tabs)
        if (tab) tab->UpdateStateSprite();
    ShowPart(tab3Marker_, listTab_ == kTab3);
}

// A tab outside 1 to 3 is ignored and the current one stays. The three button handlers below skip
// this check because they store fixed tabs.
void CModule19Window::SetListTab(std::int32_t tab) {
    if (tab < 1 || tab > 3) return;
    listTab_ = tab;
    RefreshSubPanel();
}

void CModule19Window::OnTab1Button() {
    listTab_ = 1;
    RefreshSubPanel();
}

void CModule19Window::OnTab2Button() {
    listTab_ = 2;
    RefreshSubPanel();
}

void CModule19Window::OnTab3Button() {
    listTab_ = kTab3;
    RefreshSubPanel();
}

void CModule19Window::OnOverviewButton() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule33Window* overview = hub ? hub->GetModule33Window() : nullptr;
    if (!overview) return;
    // The category is chosen from groupId_ just while the entry panel is open; from the group list
    // the window opens without a choice made here. The selection comes before the open request.
    if (const engine::GameObject* entries = entryPanel_.get(); entries && entries->activeSelf())
        overview->SelectCategoryByPlace(groupId_);
    overview->RequestOpen();
}

// Sets the panel's y and the second clip component to absolute values and keeps the remaining
// components. ScrollGroupList passes values that cancel each other out, so the visible area stays
// in place.
void CModule19Window::ResetScrollPanel(engine::GameObject* scroll, float y, float clipY) {
    engine::GameObject& object = Required(scroll, "scroll view");
    // ResetPosition runs first so that the explicit position and clip range below have the last
    // word.
    Required(object.GetComponent<UIDraggablePanel>(), "draggable panel").ResetPosition();
    engine::Transform* t = object.transform();
    const engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(p.x, y, p.z));
    UIPanel& panel = Required(object.GetComponent<UIPanel>(), "scroll panel");
    const engine::Vector4 clip = panel.clipRange();
    panel.set_clipRange(engine::Vector4(clip.x, clipY, clip.z, clip.w));
}

// Start offset of the group list for n entries of height h. Seven entries of height 100 give 3 *
// 100 - 50 = 250; three entries give -50, half a row the other way. Tab 2 starts at 0 whatever its
// length.
float CModule19Window::GroupScrollOffset(std::size_t n, float h, std::int32_t tab) {
    if (tab == 2) return 0.0f;
    // n is unsigned, so the subtraction is made just for n above 4; with n at 2 it would wrap to a
    // huge number.
    const float over = static_cast<float>(n > 4 ? n - 4 : 0);
    return over * h - 0.5f * h;
}

// Counts groupEntries_, so it has to run after the list has its final size. With an offset of 250
// the panel goes to the base plus 250 and the clip to the negative of that sum.
void CModule19Window::ScrollGroupList() {
    const UIGrid& grid = Required(groupGrid_.get(), kGroupGridName);
    const float x = GroupScrollOffset(groupEntries_.size(), grid.cellHeight, listTab_);
    ResetScrollPanel(groupScrollView_.get(), x + kGroupScrollBase, -kGroupScrollBase - x);
}

// ---- the group request

void CModule19Window::RequestGroup(std::int32_t groupId) {
    // Drops further presses while a request is under way. The flag is raised before sending, and
    // nothing in this method lowers it again.
    if (requestBusy_) return;
    // The default group with an empty queue needs no request: the panels are swapped locally, and
    // the return comes before the busy flag is raised, so the next press still works.
    if (groupId == kDefaultGroupId && RequireController().GetQueueCount() == 0) {
        CCommonUtil::SetObjectActive(groupScrollView_.get(), false);
        CCommonUtil::SetObjectActive(entryPanel_.get(), true);
        return;
    }
    requestBusy_ = true;
    CModule19Controller::RequestGroup(groupId);
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator())
        wait->BeginWait(TWaitKey(gameObject()));
}

void CModule19Window::SetMarkButtonSprites(CImageButton* button) {
    if (!button) return;
    const CManagerHub* hub = AppGlobals::GetHub();
    const CItemMarkLists* marks = hub ? hub->GetItemMarkLists() : nullptr;
    // Without a hub or mark lists the active list counts as 1. Lists below 2 use sprites A and B,
    // those from 2 up use C and D.
    const std::int32_t active = marks ? marks->GetActiveList() : 1;
    button->normalSprite = std::string(active < 2 ? kMarkSpriteA : kMarkSpriteC);
    button->hoverSprite = button->normalSprite;
    button->pressedSprite = std::string(active < 2 ? kMarkSpriteB : kMarkSpriteD);
    // The button fields hold just names, so the child sprite is updated here to show the change at
    // once.
    if (UISprite* sprite =
            CCommonUtil::FindChildComponent<UISprite>(button->gameObject(), kMarkSpriteChild))
        sprite->set_spriteName(button->normalSprite);
}

// ---- the group view and the group list

void CModule19Window::OpenGroupView() {
    // Runs ahead of the early returns, so the background is gone on every path through this
    // method.
    DestroyBackground();
    CModule19Controller& controller = RequireController();
    // With the state byte set, the end presentation takes the place of the lists, and nothing
    // below runs.
    if (controller.GetStateByte()) {
        HideSubPanels();
        return;
    }
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const std::uint8_t kind = table21 ? table21->Lookup(groupId_) : 0;
    CManagerHub* hub = AppGlobals::GetHub();
    // These kinds are not listed here: the window resets its mode and flag, closes, and hands over
    // to the module 14 window for kind 2 or the module 10 window for kinds 4 and 5. A missing
    // table gives kind 0, which goes on to the lists.
    if (kind == 4 || kind == 5 || kind == 2) {
        SetPanelMode(false);
        controller.ResetFlag();
        RequestClose();
        if (kind == 2) {
            if (CModule14Window* module14 = hub ? hub->GetModule14Window() : nullptr)
                module14->RequestOpen();
        } else if (CModule10Window* map = GetModule10Window()) {
            map->RequestOpen();
        }
        return;
    }
    if (kind == 3) {
        // The group's drop cells are made anew for its entries.
        const CDataTable33* table33 = CTableRegistry::GetTable33();
        const CDataTable33Row* row = table33 ? table33->FindRowByKey(groupId_) : nullptr;
        const CDataTable33::TValueMap* drops = table33 ? table33->Lookup(entryId_) : nullptr;
        if (row && drops) {
            if (const auto list = drops->find(row->Data().key); list != drops->end()) {
                // Three drops have the suffixes 0, 1 and 2, and for each suffix both the shown and
                // the hidden object are destroyed.
                for (std::size_t i = 0; i < list->second.size(); ++i) {
                    const std::string index = std::to_string(i);
                    AppGlobals::DestroyUIObject(InfoBoxChild(std::string(kDropShownPrefix) + index),
                                                false);
                    AppGlobals::DestroyUIObject(
                        InfoBoxChild(std::string(kDropHiddenPrefix) + index), false);
                }
            }
        }
    }
    // A result or an encounter still on screen is taken down by its own closing method, which also
    // resets its tweens or releases its model; hiding the panels alone would leave that state
    // behind.
    if (engine::GameObject* result = resultGroup_.get(); result && result->activeSelf())
        CloseAllPanels();
    if (engine::GameObject* holder = modelHolder_.get(); holder && holder->activeSelf())
        RestoreMainMenu();
    RebuildEntries();
    if (controller.GetQueueCount() != 0) {
        ClearEntryLists();
        // Entry ids carry their group above the last three digits: 12034 / 1000 gives group 12.
        // The old entries are cleared first, so BuildEntryList starts from slot 0 alone.
        groupId_ = entryId_ / 1000;
        BuildEntryList(groupId_);
    } else {
        CCommonUtil::SetObjectActive(entryScrollView_.get(), true);
        CCommonUtil::SetObjectActive(groupScrollView_.get(), false);
        CCommonUtil::SetObjectActive(detailPanel_.get(), false);
        listIdleTime_ = 0.0f;
        if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr) main->HideSideButton();
    }
    CCommonUtil::SetObjectActive(listPanel_.get(), true);
    // The grid is laid out before the scroll panel is reset, so that the reset finds the entries
    // in their final places.
    Required(entryGrid_.get(), kEntryGridName).Reposition();
    ResetScrollPanel(entryScrollView_.get(), kEntryScrollBase, kEntryClipBase);
    SetPanelMode(false);
    controller.ResetFlag();
    // CloseAllPanels and RestoreMainMenu may just have asked the main window to show its menu, so
    // its root is hidden after them.
    if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr)
        CCommonUtil::SetObjectActive(main->GetRoot(), false);
}

// A complete and marked group shows the done mark, a complete but unmarked one shows neither done
// nor progress, and an incomplete one shows progress. The new mark is independent of these. Both
// outcomes set the marks explicitly because entries are reused.
void CModule19Window::SetGroupMarks(engine::GameObject* entry, std::int32_t groupId) {
    const CModule19Controller& controller = RequireController();
    CCommonUtil::SetObjectActive(Child(entry, kNewMarkName), controller.IsGroupFresh(groupId));
    engine::GameObject* done = Child(entry, kDoneMarkName);
    CCommonUtil::SetObjectActive(done, false);
    engine::GameObject* progress = Child(entry, kProgressMarkName);
    if (controller.IsGroupComplete(groupId)) {
        CCommonUtil::SetObjectActive(progress, false);
        if (controller.IsMarked(groupId)) CCommonUtil::SetObjectActive(done, true);
    } else {
        CCommonUtil::SetObjectActive(progress, true);
    }
}

// Rebuilds the list in place: trims it to slot 0, picks the groups for the current tab, clones and
// fills entries, then sets tab visibility, layout and scroll position. It does nothing before the
// window has a root.
void CModule19Window::RebuildEntries() {
    if (!GetRoot()) return;
    if (groupEntries_.size() >= 2) {
        for (std::size_t i = 1; i < groupEntries_.size(); ++i)
            AppGlobals::DestroyUIObject(groupEntries_[i].get(), false);
        groupEntries_.erase(groupEntries_.begin() + 1, groupEntries_.end());
    }
    // The atlas is requested while its object is absent, and the rebuild goes on without waiting
    // for it.
    if (!listAtlasObject_.get())
        AppGlobals::RequestBundle(kListAtlasBundle, kBundleKind, true, kListAtlasRoute, true);
    // The old labels belong to entries that are destroyed or about to be refilled. They must go
    // before the refill, since try_emplace would keep a stale label instead of replacing it.
    countLabelsByKey_.clear();

    const CModule19Controller* controller = Controller();
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Both counters run over the controller's whole list, not just the current tab, because they
    // decide which tab buttons are visible at the end.
    std::int32_t big = 0;
    std::int32_t unlocked = 0;
    std::vector<std::int32_t> listed;
    if (controller) {
        for (std::int32_t group : controller->GetGroupList()) {
            const std::uint8_t kind = table21 ? table21->Lookup(group) : 0;
            if (kind > 10) ++big;
            if (kind == 3) {
                const CDataTable33Row* row = table33 ? table33->FindRowByKey(group) : nullptr;
                if (!row) continue;
                const std::uint16_t unlock = row->Data().word12;
                // An unlock id of 0 means no condition. Any other id needs state 2 in the player's
                // unlock tree, and without a player the group counts as locked and is skipped.
                if (unlock != 0 && !(player && player->GetUnlockTree().GetEntryState(unlock) == 2))
                    continue;
                ++unlocked;
            }
            if (IsGroupListed(group)) listed.push_back(group);
        }
    }
    engine::GameObject& groupTemplate = Required(groupEntryTemplate_.get(), kGroupTemplateName);
    if (!listed.empty()) {
        // Activated before cloning, since clones copy the active state and an earlier empty
        // rebuild may have switched the template off.
        groupTemplate.SetActive(true);
        engine::Transform* parent = groupTemplate.transform()->parent();
        // Starts at 1 because slot 0 already exists and is reused: three listed groups need two
        // clones. The fill loop below relies on that slot being there.
        for (std::size_t i = 1; i < listed.size(); ++i) {
            auto* clone =
                dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(&groupTemplate));
            Required(clone, "group entry clone");
            clone->transform()->SetParent(parent, false);
            clone->transform()->set_localPosition(groupTemplate.transform()->localPosition());
            clone->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            groupEntries_.push_back(clone);
        }
        for (std::size_t i = 0; i < listed.size(); ++i) {
            engine::GameObject* entry = groupEntries_[i].get();
            FillGroupEntry(entry, listed[i]);
            if (listTab_ == kTab3) PreloadEntryEffects(listed[i]);
            SetGroupMarks(entry, listed[i]);
        }
    } else if (listTab_ == 1) {
        // An empty first tab still shows one entry, with the marks of the default group; on the
        // other tabs an empty list hides the template.
        groupTemplate.SetActive(true);
        if (controller) SetGroupMarks(&groupTemplate, kDefaultGroupId);
    } else {
        groupTemplate.SetActive(false);
    }
    ShowPart(tab2Button_, big > 0);
    ShowPart(tab3Button_, unlocked > 0 && tab3Enabled_);
    if (UIDragPanelContents* contents = dragContents_.get())
        contents->draggablePanel =
            Required(groupScrollView_.get(), kGroupScrollName).GetComponent<UIDraggablePanel>();
    // The layout comes before the scrolling, and both come after the clones are in groupEntries_,
    // whose size sets the offset.
    Required(groupGrid_.get(), kGroupGridName).Reposition();
    ScrollGroupList();
    ShowPart(infoButton_, listTab_ == 2);
}

// Goes back from a group's entries to the list. The existing group entries are laid out and
// scrolled again without being rebuilt, and the entries of the group just left are destroyed at
// the end.
void CModule19Window::ShowGroupList() {
    CCommonUtil::SetObjectActive(entryPanel_.get(), false);
    CCommonUtil::SetObjectActive(groupScrollView_.get(), true);
    UIGrid& grid = Required(groupGrid_.get(), kGroupGridName);
    grid.sorted = true;
    grid.Reposition();
    ScrollGroupList();
    ShowPart(infoButton_, listTab_ == 2);
    ClearEntryLists();
}

void CModule19Window::ClearEntryLists() {
    for (TObjectRef& extra : extraObjects_) engine::Object::Destroy(extra.get());
    extraObjects_.clear();
    // Slot 0 stays for reuse, as in the group list. The early return also keeps begin() + 1 valid
    // when the list is empty.
    if (entryObjects_.size() < 2) return;
    for (std::size_t i = 1; i < entryObjects_.size(); ++i) engine::Object::Destroy(entryObjects_[i].get());
    entryObjects_.erase(entryObjects_.begin() + 1, entryObjects_.end());
}

void CModule19Window::ScrollEntriesUp() {
    engine::GameObject& scroll = Required(entryScrollView_.get(), kEntryScrollName);
    const float y = scroll.transform()->localPosition().y;
    // A step that would reach or pass the floor is refused whole, not shortened. If the step were
    // 50 and the floor 0, y at 60 would move to 10, while y at 50 would stay.
    if (y - kEntryScrollStep <= kEntryScrollFloor) return;
    ScrollPanelBy(&scroll, -kEntryScrollStep);
}

void CModule19Window::ScrollEntriesDown() {
    engine::GameObject& scroll = Required(entryScrollView_.get(), kEntryScrollName);
    const float y = scroll.transform()->localPosition().y;
    const float h = Required(entryGrid_.get(), kEntryGridName).cellHeight;
    const auto c = static_cast<float>(entryObjects_.size());
    // The lower limit is one row beyond the entry count: five entries of height 100 give 600. With
    // a step of 50, y at 540 still moves, and y at 550 does not.
    if (y + kEntryScrollStep >= (c + 1.0f) * h) return;
    ScrollPanelBy(&scroll, kEntryScrollStep);
}

// Moves the content while the visible area stays: with dy at 30, y goes from 100 to 130 and the
// clip's y from -100 to -130. Without a UIPanel just the object moves.
void CModule19Window::ScrollPanelBy(engine::GameObject* object, float dy) {
    engine::GameObject& target = Required(object, "scroll view");
    engine::Transform* t = target.transform();
    t->set_localPosition(t->localPosition() + engine::Vector3(0.0f, dy, 0.0f));
    if (UIPanel* panel = target.GetComponent<UIPanel>()) {
        const engine::Vector4 clip = panel->clipRange();
        panel->set_clipRange(engine::Vector4(clip.x, clip.y - dy, clip.z, clip.w));
    }
}

void CModule19Window::DestroyBackground() {
    if (engine::GameObject* old = background_.get()) engine::Object::Destroy(old);
    // Clearing the reference makes a second call harmless, because there is then nothing left to
    // destroy.
    background_ = {};
}
