// The module 14 window's layout, pages of six cells, paging and swipe.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module14/CModule14Window.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"
#include "ui/CButtonMessage.h"
#include "ui/CImageButton.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

// A null parent gives null, so lookups can be chained, as in HighlightCell, where the page itself
// may not be built.
engine::GameObject* M14Child(const engine::GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// Null stands for either a missing child or a child without the component, so callers need just
// one check.
template <class T>
T* M14ChildComponent(const engine::GameObject* parent, std::string_view name) {
    engine::GameObject* go = M14Child(parent, name);
    return go ? go->GetComponent<T>() : nullptr;
}

const CDataTable14* M14Table() { return CTableRegistry::GetTable14(); }

// Without a table the count is 0, so BuildAdjacentPages builds no page after the current one.
std::int32_t M14PageCount() {
    const CDataTable14* table = M14Table();
    return table ? table->GetMaxLevel() : 0;
}

// Cells are named by slot number and not by their place on the page, so a cell can be found again
// from its row's subValue even when the page has gaps. The bare prefix is the name of the cell
// template.
std::string M14CellName(std::int32_t slot) { return fmt::format("{}{}", CModule14Window::kCellPrefix, slot); }

}  // namespace

// ---- layout

void CModule14Window::Setup() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    if (auto* box = root->GetComponent<engine::BoxCollider>()) box->set_size(engine::Vector3(512.0f, 384.0f, 1.0f));
    container_ = M14Child(root, kContainerName);
    if (engine::GameObject* container = container_.get()) {
        containerPanel_ = container->GetComponent<UIPanel>();
        // A panel that comes without its clip range clips to one page.
        if (UIPanel* panel = containerPanel_.get(); panel && panel->clipRange().z <= 0.0f)
            panel->set_clipRange(engine::Vector4(0.0f, 0.0f, kClipWidth, kClipHeight));
        // The template grid is hidden but kept: BuildPage copies its spacing, takes its position
        // and parents new pages beside it. The cell template is cloned from under it.
        gridTemplate_ = M14Child(container, kGridTemplateName);
        if (engine::GameObject* grid = gridTemplate_.get()) {
            if (UIGrid* layout = grid->GetComponent<UIGrid>()) {
                layout->sorted = true;
                layout->cellWidth = kCellWidth;
            }
            grid->SetActive(false);
            cellTemplate_ = M14Child(grid, kCellPrefix);
        }
    }
    // The click actions hold a reference to the window and look it up again on each click, so a
    // click that arrives after the window is gone does nothing.
    engine::Ref<CModule14Window> self(this);
    previousButton_ = M14ChildComponent<CImageButton>(root, kPreviousButtonName);
    if (CImageButton* button = previousButton_.get())
        button->SetClickAction([self] {
            if (CModule14Window* w = self.get()) w->PreviousPage();
        });
    nextButton_ = M14ChildComponent<CImageButton>(root, kNextButtonName);
    if (CImageButton* button = nextButton_.get())
        button->SetClickAction([self] {
            if (CModule14Window* w = self.get()) w->NextPage();
        });
    pageLabel_ = M14ChildComponent<UILabel>(root, kPageLabelName);

    infoPanel_ = M14Child(root, kInfoPanelName);
    if (engine::GameObject* info = infoPanel_.get()) {
        infoButton1_ = M14ChildComponent<CImageButton>(info, kInfoButton1Name);
        infoButton2_ = M14ChildComponent<CImageButton>(info, kInfoButton2Name);
        // The labels are stored under their own number, 1 to 4, and the text id is the base plus
        // that same number, so label 3 shows text kTextInfoBase + 3.
        for (std::int32_t n = 1; n <= 4; ++n) {
            infoLabels_[n] = M14ChildComponent<UILabel>(info, fmt::format("{}{}", kInfoLabelPrefix, n));
            if (UILabel* label = infoLabels_[n].get()) label->set_text(CTextManager::GetText(kTextInfoBase + n));
        }
        info->SetActive(false);
    }
    confirmPanel_ = M14Child(root, kConfirmPanelName);
    if (engine::GameObject* confirm = confirmPanel_.get()) {
        confirmOk_ = M14ChildComponent<CImageButton>(confirm, kConfirmOkName);
        confirmCancel_ = M14ChildComponent<CImageButton>(confirm, kConfirmCancelName);
        confirmLabel_ = M14ChildComponent<UILabel>(confirm, kConfirmLabelName);
        if (UILabel* label = confirmLabel_.get()) label->set_text("");
        confirm->SetActive(false);
    }
    gainPanel_ = M14Child(root, kGainPanelName);
    if (engine::GameObject* gain = gainPanel_.get()) {
        gainAnim_ = M14ChildComponent<CSpriteFrameAnim>(gain, kGainAnimName);
        gain->SetActive(false);
    }
    // Brings the detail icon to local z -1 and hands it back, or returns null if the panel has no
    // such sprite. Both detail panels use it.
    const auto iconAtDepth = [](engine::GameObject* panel) {
        UISprite* icon = M14ChildComponent<UISprite>(panel, kDetailIconName);
        if (icon) CCommonUtil::SetLocalZ(icon->transform(), -1.0f);
        return icon;
    };
    detailA_ = M14Child(root, kDetailAName);
    if (engine::GameObject* a = detailA_.get()) {
        detailAClose_ = M14ChildComponent<CImageButton>(a, kCloseButtonName);
        if (CImageButton* close = detailAClose_.get())
            close->SetClickAction([self] {
                if (CModule14Window* w = self.get()) w->HideDetailA();
            });
        acquireA_ = M14ChildComponent<CImageButton>(a, kAcquireButtonName);
        linkA_ = M14ChildComponent<CImageButton>(a, kLinkButtonName);
        if (CImageButton* link = linkA_.get()) link->gameObject()->SetActive(false);
        useA_ = M14ChildComponent<CImageButton>(a, kUseButtonName);
        levelA_ = M14ChildComponent<CImageButton>(a, kLevelButtonName);
        buyA_ = M14ChildComponent<CImageButton>(a, kBuyButtonName);
        detailAIcon_ = iconAtDepth(a);
        a->SetActive(false);
    }
    detailB_ = M14Child(root, kDetailBName);
    if (engine::GameObject* b = detailB_.get()) {
        detailBClose_ = M14ChildComponent<CImageButton>(b, kCloseButtonName);
        if (CImageButton* close = detailBClose_.get())
            close->SetClickAction([self] {
                if (CModule14Window* w = self.get()) w->HideDetailB();
            });
        acquireB_ = M14ChildComponent<CImageButton>(b, kAcquireButtonName);
        detailBIcon_ = iconAtDepth(b);
        b->SetActive(false);
    }
}

