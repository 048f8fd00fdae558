/*
 * Runs a window that lists unlocked categories, shows the chosen one's picture with its numbered
 * parts, and handles its claim, preview and travel buttons. Init binds the children and fills the
 * list; choosing a row loads that category, and choosing the same row again opens its entries. The
 * picture is created at once or, when its bundle has to be requested first, in OnBundleLoaded. Two
 * keys steer this: selectedKey_ tells a first choice from a repeated one, and currentKey_ names
 * the category that the buttons and the picture work on. RefreshCategory brings labels, buttons
 * and covers up to date from the module state without rebuilding the lists.
 */
#include "screens/module33/CModule33Window.h"

#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module33/CModule3SubState.h"
#include "feedback/CTipManager.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "player/CUnlockTree.h"
#include "screens/items/CItemPreviewWindow.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule33Window, ENGINE_METHOD(SelectCategory), ENGINE_METHOD(HighlightEntry),
                ENGINE_METHOD(SelectPendingCategory), ENGINE_METHOD(OpenPreview), ENGINE_METHOD(ShowRewardItem),
                ENGINE_METHOD(Claim), ENGINE_METHOD(GoToPlace), ENGINE_METHOD(BackToCategories),
                ENGINE_METHOD(OpenLinkedWindow));

namespace {

// The range is checked before the key is narrowed to a byte; otherwise 257 would wrap to 1 and
// return another category's row. Null means no table, a key outside 0 to 255, or no such row.
const CDataTable33Row* Module33Row(std::int32_t key) {
    const CDataTable33* table = CTableRegistry::GetTable33();
    return table && key >= 0 && key <= 0xFF ? table->GetRowByKey(static_cast<std::uint8_t>(key)) : nullptr;
}

CModule3SubState* Module33State() { return CModule3SubState::Find(); }

std::string Module33Text(std::int32_t id, std::initializer_list<std::string_view> values) {
    return FillPlaceholders(CTextManager::GetText(id), values);
}

void SetModule33Label(UILabel* label, const std::string& text) {
    if (label) label->set_text(text);
}

void SetModule33Checked(engine::GameObject* object, bool checked) {
    if (UICheckbox* box = object ? object->GetComponent<UICheckbox>() : nullptr) box->set_isChecked(checked);
}

// Without a module state the number set is 0, so the label still reads as a count out of the
// total.
std::string Module33CountText(std::uint8_t key, std::uint8_t entries) {
    const CModule3SubState* state = Module33State();
    const std::uint8_t set = state ? state->CountSet(key) : 0;
    return Module33Text(CModule33Window::kCountText, {std::to_string(set), std::to_string(entries)});
}

// Spawned under the window host, as the picture prefabs are placed by their owner.
TSpawnOptions Module33PictureOptions() {
    TSpawnOptions options;
    options.Init(true, 1, -1.0f, 0, 1);
    return options;
}

// Out of the way at once: its name is free for the clone that replaces it
// in the same frame, before the end-of-frame destruction.
void DropModule33Object(engine::GameObject* object, bool unregister) {
    // Null and already destroyed objects are passed over, so callers can hand in whatever their
    // reference still yields.
    if (!object || object->IsDestroyed()) return;
    object->SetActive(false);
    object->transform()->SetParent(nullptr, false);
    AppGlobals::DestroyUIObject(object, unregister);
}

// The first child is the template itself under its bare name, and the others are clones with their
// number appended: 1 gives the template name, 3 gives the template name followed by 3. The fill
// methods name their clones the same way, and both have to change together.
std::string Module33ChildName(std::string_view templateName, std::int32_t n) {
    return n == 1 ? std::string(templateName) : std::string(templateName) + std::to_string(n);
}

}  // namespace

void CModule33Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module33Window, this);
}

// Key 0 stands for no category loaded yet, so the buttons' handlers get null and do nothing.
const CDataTable33Row* CModule33Window::CurrentRow() const { return currentKey_ ? Module33Row(currentKey_) : nullptr; }

