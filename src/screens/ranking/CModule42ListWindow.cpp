/*
 * Runs a tabbed ranking window whose rows reuse scene objects. BindEvents sends the controller
 * request, binds the layout and builds tab 1; a tab click leads back to RebuildList, which turns
 * controller records into rows, places their icons, lays out the grid and restores the scroll
 * position. The first row uses the layout's template object and later rows use clones kept in a
 * pool, so row i stands on pool entry i - 1. Close parks the pool outside the window and takes the
 * atlas from its sprites, and the next binding brings both back.
 */
#include "screens/ranking/CModule42ListWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/math/Vector4.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "feedback/CWaitIndicator.h"
#include "features/module42/CModule42Controller.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

// Lists the methods that can be reached by name, such as the tab handler that a button message
// calls. Renaming one of them means changing the name constants that refer to it as well.
ENGINE_REGISTER(CModule42ListWindow, ENGINE_METHOD(OnTabSelected), ENGINE_METHOD(OnGauge1Button),
                ENGINE_METHOD(OnGauge2Button), ENGINE_METHOD(OnModule19Button), ENGINE_METHOD(OnModule29Button),
                ENGINE_METHOD(CollapseBlocker));

namespace {

constexpr int kModule42ListWindowRow = 96;
// The tab objects' message goes out on a click.
constexpr int kListTabTrigger = 0;

// The array's contents are not read. Its initializer runs during static initialization and files
// the window in its hub slot.
[[maybe_unused]] const bool kModule42ListWindowRows[] = {
    CManagerHub::AddSlotRow<CModule42ListWindow, CManagerHub::ESlot::Module42ListWindow>(
        kModule42ListWindowRow, "module 42 list window"),
};

// For steps that cannot go on without the controller: it throws instead of returning null.
// ApplyVisibility calls Find itself, since it can do without one.
CModule42Controller& Controller() {
    CModule42Controller* controller = CModule42Controller::Find();
    if (!controller) throw engine::NullReferenceError("module 42 list window: no module 42 controller");
    return *controller;
}

template <class T>
T* GroupPart(engine::GameObject* group, std::string_view name) {
    return group ? CCommonUtil::FindChildComponent<T>(group, name) : nullptr;
}

// Assigns only a part that was found, so a failed lookup keeps the earlier binding instead of
// clearing it.
template <class T>
void Keep(engine::Ref<T>& field, T* found) {
    if (found) field = found;
}

void RefreshHubState() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

}  // namespace

// Copies the base and the return flag; the other members start at their defaults. Rows could not
// be shared with a copy, because each is owned by one window and its button calls back into it.
CModule42ListWindow::CModule42ListWindow(const CModule42ListWindow& other)
    : CWindowBase(other), ReturnFromModule29(other.ReturnFromModule29) {}

CModule42ListWindow::~CModule42ListWindow() = default;

UIPanel* CModule42ListWindow::GetScrollPanel() const { return scrollPanel_.get(); }

// Remembers the tab being left, which RestoreScroll needs to know whose position to save. Going
// from 1 to 2 to 3 leaves previousTab_ at 2, and setting the current tab again does not change it.
void CModule42ListWindow::SetTab(std::int32_t tab) noexcept {
    if (tab != tab_ && tab_ != previousTab_) previousTab_ = tab_;
    tab_ = tab;
}

void CModule42ListWindow::BindEvents() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        CWindowBase::BindEvents();
        Controller().SendRequest(true);
        // Layout comes before the first rebuild, because RebuildList needs the template row, the
        // grid and the labels bound here. The scroll memory is emptied in between, so positions
        // from an earlier opening are not restored.
        BindLayout();
        ResetScrollMemory();
        RebuildList(1);
        // A screen-sized collider behind the window takes the presses that miss it.
        engine::BoxCollider* blocker = root->GetComponent<engine::BoxCollider>();
        // A collider from an earlier binding is reused, so the root does not collect a second one
        // on reopening.
        if (!blocker) blocker = root->AddComponent<engine::BoxCollider>();
        blocker->set_size(engine::Vector3(static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height()), 1.0f));
        CCommonUtil::AddCollidedChild(root);
        header_.ShowRecordGauges();
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule3Cmd103Window* refill = hub->GetModule3Cmd103Window()) refill->SetFlag(1);
    });
}