// ---- page rows and the current page

void CModule14Window::BuildPageRows() {
    // Clearing first means that a missing table leaves no pages, not the rows of an earlier build.
    pageRows_.clear();
    const CDataTable14* table = M14Table();
    if (!table) return;
    TRows list;
    for (std::int32_t p = 1; p <= table->GetMaxLevel(); ++p) {
        table->CollectRowsOfLevel(static_cast<std::uint8_t>(p), list);
        if (list.empty()) continue;
        TRows ordered;
        // Orders the rows by slot by scanning the whole list once for each slot number. Rows with
        // subValue 3, 1, 2 come out as 1, 2, 3. A row whose subValue lies outside 1 to
        // kCellsPerPage is dropped, and a missing slot leaves no hole: slots 1 and 3 end up at
        // indexes 0 and 1.
        for (std::int32_t s = 1; s <= kCellsPerPage; ++s)
            for (const CDataTable14Row* row : list)
                if (row->Data().subValue == s) ordered.push_back(row);
        // A page without usable rows gets no entry, so readers of pageRows_ must use find and be
        // ready for a miss.
        if (!ordered.empty()) pageRows_[p] = std::move(ordered);
    }
}

// The old entry is erased before anything else, so a page that no longer has rows ends up with no
// entry at all.
void CModule14Window::RebuildPageRows(std::int32_t page) {
    pageRows_.erase(page);
    const CDataTable14* table = M14Table();
    // The range check has to come before the cast to one byte, where page 256 would turn into
    // level 0.
    if (!table || page < 0 || page > 255) return;
    TRows list;
    table->CollectRowsOfLevel(static_cast<std::uint8_t>(page), list);
    if (!list.empty()) pageRows_[page] = std::move(list);
}

