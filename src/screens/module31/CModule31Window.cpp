/*
 * Lists the reachable rows of design table 07 as nodes on two tabs, rows with a category on tab 1
 * and the rest on tab 2, and shows the details of the selected one. Bind collects the row ids,
 * finds the controls and calls ShowTab, which rebuilds the entries, recounts the open rows for the
 * badges and selects an entry. A row's position in rowIds_ ties the parts together: it is the node
 * view's index, the value of its button message and the argument of SelectEntry. After a change of
 * rowIds_ the entries must therefore be rebuilt, as Reload does.
 */
#include "screens/module31/CModule31Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable08.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module3/CModule3Cmd69List.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module31/CModule31NodeView.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CIdOverlay.h"
#include "widgets/CItemIcon.h"

// The tab and entry buttons send their messages to a method name, so the methods meant for such
// calls are registered with the class.
ENGINE_REGISTER(CModule31Window, ENGINE_METHOD(ShowTab), ENGINE_METHOD(SelectEntry), ENGINE_METHOD(ClearReferences));

namespace {

template <class T>
void ShowPart(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.get()) p->gameObject()->SetActive(shown);
}

// For references that hold the object itself, such as the reward views and the currency area; an
// empty one is skipped.
void ShowPart(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* go = part.get()) go->SetActive(shown);
}

// Null stands for a missing table as well as an unknown id. The id is narrowed to 16 bits for the
// lookup, and the result points into the table's own row.
const TDataTable07Row* RowOf(std::int32_t id) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
    return row ? &row->Data() : nullptr;
}

using W = CModule31Window;

// The recursion of InheritedCategory over the rows on the current chain.
std::int32_t Inherited(const TDataTable07Row* row, std::unordered_set<std::int32_t>& chain) {
    // A null row means a prerequisite names an id the table does not have; it is logged and counts
    // as nothing to inherit.
    if (!row) {
        for (int i = 0; i < 3; ++i) engine::Debug::Log(CModule31Window::kMissingPrerequisiteText);
        return -1;
    }
    // A row without a first prerequisite starts its chain, so the search ends here with -1.
    if (row->prerequisite1 == 0) return -1;
    // The set holds the rows between the start and this one. Meeting one again means a loop, for
    // example 5 needs 7 and 7 needs 5, and -1 ends it instead of endless recursion.
    if (!chain.insert(row->id).second) return -1;
    const TDataTable07Row* a = RowOf(row->prerequisite1);
    std::int32_t result = -1;
    const auto inherit = [&](const TDataTable07Row* r) { return Inherited(r, chain); };
    // With a single prerequisite its own category wins; only if that is 0 does the search go one
    // step further back.
    if (row->prerequisite2 == 0) {
        if (a && W::Category(*a) != 0) result = W::Category(*a);
        else result = inherit(a);
    } else if (row->prerequisite3 == 0) {
        const TDataTable07Row* b = RowOf(row->prerequisite2);
        // The direct prerequisites come first and the higher category wins: 2 and 4 give 4 with no
        // recursion. Only if both are 0 are their chains searched. The closing 0 makes this case
        // return 0, not -1, when neither chain has a category.
        const std::int32_t m = std::max(a ? W::Category(*a) : 0, b ? W::Category(*b) : 0);
        result = m != 0 ? m : CModule31Window::Max3(inherit(a), inherit(b), 0);
    } else {
        const TDataTable07Row* b = RowOf(row->prerequisite2);
        const TDataTable07Row* c = RowOf(row->prerequisite3);
        const std::int32_t m = CModule31Window::Max3(a ? W::Category(*a) : 0, b ? W::Category(*b) : 0, c ? W::Category(*c) : 0);
        // With three prerequisites there is no 0 among the values, so three chains without a
        // category can give -1.
        result = m != 0 ? m : CModule31Window::Max3(inherit(a), inherit(b), inherit(c));
    }
    // The row leaves the set on the way back, so a prerequisite shared by two branches is searched
    // in both and only a true loop is cut off.
    chain.erase(row->id);
    return result;
}

}  // namespace

