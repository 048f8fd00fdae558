// The module 23 window's pages: the switch between them, the profile's
// labels, the figure, the page and bar buttons and the two point pages.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module24/CModule24Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/module23/CModule23Window.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

namespace {

// A label the window lacks is skipped, which lets the pages set their texts without testing each
// part.
void SetModule23Text(UILabel* label, std::string_view text) {
    if (label) label->set_text(std::string(text));
}

void SetModule23Active(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

// The experience still missing; a record already past its next level misses none.
std::uint32_t ExpToNextLevel(const CPlayerInfo& record) {
    // The comparison comes first because the result is unsigned. With 1000 needed, 900 gives 100
    // and 1100 gives 0, where a plain difference would turn into a huge number.
    return record.GetExpToNextLevel() < record.GetExp() ? 0 : record.GetExpToNextLevel() - record.GetExp();
}

// A missing list counts as no items, so entries that need an item stay hidden.
std::int32_t Module23SumCount(std::int32_t itemId) {
    const CModule3Cmd69List* list = CModule3Cmd69List::Find();
    return list ? list->SumCount(itemId) : 0;
}

}  // namespace

// Clears the stage for ShowPage: panels, bar, shared buttons and figure all go off, and the new
// page turns on just what it needs. A new page's panel therefore has to be added here as well, or
// it would stay visible under the others.
void CModule23Window::HidePages() {
    if (!GetRoot()) return;
    SetModule23Active(decorSprite_.get(), false);
    if (CPrefabSpawnEntry* entry = FigureEntry())
        if (engine::GameObject* figure = entry->GetInstance()) figure->SetActive(false);
    for (std::string_view panel :
         {kInfoPanel, kGridPanel, kPreviewPanel, kProfilePanel, kPointsPanel, kRenamePanel, kBottomBar})
        CCommonUtil::SetObjectActive(Find(panel), false);
    for (CImageButton* button : {actionButton_.get(), confirmButton_.get(), backButton_.get(), closeButton_.get()})
        SetModule23Active(button, false);
}

// Looks the entry up by name on every call instead of keeping a pointer. The flag guards the
// lookup, since GetOrCreate is not to be asked for a figure this window has not spawned or has
// already released.
CPrefabSpawnEntry* CModule23Window::FigureEntry() const {
    if (!hasFigureEntry_) return nullptr;
    CManagerHub* hub = AppGlobals::GetHub();
    CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr;
    return spawner ? spawner->GetOrCreate(figureName_, false) : nullptr;
}

void CModule23Window::ShowFigureObject() {
    if (CPrefabSpawnEntry* entry = FigureEntry())
        if (engine::GameObject* figure = entry->GetInstance()) figure->SetActive(true);
}

// Switches pages: hides everything, records the old page and the new one, then sets up the new
// page. page_ has to be set before the switch, because the point pages end in RefreshPointPage,
// which reads it.
void CModule23Window::ShowPage(std::int32_t page) {
    Guard([&] {
        if (!GetRoot()) return;
        HidePages();
        HideItemPopup();
        // A suggestion still on its way no longer blocks a new request once the page has changed.
        awaitingNameSuggestion_ = false;
        // One step of history, not a stack: the page left here is the one OnBackButton returns to.
        previousPage_ = page_;
        SetPage(page);
        const auto bar = [this](std::initializer_list<CImageButton*> buttons) {
            CCommonUtil::SetObjectActive(Find(kBottomBar), true);
            for (CImageButton* button : buttons) SetModule23Active(button, true);
        };
        const auto show = [this](std::string_view name, bool active) {
            CCommonUtil::SetObjectActive(Find(name), active);
        };
        const CPlayerInfo* subject = GetSubject();
        switch (page) {
            case kInfoPage: {
                show(kInfoPanel, true);
                const CPlayerInfo* session = AppGlobals::GetSession();
                // The rename entry needs the player's own profile and at least one of either
                // rename item; another player's profile does not offer it.
                const bool own = subject && session && subject->playerId == session->playerId;
                show(kRenameEntry,
                     own && (Module23SumCount(kRenameItem) >= 1 || Module23SumCount(kRenameItemB) > 0));
                if (subject) SetModule23Text(profileTextLabel_.get(), subject->GetCaption());
                ShowFigureObject();
                break;
            }
            case kFigureListPage:
                show(kGridArea, true);
                show(kGridPanel, true);
                // The panel goes back to the rest position, where page 1 is in view, to match the
                // page number ResetGrid sets.
                if (UIDraggablePanel* drag = gridDragPanel_.get())
                    gridSpring_ = SpringPanel::Begin(drag->gameObject(), gridRestPosition_, kSpringStrength);
                bar({backButton_.get(), closeButton_.get()});
                // Reset comes before refresh, since the refresh fills the cells for the current
                // page. The confirm button is missing from the bar above because SelectCell shows
                // it once an item is selected.
                ResetGrid();
                RefreshFigureGrid();
                ClearSelection();
                break;
            case kFigurePreviewPage:
                show(kGridArea, true);
                show(kPreviewPanel, true);
                bar({actionButton_.get(), confirmButton_.get(), backButton_.get(), closeButton_.get()});
                ShowFigureObject();
                break;
            case kProfileTextPage:
                show(kProfilePanel, true);
                bar({actionButton_.get(), confirmButton_.get(), backButton_.get(), closeButton_.get()});
                ShowFigureObject();
                // The flag is set by OnProfileTextButton and used up here, so showing the page in
                // other ways does not change the field's focus.
                if (focusProfileInput_ && profileInput_) {
                    profileInput_->set_selected(!profileInput_->selected());
                    focusProfileInput_ = false;
                }
                break;
            case kPointAllocationPage:
            case kPointReclaimPage: {
                // Both point pages share one panel; this value decides which sprites, tab and
                // counters are seen.
                const bool reclaim = page == kPointReclaimPage;
                show(kPointsPanel, true);
                bar({backButton_.get(), closeButton_.get()});
                SetModule23Active(reclaimTabButton_.get(), !reclaim && Module23SumCount(kReclaimItem) >= 1);
                for (std::string_view name : kAllocSprites) show(name, !reclaim);
                for (std::string_view name : kReclaimSprites) show(name, reclaim);
                SetModule23Active(allocateTabButton_.get(), reclaim);
                SetModule23Active(reclaimItemCountLabel_.get(), reclaim);
                if (subject) {
                    SetModule23Text(stat2Label_.get(), std::to_string(subject->GetStat2()));
                    SetModule23Text(stat4Label_.get(), std::to_string(subject->GetStat4()));
                    SetModule23Text(stat5Label_.get(), std::to_string(subject->GetStat5()));
                }
                if (reclaim) {
                    // Points are only taken away on the reclaim page, so the add buttons are
                    // hidden. They are enabled before that, so they do not come back greyed out.
                    for (CImageButton* add : {addStat2Button_.get(), addStat4Button_.get()}) {
                        if (!add) continue;
                        if (!add->IsEnabled()) add->SetEnabled(true);
                        add->gameObject()->SetActive(false);
                    }
                    SetModule23Text(reclaimItemCountLabel_.get(), std::to_string(Module23SumCount(kReclaimItem)));
                } else {
                    SetModule23Active(addStat2Button_.get(), true);
                    SetModule23Active(addStat4Button_.get(), true);
                }
                stat2Points_ = stat4Points_ = 0;
                // The budget is the number of reclaim items when taking points back, and the
                // unspent points of stat 5 when giving them out.
                if (reclaim) pointBudget_ = Module23SumCount(kReclaimItem);
                else if (subject) pointBudget_ = subject->GetStat5();
                ShowFigureObject();
                // Runs last because it redraws the labels and buttons from the zeroed counters,
                // which also hides the action and confirm buttons until a point is counted.
                ResetPointCounters();
                break;
            }
            case kRenamePage: {
                show(kRenamePanel, true);
                if (const CPlayerInfo* session = AppGlobals::GetSession())
                    SetModule23Text(renameOwnNameLabel_.get(), session->GetName());
                if (UIInput* input = renameInput_.get()) input->set_text({});
                bar({actionButton_.get(), confirmButton_.get(), backButton_.get(), closeButton_.get()});
                ShowFigureObject();
                break;
            }
            default: break;
        }
    });
}

// Copies a player record into the labels of all pages at once without changing the page. A null
// record leaves the labels as they are.
void CModule23Window::FillPlayerInfo(const CPlayerInfo* record) {
    Guard([&] {
        if (!record) return;
        SetModule23Text(levelLabel_.get(), std::to_string(record->GetLevel()));
        if (UILabel* exp = expLabel_.get()) {
            // At the top level there is no next level to count towards, so a fixed text replaces
            // the missing experience.
            if (record->GetLevel() < kMaxLevel)
                exp->set_text(std::to_string(ExpToNextLevel(*record)) +
                              CTextManager::GetText(kExpSuffix));
            else
                exp->set_text(CTextManager::GetText(kMaxLevelText));
        }
        if (UILabel* number = profileNumberLabel_.get())
            number->set_text(record->GetModule21Value() < 1 ? CTextManager::GetText(kNoNumberText)
                                                            : std::to_string(record->GetModule21Value()));
        const std::string framed = record->GetDecoratedName();
        SetModule23Text(framedNameLabel_.get(), framed);
        SetModule23Text(profileFramedNameLabel_.get(), framed);
        const std::string caption = record->GetCaption();
        SetModule23Text(profileTextLabel_.get(), caption);
        SetModule23Text(profileEditLabel_.get(), caption);
        // The field gets the same caption as the labels, so SendProfileText sees an untouched
        // field as unchanged.
        if (UIInput* input = profileInput_.get()) input->set_text(caption);
        SetModule23Text(nameLabel_.get(), record->GetName());
        SetModule23Text(chosenItemLabel_.get(), "");
        SetModule23Text(stat2Label_.get(), std::to_string(record->GetStat2()));
        SetModule23Text(stat4Label_.get(), std::to_string(record->GetStat4()));
        SetModule23Text(stat5Label_.get(), std::to_string(record->GetStat5()));
        if (CModule3Cmd69List::Find())
            SetModule23Text(reclaimItemCountLabel_.get(), std::to_string(Module23SumCount(kReclaimItem)));
    });
}

// Shows the figure of an item. The row's name may hold a figure name and a path, parted by the
// first comma. An item the limit table reports as below its limit, or one without a row, leaves
// the present figure standing.
void CModule23Window::ShowFigure(std::uint16_t itemId) {
    Guard([&] {
        if (CLevelLimitTable* limits = CLevelLimitTable::Get(); limits && limits->IsBelowLimit(itemId)) return;
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
        if (!row) return;
        std::string text = row->GetName().empty() ? std::string(kNoFigureMarker) : row->GetName();
        std::string name = text;
        std::string path(kDefaultFigurePath);
        // For example "abc,x/y" gives the name "abc" and the path "x/y", while "abc" alone keeps
        // the default path.
        if (const std::size_t comma = text.find(','); comma != std::string::npos) {
            name = text.substr(0, comma);
            path = text.substr(comma + 1);
        }
        if (name == kNoFigureMarker) name = kDefaultFigureName;
        // The same figure is not released and spawned again, so repeated calls, as when returning
        // to the info page, cost little.
        if (hasFigureEntry_ && figureName_ == name && figurePath_ == path) return;
        // Must come before the new name is stored, because ReleaseFigure releases by figureName_.
        ReleaseFigure();
        figureName_ = name;
        figurePath_ = path;
        // Makes Update set the depth again for the new figure.
        figurePlaced_ = false;
        CManagerHub* hub = AppGlobals::GetHub();
        CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr;
        if (!spawner) return;
        spawner->SpawnByRowId(itemId, false, true, 0.0f, 0.0f);
        // The flag has to be set before FigureEntry is called, which gives null without it. If the
        // object is there already, it gets its first depth now.
        hasFigureEntry_ = true;
        if (CPrefabSpawnEntry* entry = FigureEntry())
            if (engine::GameObject* figure = entry->GetInstance()) CCommonUtil::SetLocalZ(figure->transform(), kFigureZ);
    });
}

void CModule23Window::ReleaseFigure() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr;
        if (!hasFigureEntry_ || !spawner) return;
        // With the flag cleared a second call does nothing, so the figure is released once. The
        // name stays, as the release below still needs it.
        hasFigureEntry_ = false;
        figurePath_.clear();
        spawner->Release(figureName_);
    });
}