// With no session every chain counts as closed, so cells are drawn as locked.
bool CModule14Window::IsUnlockChainOpen(const CDataTable14Row& row) const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) return false;
    // Only the low 16 bits of value name the entry in the unlock tree: 0x10005 is looked up as 5.
    return player->GetUnlockTree().IsChainUnlocked(row.Data().value & 0xFFFF, true);
}

// Finds the highest page with at least one open row: open rows on pages 1, 2 and 4 give 4.
// BuildPageRows must have run before. startPage_ is only ever raised here, so a higher value it
// already holds stays, and page 1 is the fallback when nothing is open.
void CModule14Window::ComputeStartPage() {
    for (const auto& [page, rows] : pageRows_)
        for (const CDataTable14Row* row : rows)
            if (IsUnlockChainOpen(*row) && startPage_ < row->Data().level) startPage_ = row->Data().level;
    if (startPage_ == 0) startPage_ = 1;
    currentPage_ = startPage_;
}

// Visits the listed entries in page order, passing page, slot and the row's value. A visitor that
// returns true ends the walk, and the result tells whether one did. Entries without a row are
// skipped.
bool CModule14Window::WalkListedEntries(const std::function<bool(std::int32_t, std::uint8_t, std::int32_t)>& visit) const {
    const CDataTable14* table = M14Table();
    if (!table) return false;
    for (std::int32_t p = 1; p <= table->GetMaxLevel(); ++p) {
        const std::vector<std::uint8_t>* slots = table->GetLevelList(static_cast<std::uint8_t>(p));
        if (!slots) continue;
        for (std::uint8_t slot : *slots) {
            // By slot, not by place in the list: a page with a gap in its
            // slots would otherwise test another entry or read past its rows.
            const CDataTable14Row* row = FindRow(p, slot);
            if (row && visit(p, slot, row->Data().value)) return true;
        }
    }
    return false;
}

// Stops at the first entry that is unlocked, not yet seen and not owned, and makes its page the
// current one. If there is none, currentPage_ keeps its value. It does not build or slide;
// RefreshPage does that.
void CModule14Window::JumpToFirstNewPage() {
    WalkListedEntries([this](std::int32_t page, std::uint8_t slot, std::int32_t id) {
        if (std::find(seen_.begin(), seen_.end(), id) != seen_.end()) return false;
        if (std::find(unlocked_.begin(), unlocked_.end(), id) == unlocked_.end() || IsOwned(page, slot)) return false;
        currentPage_ = page;
        return true;
    });
}

// The visitor always returns false, so the walk runs to the end and the last match wins: unlocked,
// unowned entries on pages 2 and 5 leave currentPage_ at 5. Unlike JumpToFirstNewPage, it takes no
// account of seen_.
void CModule14Window::SelectLastUnownedPage() {
    WalkListedEntries([this](std::int32_t page, std::uint8_t slot, std::int32_t id) {
        if (std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end() && !IsOwned(page, slot))
            currentPage_ = page;
        return false;
    });
}

// ---- building and destroying pages

engine::GameObject* CModule14Window::GetPageObject(std::int32_t page) const {
    // Null means that the page has not been built or that its object is gone.
    const auto it = pages_.find(page);
    return it == pages_.end() ? nullptr : it->second.get();
}

// The z of the clip range is its width, which is also the distance from one page to the next. It
// throws when there is no panel, since a width of 0 would put all pages on one spot.
float CModule14Window::ClipWidth() const {
    const UIPanel* panel = containerPanel_.get();
    if (!panel) throw engine::NullReferenceError("module 14 window: no page container panel");
    return panel->clipRange().z;
}