// LoadCategory stores a key only after Module33Row has accepted it, so the value fits a byte and
// the cast loses nothing.
std::uint8_t CModule33Window::CurrentKey() const { return static_cast<std::uint8_t>(currentKey_); }

// Gives 0 when no category is loaded, which makes the loops over the parts run zero times.
std::uint8_t CModule33Window::EntryCount() const {
    const CDataTable33Row* row = CurrentRow();
    return row ? row->Data().maximum : 0;
}

void CModule33Window::Init() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        CCommonUtil::SetLocalZ(root->transform(), kRootZ);
        engine::Ref<CModule33Window> self(this);
        // A null parent means the window root. A missing child gives null instead of failing, so
        // the stored buttons are tested before each use. The callback goes through the Ref and
        // does nothing when that no longer yields the window.
        const auto bind = [root, self](engine::GameObject* parent, std::string_view name,
                                       void (CModule33Window::*method)()) -> CImageButton* {
            engine::GameObject* object = CCommonUtil::FindChild(parent ? parent : root, name);
            if (!object) return nullptr;
            return CCommonUtil::SetupImageButton(object, [self, method] {
                if (CModule33Window* window = self.get()) (window->*method)();
            });
        };
        claimsDoneButton_ = bind(nullptr, kClaimsDoneButton, &CModule33Window::OpenPreview);
        rewardButton_ = bind(nullptr, kRewardButton, &CModule33Window::ShowRewardItem);
        claimButton_ = bind(nullptr, kClaimButton, &CModule33Window::Claim);
        placeButton_ = bind(nullptr, kPlaceButton, &CModule33Window::GoToPlace);
        if (CImageButton* done = claimsDoneButton_.get()) done->gameObject()->SetActive(false);
        claimLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kClaimLabel);
        SetModule33Label(claimLabel_.get(), Module33Text(kClaimsLeftText, {"0"}));

        categoryList_ = CCommonUtil::FindChild(root, kCategoryList);
        engine::GameObject* grid = CCommonUtil::FindChild(categoryList_.get(), kGrid);
        categoryGrid_ = grid ? grid->GetComponent<UIGrid>() : nullptr;
        // Set before FillCategories runs, since that ends by laying the grid out.
        if (UIGrid* g = categoryGrid_.get()) g->sorted = true;
        rowTemplate_ = CCommonUtil::FindChild(grid, kRowTemplate);
        detailView_ = CCommonUtil::FindChild(root, kDetailView);
        if (engine::GameObject* detail = detailView_.get()) {
            bind(detail, kBackButton, &CModule33Window::BackToCategories);
            bind(detail, kLinkButton, &CModule33Window::OpenLinkedWindow);
            titleLabel_ = CCommonUtil::FindChildComponent<UILabel>(detail, kTitleLabel);
            scroll_ = CCommonUtil::FindChild(detail, kScroll);
            engine::GameObject* entries = CCommonUtil::FindChild(scroll_.get(), kGrid);
            entryGrid_ = entries ? entries->GetComponent<UIGrid>() : nullptr;
            if (UIGrid* g = entryGrid_.get()) g->sorted = true;
            entryTemplate_ = CCommonUtil::FindChild(entries, kEntryTemplate);
            detail->SetActive(false);
        }

        FillCategories();
        // The buttons start disabled because no category is loaded. This has to come before the
        // selection below: LoadCategory enables them, and the reverse order would switch them off
        // again.
        for (CImageButton* button : {claimButton_.get(), rewardButton_.get(), placeButton_.get()})
            if (button) button->SetEnabled(false);
        // A lone category is selected straight away. If it is also the pending one, the delayed
        // call selects key 1 a second time, finds it equal to selectedKey_ and so opens its
        // entries.
        if (const CModule3SubState* state = Module33State(); state && state->GetKeyCount() == 1) SelectCategory(1);
        if (pendingKey_ != 0) Invoke(kPendingMethod, kPendingDelay);
    });
}

