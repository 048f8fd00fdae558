// The module 19 window's entry detail: the selected entry's name, progress
// bar, requirement value, drop items, pips and the counted item; the row of
// drop cells revealed as the entry's category is discovered; and the small
// refreshes other subsystems run on single widgets of the window.

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/TItemSlot.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module33/CModule3SubState.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CMainWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module19/CPipRow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStatusBadge.h"

using module19_window::Required;
using module19_window::ShowPart;

namespace {

// Fills the info box for the selected entry and lays out its drop cells. SelectEntry sets entryId_
// and then runs the whole chain, while ShowEntryDetail goes straight to FillEntryDetail, which
// ignores records of other entries. RefreshDropCells picks between showing all cells and deciding
// cell by cell; both ways find earlier cells again by a name made of a prefix and the index, so
// those names are the state kept between refreshes. The session marks and the item count are also
// refreshed on their own, by a deferred step or a repeating timer.
void Module19SetLabel(const engine::Ref<UILabel>& label, std::string text) {
    Required(label.get(), "entry detail label").set_text(std::move(text));
}

// Index 0 lies at kDropCellX and each further index one kDropCellStep along. The parent is set
// first because the position and scale are local to it.
engine::GameObject* Module19CloneDropCell(engine::GameObject* original, engine::Transform* parent,
                                          std::int32_t index, const engine::Vector3& scale) {
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(original));
    // Throwing here means a returned cell is not null, so ShowDropCells can name its clone without
    // a test.
    if (!clone)
        throw engine::NullReferenceError("module 19 window: a drop cell that is not a game object");
    clone->transform()->SetParent(parent, false);
    clone->transform()->set_localPosition(engine::Vector3(
        CModule19Window::kDropCellStep * static_cast<float>(index) + CModule19Window::kDropCellX,
        CModule19Window::kDropCellY, 0.0f));
    clone->transform()->set_localScale(scale);
    return clone;
}

// Removes the panel a cell brought along from its original, so the cell is drawn by the panel
// above it with the rest of the box.
void Module19DestroyOwnPanel(engine::GameObject* cell) {
    if (UIPanel* panel = cell->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
}

}  // namespace

// Computes level + level^1.25 - 1, rounded to the nearest whole number. Level 1 gives 1; level 16
// gives 16 + 32 - 1 = 47; level 10 gives about 26.78, so 27.
std::int32_t CModule19Window::RequirementValue(std::uint8_t level) {
    const float l = static_cast<float>(level);
    const float v = l + std::pow(l, 1.25f) - 1.0f;
    return static_cast<std::int32_t>(std::nearbyint(v));
}

void CModule19Window::SelectEntry(const TModule19Entry& record) {
    // Must be set before the fill, which drops any record whose id differs from entryId_.
    entryId_ = record.Id;
    FillEntryDetail(record);
    CCommonUtil::SetObjectActive(detailPanel_.get(), true);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr) main->EnterModule19Layout();
    // Uses entryId_ together with groupId_, so it too has to follow the assignment above.
    RefreshDropCells();
    BuildCounterEntries();
    ApplyPendingCounterText();
}

// Refreshes the box without changing the selection: a record of an entry that is not selected has
// no effect.
void CModule19Window::ShowEntryDetail(const TModule19Entry& record) {
    FillEntryDetail(record);
}