// Pages are built before the slide starts, so the target and its neighbours are there when they
// move into view. Calling it with an unchanged page is useful too: it slides a half-dragged
// container back into place.
void CModule14Window::RefreshPage() {
    BuildAdjacentPages();
    SlideToPage();
    if (UILabel* label = pageLabel_.get())
        label->set_text(fmt::format("{}{}{}", currentPage_, kPageSeparator, kPageTotal));
}

// Page 3 asks for pages 3, 2 and 4. BuildPage returns at once for a page that exists, so this can
// be called on each refresh.
void CModule14Window::BuildAdjacentPages() {
    BuildPage(currentPage_);
    if (currentPage_ > 1) BuildPage(currentPage_ - 1);
    if (currentPage_ < M14PageCount()) BuildPage(currentPage_ + 1);
}

// BuildPage enters a slot when it builds an unlocked cell. The range check keeps page 256 from
// being read as page 0 after the cast.
bool CModule14Window::IsRevealed(std::int32_t page, std::int32_t slot) const {
    if (page < 0 || page > 255) return false;
    const auto it = revealed_.find(static_cast<std::uint8_t>(page));
    return it != revealed_.end() && std::find(it->second.begin(), it->second.end(), slot) != it->second.end();
}

void CModule14Window::DrawMarks(engine::GameObject* cell, const CDataTable14Row& row, bool unlocked) const {
    engine::GameObject* marks = M14Child(cell, kMarksName);
    if (!marks) return;
    // The enabled field serves as the number of levels here; 0 hides the whole group of marks.
    const std::int32_t maxLevel = row.Data().enabled;
    CCommonUtil::SetObjectActive(marks, maxLevel != 0);
    const std::int32_t shown = GetShownLevel(row.Data().id);
    // Reached marks fill from the highest number down. With maxLevel 3 and shown 1, the limit is
    // 2, so mark 3 gets the reached sprite and marks 1 and 2 the open one. Marks above maxLevel
    // are hidden, and a locked row hides them all.
    for (std::int32_t j = 1; j <= kMaxMarks; ++j) {
        engine::GameObject* mark = M14Child(marks, fmt::format("{}{}", kMarkPrefix, j));
        if (!mark) continue;
        CCommonUtil::SetObjectActive(mark, j <= maxLevel && unlocked);
        if (UISprite* sprite = mark->GetComponent<UISprite>())
            sprite->set_spriteName(std::string(j > maxLevel - shown ? kReachedMarkSprite : kOpenMarkSprite));
    }
}

// Sets both the look and the click handler from owned, so the two cannot disagree. BuildPage calls
// it for a new cell and MarkCellOwned calls it again when a cell on display becomes owned.
void CModule14Window::SetCellButton(engine::GameObject* cell, const CDataTable14Row& row, bool owned) {
    CImageButton* button = M14ChildComponent<CImageButton>(cell, kCellButtonName);
    if (!button) return;
    const std::string_view normal = owned ? kOwnedNormalSprite : kLockedNormalSprite;
    const std::string_view pressed = owned ? kOwnedPressedSprite : kLockedPressedSprite;
    button->normalSprite = normal;
    button->hoverSprite = pressed;
    button->pressedSprite = pressed;
    // The button's sprite names are only settings for its states; the sprite is changed directly
    // as well, so that the new look shows at once.
    if (UISprite* sprite = button->gameObject()->GetComponent<UISprite>()) sprite->set_spriteName(std::string(normal));
    engine::Ref<CModule14Window> self(this);
    if (owned)
        button->SetOnClick([self](std::int32_t id) {
            if (CModule14Window* w = self.get()) w->OnUseClick(id);
        });
    else
        button->SetOnClick([self](std::int32_t id) {
            if (CModule14Window* w = self.get()) w->OnLockedClick(id);
        });
    (void)row;
}