// Shrinks the blocker to nothing without removing it, so presses beside the window pass through
// again. The next BindEvents gives it the screen size back.
void CModule42ListWindow::CollapseBlocker() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (engine::BoxCollider* collider = root ? root->GetComponent<engine::BoxCollider>() : nullptr)
            collider->set_size(engine::Vector3(0.0f, 0.0f, 0.0f));
    });
}

void CModule42ListWindow::Show() {
    CWindowBase::Show();
    // Bringing the root up activates its whole tree: what this window hides
    // is hidden again.
    Guard([this] { ApplyVisibility(); });
    Guard(RefreshHubState);
}

void CModule42ListWindow::ApplyVisibility() {
    if (engine::GameObject* row = templateRow_.get()) row->SetActive(!rows_.empty());
    // The first row stands on the template, so the pool serves one row fewer. With 5 rows, pool
    // entries 0 to 3 are shown and the rest hidden; with no rows the subtraction is skipped, since
    // it would wrap around in an unsigned type.
    const std::size_t used = rows_.empty() ? 0 : rows_.size() - 1;
    for (std::size_t i = 0; i < pool_.size(); ++i)
        if (engine::GameObject* object = pool_[i].get()) object->SetActive(i < used);
    const CModule42Controller* controller = CModule42Controller::Find();
    // The notice belongs to the second list and appears while ValueA, the number written into the
    // own-rank label, is below 1. Without a controller it stays hidden.
    const bool notice = tab_ == kSecondListTab && controller && controller->GetValueA() < 1;
    if (UIPanel* panel = noticePanel_.get()) panel->gameObject()->SetActive(notice);
    if (UISprite* sprite = noticeSprite_.get()) sprite->gameObject()->SetActive(notice);
}

void CModule42ListWindow::Close() {
    Guard([this] {
        Controller().SendRequest(false);
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        // The pool leaves the window's tree before the base class closes it. A null atlas selects
        // the release path of AttachPooledRows. The rows themselves are kept until the next
        // ClearRows.
        AttachPooledRows(anchor ? anchor->gameObject() : nullptr, nullptr);
    });
    CWindowBase::Close();
    Guard(RefreshHubState);
}

