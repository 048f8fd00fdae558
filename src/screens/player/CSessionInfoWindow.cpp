/*
 * Fills and drives a window with two gauges, two amounts, two badges and a list with one row per
 * entry shown. Init finds the children and the row template, Show fills the list from a fresh copy
 * of the entries, and Close destroys the rows and drops the template, so Init has to run again
 * before the next Show. Init and Show both read mode_, so it must be set before them; Close puts
 * it back to 0. A button press carries a row index, which leads through the row's entry id to the
 * list entry. Answers from the confirm dialog find their row through confirmRow_ or selectedRow_.
 */
#include "screens/player/CSessionInfoWindow.h"

#include <fmt/format.h>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "feedback/CTipManager.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module27/CModule27Window.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "ui/GaugeFill.h"
#include "widgets/CStateBadge.h"

ENGINE_REGISTER(CSessionInfoWindow, ENGINE_METHOD(OnConfirmUse), ENGINE_METHOD(OnCancelUse),
                ENGINE_METHOD(OnConfirmRequest), ENGINE_METHOD(OnShowDetails), ENGINE_METHOD(RefreshList),
                ENGINE_METHOD(RefreshKind20Rows));

namespace {

// Null both when the table is not there and when it has no such item, so callers need one test for
// the two cases.
const CDataTable01Row* ItemRow(std::uint16_t itemId) {
    const CDataTable01* table = CTableRegistry::GetTable01();
    return table ? table->GetRow(itemId) : nullptr;
}

// Looked up afresh on each call and null without a main controller; callers do not keep the
// pointer past their own run.
CModule3Cmd69List* EntryList() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule3Cmd69List() : nullptr;
}

// Throws instead of returning null, so callers can use the record untested. The currency refreshes
// test the session themselves, which lets Init run before there is a player record.
CPlayerInfo& Session() {
    CPlayerInfo* session = AppGlobals::GetSession();
    if (!session) throw engine::NullReferenceError("player information window: no player record");
    return *session;
}

const std::string& Text(std::int32_t id) { return CTextManager::GetText(id); }

// Puts the values in place of "{0}" and "{1}"; the text itself is never a format.
std::string Substitute(std::string text, std::int32_t first, std::int32_t second) {
    const std::string values[2] = {std::to_string(first), std::to_string(second)};
    // The doubled braces are fmt escapes: k = 0 gives the token "{0}" and k = 1 gives "{1}". The
    // search goes on behind the inserted value, so a token that occurs several times is replaced
    // each time and the loop ends.
    for (int k = 0; k < 2; ++k) {
        const std::string token = fmt::format("{{{}}}", k);
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + values[k].size()))
            text.replace(at, token.size(), values[k]);
    }
    return text;
}

// With flag 0 and count 5 the text gets 1 for "{0}" and 5 for "{1}"; with flag 1 it gets 0 and the
// count less 1.
std::string Kind20CountText(const CPlayerInfo& session) {
    const std::int32_t flag = session.GetModule48Flag();
    return Substitute(Text(CSessionInfoWindow::kKind20CountText), 1 - flag, server_math::Sub(session.GetModule48Count(), flag));
}

// A null parent gives null, so lookups under a root or row that is gone need no test before the
// call.
template <class T>
T* Child(const engine::GameObject* parent, std::string_view path) {
    return parent ? CCommonUtil::FindChildComponent<T>(parent, path) : nullptr;
}

// Makes the object a sibling of the reference, at the same local position and scale. Position and
// scale are set after the parent because they are relative to it. Neither argument is tested, so
// both must be non-null.
void PlaceLike(engine::GameObject* object, const engine::GameObject* reference) {
    engine::Transform* t = object->transform();
    const engine::Transform* r = reference->transform();
    t->SetParent(r->parent(), false);
    t->set_localPosition(r->localPosition());
    t->set_localScale(r->localScale());
}

}  // namespace

// Copies the two settings and nothing else. Row objects, child references and an open question
// stay with the source: Close destroys its own rows, and two windows sharing them would pull them
// from under each other. A copy needs its own Init.
CSessionInfoWindow::CSessionInfoWindow(const CSessionInfoWindow& other)
    : CWindowBase(other), badgesEnabled_(other.badgesEnabled_), mode_(other.mode_) {}

void CSessionInfoWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::SessionInfoWindow, this);
}

// k must be 1 to 3. Name 0 is an empty filler that makes the index equal to the button id, and the
// array access has no range check.
CImageButton* CSessionInfoWindow::TabButton(std::int32_t k) const {
    return Child<CImageButton>(GetRoot(), kTabButtonNames[static_cast<std::size_t>(k)]);
}