void CModule14Window::BuildPage(std::int32_t p) {
    // A page is built once and kept until DestroyPage removes its entry.
    if (pages_.count(p) != 0) return;
    engine::GameObject* grid = gridTemplate_.get();
    engine::GameObject* cellTemplate = cellTemplate_.get();
    if (!grid || !cellTemplate) throw engine::NullReferenceError("module 14 window: no grid or cell template");
    // Read before the page object is created: ClipWidth can throw, and would otherwise leave
    // behind a page that pages_ doesn't know.
    const float clipWidth = ClipWidth();
    engine::GameObject* page = engine::GameObject::Create(fmt::format("{}{}", kPagePrefix, p));
    UIGrid* layout = page->AddComponent<UIGrid>();
    if (const UIGrid* source = grid->GetComponent<UIGrid>()) {
        layout->maxPerLine = source->maxPerLine;
        layout->cellWidth = source->cellWidth;
        layout->cellHeight = source->cellHeight;
    }
    layout->sorted = true;
    page->transform()->SetParent(grid->transform()->parent(), false);
    page->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    const engine::Vector3 at = grid->transform()->localPosition();
    // Pages lie side by side, one clip width apart. With a width of 400, page 3 is at x = 800 plus
    // the offset, and SlideToPage moves the container to -800 to bring it into view.
    page->transform()->set_localPosition(
        engine::Vector3(clipWidth * static_cast<float>(p - 1) + kPageOffsetX, at.y, at.z));
    const auto rowsIt = pageRows_.find(p);
    const float templateZ = cellTemplate->transform()->localPosition().z;
    // Here k is an index into the page's rows, not a slot. Rows for slots 1 and 3 take the first
    // two places and the rest become empty cells, so a page has kCellsPerPage cells whatever its
    // rows are.
    for (std::int32_t k = 0; k < kCellsPerPage; ++k) {
        const CDataTable14Row* row = nullptr;
        if (rowsIt != pageRows_.end() && static_cast<std::size_t>(k) < rowsIt->second.size())
            row = rowsIt->second[static_cast<std::size_t>(k)];
        auto* cell = engine::Object::Instantiate(cellTemplate);
        cell->transform()->SetParent(page->transform(), false);
        // The name must carry the slot, because HighlightCell, UnhighlightCell and
        // RefreshPageCells find the cell by it.
        cell->set_name(row ? M14CellName(row->Data().subValue) : std::string(kEmptyCellName));
        cell->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        CCommonUtil::SetLocalZ(cell->transform(), templateZ);
        cell->SetActive(true);
        CCommonUtil::SetObjectActive(M14Child(cell, kHighlightName), false);
        CImageButton* button = M14ChildComponent<CImageButton>(cell, kCellButtonName);
        // A place without a row keeps its cell as filler, with button and marks hidden and no
        // click message set up.
        if (!row) {
            if (button) CCommonUtil::SetObjectActive(button->gameObject(), false);
            if (engine::GameObject* marks = M14Child(cell, kMarksName))
                for (std::int32_t j = 1; j <= kMaxMarks; ++j)
                    CCommonUtil::SetObjectActive(M14Child(marks, fmt::format("{}{}", kMarkPrefix, j)), false);
            continue;
        }
        const TDataTable14Row& d = row->Data();
        if (auto* message = cell->GetComponent<CButtonMessage>()) {
            // The message names the window's method as text and carries the slot, so renaming
            // OnCellClick means changing this string too.
            message->target = gameObject();
            message->functionName = "OnCellClick";
            message->value = d.subValue;
        }
        if (button) {
            button->id = d.subValue;
            CCommonUtil::SetObjectActive(button->gameObject(), d.enabled != 0);
            SetCellButton(cell, *row, IsOwned(d.level, d.subValue));
        }
        const bool unlocked = IsUnlockChainOpen(*row);
        DrawMarks(cell, *row, unlocked);
        if (unlocked) {
            const std::string key = CellKey(*row);
            // The cell must be in cells_ before its icon is requested, because AttachIcon finds
            // the cell by this key and destroys an icon that has none. try_emplace leaves an entry
            // that is already there untouched.
            cells_.try_emplace(key, engine::Ref<engine::GameObject>(cell));
            std::vector<std::uint8_t>& revealed = revealed_[d.level];
            // A page can be destroyed and built again, so the slot is added only if it isn't
            // listed yet.
            if (std::find(revealed.begin(), revealed.end(), d.subValue) == revealed.end())
                revealed.push_back(d.subValue);
            // When the request returns true, the key waits in pendingIcons_ until the download
            // route calls AttachIcon or RemovePendingIcon. When it returns false, the icon is
            // attached right away.
            if (AppGlobals::RequestBundle(key, kIconBundleKind, true, kIconRoute, true))
                pendingIcons_.push_back(key);
            else
                AttachIcon(key);
            // Two more button messages: over and out light the cell.
            auto* over = cell->AddComponent<CButtonMessage>();
            over->target = gameObject();
            over->functionName = "HighlightCell";
            over->value = d.subValue;
            over->set_trigger(1);
            auto* out = cell->AddComponent<CButtonMessage>();
            out->target = gameObject();
            out->functionName = "UnhighlightCell";
            out->value = d.subValue;
            out->set_trigger(2);
        } else if (button) {
            // The button was switched on above for a row with levels; a locked row takes it away
            // again.
            CCommonUtil::SetObjectActive(button->gameObject(), false);
        }
    }
    // The layout runs after the loop, when all cells, fillers included, are under the page.
    layout->Reposition();
    page->SetActive(true);
    pages_[p] = page;
}