void CModule19Window::FillEntryDetail(const TModule19Entry& record) {
    engine::GameObject* box = entryInfoBox_.get();
    // activeSelf asks for the box's own flag, so a parent that is still hidden does not stop the
    // fill.
    if (!box || !box->activeSelf() || record.Id != entryId_) return;
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const CDataTable21Row& row =
        Required(table21 ? table21->FindRowByKey(record.Id) : nullptr, "table 21 row");
    const TDataTable21Row& d = row.Data();
    Module19SetLabel(detailNameLabel_, d.text8);
    // Progress is a percentage and the bar takes a fraction: 45 fills 0.45 of it.
    Required(progressBar_.get(), kProgressBarName)
        .set_fillAmount(static_cast<float>(record.Progress) / 100.0f);
    Module19SetLabel(progressLabel_, FillPlaceholders(AppGlobals::GetText(kTextProgress),
                                                      {std::to_string(record.Progress)}));
    currentProgress_ = record.Progress;
    // The level in byte9 is shown twice, here converted by RequirementValue and below as it is:
    // level 16 shows 47 here and 16 there.
    Module19SetLabel(requirementValueLabel_,
                     FillPlaceholders(AppGlobals::GetText(kTextRequirementValue),
                                      {std::to_string(RequirementValue(d.byte9))}));
    Module19SetLabel(requirementLabel_, std::to_string(d.byte9));
    RefreshSessionMarks();
    Module19SetLabel(detailNameLabel2_, d.text8);
    if (UILabel* usage = bagUsageLabel_.get()) {
        const CMainController* mc = AppGlobals::GetMainController();
        if (const CInventory* inventory = mc ? mc->GetInventory() : nullptr)
            usage->set_text(inventory->FormatSlotUsage());
    }
    // Each flag of the record decides whether its item is shown; a flag of 0 leaves that icon
    // empty.
    FillItemIcon(kItemIconAName, record.Flag1 != 0, d.word13, d.groupValue);
    FillItemIcon(kItemIconBName, record.Flag2 != 0, d.word14, d.groupValue);
    if (d.groupValue == 2) {
        // The pips of a kind 2 entry: its module 14 key's count, the owned
        // one spent.
        const std::int32_t key = Module14Key(record.Id);
        // Without a module 14 key there are no pips to count. The fill ends here and leaves the
        // pips, the offer button and the item count as they were.
        if (key == 0) return;
        pipCount_ = Module14PipCount(key);
        CManagerHub* hub = AppGlobals::GetHub();
        const CModule14Window* module14 = hub ? hub->GetModule14Window() : nullptr;
        // Owned is 0 or 1, by whether the module 14 window lists the key. With 5 pips and the key
        // listed, the row is given 5 and 4.
        pipOwned_ = module14 && module14->ListContains(key) ? 1 : 0;
        pipRow_->Show(pipCount_, pipCount_ - pipOwned_);
        pipRow_->SetClickHandler(module19_window::Later(this, &CModule19Window::OnOfferBuyButton));
        ShowPart(offerButton_, true);
    }
    RefreshItemCount();
}

void CModule19Window::FillItemIcon(std::string_view childName, bool shown, std::uint16_t itemId,
                                   std::uint8_t kind) {
    CItemIcon& icon = Required(Part<CItemIcon>(entryInfoBox_.get(), childName), childName);
    CManagerHub* hub = AppGlobals::GetHub();
    // The icon is registered under the root's name, or under an empty name when the window has no
    // root.
    if (CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr)
        requests->AddEntry(GetRoot() ? GetRoot()->name() : std::string(), &icon);
    if (shown) {
        TItemSlot slot;
        slot.ItemId = itemId;
        icon.SetSlot(slot);
    } else {
        icon.Clear();
    }
    // The kind outranks the flag: for kinds 2, 4 and 5 the icon is hidden even after its slot was
    // filled. Kinds 4 and 5 hide the item count panel as well.
    if (kind == 2) icon.gameObject()->SetActive(false);
    if (kind == 4 || kind == 5) {
        icon.gameObject()->SetActive(false);
        ShowPart(itemCountPanel_, false);
    }
}

void CModule19Window::RefreshSessionMarks() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Without a session the marks shown last stay in place.
    if (!player) return;
    SetSessionMarkCount(player->GetMarkByte());
    SetSessionMarkValue(player->GetMarkValue());
}

void CModule19Window::RefreshItemCount() {
    try {
        if (!GetRoot()) return;
        const CMainController* mc = AppGlobals::GetMainController();
        const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
        // A missing list counts as 0, so the label still gets a number.
        const std::int32_t n = list ? list->SumCount(kCountedItemId) : 0;
        Required(itemCountLabel_.get(), kItemCountLabelName)
            .set_text(std::to_string(n) + AppGlobals::GetText(kTextItemCountSuffix));
    } catch (const std::exception&) {
        CScreenLogger::LogError("module 19 window: the item count could not be shown");
    }
}

// Drop cells are not held in a member: they are looked up here by name each time, and null means
// there is no such cell or no box.
engine::GameObject* CModule19Window::InfoBoxChild(std::string_view name) const {
    engine::GameObject* box = entryInfoBox_.get();
    return box ? CCommonUtil::FindChild(box, name) : nullptr;
}