// Prepares a root for showing. It can run again on a window that was closed, because the template
// search below depends on what Close has cleared.
void CSessionInfoWindow::Init() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    if (!depthOffset_) depthOffset_ = std::make_unique<TSessionInfoOffset>();
    selectedRow_ = 0;
    // The button handlers hold a Ref and test it at each press instead of capturing this, so a
    // press that arrives after the window is gone does nothing.
    engine::Ref<CSessionInfoWindow> self(this);
    for (std::int32_t k = 1; k <= 3; ++k)
        if (CImageButton* tab = TabButton(k))
            CCommonUtil::BindImageButton(tab->gameObject(), k, [self](int id) {
                if (CSessionInfoWindow* w = self.get()) w->OnTabButton(id);
            });
    // Skipped while a template is still held, so a second Init without a Close does not take a
    // scrolled panel position as the list's origin.
    if (!rowTemplate_) {
        auto* contents = Child<UIDragPanelContents>(root, kRowTemplatePath);
        if (!contents) throw engine::NullReferenceError("player information window: no row template");
        // The panel set on the template comes first; the parents are searched when none is set.
        // Without a panel the list could not scroll, so that case throws.
        UIDraggablePanel* panel = contents->draggablePanel.get();
        if (!panel) panel = UITools::FindInParents<UIDraggablePanel>(contents->gameObject());
        if (!panel) throw engine::NullReferenceError("player information window: the list has no draggable panel");
        SpringPanel* spring = CCommonUtil::GetOrAddComponent<SpringPanel>(panel->gameObject());
        // The resting position is the base for every later scroll target in ScrollToItem, so it is
        // read before anything moves the panel. The spring starts with this same target and
        // therefore has nowhere to go.
        listOrigin_ = panel->transform()->localPosition();
        spring->target = listOrigin_;
        listSpring_ = spring;
        rowTemplate_ = contents->gameObject();
    }
    if (engine::GameObject* badges = BadgePanel()) {
        badgeLabel1_ = Child<UILabel>(badges, kBadgeLabel1Path);
        badgeLabel2_ = Child<UILabel>(badges, kBadgeLabel2Path);
        // Null labels make SetBadge1 and SetBadge2 return at once, so later refreshes cannot bring
        // back badges that are switched off.
        if (!badgesEnabled_) {
            badgeLabel1_ = nullptr;
            badgeLabel2_ = nullptr;
        }
    }
    // Needs depthOffset_, which was made above, and the mode the opener has set.
    ApplyMode();
    HideSetUpChildren();
    currency1Label_ = Child<UILabel>(root, kCurrency1Path);
    RefreshCurrency1();
    currency2Label_ = Child<UILabel>(root, kCurrency2Path);
    RefreshCurrency2();
}

// The child counts as the badge panel when it also carries a UIPanel; otherwise the result is null
// and the badges are left alone.
engine::GameObject* CSessionInfoWindow::BadgePanel() const {
    engine::GameObject* badges = CCommonUtil::FindChild(GetRoot(), kBadgePanelPath);
    return badges && badges->GetComponent<UIPanel>() ? badges : nullptr;
}

// Does nothing outside mode 1. The offset is added to the present position, so each run moves the
// root another 15 down in z; it belongs in Init, not in a refresh.
void CSessionInfoWindow::ApplyMode() {
    engine::GameObject* root = GetRoot();
    if (mode_ != 1) return;
    root->transform()->set_localPosition(root->transform()->localPosition() + depthOffset_->offset);
    if (auto* backdrop = Child<UISprite>(root, kBackdropPath)) {
        // Catches the touches meant for what lies behind the window.
        auto* blocker = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(backdrop->gameObject());
        // The collider takes its size from the sprite's scale, so that it covers the same area as
        // the backdrop.
        blocker->set_size(backdrop->transform()->localScale());
    }
}

void CSessionInfoWindow::HideSetUpChildren() {
    // Run at set-up and again as the window shows: bringing a root up
    // activates its whole tree.
    engine::GameObject* root = GetRoot();
    if (!root) return;
    const auto hide = [](const engine::Component* c) { CCommonUtil::SetComponentActive(c, false); };
    CCommonUtil::SetObjectActive(rowTemplate_.get(), false);
    if (!badgesEnabled_)
        if (engine::GameObject* badges = BadgePanel()) {
            hide(Child<UILabel>(badges, kBadgeLabel1Path));
            hide(Child<UILabel>(badges, kBadgeLabel2Path));
        }
    // Tabs 2 and 3 both close the window, and each mode keeps one of them: mode 0 shows tabs 1 and
    // 2, mode 1 shows tab 3 alone and also drops the frame.
    if (mode_ == 0) {
        hide(TabButton(3));
    } else if (mode_ == 1) {
        hide(TabButton(1));
        hide(TabButton(2));
        hide(Child<UISprite>(root, kFramePath));
    }
}