// Runs after the delay set in Init. The pending key is cleared afterwards so that the next Init
// does not jump to the same category again.
void CModule33Window::SelectPendingCategory() {
    Guard([this] {
        SelectCategory(pendingKey_);
        pendingKey_ = 0;
    });
}

// Lists categories in key order and stops at the first locked one, so a later category stays out
// even if its own conditions are met. With level 30 and required levels 20, 40 and 25 for keys 2,
// 3 and 4, keys 1 and 2 are listed, key 3 ends the loop and key 4 is not looked at. A key without
// a table row is skipped and does not end the loop.
void CModule33Window::FillCategories() {
    const CModule3SubState* state = Module33State();
    engine::GameObject* templateRow = rowTemplate_.get();
    UIGrid* grid = categoryGrid_.get();
    if (!state || !templateRow || !grid) return;
    const CPlayerInfo* self = AppGlobals::GetSession();
    const std::int32_t count = state->GetKeyCount();
    bool first = true;
    for (std::int32_t key = 1; key <= count && key <= 0xFF; ++key) {
        const CDataTable33Row* row = Module33Row(key);
        if (!row) continue;
        const TDataTable33Row& d = row->Data();
        // The first category is exempt from the level condition, but not from the unlock condition
        // below.
        if (key != 1 && state->GetLevel() < d.matchByte) break;
        // A value of 0 or less means no unlock is required. Without a session the requirement
        // counts as unmet.
        if (d.int4 > 0 && !(self && self->GetUnlockTree().IsChainUnlocked(d.int4, true))) break;
        // The first listed category uses the template object itself, and later ones use clones of
        // it. Only the clones go into categoryRows_, so DestroyCategoryRows leaves the template in
        // place for the next filling.
        engine::GameObject* object = templateRow;
        if (!first) {
            object = UITools::AddChild(grid->gameObject(), templateRow);
            object->set_name(std::string(kRowTemplate) + std::to_string(key));
            categoryRows_.emplace_back(object);
        }
        first = false;
        // The row's button sends its key back to this window as the message argument, so one
        // handler serves the whole list.
        CCommonUtil::SetButtonMessage(object, key, gameObject(), kSelectMethod, 0);
        SetModule33Label(CCommonUtil::FindChildComponent<UILabel>(object, kNameLabel),
                         Module33Text(kCategoryNameText, {d.text2}));
        UILabel* countLabel = CCommonUtil::FindChildComponent<UILabel>(object, kCountLabel);
        SetModule33Label(countLabel, Module33CountText(d.key, d.maximum));
        // Kept by key so that RefreshCategory can rewrite one count without a rebuild. Filling
        // again overwrites the reference, which would otherwise point at a dropped clone.
        countLabels_[static_cast<std::uint8_t>(key)] = countLabel;
    }
    grid->Reposition();
}

void CModule33Window::DestroyCategoryRows() {
    for (engine::Ref<engine::GameObject>& row : categoryRows_) DropModule33Object(row.get(), false);
    categoryRows_.clear();
}

// Does nothing before the window has a root. The old clones go first, because the new ones take
// the same names and SelectCategory finds rows by name. The loaded category and its picture are
// left as they are.
void CModule33Window::Reload() {
    Guard([this] {
        if (!GetRoot()) return;
        DestroyCategoryRows();
        FillCategories();
        reloadFlag_ = false;
    });
}

// The first choice of a category loads its picture, and choosing it again opens its entries. A key
// with no row in the list is ignored, which also covers a pending key whose category is still
// locked.
void CModule33Window::SelectCategory(std::int32_t key) {
    Guard([&] {
        engine::GameObject* grid = categoryGrid_ ? categoryGrid_->gameObject() : nullptr;
        engine::GameObject* row = CCommonUtil::FindChild(grid, Module33ChildName(kRowTemplate, key));
        if (!row) return;
        SetModule33Checked(row, true);
        if (key == selectedKey_) {
            ShowEntries(key);
            return;
        }
        selectedKey_ = key;
        LoadCategory(key);
    });
}