void CModule19Window::RefreshDropCells() {
    engine::GameObject* dropTemplate = InfoBoxChild(kDropTemplateName);
    if (!dropTemplate) return;
    // The template is there to be copied and must not show up as a cell itself.
    if (dropTemplate->activeSelf()) dropTemplate->SetActive(false);
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    const CDataTable33Row* groupRow = table33 ? table33->FindRowByKey(groupId_) : nullptr;
    if (!groupRow) return;
    // An entry without drops under the category shows no cells.
    static const std::vector<std::uint8_t> kNone;
    // groupRow came out of table33, so the table is known to exist here. Drops are looked up by
    // entry first and then by the category of the group's row.
    const CDataTable33::TValueMap* drops = table33->Lookup(entryId_);
    const std::uint8_t category = groupRow->Data().key;
    const std::vector<std::uint8_t>* list = &kNone;
    if (drops)
        if (const auto found = drops->find(category); found != drops->end()) list = &found->second;
    const CModule3SubState* subState = CModule3SubState::Find();
    // A flag on the whole category reveals every cell; otherwise each cell is decided by its own
    // value.
    if (subState && subState->GetFlag(category) != 0)
        ShowAllDropCells(*list, *groupRow, dropTemplate);
    else
        ShowDropCells(*list, *groupRow, dropTemplate);
}

void CModule19Window::ShowAllDropCells(const std::vector<std::uint8_t>& list,
                                       const CDataTable33Row& groupRow,
                                       engine::GameObject* dropTemplate) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* cell =
            MakeDropCell(static_cast<std::int32_t>(i), dropTemplate, groupRow, list);
        if (!cell) continue;
        // A fresh clone carries its original's name. The indexed name is what the next refresh
        // searches for, so without it a second cell would be made on top.
        cell->set_name(std::string(kDropShownPrefix) + std::to_string(i));
        Module19DestroyOwnPanel(cell);
        cell->SetActive(true);
    }
}

void CModule19Window::ShowDropCells(const std::vector<std::uint8_t>& list,
                                    const CDataTable33Row& groupRow,
                                    engine::GameObject* dropTemplate) {
    const CModule3SubState* subState = CModule3SubState::Find();
    const std::uint8_t category = groupRow.Data().key;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Each index has at most one cell, either shown or hidden. Whichever branch runs removes
        // the cell of the other kind, so a drop that becomes discovered replaces its placeholder.
        const std::string shownName = std::string(kDropShownPrefix) + std::to_string(i);
        engine::GameObject* cell = nullptr;
        if (subState && subState->GetValue(category, list[i]) != 0) {
            cell = MakeDropCell(index, dropTemplate, groupRow, list);
            if (cell) cell->set_name(shownName);
        } else {
            AppGlobals::DestroyUIObject(InfoBoxChild(shownName), false);
            const std::string hiddenName = std::string(kDropHiddenPrefix) + std::to_string(i);
            // A placeholder from an earlier refresh is used again, as it looks the same for every
            // drop.
            cell = InfoBoxChild(hiddenName);
            if (!cell) {
                cell = Module19CloneDropCell(dropTemplate, dropTemplate->transform()->parent(),
                                             index, dropTemplate->transform()->localScale());
                cell->set_name(hiddenName);
            }
        }
        if (!cell) continue;
        Module19DestroyOwnPanel(cell);
        cell->SetActive(true);
    }
}

// Returns the cell for a discovered drop, keeping an existing one when its picture still fits. The
// callers name it, remove its panel and activate it, since its original is inactive.
engine::GameObject* CModule19Window::MakeDropCell(std::int32_t index,
                                                  engine::GameObject* dropTemplate,
                                                  const CDataTable33Row& groupRow,
                                                  const std::vector<std::uint8_t>& list) {
    const std::string i = std::to_string(index);
    AppGlobals::DestroyUIObject(InfoBoxChild(std::string(kDropHiddenPrefix) + i), false);
    // Built exactly like the names in PreloadEntryEffects, so a list value of 3 finds the template
    // loaded for number 3. A change to one place has to be made in the other.
    const std::string picture = groupRow.Data().bundleName + std::string(kEffectSeparator) +
                                std::to_string(list[static_cast<std::size_t>(index)]);
    engine::GameObject* cell = InfoBoxChild(std::string(kDropShownPrefix) + i);
    if (cell) {
        const UISprite* sprite = Part<UISprite>(cell, kDropPictureName);
        // The cell may stem from another entry that had a different drop at this index. A cell
        // without the picture sprite is kept as it is.
        if (sprite && sprite->spriteName() != picture) {
            // Renamed first, so that the new cell does not find the old one.
            cell->set_name(std::string());
            engine::Object::Destroy(cell);
            cell = nullptr;
        }
    }
    if (!cell) {
        engine::Transform* parent = dropTemplate->transform()->parent();
        const auto found = loadedObjects_.find(picture);
        // The name can be in the map while its object is already gone, so the pointer is tested as
        // well. Without a loaded template the plain drop template is copied at its own scale.
        if (engine::GameObject* prefab =
                found == loadedObjects_.end() ? nullptr : found->second.get())
            cell = Module19CloneDropCell(prefab, parent, index,
                                         engine::Vector3(kEffectScale, kEffectScale, kEffectScale));
        else
            cell = Module19CloneDropCell(dropTemplate, parent, index,
                                         dropTemplate->transform()->localScale());
    }
    return cell;
}