void CModule23Window::OnFigureListButton() { ShowPage(kFigureListPage); }
void CModule23Window::OnRenameButton() { ShowPage(kRenamePage); }
void CModule23Window::OnPointsButton() { ShowPage(kPointAllocationPage); }

void CModule23Window::OnProfileTextButton() {
    // Set before ShowPage, which reads the flag while it builds the page.
    focusProfileInput_ = true;
    ShowPage(kProfileTextPage);
}

void CModule23Window::OnReclaimTabButton() {
    Guard([this] {
        const CDataTable01* table = CTableRegistry::GetTable01();
        const CDataTable01Row* row = table ? table->GetRow(static_cast<std::uint16_t>(kReclaimItem)) : nullptr;
        if (!row) return;
        // Without any reclaim item the page stays shut and a tip names the item: head, item name
        // and tail are joined from three texts.
        if (CModule3Cmd69List::Find() && Module23SumCount(kReclaimItem) <= 0) {
            ShowTip(CTextManager::GetText(kNoReclaimHead) + row->Data().name + CTextManager::GetText(kNoReclaimTail));
            return;
        }
        ShowPage(kPointReclaimPage);
    });
}

void CModule23Window::OnBackButton() {
    Guard([this] {
        // Copied first, because ShowPage overwrites previousPage_ with the page being left.
        const std::int32_t target = previousPage_;
        // A preview may have put another figure up, so the info page gets the one from the record
        // back.
        if (target == kInfoPage)
            if (const CPlayerInfo* subject = GetSubject()) ShowFigure(subject->GetStanding());
        ShowPage(target);
        RefreshPointsBadge();
    });
}