// Makes the key current and replaces the picture. currentKey_ is set first because CurrentKey and
// RefreshClaimState read it; with the old value, RefreshClaimState would return without updating
// anything.
void CModule33Window::LoadCategory(std::int32_t key) {
    const CDataTable33Row* row = Module33Row(key);
    if (!row) return;
    currentKey_ = key;
    const CModule3SubState* state = Module33State();
    if (CImageButton* claim = claimButton_.get())
        claim->SetEnabled(state && state->IsComplete(CurrentKey(), row->Data().maximum));
    // Must follow the enabling above, since it may disable the claim button again.
    RefreshClaimState(key);
    for (CImageButton* button : {rewardButton_.get(), placeButton_.get()})
        if (button) button->SetEnabled(true);
    // The old picture goes, and a load still under way is cancelled, so that a bundle arriving
    // late cannot put the previous category's picture under the new key.
    DropModule33Object(categoryObject_.get(), true);
    categoryObject_.reset();
    CancelPendingBundle();
    const std::string& picture = row->Data().bundleName;
    engine::GameObject* object = AppGlobals::InstantiateUI(picture, 0, Module33PictureOptions(), true);
    if (!object) {
        // Creating the picture failed, so its bundle is requested and OnBundleLoaded finishes the
        // job. The name is kept only if the request was accepted; pendingBundle_ is thus empty
        // whenever there is nothing to cancel.
        if (AppGlobals::RequestBundle(picture, kBundleKind, true, kBundleCode, true)) pendingBundle_ = picture;
        return;
    }
    categoryObject_ = object;
    PlaceCategoryObject();
}

void CModule33Window::CancelPendingBundle() {
    if (pendingBundle_.empty()) return;
    AppGlobals::CancelBundle(pendingBundle_);
    pendingBundle_.clear();
}

// Second half of LoadCategory for a picture that had to be loaded first. The pending name is
// cleared before anything else, so a later cancel does not refer to a finished load.
void CModule33Window::OnBundleLoaded(std::string_view name) {
    Guard([&] {
        pendingBundle_.clear();
        engine::GameObject* object = AppGlobals::InstantiateUI(name, 0, Module33PictureOptions(), true);
        if (!object) return;
        categoryObject_ = object;
        PlaceCategoryObject();
    });
}

// The picture's parts are found by prefix and number, counted from 1 like the entries in the list.
engine::GameObject* CModule33Window::EntryPart(std::int32_t i) const {
    return CCommonUtil::FindChild(categoryObject_.get(), std::string(kPartPrefix) + std::to_string(i));
}

// Puts the picture under the root at a fixed place and sets each part from the state: highlight
// off, and the cover shown while the part's value is 0. RefreshCategory calls it again on a
// picture already in place to update the covers, so it has to stay repeatable.
void CModule33Window::PlaceCategoryObject() {
    engine::GameObject* object = categoryObject_.get();
    engine::GameObject* root = GetRoot();
    if (!object || !root) return;
    engine::Transform* t = object->transform();
    t->SetParent(root->transform(), false);
    t->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    t->set_localPosition(engine::Vector3(0.0f, 5.25f, -1.0f));
    const CModule3SubState* state = Module33State();
    const std::uint8_t n = EntryCount();
    // The counter is wider than the byte it runs up to; a byte counter would wrap at a count of
    // 255 and the loop would not end.
    for (std::int32_t i = 1; i <= n; ++i) {
        engine::GameObject* part = EntryPart(i);
        if (!part) continue;
        CCommonUtil::SetObjectActive(CCommonUtil::FindChild(part, kHighlight), false);
        const std::uint8_t value = state ? state->GetValue(CurrentKey(), static_cast<std::uint8_t>(i)) : 0;
        CCommonUtil::SetObjectActive(CCommonUtil::FindChild(part, kCover), value == 0);
    }
}