void CModule42ListWindow::BindLayout() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // The handlers capture a Ref instead of this and test it on each click, because a button can
    // still hold its handler when the window is gone.
    const engine::Ref<CModule42ListWindow> self(this);
    header_.Bind(root, [self](std::int32_t gauge) {
        if (CModule42ListWindow* w = self.get()) gauge == 1 ? w->OnGauge1Button() : w->OnGauge2Button();
    });

    engine::GameObject* body = CCommonUtil::FindChild(root, kBodyGroup);
    // Binds one button by name below the body group. A missing button is skipped, and a null
    // action, as for the second button, keeps the reference but sets no handler.
    const auto bindButton = [&](engine::Ref<CImageButton>& field, std::string_view name,
                                void (CModule42ListWindow::*action)()) {
        CImageButton* button = GroupPart<CImageButton>(body, name);
        if (!button) return;
        field = button;
        if (action)
            button->SetClickAction([self, action] {
                if (CModule42ListWindow* w = self.get()) (w->*action)();
            });
    };
    bindButton(module19Button_, kModule19ButtonName, &CModule42ListWindow::OnModule19Button);
    bindButton(secondButton_, kSecondButtonName, nullptr);
    bindButton(module29Button_, kModule29ButtonName, &CModule42ListWindow::OnModule29Button);
    bindButton(closeButton_, kCloseButtonName, &CModule42ListWindow::RequestClose);
    // Tab messages go to the host object if there is one, otherwise to the window's own object.
    engine::GameObject* target = GetHost() ? GetHost() : gameObject();
    // Index 0 is skipped so that the index equals the tab number. It is also the argument sent
    // with the message, so the object at index 2 selects tab 2.
    for (std::size_t n = 1; n < kTabNames.size(); ++n) {
        engine::GameObject* tab = body ? CCommonUtil::FindChild(body, kTabNames[n]) : nullptr;
        if (!tab) continue;
        Keep(tabs_[n], tab->GetComponent<UICheckbox>());
        CCommonUtil::SetButtonMessage(tab, static_cast<int>(n), target, kTabMethod, kListTabTrigger);
    }
    Keep(ownValueLabel_, GroupPart<UILabel>(body, kOwnValueName));
    Keep(ownValueSprite_, GroupPart<UISprite>(body, kOwnValueSpriteName));
    Keep(ownRankLabel_, GroupPart<UILabel>(body, kOwnRankName));
    Keep(ownRankSprite_, GroupPart<UISprite>(body, kOwnRankSpriteName));

    if (engine::GameObject* scroll = CCommonUtil::FindChild(root, kScrollGroup)) {
        Keep(scrollPanel_, scroll->GetComponent<UIPanel>());
        if (engine::GameObject* grid = CCommonUtil::FindChild(scroll, kGridName)) {
            listGrid_ = grid;
            Keep(templateRow_, CCommonUtil::FindChild(grid, kTemplateRowName));
        }
        // Hidden until a rebuild has an entry for it, so the layout's sample texts do not show.
        if (engine::GameObject* row = templateRow_.get()) row->SetActive(false);
    }
    if (engine::GameObject* notice = CCommonUtil::FindChild(root, kNoticeGroup)) {
        Keep(noticePanel_, notice->GetComponent<UIPanel>());
        Keep(noticeSprite_, CCommonUtil::FindChildComponent<UISprite>(notice, kNoticeSpriteName));
        notice->SetActive(false);
        if (UISprite* sprite = noticeSprite_.get()) sprite->gameObject()->SetActive(false);
    }
    CImageButton* module19 = module19Button_.get();
    if (module19 && listGrid_) {
        // The atlas is borrowed from the module 19 button's sprite, and the pooled rows get it
        // back along with their place in the grid.
        UISprite* sprite = module19->targetSprite.get();
        AttachPooledRows(listGrid_.get(), sprite ? sprite->atlasAsset() : nullptr);
    }
}

// The pair (0, 0) means that nothing is stored; RestoreScroll tests for exactly that value.
void CModule42ListWindow::ResetScrollMemory() { scrollMemory_.fill({0.0f, 0.0f}); }

void CModule42ListWindow::ClearRows() {
    // Rows let go of their buttons here, before new rows bind the same objects. A release that
    // came later would remove the handler a new row had just set.
    for (const auto& row : rows_) row->SetView(nullptr);
    rows_.clear();
}