// One button serves several pages and undoes the input of the current one: the preview, the edited
// text, the counted points or the typed name.
void CModule23Window::OnActionButton() {
    switch (page_) {
        case kFigurePreviewPage: ResetFigurePreview(); break;
        case kProfileTextPage: RefreshProfileText(); break;
        case kPointAllocationPage:
        case kPointReclaimPage: ResetPointCounters(); break;
        case kRenamePage: ClearNameInput(); break;
        default: break;
    }
}

// One button again, told apart by page. Choosing a figure takes two confirmations: on the list it
// opens the preview, and on the preview it sends the choice.
void CModule23Window::OnConfirmButton() {
    switch (page_) {
        case kFigureListPage: ConfirmFigureChoice(); break;
        case kFigurePreviewPage: SendFigureChoice(); break;
        case kProfileTextPage: SendProfileText(); break;
        case kPointAllocationPage: SendPointAllocation(); break;
        case kRenamePage: SendRename(); break;
        case kPointReclaimPage: SendPointReclaim(); break;
        default: break;
    }
}

// Drops the preview without sending anything: the figure of the record returns, and so does the
// info page.
void CModule23Window::ResetFigurePreview() {
    Guard([this] {
        if (const CPlayerInfo* subject = GetSubject()) ShowFigure(subject->GetStanding());
        ShowPage(kInfoPage);
    });
}