// Compares the row's number c with the state's number d and switches between the two buttons. With
// c 3 and d 1 the reward button shows and the label gets 2; with both 3 the done button shows and
// the label gets 1; with d 4 the label gets 0 and claiming is disabled. A key other than the
// current one changes nothing.
void CModule33Window::RefreshClaimState(std::int32_t key) {
    Guard([&] {
        const CDataTable33Row* row = CurrentRow();
        if (!row || key != currentKey_ || !GetRoot()) return;
        const CModule3SubState* state = Module33State();
        const std::int32_t c = row->Data().byte13;
        const std::int32_t d = state ? state->GetFlag(CurrentKey()) : 0;
        CImageButton* done = claimsDoneButton_.get();
        CImageButton* reward = rewardButton_.get();
        const auto show = [](CImageButton* button, bool shown) {
            if (button) button->gameObject()->SetActive(shown);
        };
        if (c > d) {
            show(done, false);
            show(reward, true);
            SetModule33Label(claimLabel_.get(), Module33Text(kClaimsLeftText, {std::to_string(c - d)}));
            return;
        }
        // When the two are equal the claim button keeps the state the caller gave it, which is why
        // callers set it from IsComplete first.
        if (d > c)
            if (CImageButton* claim = claimButton_.get()) claim->SetEnabled(false);
        show(done, true);
        show(reward, false);
        SetModule33Label(claimLabel_.get(), Module33Text(kClaimsDoneText, {c == d ? "1" : "0"}));
    });
}

// The entries are filled before the views are swapped, and the highlight comes last because it
// looks up the first entry by name.
void CModule33Window::ShowEntries(std::int32_t key) {
    const CDataTable33Row* row = Module33Row(key);
    if (!row) return;
    FillEntries(*row);
    CCommonUtil::SetObjectActive(categoryList_.get(), false);
    CCommonUtil::SetObjectActive(detailView_.get(), true);
    if (UIGrid* grid = entryGrid_.get()) grid->Reposition();
    HighlightEntry(1);
}

void CModule33Window::FillEntries(const CDataTable33Row& row) {
    const TDataTable33Row& d = row.Data();
    SetModule33Label(titleLabel_.get(), Module33Text(kCategoryNameText, {d.text2}));
    // Cleared along with the clones, because most of these labels belong to them.
    valueLabels_.clear();
    // A second filling replaces the clones of the first.
    DestroyEntryObjects();
    engine::GameObject* templateEntry = entryTemplate_.get();
    UIGrid* grid = entryGrid_.get();
    const CModule3SubState* state = Module33State();
    if (templateEntry && grid)
        for (std::int32_t i = 1; i <= d.maximum; ++i) {
            engine::GameObject* object = templateEntry;
            // Entry 1 is the template itself, so with a maximum of 5 four clones are made and
            // tracked.
            if (i != 1) {
                object = UITools::AddChild(grid->gameObject(), templateEntry);
                object->set_name(std::string(kEntryTemplate) + std::to_string(i));
                entryObjects_.emplace_back(object);
            }
            const std::uint8_t value = state ? state->GetValue(d.key, static_cast<std::uint8_t>(i)) : 0;
            UILabel* valueLabel = CCommonUtil::FindChildComponent<UILabel>(object, kValueLabel);
            SetModule33Label(valueLabel, Module33Text(kEntryValueText, {std::to_string(value)}));
            // Kept by entry number for RefreshCategory, which also takes a non-empty map as the
            // sign that the entries are open.
            valueLabels_[i] = valueLabel;
            SetModule33Label(CCommonUtil::FindChildComponent<UILabel>(object, kNumberLabel), std::to_string(i));
            CCommonUtil::SetButtonMessage(object, i, gameObject(), kHighlightMethod, 0);
            // The template may still be checked from an earlier HighlightEntry, and clones are
            // copied from it, so the mark is cleared on each one.
            SetModule33Checked(object, false);
        }
    if (engine::GameObject* scroll = scroll_.get()) {
        engine::Transform* t = scroll->transform();
        const engine::Vector3 p = t->localPosition();
        // Returns the list to its starting position. The panel's y and its clip's y are reset as a
        // pair, as changing one alone would shift the visible area against the entries; the other
        // components are kept.
        t->set_localPosition(engine::Vector3(p.x, kScrollY, p.z));
        if (UIPanel* panel = scroll->GetComponent<UIPanel>()) {
            const engine::Vector4 clip = panel->clipRange();
            panel->set_clipRange(engine::Vector4(clip.x, kScrollClipY, clip.z, clip.w));
        }
    }
}