void CModule14Window::DestroyPage(std::int32_t p) {
    const auto rowsIt = pageRows_.find(p);
    const auto pageIt = pages_.find(p);
    // Does nothing unless the page has both rows and a built object.
    if (rowsIt == pageRows_.end() || pageIt == pages_.end()) return;
    for (const CDataTable14Row* row : rowsIt->second) {
        const std::string key = CellKey(*row);
        engine::GameObject* cell = nullptr;
        if (const auto it = cells_.find(key); it != cells_.end()) {
            cell = it->second.get();
            // With the entry gone, an icon that arrives late finds no cell and is discarded by
            // AttachIcon, and a rebuilt page can register its new cell under the same key.
            cells_.erase(it);
        }
        // An icon still loading has its request cancelled; one that may already be attached is
        // destroyed by itself, ahead of the page object.
        if (std::find(pendingIcons_.begin(), pendingIcons_.end(), key) != pendingIcons_.end())
            AppGlobals::CancelBundle(key);
        else if (cell)
            AppGlobals::DestroyUIObject(M14Child(cell, kIconName), true);
    }
    AppGlobals::DestroyUIObject(pageIt->second.get(), false);
    pages_.erase(pageIt);
}

// Redraws the level marks of the current page in place, or builds the page if it isn't there.
// Buttons are left alone; MarkCellOwned changes those. A hidden window is skipped.
void CModule14Window::RefreshPageCells() {
    engine::GameObject* root = GetRoot();
    if (!root || !root->activeInHierarchy()) return;
    engine::GameObject* page = GetPageObject(currentPage_);
    if (!page) {
        BuildPage(currentPage_);
        return;
    }
    const auto rowsIt = pageRows_.find(currentPage_);
    if (rowsIt == pageRows_.end()) return;
    for (const CDataTable14Row* row : rowsIt->second) {
        engine::GameObject* cell = M14Child(page, M14CellName(row->Data().subValue));
        // A cell that can't be found by its slot name or has no marks is passed over, and the
        // others are still redrawn.
        if (!cell || !M14Child(cell, kMarksName)) continue;
        DrawMarks(cell, *row, IsUnlockChainOpen(*row));
    }
}