// Throws away what was typed by writing the saved caption back into both the label and the field.
void CModule23Window::RefreshProfileText() {
    Guard([this] {
        const CPlayerInfo* subject = GetSubject();
        if (!subject) return;
        SetModule23Text(profileEditLabel_.get(), subject->GetCaption());
        if (UIInput* input = profileInput_.get()) input->set_text(subject->GetCaption());
    });
}

void CModule23Window::ClearNameInput() {
    if (UIInput* input = renameInput_.get()) input->set_text({});
}

void CModule23Window::ShowProfileTextAndBack() {
    ShowPage(kProfileTextPage);
    OnBackButton();
}

// Opens the preview of the selected item. Nothing is sent here; gridPage_ and selectedCell_ are
// kept for SendFigureChoice, which finds the item again.
void CModule23Window::ConfirmFigureChoice() {
    Guard([this] {
        gridTurnReady_ = false;
        if (selectedCell_ == 0) return;
        const std::int32_t key = FindFigureItemKey(selectedCell_ + kCellsPerPage * gridPage_ - kCellsPerPage);
        const CInventory* inventory = AppGlobals::GetInventory();
        if (!inventory) return;
        const TItemSlot slot = inventory->FindByUniqueId(key);
        const CItemTable* items = CTableRegistry::GetItemTable();
        const CItemRow* row = slot.ItemId != 0 && items ? items->GetRow(slot.ItemId) : nullptr;
        if (!row) return;
        SetModule23Text(chosenItemLabel_.get(), row->Data().name);
        // The figure is exchanged before the page, so ShowPage turns on the new figure and not the
        // old one.
        ShowFigure(slot.ItemId);
        ShowPage(kFigurePreviewPage);
    });
}