// The order matters: the children are hidden again after the base Show, the badges are set after
// that, and the list is built before ApplyNewItems, which scrolls by the rows and the row height.
void CSessionInfoWindow::Show() {
    Guard([this] {
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) throw engine::NullReferenceError("player information window: no window registry");
        registry->CloseAllShownExcept(GetRoot());
        // A question left open by an earlier showing must not count for this one, since the same
        // row index may now stand for another entry.
        selectedRow_ = 0;
        confirmStep_ = kConfirmNone;
        confirmRow_ = 0;
        CWindowBase::Show();
        HideSetUpChildren();
        RefreshList();
        RefreshBar1();
        RefreshBar2();
        RefreshBadges();
        ApplyNewItems();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// Picks the row to scroll to after opening. An entry of kind 20 that can be used comes before
// newly arrived items.
void CSessionInfoWindow::ApplyNewItems() {
    if (!AppGlobals::GetMainController()) return;
    const int newItems = CMainController::GetPrefInt(kNewItemCountKey);
    const CModule3Cmd69List* list = EntryList();
    const std::int32_t kind20Item = list ? list->GetFirstKind20ItemId() : 0;
    const CPlayerInfo& session = Session();
    // Returning here leaves the saved new-item values in place, so a later Show that does not take
    // this branch still scrolls to the new item and clears the badges.
    if (session.GetModule48Count() > 0 && session.GetModule48Flag() == 0 && kind20Item != 0) {
        ScrollToItem(kind20Item);
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        return;
    }
    if (newItems <= 0) return;
    // The id is read before the two values are set to 0. They are cleared even when no row shows
    // the item, for example because mode 1 filtered it out.
    ScrollToItem(CMainController::GetPrefInt(kNewItemIdKey));
    CMainController::SetPrefInt(kNewItemCountKey, 0);
    CMainController::SetPrefInt(kNewItemIdKey, 0);
    if (!AppGlobals::GetHub()) return;
    if (CModule27Window* shop = AppGlobals::GetHub()->GetModule27Window(); shop && shop->IsShown())
        shop->SetBadge(false, kNewItemBadgeText);
    if (CFlagPanelWindow* panel = AppGlobals::GetHub()->GetFlagPanelWindow(); panel && panel->IsShown())
        panel->SetBadge(false, kNewItemBadgeText);
    if (CMainWindow* main = AppGlobals::GetHub()->GetMainWindow()) main->Refresh();
}

// Rows are moved out and switched off first, then destroyed in ClearReferences, and the base Close
// comes last. Resetting mode_ means that an opener wanting mode 1 has to set it each time.
void CSessionInfoWindow::Close() {
    Guard([this] {
        ParkRows(GetHost());
        SetRowsActive(false);
        mode_ = 0;
        ClearReferences();
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// The id is the number bound in Init. Ids other than 1 to 3 are ignored.
void CSessionInfoWindow::OnTabButton(std::int32_t id) {
    switch (id) {
        case 1: {
            // The mode is read up front because Close sets mode_ to 0; the same choice is passed
            // to the shop window and written back below.
            const bool fromModule19 = mode_ == 1;
            if (CModule27Window* shop = CModule27Window::Find()) {
                shop->SetPushedBack(fromModule19 ? 1 : 0);
                shop->RequestOpen();
            }
            RequestClose();
            mode_ = fromModule19 ? 1 : 0;
            return;
        }
        case 2:
        case 3:
            Close();
            return;
        default:
            return;
    }
}

// Does nothing until Init has found the label, and keeps the old text while there is no session.
void CSessionInfoWindow::RefreshCurrency1() {
    if (UILabel* label = currency1Label_.get())
        if (const CPlayerInfo* session = AppGlobals::GetSession()) label->set_text(fmt::format("{}", session->GetCurrency1()));
}

void CSessionInfoWindow::RefreshCurrency2() {
    if (UILabel* label = currency2Label_.get())
        if (const CPlayerInfo* session = AppGlobals::GetSession()) label->set_text(fmt::format("{}", session->GetCurrency2()));
}

void CSessionInfoWindow::RefreshBar1() {
    const CPlayerInfo& session = Session();
    RefreshBar(kBar1ValuePath, kBar1MaximumPath, kBar1SliderPath, session.GetStat1(), session.GetStat2());
}

void CSessionInfoWindow::RefreshBar2() {
    const CPlayerInfo& session = Session();
    RefreshBar(kBar2ValuePath, kBar2MaximumPath, kBar2SliderPath, session.GetStat3(), session.GetStat4());
}

// The maximum label shows the number that gauge::Maximum returns, cut to a whole number, while the
// fill is worked out from the raw value and maximum. Each child is optional and is skipped when
// missing.
void CSessionInfoWindow::RefreshBar(std::string_view valuePath, std::string_view maximumPath,
                                    std::string_view sliderPath, std::uint16_t value, std::uint16_t maximum) {
    engine::GameObject* root = GetRoot();
    const float shownMaximum = gauge::Maximum(static_cast<float>(maximum));
    if (UILabel* label = Child<UILabel>(root, valuePath)) label->set_text(fmt::format("{}", value));
    if (UILabel* label = Child<UILabel>(root, maximumPath))
        label->set_text(fmt::format("{}{}", kMaximumPrefix, static_cast<std::int32_t>(shownMaximum)));
    if (UISlider* slider = Child<UISlider>(root, sliderPath)) {
        slider->set_sliderValue(gauge::Fill(static_cast<float>(value), static_cast<float>(maximum)));
        // Done at each refresh, because showing the window switches the slider on again with the
        // rest of the tree. In mode 1 the numbers remain without the slider.
        if (mode_ == 1) slider->gameObject()->SetActive(false);
    }
}

void CSessionInfoWindow::RefreshBadges() {
    const CPlayerInfo& session = Session();
    SetBadge1(session.GetMarkByte());
    SetBadge2(session.GetMarkValue());
}

// Shows or hides the label's parent, so that whatever surrounds the number goes with it; without a
// parent the label itself is switched. Zero hides the badge and leaves the old text in it.
void CSessionInfoWindow::SetBadge1(std::uint8_t value) {
    UILabel* label = badgeLabel1_.get();
    if (!label) return;
    engine::Transform* parent = label->transform()->parent();
    engine::GameObject* holder = parent ? parent->gameObject() : label->gameObject();
    if (value == 0) {
        holder->SetActive(false);
        return;
    }
    if (!holder->activeSelf()) holder->SetActive(true);
    label->set_text(fmt::format("{}", value));
}

// Unlike badge 1 this switches the label itself. Zero and negative values empty and hide it.
void CSessionInfoWindow::SetBadge2(std::int32_t value) {
    UILabel* label = badgeLabel2_.get();
    if (!label) return;
    if (value > 0) {
        label->set_text(fmt::format("{}", value));
        label->gameObject()->SetActive(true);
    } else {
        label->set_text("");
        label->gameObject()->SetActive(false);
    }
}

// Moves the list so that the item's row comes to where the first row rests. Fewer than two rows
// means there is nothing but the placeholder. If an item has several rows, the first one is taken.
void CSessionInfoWindow::ScrollToItem(std::int32_t itemId) {
    if (rows_.size() < 2 || itemId <= 0) return;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (rows_[i].itemId != itemId) continue;
        if (SpringPanel* spring = listSpring_.get()) {
            // Row 1 is the resting place, so row i is i - 1 heights away: with a height of 80, row
            // 3 adds 160 to the origin's y. The height is 0 until RefreshList has read it from the
            // grid.
            spring->target = engine::Vector3(listOrigin_.x, listOrigin_.y + static_cast<float>(i - 1) * rowHeight_,
                                             listOrigin_.z);
            // The new target is set before the spring is switched on, so it starts towards the
            // right place.
            spring->set_enabled(true);
        }
        return;
    }
}

// ---- rows

std::vector<TModule3Cmd69Entry> CSessionInfoWindow::CollectEntries() {
    std::vector<TModule3Cmd69Entry> all;
    if (const CModule3Cmd69List* list = EntryList()) list->CopyEntries(all);
    if (mode_ == 0) return all;
    std::vector<TModule3Cmd69Entry> picked;
    if (mode_ == 1)
        for (const TModule3Cmd69Entry& entry : all)
            if (const CDataTable01Row* row = ItemRow(entry.itemId); row && row->Data().category == kKind12)
                picked.push_back(entry);
    return picked;
}

// Rebuilds the display from the current entries. BuildRows leaves the rows hidden, and the loop
// turns on the first n, so rows left over from a longer list stay out of sight.
void CSessionInfoWindow::RefreshList() {
    // Kept in a member because FillRow hands out addresses of these entries; they stay valid until
    // the next refresh or the close.
    entries_ = CollectEntries();
    const auto n = static_cast<std::int32_t>(entries_.size());
    BuildRows(n);
    // An int index: every entry has its own row however long the list is.
    for (std::int32_t i = 0; i < n; ++i) {
        // Entry i goes to row i + 1, as row 0 is the placeholder. The row is missing when its
        // clone could not be made, and the entry is then passed over.
        TSessionInfoRow* row = RowAt(i + 1);
        if (!row) continue;
        const TModule3Cmd69Entry& entry = entries_[static_cast<std::size_t>(i)];
        if (engine::GameObject* go = row->rowObject.get()) go->SetActive(true);
        // The ids are stored before the row is filled, because FillRow returns early for an
        // unknown item while the button handlers still look the row up by them.
        row->itemId = entry.itemId;
        row->count = entry.count;
        row->entryId = entry.entryId;
        FillRow(row->rowObject.get(), &entry);
    }
    if (UIGrid* grid = Child<UIGrid>(GetRoot(), kGridPath)) {
        // The grid is told to lay the rows out again, sorted, since rows may have been added,
        // shown or hidden.
        grid->repositionNow = true;
        grid->sorted = true;
        rowHeight_ = grid->cellHeight;
    }
}

// Returns null for the placeholder as well as for indexes out of range. The pointer is good until
// rows_ grows or is cleared.
TSessionInfoRow* CSessionInfoWindow::RowAt(std::int32_t row) {
    if (row <= 0 || row >= static_cast<std::int32_t>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

// Makes sure there are rows for count entries, adding the missing ones and never removing any.
// With 3 entries and nothing but the placeholder, have is 1 and rows 1 to 3 are made; with 4
// records and 5 entries, rows 4 and 5; with 2 entries, none.
void CSessionInfoWindow::BuildRows(std::int32_t count) {
    if (rows_.empty()) rows_.emplace_back();
    const auto have = static_cast<std::int32_t>(rows_.size());
    if (count + 1 - have >= 1) {
        engine::Ref<CSessionInfoWindow> self(this);
        const auto use = [self](int id) {
            if (CSessionInfoWindow* w = self.get()) w->OnUseButton(id);
        };
        engine::GameObject* templ = rowTemplate_.get();
        for (std::int32_t i = have; i <= count; ++i) {
            engine::GameObject* clone = CloneRowTemplate();
            if (!clone) continue;
            // A clone exists only if there was a template, so templ is not null here.
            PlaceLike(clone, templ);
            // The number is padded so that sorting by name follows the index: "_00002" comes
            // before "_00010", whereas "_2" would come after "_10".
            clone->set_name(templ->name() + fmt::format(fmt::runtime(kRowNameFormat), i));
            if (CBundleObjectCache* cache = CBundleObjectCache::Get())
                if (CStateBadge* icon = cache->CloneObject<CStateBadge>(kIconName, clone))
                    if (UISprite* spot = Child<UISprite>(clone, kIconSpotName)) {
                        engine::Transform* t = icon->transform();
                        const engine::Transform* s = spot->transform();
                        // The icon takes over the spot's place, 1 lower in z, and the spot is
                        // destroyed once its position and rotation have been read.
                        t->set_localPosition(s->localPosition() + engine::Vector3(0.0f, 0.0f, -1.0f));
                        t->set_localRotation(s->localRotation());
                        t->set_localScale(engine::Vector3::one);
                        CCommonUtil::DestroyObject(spot->gameObject());
                    }
            TSessionInfoRow row;
            row.rowObject = clone;
            rows_.push_back(row);
            // Bound with the index the row now has, which the handlers look up.
            const auto index = static_cast<int>(rows_.size() - 1);
            if (auto* button = Child<CImageButton>(clone, kUseButtonName)) {
                // Remembered so that SetRowButtons can put the request button where the use button
                // stands in the row.
                useButtonPosition_ = button->transform()->localPosition();
                CCommonUtil::BindImageButton(button->gameObject(), index, use);
            }
            if (auto* button = Child<CImageButton>(clone, kRequestButtonName)) {
                button->gameObject()->SetActive(false);
                CCommonUtil::BindImageButton(button->gameObject(), index, [self](int id) {
                    if (CSessionInfoWindow* w = self.get()) w->OnRequestButton(id);
                });
            }
            // Shares the use handler, so a press on it goes through OnUseButton like the ordinary
            // use button. It stays hidden until SetRowButtons shows it for kind 20.
            if (auto* button = Child<CImageButton>(clone, kThirdButtonName)) {
                button->gameObject()->SetActive(false);
                CCommonUtil::BindImageButton(button->gameObject(), index, use);
            }
        }
    }
    // Rows already there are put back beside the template as well, and the whole set is left
    // hidden for RefreshList to switch on.
    ParkRows(rowTemplate_.get());
    SetRowsActive(false);
}

// The clone is first added under the window's own object and switched off, so it is not seen
// before BuildRows has placed it. Null without a template.
engine::GameObject* CSessionInfoWindow::CloneRowTemplate() {
    engine::GameObject* templ = rowTemplate_.get();
    if (!templ) return nullptr;
    engine::GameObject* clone = UITools::AddChild(gameObject(), templ);
    if (clone) clone->SetActive(false);
    return clone;
}

// Moves the rows beside the reference. Beside the template they get back missing atlases and their
// drag components, ready for the list; beside any other object, as on close, their atlases are
// released. The placeholder has no object and is skipped.
void CSessionInfoWindow::ParkRows(engine::GameObject* reference) {
    if (!reference || reference->IsDestroyed()) return;
    const bool toTemplate = reference == rowTemplate_.get();
    for (TSessionInfoRow& row : rows_) {
        engine::GameObject* go = row.rowObject.get();
        if (!go) continue;
        PlaceLike(go, reference);
        if (toTemplate) {
            CCommonUtil::CopyMissingAtlases(go, reference);
            CCommonUtil::CopyMissingAtlasesAlt(go, reference);
            CCommonUtil::RecreateMatchingComponents<UIDragPanelContents>(go, reference);
        } else {
            CCommonUtil::ReleaseSpriteAtlases(go);
        }
    }
}

void CSessionInfoWindow::SetRowsActive(bool value) {
    for (TSessionInfoRow& row : rows_)
        if (engine::GameObject* go = row.rowObject.get()) go->SetActive(value);
}

void CSessionInfoWindow::ClearReferences() {
    // The parked rows are outside the root that the close releases; they go
    // with it, so that every opening does not leave a list's worth behind.
    for (TSessionInfoRow& row : rows_) {
        if (engine::GameObject* go = row.rowObject.get()) CCommonUtil::DestroyObject(go);
        row = TSessionInfoRow{};
    }
    // Dropping the offset and the template here is what makes the next Init create and find them
    // again.
    depthOffset_.reset();
    rows_.clear();
    entries_.clear();
    rowTemplate_ = nullptr;
    badgeLabel1_ = nullptr;
    badgeLabel2_ = nullptr;
}

// Writes one entry into a row. An item without a table row leaves the row as it was, including
// texts from an earlier entry. The icon, labels and count are each skipped when their child is
// missing.
void CSessionInfoWindow::FillRow(engine::GameObject* rowObject, const TModule3Cmd69Entry* entry) {
    if (!rowObject || !entry) return;
    const CDataTable01Row* itemRow = ItemRow(entry->itemId);
    if (!itemRow) return;
    const TDataTable01Row& item = itemRow->Data();
    rowObject->SetActive(true);
    if (CStateBadge* icon = Child<CStateBadge>(rowObject, kIconName)) icon->SetEntry(entry);
    SetRowButtons(rowObject, *itemRow);
    if (UILabel* label = Child<UILabel>(rowObject, kNameLabelName))
        label->set_text(Text(kNameText) + std::string(kSeparator) + item.name);
    if (UILabel* label = Child<UILabel>(rowObject, kInfoLabelName))
        label->set_text(Text(kInfoText) + std::string(kSeparator) + item.text2);
    if (UILabel* label = Child<UILabel>(rowObject, kCountLabelName)) {
        // Kind 20 takes its numbers from the player record; the other kinds ask the list by entry
        // id, and show 0 without a list.
        if (item.category == kKind20) {
            label->set_text(Kind20CountText(Session()));
        } else {
            const CModule3Cmd69List* list = EntryList();
            label->set_text(
                fmt::format("{}{}{}", Text(kCountText), kSeparator, list ? list->GetCount(entry->entryId) : 0));
        }
    }
}

// Arranges the buttons by the item's kind. Without both the use and the request button the row is
// left as it is; the third button may be missing.
void CSessionInfoWindow::SetRowButtons(engine::GameObject* rowObject, const CDataTable01Row& itemRow) {
    auto* use = Child<CImageButton>(rowObject, kUseButtonName);
    auto* request = Child<CImageButton>(rowObject, kRequestButtonName);
    if (!use || !request) return;
    auto* third = Child<CImageButton>(rowObject, kThirdButtonName);
    // Rows are reused for other entries, so a kind that has no third button must hide the one an
    // earlier kind 20 entry may have shown.
    const auto setThird = [third](bool shown) {
        if (third) third->gameObject()->SetActive(shown);
    };
    switch (itemRow.Data().category) {
        case kKind17:
            use->gameObject()->SetActive(false);
            request->transform()->set_localPosition(useButtonPosition_);
            setThird(false);
            break;
        case kKind20:
            use->gameObject()->SetActive(false);
            request->transform()->set_localPosition(restPosition_);
            if (third) {
                // Normal and hover share the first sprite; pressed and disabled have their own.
                SetButtonSprites(third, kThirdButtonSprites[0], kThirdButtonSprites[0], kThirdButtonSprites[1],
                                 kThirdButtonSprites[2]);
                third->gameObject()->SetActive(true);
                // The button stays visible but can be pressed only while the flag is 0, the same
                // test as in RefreshKind20Rows.
                third->SetEnabled(Session().GetModule48Flag() == 0);
            }
            break;
        case kKind21:
            use->gameObject()->SetActive(false);
            request->transform()->set_localPosition(useButtonPosition_);
            request->gameObject()->SetActive(true);
            setThird(false);
            break;
        default:
            use->gameObject()->SetActive(true);
            request->transform()->set_localPosition(restPosition_);
            setThird(false);
            break;
    }
}

// Updates one entry's row without rebuilding the list. It does nothing when the entry has left the
// list, and failures are logged here instead of reaching the caller.
void CSessionInfoWindow::RefreshEntry(std::int32_t entryId) {
    try {
        const CModule3Cmd69List* list = EntryList();
        const TModule3Cmd69Entry* entry = list ? list->FindEntry(static_cast<std::uint8_t>(entryId)) : nullptr;
        if (!entry || rows_.empty()) return;
        for (TSessionInfoRow& row : rows_) {
            if (row.entryId != entryId) continue;
            row.count = entry->count;
            FillRow(row.rowObject.get(), entry);
            return;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSessionInfoWindow::ShowKind20Count(engine::GameObject* rowObject) {
    if (UILabel* label = Child<UILabel>(rowObject, kCountLabelName)) label->set_text(Kind20CountText(Session()));
}

// Needed when the flag or count in the player record changes, as these belong to no single entry.
// A hidden window is skipped, since Show fills the rows anew.
void CSessionInfoWindow::RefreshKind20Rows() {
    if (!IsShown()) return;
    const bool enabled = Session().GetModule48Flag() == 0;
    for (TSessionInfoRow& row : rows_) {
        engine::GameObject* go = row.rowObject.get();
        const CDataTable01Row* itemRow = go ? ItemRow(row.itemId) : nullptr;
        // This also passes over the placeholder, which has no object and so no item row.
        if (!itemRow || itemRow->Data().category != kKind20) continue;
        if (auto* third = Child<CImageButton>(go, kThirdButtonName)) third->SetEnabled(enabled);
        ShowKind20Count(go);
    }
}

// ---- actions

void CSessionInfoWindow::Ask(std::string_view text, std::function<void()> onConfirm, std::function<void()> onCancel) {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) throw engine::NullReferenceError("player information window: no confirm dialog");
    dialog->Show(GetRoot(), text, std::move(onConfirm), std::move(onCancel), 0);
}

// Runs the use first and plays at most one sound afterwards. The item's own sound replaces a name
// left through SetPendingSound, and the name is cleared so that it does not play again at the next
// press.
void CSessionInfoWindow::OnUseButton(std::int32_t row) {
    bool useSound = false;
    TryUseRow(row, useSound);
    if (useSound) pendingSound_ = std::string(kUseSound);
    if (!pendingSound_.empty()) AppGlobals::PlaySound(pendingSound_, false);
    pendingSound_.clear();
}

// Decides what a press does: offer details, ask first, refuse with a tip, or use the entry.
// useSound tells OnUseButton whether the kind 12 sound is due.
void CSessionInfoWindow::TryUseRow(std::int32_t row, bool& useSound) {
    useSound = false;
    if (row == 0) return;
    TSessionInfoRow* record = RowAt(row);
    if (!record) return;
    // Set before the question, because OnShowDetails reads the row from here.
    selectedRow_ = row;
    CModule3Cmd69List* list = EntryList();
    const TModule3Cmd69Entry* entry = list ? list->FindEntry(record->entryId) : nullptr;
    if (!entry) {
        // The entry has left the list. If the row's last count was 0, the player is asked about
        // the details; with another count the press does nothing.
        if (record->count == 0) {
            engine::Ref<CSessionInfoWindow> self(this);
            Ask(Text(kDetailsAskText), [self] {
                if (CSessionInfoWindow* w = self.get()) w->OnShowDetails();
            }, nullptr);
        }
        return;
    }
    const CDataTable01Row* itemRow = ItemRow(entry->itemId);
    if (!itemRow) return;
    const TDataTable01Row& item = itemRow->Data();
    const CPlayerInfo& session = Session();
    const std::int32_t markValue = session.GetMarkValue();
    // The question and its answer belong to the row that asked: a cancel, or
    // a press of another row, does not let this row's use through unasked.
    const bool confirmed = confirmStep_ == kConfirmGiven && confirmRow_ == row;
    // Asks when the item's unitValue differs from a mark the player already has. With mark 5 and
    // unitValue 3 the first press asks; with mark 0 or 5 it goes straight on.
    if (!confirmed && item.category == kKind12 && item.unitValue != markValue && markValue != 0) {
        engine::Ref<CSessionInfoWindow> self(this);
        Ask(Text(kUseAskHeadText) + item.name + Text(kUseAskTailText),
            [self] {
                if (CSessionInfoWindow* w = self.get()) w->OnConfirmUse();
            },
            [self] {
                if (CSessionInfoWindow* w = self.get()) w->OnCancelUse();
            });
        // Set after Ask, so that a missing dialog, which throws, does not leave a question marked
        // as open.
        confirmStep_ = kConfirmAsked;
        confirmRow_ = row;
        return;
    }
    // One confirmation covers one use. Clearing it here also makes a late answer to another row's
    // question fail the test in OnConfirmUse.
    confirmStep_ = kConfirmNone;
    confirmRow_ = 0;
    if (item.category == kKind12) {
        useSound = true;
        // A mark byte of 120 still lets the item through; 121 shows the tip and the entry is not
        // used.
        if (item.unitValue == markValue && session.GetMarkByte() > kMarkByteLimit) {
            if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(Text(kMarkFullText), false);
            return;
        }
    }
    list->UseEntry(entry->entryId);
}

// Runs the press again with the step set to given, so the row's entry and the player's mark are
// looked up afresh. It returns when no question is open, for instance after another row's use has
// cleared it.
void CSessionInfoWindow::OnConfirmUse() {
    if (confirmStep_ != kConfirmAsked || confirmRow_ == 0) return;
    confirmStep_ = kConfirmGiven;
    OnUseButton(confirmRow_);
}

void CSessionInfoWindow::OnCancelUse() {
    confirmStep_ = kConfirmNone;
    confirmRow_ = 0;
}

// Asks before sending anything. The entry is looked up for its current count, so a count of 3 puts
// the item's name on one line and the count text with ": 3" on the next.
void CSessionInfoWindow::OnRequestButton(std::int32_t row) {
    if (row == 0) return;
    TSessionInfoRow* record = RowAt(row);
    if (!record) return;
    selectedRow_ = row;
    const CModule3Cmd69List* list = EntryList();
    const TModule3Cmd69Entry* entry = list ? list->FindEntry(record->entryId) : nullptr;
    if (!entry) return;
    const CDataTable01Row* itemRow = ItemRow(entry->itemId);
    if (!itemRow) return;
    const std::string text = Text(kRequestAskText) + itemRow->Data().name + std::string(kLineBreak) +
                             Text(kCountText) + std::string(kSeparator) + std::to_string(entry->count);
    engine::Ref<CSessionInfoWindow> self(this);
    Ask(text, [self] {
        if (CSessionInfoWindow* w = self.get()) w->OnConfirmRequest();
    }, nullptr);
}

// Sends the request for the row kept in selectedRow_, then clears it, so a second confirmation
// finds no row and sends nothing.
void CSessionInfoWindow::OnConfirmRequest() {
    if (selectedRow_ == 0) return;
    const TSessionInfoRow* record = RowAt(selectedRow_);
    if (record)
        if (CModule3Cmd69List* list = EntryList()) list->SendRequest3(record->entryId);
    selectedRow_ = 0;
}

void CSessionInfoWindow::OnShowDetails() {
    try {
        if (selectedRow_ == 0) return;
        const TSessionInfoRow* record = RowAt(selectedRow_);
        // Goes by the item id stored in the row, not by the list entry, because this is reached
        // when the entry has already left the list.
        const CDataTable01Row* itemRow = record ? ItemRow(record->itemId) : nullptr;
        if (!itemRow) return;
        CManagerHub* hub = AppGlobals::GetHub();
        CModule27DetailWindow* detail = hub ? hub->GetModule27DetailWindow() : nullptr;
        if (!detail) throw engine::NullReferenceError("player information window: no goods detail window");
        detail->Show(GetRoot(), *itemRow);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The first name wins: an empty name, or one that comes while another is waiting, is refused with
// false. OnUseButton plays and clears the waiting one.
bool CSessionInfoWindow::SetPendingSound(std::string_view name) {
    if (name.empty() || !pendingSound_.empty()) return false;
    pendingSound_ = std::string(name);
    return true;
}

// An empty disabled name keeps the sprite the button already has for that state. The target sprite
// is changed as well, so the new look shows at once and not at the next change of state.
void CSessionInfoWindow::SetButtonSprites(CImageButton* button, std::string_view normal, std::string_view hover,
                                          std::string_view pressed, std::string_view disabled) {
    if (!button) return;
    button->normalSprite = std::string(normal);
    button->hoverSprite = std::string(hover);
    button->pressedSprite = std::string(pressed);
    if (!disabled.empty()) button->disabledSprite = std::string(disabled);
    if (UISprite* sprite = button->targetSprite.get()) {
        sprite->set_spriteName(std::string(normal));
        sprite->MakePixelPerfect();
    }
}