// Only unlocked cells of built pages are in cells_. For any other cell nothing happens here, and
// BuildPage asks IsOwned when it builds the page.
void CModule14Window::MarkCellOwned(std::uint8_t page, std::uint8_t slot) {
    const CDataTable14Row* row = FindRow(page, slot);
    if (!row) return;
    const auto it = cells_.find(CellKey(*row));
    if (it == cells_.end() || !it->second.get()) return;
    SetCellButton(it->second.get(), *row, true);
}

// Reached directly from BuildPage or later from the download route. By then the page may have been
// destroyed, so the cell is looked up by key and an icon without one is destroyed again.
void CModule14Window::AttachIcon(std::string_view key) {
    TSpawnOptions options;
    options.Init(true, 1, -1.0f, 0, 1);
    engine::GameObject* icon = AppGlobals::InstantiateUI(key, 0, options, false);
    if (!icon) return;
    RemovePendingIcon(key);
    const auto it = cells_.find(key);
    engine::GameObject* cell = it == cells_.end() ? nullptr : it->second.get();
    if (!cell) {
        AppGlobals::DestroyUIObject(icon, true);
        return;
    }
    icon->transform()->SetParent(cell->transform(), false);
    icon->set_name(kIconName);
    UISprite* sprite = icon->GetComponent<UISprite>();
    if (!sprite) {
        AppGlobals::DestroyUIObject(icon, true);
        return;
    }
    // The fixed 128 by 96 scale is set after MakePixelPerfect, so that it decides the final size;
    // z keeps the value it has by then.
    sprite->MakePixelPerfect();
    icon->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    icon->transform()->set_localScale(engine::Vector3(128.0f, 96.0f, icon->transform()->localScale().z));
    // The placeholder goes only once the icon is in place, so the early returns above leave it
    // showing.
    CCommonUtil::SetObjectActive(M14Child(cell, kPlaceholderName), false);
}

// ---- paging and the slide

void CModule14Window::PreviousPage() {
    Guard([this] {
        // Page 1 is the lower limit, and no page is turned while waiting_ is set.
        if (waiting_ || currentPage_ <= 1) return;
        const std::int32_t old = currentPage_;
        currentPage_ = old - 1;
        // Going from page 5 to 4 drops page 9, so pages up to four away from the new one stay
        // built and can be revisited without loading their icons again. NextPage mirrors this:
        // going from 5 to 6 drops page 1.
        if (old + 4 <= M14PageCount()) DestroyPage(old + 4);
        RefreshPage();
    });
}

void CModule14Window::NextPage() {
    Guard([this] {
        if (waiting_ || currentPage_ >= kPageTotal) return;
        const std::int32_t old = currentPage_;
        currentPage_ = old + 1;
        if (old - 4 >= 1) DestroyPage(old - 4);
        RefreshPage();
    });
}

void CModule14Window::SlideToPage() {
    engine::GameObject* container = container_.get();
    if (!container) throw engine::NullReferenceError("module 14 window: no page container");
    // Update ignores the mouse while this is set; OnSlideDone clears it when the tween completes.
    sliding_ = true;
    const engine::Vector3 at = container->transform()->localPosition();
    // The container moves left as the page number grows: with a clip 400 wide, page 1 rests at x =
    // 0 and page 3 at 400 * (1 - 3) = -800.
    const engine::Vector3 to(ClipWidth() * static_cast<float>(1 - currentPage_), at.y, at.z);
    using K = CTweenArgs;
    // The tween calls FollowClip and OnSlideDone by name on this object, so those strings must
    // match the method names.
    const engine::Ref<engine::GameObject> self(gameObject());
    CTweenEngine::TweenPositionTo(
        container, CTweenEngine::MakeArgs(K::kPosition, to, K::kIsLocal, true, K::kUpdateMessage,
                                          std::string("FollowClip"), K::kUpdateMessageTarget, self,
                                          K::kCompleteMessage, std::string("OnSlideDone"),
                                          K::kCompleteMessageTarget, self, K::kDuration, kSlideSeconds));
}