// The point pages. a and b are the two counters, B the budget.

void CModule23Window::OnAddStat2Point() {
    Guard([this] {
        // The point is counted only if it still fits. With a budget of 5, counters of 3 and 1
        // allow one more, while 3 and 2 would make 6 and are refused.
        if (stat2Points_ + 1 + stat4Points_ > pointBudget_) return;
        ++stat2Points_;
        RefreshPointPage();
    });
}

void CModule23Window::OnAddStat4Point() {
    Guard([this] {
        if (stat4Points_ + 1 + stat2Points_ > pointBudget_) return;
        ++stat4Points_;
        RefreshPointPage();
    });
}

// The minus button works in opposite ways on the two pages. When reclaiming, the counter holds
// points taken from the stat, so a click raises it; when allocating, a click takes back a point
// just given and lowers it.
void CModule23Window::OnSubStat2Point() {
    Guard([this] {
        if (page_ == kPointReclaimPage) {
            // At least one item must be left for another point. The first term is widened to 64
            // bits, so the subtractions cannot overflow.
            if (std::int64_t{pointBudget_} - stat2Points_ - stat4Points_ < 1) return;
            const CPlayerInfo* subject = GetSubject();
            // Tests the stat as it would be after this click. With a floor of 5 and a stat of 8,
            // the third point leaves 5 and is allowed; the fourth would leave 4 and is refused.
            if (!subject || subject->GetStat2() - 1 - stat2Points_ < kReclaimFloor) return;
            ++stat2Points_;
        } else {
            if (stat2Points_ < 1) return;
            --stat2Points_;
        }
        RefreshPointPage();
    });
}

void CModule23Window::OnSubStat4Point() {
    Guard([this] {
        if (page_ == kPointReclaimPage) {
            if (pointBudget_ <= std::int64_t{stat2Points_} + stat4Points_) return;
            const CPlayerInfo* subject = GetSubject();
            const CModule24Controller* module24 = CModule24Controller::Find();
            if (!subject || !AppGlobals::GetMainController() || !module24) return;
            // The floor for stat 4 rises with the entry count of module 24. With a floor of 5 and
            // 4 entries, a stat of 11 can give 2 points: after those it stands at 9, and this test
            // stops the next.
            if (subject->GetStat4() - stat4Points_ <= module24->GetEntryCount() + kReclaimFloor) return;
            ++stat4Points_;
        } else {
            if (stat4Points_ < 1) return;
            --stat4Points_;
        }
        RefreshPointPage();
    });
}

// Goes back to no points counted and redraws, so labels and buttons never lag behind the counters.
void CModule23Window::ResetPointCounters() {
    stat2Points_ = stat4Points_ = 0;
    RefreshPointPage();
}