// Rebuilds the rows of a tab from the controller's current lists. Tabs 1 and 2 split list A at
// kFirstPageSize, and kSecondListTab shows list B. For another tab number the rows are cleared and
// the function returns before icons, layout and scrolling.
void CModule42ListWindow::RebuildList(std::int32_t tab) {
    Guard([this, tab] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        SetTab(tab);
        UpdateTabChecks(tab);
        CModule42Controller& controller = Controller();
        if (UILabel* label = ownRankLabel_.get()) label->set_text(std::to_string(controller.GetValueA()));
        if (UILabel* label = ownValueLabel_.get()) label->set_text(std::to_string(controller.GetValueB()));
        ClearRows();

        const std::vector<CModule42Record>* list = nullptr;
        std::size_t start = 0;
        if (tab == kSecondListTab) {
            list = &controller.GetListB();
        } else if (tab == 2) {
            list = &controller.GetListA();
            // If list A is no longer than one page, start is not below end, the loop does not run
            // and tab 2 stays empty.
            start = kFirstPageSize;
        } else if (tab == 1) {
            list = &controller.GetListA();
        } else {
            return;
        }
        std::size_t end = list->size();
        if (tab == 1 && end > kFirstPageSize) end = kFirstPageSize;

        engine::GameObject* templateRow = templateRow_.get();
        for (std::size_t i = start; i < end; ++i) {
            const CModule42Record& entry = (*list)[i];
            // A rank of 0 marks an entry without content. It takes no row object, so ranks 1, 0, 3
            // give two rows: the template and pool entry 0.
            if (entry.GetValue1() == 0) continue;
            auto row = std::make_unique<CModule42ListRow>();
            // The record reads an icon of 0 as the no-icon item.
            row->Set(entry.GetValue1(), entry.GetValue2(), entry.GetValue3(), entry.GetText(), entry.GetValue4());
            if (rows_.empty()) {
                if (!templateRow) throw engine::NullReferenceError("module 42 list window: no template row");
                templateRow->SetActive(true);
                row->SetView(templateRow);
            } else {
                // Counted from the rows already built, not from i, so skipped records leave no gap
                // in the pool. The index is at most the pool's size, which is why appending below
                // puts the object at exactly this index.
                const std::size_t at = rows_.size() - 1;
                engine::GameObject* object = at < pool_.size() ? pool_[at].get() : nullptr;
                if (!object) {
                    if (!templateRow) throw engine::NullReferenceError("module 42 list window: no template row");
                    object = engine::Object::Instantiate(templateRow);
                    // A destroyed pool object is replaced in its place, so
                    // the pool keeps the row order.
                    if (at < pool_.size())
                        pool_[at] = object;
                    else
                        pool_.emplace_back(object);
                    if (auto* panel = CCommonUtil::FindChildComponent<CItemIcon>(object, CModule42ListRow::kItemViewName))
                        if (CAssetRequestList* requests = CAssetRequestList::Find())
                            requests->AddEntry(CModule42ListRow::kItemViewName, panel);
                }
                row->SetView(object);
                // A panel of its own would draw the row's widgets apart from the scroll panel and
                // its clipping, so it goes before the row joins the grid.
                if (UIPanel* panel = object->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
                // The current row is not in rows_ yet, hence the + 1: the second row gets number
                // 2. The grid sorts by name, so the format has to keep text order equal to number
                // order; as plain text "10" comes before "2".
                object->set_name(fmt::format(kCloneNameFormat, rows_.size() + 1, kCloneNameSuffix));
                object->transform()->SetParent(templateRow ? templateRow->transform()->parent() : nullptr, false);
                // The grid sets x and y; the depth is the template's.
                object->transform()->set_localPosition(templateRow ? templateRow->transform()->localPosition()
                                                                   : engine::Vector3(0.0f, 0.0f, 0.0f));
                object->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                object->SetActive(true);
            }
            rows_.push_back(std::move(row));
        }
        PlaceIcons();
        if (engine::GameObject* grid = listGrid_.get())
            if (UIGrid* layout = grid->GetComponent<UIGrid>()) {
                layout->sorted = true;
                layout->Reposition();
            }
        ApplyVisibility();
        // Has to follow Reposition, because restricting the panel to its bounds depends on where
        // the rows now lie.
        RestoreScroll();
        // The wait ends only if the window is up; a rebuild on a hidden root leaves the indicator
        // alone.
        if (root->activeSelf())
            if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
    });
}

void CModule42ListWindow::PlaceIcons() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (const auto& row : rows_) {
        engine::GameObject* view = row->GetView();
        if (!view) continue;
        // New rows start without an icon object, so each rebuild looks for the item view below the
        // row object first and asks the request list only if there is none.
        if (!row->GetIconObject()) {
            engine::GameObject* icon = CCommonUtil::FindChild(view, CModule42ListRow::kItemViewName);
            if (!icon)
                if (CAssetRequestList* requests = CAssetRequestList::Find()) icon = requests->Fetch(view->name());
            if (icon) {
                if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
                row->SetIconObject(icon);
                row->SetIconPanel(icon->GetComponent<CItemIcon>());
                // Named as the row's own item view, so the row object gets it once.
                icon->set_name(std::string(CModule42ListRow::kItemViewName));
                icon->transform()->SetParent(view->transform(), false);
                // The icon sits one unit off the row's own depth. Position and scale are set after
                // the parent, as they are relative to it.
                icon->transform()->set_localPosition(
                    engine::Vector3(kIconX, 0.0f, view->transform()->localPosition().z - 1.0f));
                icon->transform()->set_localScale(engine::Vector3(kIconScale, kIconScale, kIconScale));
            }
        }
        CItemIcon* panel = row->GetIconPanel();
        if (!row->GetIconObject() || !panel || !items) continue;
        // An item id that the table does not know leaves the panel showing what it had.
        if (const CItemRow* item = items->GetRow(row->GetIconId())) panel->ShowItem(item);
    }
}