CModule31Window::CModule31Window() = default;
CModule31Window::~CModule31Window() = default;

// Only the two counts and the tab wish are copied. Controls, row ids and entries start empty,
// since they belong to the other window's root.
CModule31Window::CModule31Window(const CModule31Window& other)
    : CWindowBase(other),
      tab1Open_(other.tab1Open_),
      tab2Open_(other.tab2Open_),
      openOnTab2_(other.openOnTab2_) {}

void CModule31Window::Awake() {
    // The node views reach the window through the hub, so it enters itself in its slot as soon as
    // it wakes.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module31Window, this);
}

void CModule31Window::OnDestroy() {
    ClearReferences();
    // ClearReferences leaves the entries alone. Clearing them here runs the node views'
    // destructors, which take their handlers off the buttons.
    entries_.clear();
}

// With includeSelf the row itself must be unlocked too; without it only the chain before it
// counts. No player means nothing is unlocked.
bool CModule31Window::IsUnlocked(std::int32_t id, bool includeSelf) {
    const CPlayerInfo* session = AppGlobals::GetSession();
    return session && session->GetUnlockTree().IsChainUnlocked(static_cast<std::uint16_t>(id), includeSelf);
}

void CModule31Window::Show() {
    Guard([this] {
        // The other windows close before this one shows; its own root is passed as the exception.
        // The hub refreshes last, when the new state is in place.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CModule31Window::Close() {
    Guard([this] {
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// The order is fixed: ShowTab needs the row ids from CollectRowIds and the template, toggles and
// labels from BindChildren.
void CModule31Window::Bind() {
    Guard([this] {
        if (!GetRoot()) return;
        BindEvents();
        CollectRowIds();
        BindChildren();
        // The counts are still those of the last count, as ShowTab resets them later. Counts of 1
        // and 3 open tab 2, while 0 and 3 open tab 1 unless openOnTab2_ asks for tab 2.
        ShowTab(openOnTab2_ || (tab1Open_ > 0 && tab2Open_ > 0) ? 2 : 1);
        // The wish holds for one opening only.
        openOnTab2_ = false;
    });
}

// Fills the given list in table order without the hidden rows. CountOpenEntries passes a list of
// its own, so the indices of the shown entries are not disturbed. Without the table the list ends
// up empty.
void CModule31Window::FillRowIds(std::vector<std::int32_t>& ids) const {
    ids.clear();
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return;
    // Serial numbers start at 1, so the last one equals RowCount.
    for (std::size_t j = 1; j <= table->RowCount(); ++j) {
        const CDataTable07Row* row = table->GetRowBySerial(static_cast<std::int32_t>(j));
        if (row && !ListHidden(row->Data())) ids.push_back(row->Data().id);
    }
}

void CModule31Window::CollectRowIds() {
    currentTab_ = 0;
    FillRowIds(rowIds_);
    // This only forgets the clone references; DestroyClones is what destroys the objects.
    entryClones_.clear();
    entries_.clear();
}

void CModule31Window::BindChildren() {
    engine::GameObject* root = GetRoot();
    // The close handler holds a reference and tests it at the click, instead of relying on a bare
    // pointer to the window.
    engine::Ref<CModule31Window> self(this);
    if (engine::GameObject* header = CCommonUtil::FindChild(root, kHeaderName)) {
        if (engine::GameObject* close = CCommonUtil::FindChild(header, kCloseButtonName)) {
            closeButton_ = close->GetComponent<CImageButton>();
            if (CImageButton* button = closeButton_.get())
                button->SetClickAction([self] {
                    if (CModule31Window* w = self.get()) w->RequestClose();
                });
        }
        // The toggles are indexed by tab number, so slot 0 stays empty; the reward views use 1 and
        // 2 the same way.
        tabToggles_ = {};
        const auto bindTab = [&](std::int32_t k, std::string_view name, engine::Ref<UIPanel>& badge,
                                 engine::Ref<UILabel>& count, std::string_view countPath) {
            engine::GameObject* tab = CCommonUtil::FindChild(header, name);
            if (!tab) return;
            tabToggles_[static_cast<std::size_t>(k)] = tab->GetComponent<UICheckbox>();
            if (UICheckbox* box = tabToggles_[static_cast<std::size_t>(k)].get()) box->set_isChecked(false);
            // The tab number travels as the message value and arrives as ShowTab's argument.
            CCommonUtil::SetButtonMessage(tab, k, gameObject(), kShowTabMethod, 0);
            if (engine::GameObject* b = CCommonUtil::FindChild(tab, kBadgeName)) {
                badge = b->GetComponent<UIPanel>();
                count = CCommonUtil::FindChildComponent<UILabel>(root, countPath);
            }
        };
        bindTab(1, kTab1Name, tab1Badge_, tab1CountLabel_, kTab1CountPath);
        bindTab(2, kTab2Name, tab2Badge_, tab2CountLabel_, kTab2CountPath);
    }
    engine::GameObject* content = CCommonUtil::FindChild(root, kContentName);
    if (!content) return;
    if (engine::GameObject* details = CCommonUtil::FindChild(content, kDetailsName)) {
        // Each part is first looked for under its parent and then fetched by its path from the
        // root. A part the prefab lacks is not assigned, and the users of the reference check for
        // null.
        if (CCommonUtil::FindChild(details, kOrderLabelName))
            orderLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kOrderLabelPath);
        if (CCommonUtil::FindChild(details, kNameLabelName))
            nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kNameLabelPath);
        if (engine::GameObject* icon = CCommonUtil::FindChild(details, kIconName))
            iconSprite_ = icon->GetComponent<UISprite>();
        CAssetRequestList* requests = CAssetRequestList::Find();
        for (std::size_t k = 1; k <= 2; ++k) {
            engine::GameObject* view = requests ? requests->Fetch(kClassName) : nullptr;
            // View and icon are stored even when null, so both arrays describe the same slot after
            // each binding.
            rewardViews_[k] = view;
            rewardPanels_[k] = view ? view->GetComponent<CItemIcon>() : nullptr;
            if (!view) continue;
            view->set_name(fmt::format("{}{}", kRewardPrefix, k));
            view->transform()->SetParent(details->transform(), false);
            // Scale and position are local values, so they are set after the view has its new
            // parent.
            view->transform()->set_localScale({0.75f, 0.75f, 0.75f});
            view->transform()->set_localPosition(k == 1 ? engine::Vector3(-30.0f, -80.0f, -2.0f)
                                                        : engine::Vector3(32.0f, -80.0f, -2.0f));
        }
        if (CCommonUtil::FindChild(details, kOrderMarkName))
            orderMark_ = CCommonUtil::FindChildComponent<UISprite>(root, kOrderMarkPath);
        if (engine::GameObject* currency = CCommonUtil::FindChild(details, kCurrencyName)) {
            currencyArea_ = currency;
            if (CCommonUtil::FindChild(currency, kCurrencyCountName))
                currencyLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kCurrencyCountPath);
            // Stays hidden until ShowTab shows it for a filled tab 2.
            currency->SetActive(false);
        }
    }
    if (engine::GameObject* list = CCommonUtil::FindChild(content, kListName)) {
        listPanel_ = list->GetComponent<UIPanel>();
        if (engine::GameObject* grid = CCommonUtil::FindChild(list, kGridName)) {
            listGrid_ = grid;
            // The entry numbered 1 is the template: it shows the first listed row itself, and the
            // others are cloned from it.
            entryTemplate_ = CCommonUtil::FindChild(grid, fmt::format(fmt::runtime(kEntryFormat), 1));
        }
    }
}

// Returns whether the row is listed at all, which needs each prerequisite other than 0 unlocked. A
// row with prerequisites 4, 0, 0 appears once 4 is unlocked. It is open while not yet unlocked
// itself, and only then raises its tab's count, so callers zero both counts first.
bool CModule31Window::CountRow(const TDataTable07Row& row, bool& open) {
    for (std::int32_t prerequisite : {row.prerequisite1, row.prerequisite2, row.prerequisite3})
        if (prerequisite != 0 && !IsUnlocked(prerequisite, true)) return false;
    open = !IsUnlocked(row.id, true);
    if (open) ++(Category(row) != 0 ? tab1Open_ : tab2Open_);
    return true;
}

void CModule31Window::DestroyClones() {
    // The clones go last made first. The template is not in this list and survives for the next
    // tab.
    for (auto it = entryClones_.rbegin(); it != entryClones_.rend(); ++it)
        if (engine::GameObject* clone = it->get()) AppGlobals::DestroyUIObject(clone, false);
    entryClones_.clear();
}

// Rebuilds the whole tab: old entries out, rows counted and listed, parts and badges switched,
// list scrolled back, one entry selected. BindChildren and Reload rely on it to bring the controls
// up to date.
void CModule31Window::ShowTab(std::int32_t tab) {
    Guard([this, tab] {
        for (std::size_t k = 1; k <= 2; ++k)
            if (UICheckbox* box = tabToggles_[k].get()) box->set_isChecked(static_cast<std::int32_t>(k) == tab);
        currentTab_ = tab;
        if (!GetRoot()) return;
        // The entries' button handlers go with their views, before the objects.
        DestroyClones();
        // The buttons are found through the entries, so they go before the entries are cleared.
        // The template object outlives the rebuild and would otherwise keep its button.
        RemoveDeveloperButtons();
        entries_.clear();
        tab1Open_ = tab2Open_ = 0;
        const CDataTable07* table = CTableRegistry::GetTable07();
        engine::GameObject* templateObject = entryTemplate_.get();
        for (std::size_t j = 0; j < rowIds_.size(); ++j) {
            const CDataTable07Row* tableRow = table ? table->GetRow(static_cast<std::uint16_t>(rowIds_[j])) : nullptr;
            if (!tableRow) continue;
            const TDataTable07Row& row = tableRow->Data();
            bool open = false;
            // Counting comes before the tab filter and the template test, so both tabs' counts are
            // right whichever tab is shown.
            if (!CountRow(row, open)) continue;
            if ((tab == 1) != (Category(row) != 0)) continue;
            if (!templateObject) continue;
            engine::GameObject* object = templateObject;
            // The first listed row takes the template object, and each later one gets a clone.
            const bool clone = !entries_.empty();
            if (clone) {
                // The number of clones made so far sets the place: the first clone (0) sits one
                // step below the template, the second (1) two steps.
                const auto c = static_cast<float>(entryClones_.size());
                object = static_cast<engine::GameObject*>(engine::Object::Instantiate(templateObject));
                if (UIPanel* panel = object->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
                object->transform()->SetParent(templateObject->transform()->parent(), false);
                object->transform()->set_localScale({1.0f, 1.0f, 1.0f});
                const engine::Vector3 at = templateObject->transform()->localPosition();
                object->transform()->set_localPosition({at.x, at.y - (c * kEntryStep + kEntryStep), at.z});
                // The template may have been switched off by an earlier tab without entries, and a
                // clone takes over that state.
                object->SetActive(true);
                entryClones_.emplace_back(object);
            }
            // The names serve as sort keys for the grid below. Subtracting from 99 puts higher
            // categories first: category 5 gives 94 and category 3 gives 96.
            const std::string_view prefix = open ? kOpenPrefix : kDonePrefix;
            const std::string_view suffix = clone ? kCloneSuffix : std::string_view();
            std::string name = fmt::format("{}{}{}", prefix, 99 - Category(row), suffix);
            if (Category(row) == 0) {
                const std::int32_t inherited = InheritedCategory(&row);
                // A row of category 0 sorts by its inherited category, if it has one, and then by
                // order, higher first. Inherited 4 and order 2 give the parts 99, 95 and 997;
                // without an inherited category the middle part is left out.
                name = inherited == -1
                           ? fmt::format("{}{}{}{}{}", prefix, 99 - Category(row), kSeparatorB, 999 - Order(row),
                                         suffix)
                           : fmt::format("{}{}{}{}{}{}{}", prefix, 99 - Category(row), kSeparatorA, 99 - inherited,
                                         kSeparatorB, 999 - Order(row), suffix);
            }
            object->set_name(name);
            // The index is the position in rowIds_, not in entries_, because rows of the other tab
            // are skipped in between.
            auto entry = std::make_unique<CModule31NodeView>(object, static_cast<std::int32_t>(j));
            entry->SetRow(tableRow);
            entry->SetSelected(false);
            CCommonUtil::SetButtonMessage(object, static_cast<int>(j), gameObject(), kSelectMethod, 0);
            entries_.push_back(std::move(entry));
        }
        // An empty tab hides the template, and the detail parts below follow its state.
        if (templateObject) templateObject->SetActive(!entries_.empty());
        const bool visible = templateObject && templateObject->activeSelf();
        ShowPart(nameLabel_, visible);
        ShowPart(orderLabel_, visible);
        ShowPart(iconSprite_, visible);
        ShowPart(orderMark_, visible);
        ShowPart(rewardViews_[1], visible);
        ShowPart(rewardViews_[2], visible);
        ShowPart(currencyArea_, tab == 2 && visible);
        if (engine::GameObject* gridObject = listGrid_.get())
            if (UIGrid* grid = gridObject->GetComponent<UIGrid>()) {
                grid->sorted = true;
                // The grid is laid out at once, not later, because AutoSelect reads the entries'
                // positions at the end of this call.
                grid->RepositionImmediately();
            }
        if (UILabel* label = tab1CountLabel_.get()) label->set_text(std::to_string(tab1Open_));
        if (UILabel* label = tab2CountLabel_.get()) label->set_text(std::to_string(tab2Open_));
        const CPlayerInfo* session = AppGlobals::GetSession();
        // No player counts as being at the level cap.
        const bool capped = !(session && session->IsBelowLevelCap());
        if (tab == 1) {
            ShowPart(tab1Badge_, false);
            // The tab on view shows no badge. Tab 2's badge gives way to open rows on tab 1 once
            // the player is at the cap: counts of 1 and 2 show it below the cap and hide it at the
            // cap.
            ShowPart(tab2Badge_, tab2Open_ >= 1 && (tab1Open_ == 0 || !capped));
        } else {
            // Tab 1's badge appears only at the level cap, however many of its rows are open.
            ShowPart(tab1Badge_, tab1Open_ >= 1 && capped);
            ShowPart(tab2Badge_, false);
        }
        if (UIPanel* panel = listPanel_.get()) {
            engine::Transform* t = panel->transform();
            const engine::Vector3 p = t->localPosition();
            // The panel's y and its clip range's y are reset together, so the list starts from the
            // same scroll place on each tab; the other values are kept.
            t->set_localPosition({p.x, kListY, p.z});
            const engine::Vector4 clip = panel->clipRange();
            panel->set_clipRange({clip.x, kListClipY, clip.z, clip.w});
        }
        AddDeveloperButtons();
        // Selecting comes last, since ShowDetails hides again the reward views and order parts
        // that the selected row does not need.
        AutoSelect();
    });
}

void CModule31Window::AutoSelect() {
    engine::GameObject* gridObject = listGrid_.get();
    if (!gridObject) return;
    const std::vector<UIDragPanelContents*> contents = gridObject->GetComponentsInChildren<UIDragPanelContents>(true);
    if (contents.empty()) return;
    engine::GameObject* target = nullptr;
    // Tab 1 looks for an entry still open, by its name prefix; tab 2 for the one at y 0, the top
    // of the grid. The loop does not stop at a match, so the last one found wins.
    for (UIDragPanelContents* c : contents) {
        engine::GameObject* go = c->gameObject();
        if (currentTab_ == 1 ? go->name().find(kOpenPrefix) != std::string::npos
                             : go->transform()->localPosition().y == 0.0f)
            target = go;
    }
    // With no match the first entry found is taken, for example on tab 1 when its rows are all
    // learned.
    if (!target) target = contents.front()->gameObject();
    if (UIButtonMessage* message = target->GetComponent<UIButtonMessage>()) SelectEntry(message->value);
}

void CModule31Window::SelectEntry(std::int32_t index) {
    Guard([this, index] {
        // The index comes from a button message, so it is checked before it is used on rowIds_.
        if (index < 0 || index >= static_cast<std::int32_t>(rowIds_.size())) return;
        // An index whose row is not on the shown tab leaves each entry unselected and the details
        // unchanged.
        HighlightEntry(index);
        const CModule31NodeView* entry = FindEntry(index);
        if (entry && RowOf(rowIds_[static_cast<std::size_t>(index)])) ShowDetails(entry);
    });
}

void CModule31Window::HighlightEntry(std::int32_t index) {
    // One pass marks the match and unmarks the rest, which the node views rely on to tell a first
    // click from a second.
    for (const auto& entry : entries_) entry->SetSelected(entry->GetIndex() == index);
}

CModule31NodeView* CModule31Window::FindEntry(std::int32_t index) const {
    // The pointer belongs to entries_ and is good only until the next ShowTab.
    for (const auto& entry : entries_)
        if (entry->GetIndex() == index) return entry.get();
    return nullptr;
}

void CModule31Window::ShowDetails(const CModule31NodeView* entry) {
    Guard([this, entry] {
        const TDataTable07Row* row = entry ? entry->GetRow() : nullptr;
        if (!row) return;
        if (UILabel* label = nameLabel_.get()) label->set_text(row->name);
        const auto showOrder = [&] {
            if (UISprite* mark = orderMark_.get()) mark->set_spriteName(std::string(kOrderMarkSprite));
            if (UILabel* label = orderLabel_.get())
                label->set_text(FillPlaceholders(CTextManager::GetText(kOrderText), {std::to_string(Order(*row))}));
        };
        // A row with a category always gets its order written. For the others an order of 1 hides
        // mark and label and 2 shows them, and the currency count is read afresh at each
        // selection.
        if (Category(*row) != 0) {
            showOrder();
        } else {
            const bool shown = Order(*row) > 1;
            ShowPart(orderMark_, shown);
            ShowPart(orderLabel_, shown);
            if (shown) showOrder();
            const CModule3Cmd69List* list = CModule3Cmd69List::Find();
            if (UILabel* label = currencyLabel_.get())
                label->set_text(std::to_string(list ? list->SumCount(kCurrencyItem) : 0));
        }
        if (UISprite* icon = iconSprite_.get()) icon->set_spriteName(Icon(*row));
        const CDataTable08* rewardsTable = CTableRegistry::GetTable08();
        const CDataTable08Row* rewards =
            rewardsTable ? rewardsTable->GetRow(static_cast<std::uint16_t>(RewardId(*row))) : nullptr;
        // An id without a reward row is logged and leaves both views hidden. Id 0 means the row
        // has no reward, so it gives no warning.
        if (!rewards && RewardId(*row) != 0) {
            CScreenLogger::LogWarning(fmt::format("{}{}", kMissingRewardText, RewardId(*row)));
            ShowPart(rewardViews_[1], false);
            ShowPart(rewardViews_[2], false);
            return;
        }
        // Both views are hidden first, so a slot the new row does not fill shows nothing of the
        // row before.
        ShowPart(rewardViews_[1], false);
        ShowPart(rewardViews_[2], false);
        if (RewardId(*row) == 0 || !rewards) return;
        // An unlocked row shows its actual items. A slot with item 0 is skipped without moving the
        // other one up.
        if (IsUnlocked(row->id, true)) {
            const CItemTable* items = CTableRegistry::GetItemTable();
            for (std::size_t k = 1; k <= 2; ++k) {
                const std::uint16_t item = CDataTable08::GetEntryIdA(*rewards, static_cast<std::int32_t>(k));
                if (item == 0) continue;
                ShowPart(rewardViews_[k], true);
                const CItemRow* itemRow = items ? items->GetRow(item) : nullptr;
                if (!itemRow && AppGlobals::DebugFlag)
                    CScreenLogger::LogWarning(FillPlaceholders(CTextManager::GetText(kMissingItemText),
                                                               {std::to_string(rewards->Data().id),
                                                                std::to_string(item)}));
                if (CItemIcon* icon = rewardPanels_[k].get()) icon->ShowItemRow(itemRow);
            }
        } else {
            // A row not yet unlocked shows only how many rewards there are, as cleared icons.
            // There are two views, so three rewards show two icons.
            const std::int32_t n = std::min(CDataTable08::CountEntriesA(*rewards), 2);
            for (std::int32_t k = 1; k <= n; ++k) {
                ShowPart(rewardViews_[static_cast<std::size_t>(k)], true);
                if (CItemIcon* icon = rewardPanels_[static_cast<std::size_t>(k)].get()) icon->Clear();
            }
        }
    });
}

void CModule31Window::Reload() {
    // The ids may have changed, and the entries hold positions in this list, so ShowTab must
    // follow to rebuild them.
    FillRowIds(rowIds_);
    ShowTab(currentTab_);
}

// Updates the two counts without touching entries or controls, so it needs no root. Without the
// table the old counts stay.
void CModule31Window::CountOpenEntries() {
    if (!CTableRegistry::GetTable07()) return;
    std::vector<std::int32_t> ids;
    FillRowIds(ids);
    tab1Open_ = tab2Open_ = 0;
    for (std::int32_t id : ids)
        if (const TDataTable07Row* row = RowOf(id)) {
            bool open = false;
            // Only the counting inside CountRow matters here; its result and the open flag are not
            // used.
            CountRow(*row, open);
        }
}

// The entries hold their rows' indices once each and in rising order (a tab
// adds them as it walks the rows), so one walk over them meets each listed
// row's entry in row order without a search per row.
void CModule31Window::AddDeveloperButtons() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!GetRoot() || !hub || !hub->GetIdOverlay()) return;
    for (const auto& entry : entries_)
        if (ListsRow(*entry)) entry->AddDeveloperButton();
}

void CModule31Window::RemoveDeveloperButtons() {
    if (!GetRoot()) return;
    for (const auto& entry : entries_)
        if (ListsRow(*entry)) entry->RemoveDeveloperButton();
}

bool CModule31Window::ListsRow(const CModule31NodeView& entry) const noexcept {
    // The sign is tested first, because a negative index cast to an unsigned size would become a
    // huge number.
    return entry.GetIndex() >= 0 && static_cast<std::size_t>(entry.GetIndex()) < rowIds_.size();
}

std::int32_t CModule31Window::InheritedCategory(const TDataTable07Row* row) {
    // Each search starts with an empty chain, so one row's search cannot cut another's short.
    std::unordered_set<std::int32_t> chain;
    return Inherited(row, chain);
}

std::int32_t CModule31Window::Max3(std::int32_t a, std::int32_t b, std::int32_t c) noexcept {
    return std::max({a, b, c});
}

void CModule31Window::ClearReferences() {
    tabToggles_ = {};
    rewardViews_ = {};
    rewardPanels_ = {};
    nameLabel_ = nullptr;
    orderLabel_ = nullptr;
    iconSprite_ = nullptr;
    orderMark_ = nullptr;
    closeButton_ = nullptr;
    entryTemplate_ = nullptr;
    currencyArea_ = nullptr;
    currencyLabel_ = nullptr;
    // With the row ids gone, SelectEntry turns down every index and ShowTab would list nothing
    // until they are collected again.
    rowIds_.clear();
    entryClones_.clear();
}