// Redraws the point page from the record, the two counters and the page number. Nothing is carried
// over from the last redraw, so the handlers just change a counter and call this.
void CModule23Window::RefreshPointPage() {
    Guard([this] {
        const std::int32_t a = stat2Points_, b = stat4Points_;
        const CPlayerInfo* subject = GetSubject();
        const bool reclaim = page_ == kPointReclaimPage;
        // Stays 0 when the subject or, for reclaiming, the item label or list is missing, and 0
        // locks the buttons that would count further points.
        std::int32_t left = 0;
        if (subject) {
            if (reclaim) {
                // The labels show the outcome as if it were confirmed already; the record itself
                // is not changed. With stats of 20 and 15, 1 unspent point and counters of 3 and
                // 2, they read 17, 13 and 6.
                SetModule23Text(stat2Label_.get(), std::to_string(subject->GetStat2() - a));
                SetModule23Text(stat4Label_.get(), std::to_string(subject->GetStat4() - b));
                SetModule23Text(stat5Label_.get(), std::to_string(a + subject->GetStat5() + b));
                if (reclaimItemCountLabel_ && CModule3Cmd69List::Find()) {
                    left = server_math::Sub(server_math::Sub(Module23SumCount(kReclaimItem), a), b);
                    SetModule23Text(reclaimItemCountLabel_.get(), std::to_string(left));
                }
            } else {
                // When allocating, the counters move points the other way: 5 unspent with counters
                // of 2 and 1 leaves 2.
                left = subject->GetStat5() - a - b;
                SetModule23Text(stat2Label_.get(), std::to_string(subject->GetStat2() + a));
                SetModule23Text(stat4Label_.get(), std::to_string(subject->GetStat4() + b));
                SetModule23Text(stat5Label_.get(), std::to_string(left));
            }
        }
        const bool counted = a != 0 || b != 0;
        SetModule23Active(confirmButton_.get(), counted);
        SetModule23Active(actionButton_.get(), counted);
        // Starting point for the rules below: adding is allowed and subtracting is not. Each
        // page's branch then changes what differs.
        for (CImageButton* add : {addStat2Button_.get(), addStat4Button_.get()})
            if (add) add->SetEnabled(true);
        for (CImageButton* sub : {subStat2Button_.get(), subStat4Button_.get()})
            if (sub) sub->SetEnabled(false);
        SetModule23Active(pointsSpentSprite_.get(), false);
        CImageButton* sub2 = subStat2Button_.get();
        CImageButton* sub4 = subStat4Button_.get();
        if (reclaim) {
            const CModule24Controller* module24 = CModule24Controller::Find();
            if (subject && AppGlobals::GetMainController()) {
                // More than the floor is required because the next click takes one more point.
                // This agrees with the test in OnSubStat2Point, so an enabled button does not lead
                // to a refused click.
                if (sub2) sub2->SetEnabled(subject->GetStat2() - a > kReclaimFloor);
                if (sub4 && module24)
                    sub4->SetEnabled(subject->GetStat4() - b > module24->GetEntryCount() + kReclaimFloor);
            }
            // Runs after the stat limits and overrules them: with no items left, neither stat can
            // give up a point.
            if (left < 1) {
                if (sub2) sub2->SetEnabled(false);
                if (sub4) sub4->SetEnabled(false);
            }
            // The sprite appears when points are counted and no more can be taken, whether the
            // items or the stats set the limit.
            const bool anySub = (sub2 && sub2->IsEnabled()) || (sub4 && sub4->IsEnabled());
            if (counted && !anySub) SetModule23Active(pointsSpentSprite_.get(), true);
        } else {
            // A stat's minus button works while it has a point from this session of counting to
            // give back.
            if (sub2) sub2->SetEnabled(a > 0);
            if (sub4) sub4->SetEnabled(b > 0);
            // With the budget used up, adding stops. The sprite also needs a counted point, so a
            // player who had none to begin with does not see it.
            if (left < 1) {
                for (CImageButton* add : {addStat2Button_.get(), addStat4Button_.get()})
                    if (add) add->SetEnabled(false);
                if (counted) SetModule23Active(pointsSpentSprite_.get(), true);
            }
        }
    });
}