// ---- small entry points

void CModule19Window::SetSessionMarkCount(std::int32_t value) {
    UILabel* label = badgeCountLabel_.get();
    if (!label) return;
    // Zero hides the label's parent, the whole badge, instead of showing a 0.
    if (value == 0) {
        label->gameObject()->transform()->parent()->gameObject()->SetActive(false);
        return;
    }
    ShowSessionMarkCount(static_cast<std::uint8_t>(value));
}

void CModule19Window::ShowSessionMarkCount(std::uint8_t value) {
    UILabel* label = badgeCountLabel_.get();
    if (!label) return;
    engine::GameObject* badge = label->gameObject()->transform()->parent()->gameObject();
    // An earlier count of zero may have hidden the badge, so it is switched on before the text is
    // set.
    if (!badge->activeSelf()) badge->SetActive(true);
    label->set_text(std::to_string(value));
}

void CModule19Window::SetSessionMarkValue(std::int32_t value) {
    // Zero and negative values clear the text and hide the label.
    if (value > 0)
        ShowSessionMarkText(std::to_string(value), true);
    else
        ShowSessionMarkText(std::string_view(), false);
}

void CModule19Window::ShowSessionMarkText(std::string_view text, bool show) {
    UILabel* label = badgeTextLabel_.get();
    if (!label) return;
    label->set_text(std::string(text));
    label->gameObject()->SetActive(show);
}

void CModule19Window::UpdateCountLabel(std::uint8_t key) {
    // Other subsystems may report a key that has no label in the window; then nothing is done.
    const auto found = countLabelsByKey_.find(key);
    UILabel* label = found == countLabelsByKey_.end() ? nullptr : found->second.get();
    if (!label) return;
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    const CDataTable33Row* row = table33 ? table33->GetRowByKey(key) : nullptr;
    if (!row) return;
    const CModule3SubState* subState = CModule3SubState::Find();
    // Counts what is set under the row's key, or 0 without the sub state. With 3 set and a maximum
    // of 8, the text is filled with 3 and 8.
    const auto n = static_cast<std::uint8_t>(subState ? subState->CountSet(row->Data().key) : 0);
    label->set_text(FillPlaceholders(AppGlobals::GetText(kTextCount),
                                     {std::to_string(n), std::to_string(row->Data().maximum)}));
}

void CModule19Window::RefreshStatusBadgeValue() {
    // Calls can come from outside while the window has no root, and then do nothing.
    if (!GetRoot()) return;
    if (CStatusBadge* badge = statusBadge_.get()) badge->RefreshValue();
}

void CModule19Window::RefreshStatusBadgeItemCount() {
    if (!GetRoot()) return;
    if (CStatusBadge* badge = statusBadge_.get()) badge->RefreshItemCount();
}

void CModule19Window::SetRepeatTimer(bool on) {
    // Switching off does not cancel a call that is already waiting. It still refreshes the marks
    // once, and RunRepeatTimer then finds the flag cleared and ends the chain.
    timerEnabled_ = on;
    timerDelay_ = 0.0f;
    if (!on) return;
    timerDelay_ = kRepeatTimerDelay;
    RunRepeatTimer();
}

void CModule19Window::RunRepeatTimer() {
    // Each round schedules just the next one, so the flag is checked again every time. The method
    // is found by its name, so a rename has to change this string too.
    if (timerEnabled_) Invoke("OnRepeatTimer", timerDelay_);
}

void CModule19Window::OnRepeatTimer() {
    // The repeat timer's step: the player's marks of the entry box again, then the next round.
    RefreshSessionMarks();
    RunRepeatTimer();
}

void CModule19Window::ScheduleDeferredStep() {
    // Runs once after the delay, unlike the repeat timer, and is likewise bound to the method by
    // name.
    Invoke("OnDeferredStep", kDeferredStepDelay);
}

void CModule19Window::OnDeferredStep() {
    // After a connection loss in main play: the window's widgets of the
    // player's record are shown again.
    RefreshSessionMarks();
    RefreshItemCount();
}