// The clip range moves with the container, so its x has to be the opposite of the container's for
// the visible area to stand still. A container at -800 needs a clip x of 800. The clip's y and
// size are kept.
void CModule14Window::SetClip(float containerX) {
    UIPanel* panel = containerPanel_.get();
    if (!panel) return;
    const engine::Vector4 clip = panel->clipRange();
    panel->set_clipRange(engine::Vector4(-containerX, clip.y, clip.z, clip.w));
}

// Runs on each step of the slide; without it the clip would travel along with the pages.
void CModule14Window::FollowClip() {
    if (engine::GameObject* container = container_.get()) SetClip(container->transform()->localPosition().x);
}

void CModule14Window::OnSlideDone() { sliding_ = false; }

void CModule14Window::HighlightCell(std::int32_t slot) {
    // The message brings only a slot, so the cell is looked up on the current page.
    engine::GameObject* cell = M14Child(GetPageObject(currentPage_), M14CellName(slot));
    CCommonUtil::SetObjectActive(M14Child(cell, kHighlightName), true);
}

void CModule14Window::UnhighlightCell(std::int32_t slot) {
    engine::GameObject* cell = M14Child(GetPageObject(currentPage_), M14CellName(slot));
    CCommonUtil::SetObjectActive(M14Child(cell, kHighlightName), false);
}

// Hidden (or without a root) the window has no swipe to follow until it is shown.
void CModule14Window::Update() {
    Guard([this] {
        if (SleepUpdateWhileHidden(true)) return;
        // Dropping the press here means that a button held down through a slide does not start a
        // new swipe; it has to be pressed again.
        if (sliding_ || waiting_) {
            pressed_ = false;
            return;
        }
        // Swipes are ignored until the delay after opening has passed. The timer is then reset for
        // the next time openDelay_ is set.
        if (openDelay_) {
            openDelayTimer_ += engine::Time::deltaTime();
            if (openDelayTimer_ < kOpenDelaySeconds) {
                pressed_ = false;
                return;
            }
            openDelayTimer_ = 0.0f;
            openDelay_ = false;
        }
        const engine::GameObject* a = detailA_.get();
        const engine::GameObject* b = detailB_.get();
        // An open detail panel blocks swiping, so that a drag on it doesn't turn the page beneath.
        if ((a && a->activeSelf()) || (b && b->activeSelf())) {
            pressed_ = false;
            return;
        }
        const engine::Vector3 mouse = engine::Input::mousePosition();
        // The frame of the press only records the start: mouse.x equals pressX_, so the code
        // returns before moving anything. Without a recorded press there is nothing to follow.
        if (engine::Input::GetMouseButtonDown(kPrimaryButton)) {
            pressX_ = mouse.x;
            pressY_ = mouse.y;
            pressed_ = true;
        } else if (!pressed_) {
            dragged_ = false;
            return;
        }
        // On release RefreshPage slides the container back to the resting place of currentPage_,
        // which undoes a drag that stayed below the threshold.
        if (!engine::Input::GetMouseButton(kPrimaryButton)) {
            RefreshPage();
            pressed_ = false;
            dragged_ = false;
            return;
        }
        dragged_ = false;
        if (mouse.x == pressX_) return;
        const float dx = mouse.x - pressX_;
        // The page turns while the button is still down. The turn sets sliding_, and the next
        // Update then clears pressed_, so one drag turns one page. At the first page a drag to the
        // right turns nothing, and the press lasts until release.
        if (std::fabs(dx) > kSwipeThreshold) {
            if (dx > 0.0f)
                PreviousPage();
            else
                NextPage();
            return;
        }
        engine::GameObject* container = container_.get();
        if (!container) return;
        const engine::Vector3 at = container->transform()->localPosition();
        // The offset is added to the page's resting place, not to the current position, so it
        // doesn't build up over frames. With a width of 400, page 3 and dx = 30, x is 30 - 800 =
        // -770, and the clip moves to 770.
        const float x = dx + ClipWidth() * static_cast<float>(1 - currentPage_);
        container->transform()->set_localPosition(engine::Vector3(x, at.y, at.z));
        SetClip(x);
        dragged_ = true;
    });
}