// Saves the position of the tab being left and applies that of the tab now shown. A position is a
// pair of panel y and clip y, which have to move together. Nothing happens while current and
// previous tab are equal.
void CModule42ListWindow::RestoreScroll() {
    UIPanel* panel = scrollPanel_.get();
    if (tab_ == previousTab_ || !panel) return;
    engine::Transform* t = panel->transform();
    // Saved before the panel is moved below; afterwards it no longer stands where the previous tab
    // left it.
    if (previousTab_ >= 1 && previousTab_ <= 3)
        scrollMemory_[static_cast<std::size_t>(previousTab_)] = {t->localPosition().y, panel->clipRange().y};
    // Slot 0 holds the top position and is worked out once after each reset. Moving the panel by d
    // shifts the clip by -d, so the visible area stays in place: a panel 60 above kTopY gives d =
    // -60, drops by 60 and has its clip y raised by 60.
    if (scrollMemory_[0] == std::pair<float, float>{0.0f, 0.0f}) {
        const float d = kTopY - t->localPosition().y;
        engine::Vector3 p = t->localPosition();
        p.y = kTopY;
        t->set_localPosition(p);
        engine::Vector4 clip = panel->clipRange();
        clip.y -= d;
        panel->set_clipRange(clip);
        scrollMemory_[0] = {kTopY, clip.y};
    }
    std::pair<float, float> target = scrollMemory_[static_cast<std::size_t>(tab_ >= 1 && tab_ <= 3 ? tab_ : 0)];
    // A tab that has not been left yet has no stored position and starts at the top.
    if (target == std::pair<float, float>{0.0f, 0.0f}) target = scrollMemory_[0];
    engine::Vector3 p = t->localPosition();
    p.y = target.first;
    t->set_localPosition(p);
    engine::Vector4 clip = panel->clipRange();
    clip.y = target.second;
    panel->set_clipRange(clip);
    if (UIDraggablePanel* draggable = panel->GetComponent<UIDraggablePanel>()) draggable->RestrictWithinBounds(false);
}

// Works in two directions. With an atlas it puts the pooled rows below the given parent and
// restores their drag panel, atlas and fonts; without one it parks them, clears the item icons and
// takes the atlas away. In both cases the rows end up inactive until a rebuild shows them.
void CModule42ListWindow::AttachPooledRows(engine::GameObject* parent, std::shared_ptr<UIAtlas> atlas) {
    UIDraggablePanel* draggable = nullptr;
    if (atlas)
        if (UIPanel* panel = scrollPanel_.get()) draggable = panel->GetComponent<UIDraggablePanel>();
    for (std::size_t i = pool_.size(); i-- > 0;) {
        engine::GameObject* object = pool_[i].get();
        if (!object) continue;
        object->SetActive(false);
        // Without a parent the object moves to the top level of the scene.
        object->transform()->SetParent(parent ? parent->transform() : nullptr, false);
        if (draggable)
            if (auto* contents = object->GetComponent<UIDragPanelContents>()) contents->draggablePanel = draggable;
    }
    // Goes through rows_ rather than the pool, so the icon on the template row is cleared too.
    if (!atlas)
        for (const auto& row : rows_)
            if (CItemIcon* panel = row->GetIconPanel()) panel->Clear();
    engine::GameObject* templateRow = templateRow_.get();
    for (const auto& pooled : pool_) {
        engine::GameObject* object = pooled.get();
        if (!object) continue;
        for (CImageButton* button : object->GetComponentsInChildren<CImageButton>(true))
            if (UISprite* sprite = button->targetSprite.get()) sprite->set_atlas(atlas);
        for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true)) {
            engine::Transform* up = sprite->transform()->parent();
            if (!up) continue;
            // Item art keeps its own atlas.
            if (const UIAtlas* own = sprite->atlas())
                if (own->name() == kKeptAtlasName || up->gameObject()->name() == CModule42ListRow::kItemViewName)
                    continue;
            sprite->set_atlas(atlas);
        }
        // Fonts are copied by label name from the template, and only on the way back in; parked
        // rows keep theirs.
        if (!atlas || !templateRow) continue;
        for (std::string_view name :
             {CModule42ListRow::kNameLabelName, CModule42ListRow::kRankLabelName, CModule42ListRow::kValueLabelName}) {
            UILabel* from = CCommonUtil::FindChildComponent<UILabel>(templateRow, name);
            UILabel* to = CCommonUtil::FindChildComponent<UILabel>(object, name);
            if (from && to) to->set_font(from->fontAsset());
        }
    }
}