void CModule33Window::DestroyEntryObjects() {
    for (engine::Ref<engine::GameObject>& entry : entryObjects_) DropModule33Object(entry.get(), false);
    entryObjects_.clear();
}

// Lights the picture part with this number, turns the others off and checks the matching list
// entry. With 5 parts and n 3, part 3 is lit and parts 1, 2, 4 and 5 go dark. As parts count from
// 1, passing 0 turns them all off.
void CModule33Window::HighlightEntry(std::int32_t n) {
    Guard([&] {
        if (categoryObject_) {
            const std::uint8_t count = EntryCount();
            for (std::int32_t i = 1; i <= count; ++i)
                CCommonUtil::SetObjectActive(CCommonUtil::FindChild(EntryPart(i), kHighlight), i == n);
        }
        // There is no list entry to check for 0, which BackToCategories passes to clear the
        // picture.
        if (n < 1) return;
        engine::GameObject* grid = entryGrid_ ? entryGrid_->gameObject() : nullptr;
        SetModule33Checked(CCommonUtil::FindChild(grid, Module33ChildName(kEntryTemplate, n)), true);
    });
}

// Returns to the category list and drops the entry clones. selectedKey_ is kept, so choosing the
// same row again goes straight back to its entries. Emptying valueLabels_ stops RefreshCategory
// from writing to labels of dropped clones.
void CModule33Window::BackToCategories() {
    Guard([this] {
        CCommonUtil::SetObjectActive(categoryList_.get(), true);
        CCommonUtil::SetObjectActive(detailView_.get(), false);
        if (UIGrid* grid = categoryGrid_.get()) grid->Reposition();
        DestroyEntryObjects();
        valueLabels_.clear();
        HighlightEntry(0);
    });
}

// Updates what is on screen for one category after its state has changed. The count in the list is
// rewritten for any listed key, while the claim button, entry values and picture change only if
// the key is the current one.
void CModule33Window::RefreshCategory(std::int32_t key) {
    Guard([&] {
        const CDataTable33Row* row = Module33Row(key);
        if (!GetRoot() || !row) return;
        const TDataTable33Row& d = row->Data();
        const CModule3SubState* state = Module33State();
        // Comes before RefreshClaimState for the same reason as in LoadCategory: that call may
        // have to disable the button again.
        if (key == currentKey_)
            if (CImageButton* claim = claimButton_.get()) claim->SetEnabled(state && state->IsComplete(d.key, d.maximum));
        RefreshClaimState(key);
        if (auto it = countLabels_.find(d.key); it != countLabels_.end())
            SetModule33Label(it->second.get(), Module33CountText(d.key, d.maximum));
        // The labels carry entry numbers but no category, so the key has to be compared as well;
        // otherwise another category's values would be written into the open list.
        if (!valueLabels_.empty() && key == currentKey_)
            for (std::int32_t i = 1; i <= d.maximum; ++i)
                if (auto it = valueLabels_.find(i); it != valueLabels_.end()) {
                    const std::uint8_t value = state ? state->GetValue(d.key, static_cast<std::uint8_t>(i)) : 0;
                    SetModule33Label(it->second.get(), Module33Text(kEntryValueText, {std::to_string(value)}));
                }
        if (key == currentKey_) PlaceCategoryObject();
    });
}