void CModule42ListWindow::OnTabSelected(std::int32_t tab) {
    Guard([this, tab] {
        if (!GetRoot()) return;
        // Runs even for the tab already shown, so the checkboxes are put right again when the
        // current tab is clicked.
        UpdateTabChecks(tab);
        if (tab == tab_) return;
        // The tabs are updated here already, so SetTab inside RebuildList sees no change and keeps
        // previousTab_ as set on this line.
        previousTab_ = tab_;
        tab_ = tab;
        RebuildList(tab);
    });
}

void CModule42ListWindow::UpdateTabChecks(std::int32_t tab) { CRankingHeader::UpdateTabChecks(tabs_, tab); }

void CModule42ListWindow::ShowGauge1Current(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(1, value); });
}
void CModule42ListWindow::ShowGauge1Max(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(1, value); });
}
void CModule42ListWindow::ShowGauge2Current(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(2, value); });
}
void CModule42ListWindow::ShowGauge2Max(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(2, value); });
}

void CModule42ListWindow::OnGauge1Button() {
    Guard([] { CRankingHeader::OpenRefill(1); });
}
void CModule42ListWindow::OnGauge2Button() {
    Guard([] { CRankingHeader::OpenRefill(2); });
}

void CModule42ListWindow::OnModule19Button() {
    Guard([] {
        CManagerHub* hub = AppGlobals::GetHub();
        // The registry is asked to open the window only if the hub already has it.
        if (!hub || !hub->GetModule19Window()) return;
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
            registry->OpenWindow(kModule19ClassName, kModule19OpenMode);
    });
}

void CModule42ListWindow::OnModule29Button() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub) return;
        // Set before the windows change, so the flag is already up while module 29 opens and this
        // window closes.
        ReturnFromModule29 = true;
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) return;
        // If the hub has no module 29 window yet, mode 0 is passed instead of the usual one. The
        // new window is opened before this one is closed.
        registry->OpenWindow(kModule29ClassName, hub->GetModule29Window() ? kModule29OpenMode : 0);
        registry->CloseWindow(kClassName);
    });
}

// Returns the first row with that rank, or null. The pointer lasts until the next ClearRows, so do
// not keep it.
CModule42ListRow* CModule42ListWindow::FindRowByRank(std::int32_t rank) const {
    for (const auto& row : rows_)
        if (row->GetRank() == rank) return row.get();
    return nullptr;
}

void CModule42ListWindow::OnPlayerSummary(std::string_view message) {
    Guard([this, message] {
        // The row is looked up by rank when the reply arrives, because a rebuild may have replaced
        // the row objects since the request. If the rank is no longer listed or has no player, the
        // reply is dropped.
        const CModule42ListRow* row = FindRowByRank(selectedRank_);
        if (!row || row->GetPlayerId() == 0) return;
        const TRankedPlayer entry{row->GetPlayerId(), row->GetRank(), row->GetIconId(), row->GetName()};
        CRankingPlayerLink::ShowSummary(*this, message, entry, CModule42ListRow::kModule23Mode);
    });
}