// Only remembers the category; Init reads the key and schedules the selection, so this has to be
// called before it. A place that belongs to no category leaves an earlier pending key untouched.
void CModule33Window::SelectCategoryByPlace(std::int32_t placeId) {
    const CDataTable33* table = CTableRegistry::GetTable33();
    if (const std::uint8_t key = table ? table->FindKeyByGroup(placeId) : 0; key != 0) pendingKey_ = key;
}

// Asks the state for the claim only while the inventory has a free slot. If it is full, the
// inventory's own notice comes first, and the text popup follows only when that returns 0. Without
// an inventory the popup is shown directly.
void CModule33Window::Claim() {
    Guard([this] {
        const CDataTable33Row* row = CurrentRow();
        if (!row) return;
        CInventory* inventory = AppGlobals::GetInventory();
        if (inventory && inventory->CountFreeSlots() > 0) {
            if (CModule3SubState* state = Module33State()) state->RequestClaim(CurrentKey(), row->Data().maximum);
            reloadFlag_ = true;
            return;
        }
        if (inventory && inventory->ShowFullNotice(false) != 0) return;
        CManagerHub* hub = AppGlobals::GetHub();
        if (CTextPopup* popup = hub ? hub->GetTextPopup() : nullptr)
            popup->ShowText(CTextManager::GetText(kBagFullText), nullptr);
    });
}

void CModule33Window::GoToPlace() {
    Guard([this] {
        const CDataTable33Row* row = CurrentRow();
        if (!row) return;
        const std::int32_t place = row->Data().group;
        const CDataTable21* table21 = CTableRegistry::GetTable21();
        // The place's first row has the key place times 1000 plus 1, so place 12 looks for 12001.
        // The product is formed in 64 bits because a place of 3000000 would overflow 32 bits; the
        // range test then guards the cast back.
        const std::int64_t key = static_cast<std::int64_t>(place) * 1000 + 1;
        if (table21 && key >= INT32_MIN && key <= INT32_MAX && table21->FindRowByKey(static_cast<std::int32_t>(key))) {
            // The window closes only once the place is known to have a row. Otherwise it stays
            // open and a tip is shown.
            RequestClose();
            CManagerHub* hub = AppGlobals::GetHub();
            if (CModule19Window* module19 = hub ? hub->GetModule19Window() : nullptr) {
                // The other window's lists are cleared before it is sent to the new place; the
                // reverse order could wipe what GoToPlace has just set up.
                module19->ClearEntryLists();
                module19->GoToPlace(place);
            }
            return;
        }
        if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kNoPlaceTip));
    });
}

void CModule33Window::ShowRewardItem() {
    Guard([this] {
        const CDataTable33Row* row = CurrentRow();
        const CItemTable* items = CTableRegistry::GetItemTable();
        // Any missing link, be it the category, the item table or the item's row, ends in null,
        // and nothing is shown.
        const CItemRow* item = row && items ? items->GetRow(row->Data().word12) : nullptr;
        if (!item) return;
        if (CSlotInfoView* info = CSlotInfoView::Find()) info->ShowItem(item);
    });
}

void CModule33Window::OpenPreview() {
    Guard([this] {
        const CDataTable33Row* row = CurrentRow();
        CManagerHub* hub = AppGlobals::GetHub();
        CItemPreviewWindow* preview = hub ? hub->GetItemPreviewWindow() : nullptr;
        if (row && preview) preview->ShowFor(row->Data().word14, row->Data().byte15);
    });
}

void CModule33Window::OpenLinkedWindow() {
    Guard([] {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kLinkedWindow);
    });
}

// Resets selectedKey_ so that the first choice after reopening loads the category instead of
// jumping to its entries. The pending load is cancelled so that no picture arrives for a closed
// window. The base class closes last, after this window's own cleanup.
void CModule33Window::Close() {
    Guard([this] {
        DestroyCategoryRows();
        selectedKey_ = 0;
        CancelPendingBundle();
        CWindowBase::Close();
    });
}
