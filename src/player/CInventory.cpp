/*
 * Holds the player's bag as an array of slots numbered from 1 and turns it into filtered, sorted
 * tab lists, a sale selection and requests to the server. Server messages are the source of the
 * slots: requests only send slot ids, and the slots change when the reply is read. Tab lists hold
 * copies, so they must be rebuilt to show a change. A sale goes from the selection through one or
 * two confirmations to the send, and a shortage of space leads to a prompt that can buy more
 * capacity. Windows are optional throughout, as the bag also works before they exist.
 */
#include "player/CInventory.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "features/module37/CModule37Controller.h"
#include "engine/objects/GameObject.h"
#include "feedback/CTipManager.h"
#include "features/module49/CModule49Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CPromptPopup.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module26/CModule26Window.h"
#include "services/CGameFormula.h"
#include "ui/CConfirmDialog.h"

ENGINE_REGISTER(CInventory, ENGINE_METHOD(ConfirmExpansion), ENGINE_METHOD(SellSelected),
                ENGINE_METHOD(ConfirmSell), ENGINE_METHOD(ConfirmSellPlain), ENGINE_METHOD(LockSelected),
                ENGINE_METHOD(UnlockSelected), ENGINE_METHOD(OfferExpansion), ENGINE_METHOD(RestoreKeptSelection));

namespace {

const std::string& Text(std::int32_t id) { return CTextManager::GetText(id); }

CBagWindow* ShownBagWindow() {
    CBagWindow* bag = AppGlobals::GetBagWindow();
    return bag && bag->IsShown() ? bag : nullptr;
}

bool HubExists() { return AppGlobals::GetHub() != nullptr; }

// Throws so that a bad number stops the message and gets reported; StoreSlot on its own would drop
// the record silently.
void CheckSlotNumber(std::int32_t n, std::string_view what) {
    if (n < 1 || n > CInventory::kMaxSlots)
        throw engine::IndexOutOfRangeError(
            fmt::format("inventory: {} names slot {}, outside 1 to {}", what, n, CInventory::kMaxSlots));
}

// Item ids whose value counts double and fourfold.
constexpr std::uint16_t kDoubleValueA = 11015;
constexpr std::uint16_t kDoubleValueB = 11016;
constexpr std::uint16_t kFourfoldValue = 11019;

}  // namespace

CInventory::CInventory() { Init(); }

void CInventory::Awake() { CMainController::RegisterPart(CMainController::EPart::Inventory, this); }

CInventory* CInventory::Find() { return AppGlobals::GetInventory(); }

// Room is reserved once for the largest possible lists. The extra place is for the empty entry at
// position 0 of the tab list.
void CInventory::Init() {
    tabList_.reserve(kMaxSlots + 1);
    sortScratch_.reserve(kMaxSlots + 1);
    sortKeys_.reserve(kMaxSlots + 1);
    selected_.reserve(kMaxSlots);
    Reset();
}

// Also runs from the constructor through Init, when there may be no hub; the two setters called
// here check for that before they touch a window.
void CInventory::Reset() {
    for (TItemSlot& slot : slots_) slot.Clear();
    tabList_.clear();
    SetExtraCapacity(0);
    currentTab_ = 0;
    sortMode_ = kDefaultSortMode;
    pendingUse_ = 0;
    selectedValue_ = 0;
    sellMode_ = false;
    guardedPending_ = false;
    SetHideProtected(true);
    ResetTabList();
    selected_.clear();
    kept_.clear();
    lockList_.clear();
    unlockList_.clear();
}

void CInventory::SetExtraCapacity(std::int32_t value) {
    // Stored in 16 bits, so larger values wrap.
    extraCapacity_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CModule26Window* window = CModule26Window::Find(); window && window->IsShown()) window->Refresh();
}

void CInventory::SetHideProtected(bool on) {
    hideProtected_ = on;
    if (!HubExists()) return;
    if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->UpdatePageSelectButton();
}

const CItemTable& CInventory::RequireItemTable() const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("inventory: no item table");
    return *items;
}

// Works on a copy handed in by the caller. Records with another origin, empty ones and the time
// before module 37 exists are left without a bonus.
void CInventory::ApplyBonuses(TItemSlot& slot) const {
    if (slot.Origin != TItemSlot::kOriginInventory || slot.IsEmpty()) return;
    const CModule37Controller* module37 = CModule37Controller::Find();
    if (!module37) return;
    slot.Stat2 += module37->GetItemBonusB(slot.ItemId);
    slot.Stat1 += module37->GetItemBonusA(slot.ItemId);
}

// Returns a copy with the module 37 bonuses added. Do not store this copy back, or the bonuses
// would be added again at the next read; use GetStoredSlot for that. A number out of range gives
// an empty slot.
TItemSlot CInventory::GetSlot(std::int32_t n) const {
    if (n < 1 || n > kMaxSlots) return {};
    TItemSlot copy = slots_[static_cast<std::size_t>(n)];
    ApplyBonuses(copy);
    return copy;
}

TItemSlot CInventory::GetStoredSlot(std::int32_t n) const {
    if (n < 1 || n > kMaxSlots) return {};
    return slots_[static_cast<std::size_t>(n)];
}

// Searches the stored slots but answers through GetSlot, so the result includes the bonuses.
TItemSlot CInventory::FindByUniqueId(std::int32_t uniqueId) const {
    for (std::int32_t n = 1; n <= kMaxSlots; ++n) {
        const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (!s.IsEmpty() && s.UniqueId == uniqueId) return GetSlot(n);
    }
    return {};
}

TItemSlot CInventory::FindByItemId(std::int32_t itemId) const {
    // The loop does not test for empty slots, so this guard keeps an id of 0 from matching one.
    if (itemId <= 0) return {};
    for (std::int32_t n = 1; n <= kMaxSlots; ++n)
        if (slots_[static_cast<std::size_t>(n)].ItemId == itemId) return GetSlot(n);
    return {};
}

TItemSlot CInventory::FindUntaggedFrom(std::int32_t start, std::int32_t itemId) const {
    // A start below 1 is raised to 1. The search includes the start slot itself, so a caller that
    // walks on must pass the last hit plus one.
    for (std::int32_t n = std::max(start, 1); n <= kMaxSlots; ++n) {
        const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (s.ClientTag == 0 && !s.IsEmpty() && s.ItemId == itemId) return GetSlot(n);
    }
    return {};
}

std::vector<TItemSlot> CInventory::ListUntagged(std::int32_t itemId) const {
    std::vector<TItemSlot> out;
    for (std::int32_t n = 1; n <= kMaxSlots; ++n) {
        const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (s.ClientTag == 0 && !s.IsEmpty() && s.ItemId == itemId) out.push_back(GetSlot(n));
    }
    return out;
}

std::int32_t CInventory::GetSlotTag(std::int32_t n) const {
    // The second test keeps the index inside the array whatever IsValidSlot accepts.
    if (!IsValidSlot(n) || n > kMaxSlots) return 0;
    const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
    return s.IsEmpty() ? 0 : s.ClientTag;
}

// Counts only up to the current capacity, so slots beyond it are neither free nor used.
std::uint16_t CInventory::CountFreeSlots() const {
    const std::int32_t last = std::min<std::int32_t>(GetCapacity(), kMaxSlots);
    std::uint16_t count = 0;
    for (std::int32_t n = 1; n <= last; ++n) count += slots_[static_cast<std::size_t>(n)].IsEmpty();
    return count;
}

std::uint16_t CInventory::CountUsedSlots() const {
    const std::int32_t last = std::min<std::int32_t>(GetCapacity(), kMaxSlots);
    std::uint16_t count = 0;
    for (std::int32_t n = 1; n <= last; ++n) count += !slots_[static_cast<std::size_t>(n)].IsEmpty();
    return count;
}

// Adds up the stack counts and not the slots: stacks of 20 and 5 give 25. The sum is kept in 16
// bits and wraps above 65535.
std::uint16_t CInventory::CountItem(std::int32_t itemId) const {
    const std::int32_t last = std::min<std::int32_t>(GetCapacity(), kMaxSlots);
    std::uint16_t count = 0;
    for (std::int32_t n = 1; n <= last; ++n) {
        const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (!s.IsEmpty() && s.ItemId == itemId) count = static_cast<std::uint16_t>(count + s.Count);
    }
    return count;
}

std::string CInventory::FormatSlotUsage() const {
    return fmt::format("{}{}{}", CountUsedSlots(), kSeparator6, GetCapacity());
}

void CInventory::SetSlotTag(std::int32_t n, std::int32_t value) {
    try {
        if (!IsValidSlot(n) || n > kMaxSlots) return;
        TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (s.IsEmpty()) return;
        s.ClientTag = value;
        if (!HubExists()) return;
        if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->RefreshTab();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Id 0 is refused because emptied slots carry it, and all of them would be marked. The loop does
// not stop at the first match, so every slot with the id is changed.
void CInventory::SetSlotFlag(std::int32_t list, bool set, std::int32_t uniqueId) {
    if (list < 0 || list > 2 || uniqueId == 0) return;
    const std::int32_t bit = 1 << list;
    for (std::int32_t n = 1; n <= kMaxSlots; ++n) {
        TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        if (s.UniqueId != uniqueId) continue;
        // List 2 gives bit 4: setting it turns MarkBits 1 into 5, clearing it turns 5 back into 1.
        // The other lists' bits stay.
        s.MarkBits = set ? (s.MarkBits | bit) : (s.MarkBits & ~bit);
    }
}

bool CInventory::HasActiveParent(std::int32_t itemId) const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items && items->HasActiveParent(static_cast<std::uint16_t>(itemId));
}

bool CInventory::HasActiveParentAt(std::int32_t uniqueId) const {
    const TItemSlot s = FindByUniqueId(uniqueId);
    return !s.IsEmpty() && HasActiveParent(s.ItemId);
}

// The order of the arguments matters: the item in slot a must have an active parent and the one in
// slot b must not. Either slot being empty or out of range gives false.
bool CInventory::MatchSlotItems(std::int32_t a, std::int32_t b) const {
    const TItemSlot sa = GetStoredSlot(a);
    const TItemSlot sb = GetStoredSlot(b);
    if (sa.IsEmpty() || sb.IsEmpty()) return false;
    if (!HasActiveParent(sa.ItemId) || HasActiveParent(sb.ItemId)) return false;
    return RequireItemTable().IsChildOf(sa.ItemId, sb.ItemId);
}

bool CInventory::IsLevelChildOfItem(std::int32_t n) const {
    const TItemSlot s = GetStoredSlot(n);
    if (s.IsEmpty()) return false;
    return RequireItemTable().IsChildOf(s.Level, s.ItemId);
}

std::uint16_t CInventory::GetExpansionCost() const {
    if (GetCapacity() >= kMaxSlots) return kNoExpansionCost;
    // The division drops the remainder, so the price rises by 30 with each full step already
    // bought: 30 with none, 60 after one, 90 after two.
    return static_cast<std::uint16_t>((extraCapacity_ / kExpansionStep) * 30 + 30);
}

// Returns 0 when there is room and 1 when the caller must stop. In the second case the player has
// already been told, by the expansion prompt or by the tip that the bag is at its maximum.
std::int32_t CInventory::EnsureFreeSlots(std::int32_t n) {
    if (CountFreeSlots() >= n) return 0;
    if (ShowNotice(false, nullptr) != 0) return 1;
    // The bag cannot grow any more: still too full, so the caller stops.
    ShowTip(Text(kTextAtMaximum));
    return 1;
}

// Returns 0 without showing anything when the bag is at its maximum, otherwise 1. A 1 means that
// the player was asked, not that the bag has grown. With silent set, the text leaves out the
// sentence that the bag is full.
std::int32_t CInventory::ShowNotice(bool silent, engine::Object* target, std::function<void()> onClose) {
    if (GetCapacity() >= kMaxSlots) return 0;
    std::string text;
    if (!silent) text += Text(kTextFullPrefix);
    text += fmt::format("{}{}{}{}{}{}{}{}{}{}", Text(kTextExpandAsk), kSeparator1, GetExpansionCost(), kSeparator2,
                        Text(kTextCurrency), kSeparator3, Text(kTextFor), kExpansionStep, Text(kTextSlots),
                        kSeparator4);
    // Remembered until ConfirmExpansion, which then also closes an open confirm dialog.
    if (target) pendingDialogTarget_ = target;
    ShowExpansionPrompt(text, std::move(onClose));
    return 1;
}

void CInventory::OfferExpansion() {
    try {
        if (GetCapacity() >= kMaxSlots) {
            ShowTip(Text(kTextAtMaximum));
            return;
        }
        const std::string text =
            fmt::format("{}{}{}{}{}{}{}{}{}", Text(kTextExpandOffer), kSeparator1, GetExpansionCost(),
                        Text(kTextCurrency), kSeparator5, Text(kTextFor), kExpansionStep, Text(kTextSlots), kSeparator4);
        ShowExpansionPrompt(text, {});
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// ---- tab list and selection

void CInventory::ResetTabList() {
    tabList_.clear();
    // Position 0 holds an empty entry, so real entries start at 1 and FindTabIndex can use 0 for
    // not found.
    tabList_.emplace_back();
}

// Rebuilds the tab list from the current slots. Tabs without a case, such as 4 and 5, end up with
// the empty first entry alone, and a number out of range leaves the old tab and list in place.
void CInventory::SelectTab(std::int32_t tab) {
    if (tab < 1 || tab > kTabCount) return;
    currentTab_ = tab;
    ResetTabList();
    switch (tab) {
        case 1: FilterIntoTabList(0, true); break;
        // Kinds are appended one after the other, so this order shows only if no sort follows.
        case 2:
            FilterIntoTabList(1, false);
            FilterIntoTabList(3, false);
            FilterIntoTabList(2, false);
            break;
        case 3: FilterIntoTabList(2, false); break;
        case 6: FilterIntoTabList(6, true); break;
        default: break;
    }
    if (sortMode_ != 0 && sortMode_ <= kSortModeCount) SortSlots(sortMode_, tabList_);
}

// Appends to the tab list without clearing it, which lets SelectTab join several kinds. With all
// set, kind is ignored for the bag slots; kind 6 takes its entries from another store altogether.
void CInventory::FilterIntoTabList(std::int32_t kind, bool all) {
    const CItemTable& items = RequireItemTable();
    if (kind == 6) {
        // The module 49 store, up to its first empty entry.
        const CModule49Controller* store = CModule49Controller::Find();
        if (!store) return;
        for (std::int32_t n = 1; n <= CModule49Controller::kMaxEntries; ++n) {
            const TModule49Entry& entry = store->GetEntry(n);
            if (entry.Id == 0) break;
            const auto itemId = static_cast<std::uint16_t>(entry.Id);
            const CItemRow* row = items.GetRow(itemId);
            if (!row) continue;
            TItemSlot record;
            record.Name = row->Data().name;
            record.ItemId = itemId;
            record.Stat1 = entry.Value1;
            record.Stat2 = entry.Value2;
            record.Stat3 = entry.Value3;
            record.Stat4 = entry.Value4;
            record.Grade = row->Data().itemClass;
            record.Level = CGameFormula::ClassLevelCode(row->Data().itemClass, row->Data().itemClass);
            // For these records the id is the entry number in the store and not a bag slot.
            record.UniqueId = static_cast<std::uint16_t>(n);
            tabList_.push_back(std::move(record));
        }
        return;
    }
    for (std::int32_t n = 1; n <= kMaxSlots; ++n) {
        const TItemSlot& s = slots_[static_cast<std::size_t>(n)];
        const CItemRow* row = items.GetRow(s.ItemId);
        if (s.IsEmpty() || !row) continue;
        const TItemRow& data = row->Data();
        if (!all && data.useType != kind) continue;
        // While selling with protection on, items that should not be sold by mistake are hidden:
        // locked or guarded ones, those with a grade, and those of class 3 or higher that have
        // gained a level or experience. A class 3 item at level 1 without experience still shows.
        if (sellMode_ && hideProtected_) {
            if (s.Locked || (data.flags & kGuardedFlag) != 0) continue;
            if (data.itemClass >= 3 && (s.Level > 1 || s.Experience != 0)) continue;
            if (s.Grade != 0) continue;
        }
        // A copy with bonuses, so sorting by Stat1 or Stat2 uses the values shown to the player.
        tabList_.push_back(GetSlot(n));
    }
}

void CInventory::SetSortMode(std::int32_t mode) {
    if (mode == 0 || mode > kSortModeCount) return;
    sortMode_ = mode;
    SortSlots(mode, tabList_);
}

// Leaves the current list alone; the mode takes effect at the next SelectTab.
void CInventory::SetSortModeQuiet(std::int32_t mode) noexcept {
    if (mode == 0 || mode > kSortModeCount) return;
    sortMode_ = mode;
}

// Sorts by descending key, with equal keys in ascending order of item id. Empty entries and items
// without a table row are dropped from the list.
void CInventory::SortSlots(std::int32_t mode, std::vector<TItemSlot>& list) {
    if (mode == 0 || mode > kSortModeCount) return;
    const CItemTable& items = RequireItemTable();
    // Pre-order by item id, pair by pair, as the order of equal keys depends on it.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[i].ItemId > list[j].ItemId) std::swap(list[i], list[j]);

    // Each entry goes before the first entry it outranks; the keys are worked
    // out once per entry.
    sortScratch_.clear();
    sortKeys_.clear();
    for (TItemSlot& entry : list) {
        if (entry.IsEmpty()) continue;
        const CItemRow* row = items.GetRow(entry.ItemId);
        if (!row) continue;
        std::pair<std::int64_t, std::uint32_t> key{0, 0};
        switch (mode) {
            case 1: key.first = entry.GetItemClass(); break;
            case 2: key.first = entry.Level; break;
            case 3: key.first = row->Data().slotValue; break;
            // Compares OrderKey first and OrderKey2 only when those are equal.
            case 4: key = {entry.OrderKey, entry.OrderKey2}; break;
            case 5: key.first = entry.Stat2; break;
            case 6: key.first = entry.Stat1; break;
            default: break;
        }
        // Starts at the end, so an entry that outranks none is appended. For levels 5, 9, 5 with
        // ids 10, 20, 30, entry 20 goes before 10, and 30 goes last because 5 is not greater than
        // 5. The result is 20, 10, 30.
        std::size_t at = sortKeys_.size();
        if (mode > 0)
            for (std::size_t k = 0; k < sortKeys_.size(); ++k)
                if (key > sortKeys_[k]) {
                    at = k;
                    break;
                }
        // Keys and entries are inserted at the same index, as position k in one list must describe
        // position k in the other.
        sortKeys_.insert(sortKeys_.begin() + static_cast<std::ptrdiff_t>(at), key);
        sortScratch_.insert(sortScratch_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    }
    list.clear();
    // The empty entry at position 0 was dropped with the other empty ones. Only the tab list needs
    // it back; any other list starts at 0.
    if (&list == &tabList_) list.emplace_back();
    for (TItemSlot& entry : sortScratch_) list.push_back(std::move(entry));
    sortScratch_.clear();
}

TItemSlot CInventory::GetTabSlot(std::int32_t position) const {
    if (position <= 0 || static_cast<std::size_t>(position) >= tabList_.size()) return {};
    return tabList_[static_cast<std::size_t>(position)];
}

std::int32_t CInventory::FindTabIndex(std::int32_t uniqueId) const {
    // The entry at position 0 is empty, and id 0 means no item, so it is not searched for.
    if (uniqueId == 0) return 0;
    for (std::size_t i = 1; i < tabList_.size(); ++i)
        if (tabList_[i].UniqueId == uniqueId) return static_cast<std::int32_t>(i);
    return 0;
}

// The position counts in the tab list, but it is also held to the bag's capacity.
bool CInventory::HasCountAt(std::int32_t position) const {
    if (position < 1 || position > kMaxSlots || position > GetCapacity()) return false;
    if (static_cast<std::size_t>(position) >= tabList_.size()) return false;
    const TItemSlot& s = tabList_[static_cast<std::size_t>(position)];
    return !s.IsEmpty() && s.Count != 0;
}

// Uses only level, class and item id, so the module 37 bonuses do not change the value. Empty
// slots and unknown items are worth 0.
std::int32_t CInventory::GetSlotValue(const TItemSlot& slot) const {
    const CItemTable& items = RequireItemTable();
    if (slot.IsEmpty()) return 0;
    const CItemRow* row = items.GetRow(slot.ItemId);
    if (!row) return 0;
    // Level 10 and class 3 give 50 + 60 = 110; the ids below raise that to 220 or 440.
    std::int32_t value = slot.Level * 5 + row->Data().itemClass * 20;
    if (slot.ItemId == kDoubleValueA || slot.ItemId == kDoubleValueB) value *= 2;
    else if (slot.ItemId == kFourfoldValue) value *= 4;
    return value;
}

bool CInventory::IsSelected(std::int32_t n) const {
    return std::find(selected_.begin(), selected_.end(), n) != selected_.end();
}

void CInventory::ShowSelectionLabels() {
    if (!HubExists()) return;
    if (CBagWindow* bag = ShownBagWindow()) {
        bag->SetSelectionValueLabel(selectedValue_);
        bag->SetSelectionCountLabel(static_cast<std::int32_t>(selected_.size()));
    }
}

// Selecting a slot twice has no effect, so its value is not added twice.
void CInventory::SelectSlot(std::int32_t n) {
    if (!IsValidSlot(n) || IsSelected(n)) return;
    selected_.push_back(n);
    selectedValue_ += GetSlotValue(GetSlot(n));
    ShowSelectionLabels();
}

std::int32_t CInventory::DeselectSlot(std::int32_t n) {
    if (!IsValidSlot(n)) return 0;
    auto it = std::find(selected_.begin(), selected_.end(), n);
    if (it == selected_.end()) return 0;
    selected_.erase(it);
    // The value is worked out anew, and the slot may have changed since it was selected. If it
    // counted 110 then and 120 now, the sum would fall to -10, so it stops at 0.
    selectedValue_ = std::max(0, selectedValue_ - GetSlotValue(GetSlot(n)));
    ShowSelectionLabels();
    return 1;
}

void CInventory::RestoreKeptSelection() {
    if (!keepSelection_) return;
    while (!selected_.empty()) DeselectSlot(selected_.front());
    // Removes whatever the subtractions left over, so the sum is built only from the kept slots.
    selectedValue_ = 0;
    selected_.clear();
    for (std::int32_t n : kept_) SelectSlot(n);
    kept_.clear();
    if (HubExists())
        if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->RefreshMarks();
    // Cleared last, so a second call does nothing and leaves the selection as it is.
    keepSelection_ = false;
}

void CInventory::AddLockCandidate(std::int32_t n) {
    if (IsValidSlot(n) && std::find(lockList_.begin(), lockList_.end(), n) == lockList_.end()) lockList_.push_back(n);
}

void CInventory::AddUnlockCandidate(std::int32_t n) {
    if (IsValidSlot(n) && std::find(unlockList_.begin(), unlockList_.end(), n) == unlockList_.end())
        unlockList_.push_back(n);
}

// ---- module 16

void CInventory::OnInventoryMessage(std::string_view message) {
    try {
        CPacketReader in(message, 1);
        const std::uint8_t command = in.ReadByte();
        if (command == kCmdFullList) {
            // Errors in the list are caught inside OnFullList, so the steps after it still run and
            // the request notice is hidden even when the list broke off.
            OnFullList(message);
            if (AppGlobals::IsNetLogOn()) CScreenLogger::Log(fmt::format("bag: {} slots filled", CountUsedSlots()));
            if (CMainController* mc = AppGlobals::GetMainController())
                if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(CIdleMonitor::kChannelInventory);
            if (HubExists())
                if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->HideRequestNotice();
        } else if (command == kCmdCapacity) {
            OnCapacity(in);
        } else if (command == kCmdLock) {
            OnLockState(in);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CInventory::OnFullList(std::string_view message) {
    try {
        CPacketReader in(message);
        if (in.ReadByte() == kFullListSubCommand) ReadFullList(in);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Updates only the slots named in the message; the others keep their content. A record that throws
// ends the reading and also skips the window updates at the end.
void CInventory::ReadFullList(CPacketReader& in) {
    in.SetPosition(3);
    const bool announce = in.ReadBool();
    while (in.Remaining() > 0) {
        // A record cut short ends the list; the records before it are stored.
        in.RequireRemaining(1, kSlotRecordSize);
        TItemSlot record;
        record.Origin = TItemSlot::kOriginInventory;
        record.UniqueId = in.ReadUInt16();
        record.ItemId = in.ReadUInt16();
        record.Count = in.ReadByte();
        record.Level = in.ReadByte();
        record.Experience = in.ReadUInt32();
        record.Stat1 = in.ReadInt32();
        record.Stat2 = in.ReadInt32();
        record.Stat3 = in.ReadInt32();
        record.Stat4 = in.ReadInt32();
        record.OrderKey = in.ReadUInt16();
        record.OrderKey2 = in.ReadUInt32();
        record.Grade = in.ReadByte();
        record.Locked = in.ReadBool();
        // The record's id doubles as its slot number, so it must be checked before it is used as
        // one.
        CheckSlotNumber(record.UniqueId, "a slot record");
        // Taken now because the record is moved away in the next call.
        const std::uint16_t itemId = record.ItemId;
        StoreSlot(record.UniqueId, std::move(record));
        // The tip comes once for each filled record, not once for the message.
        if (announce && itemId != 0)
            if (const CItemRow* row = RequireItemTable().GetRow(itemId))
                ShowTip(fmt::format("{}{}{}{}{}", Text(kTextGained), kSeparator7, row->Data().name, kSeparator8,
                                    Text(kTextGainedEnd)));
    }
    if (!HubExists()) return;
    if (CBagWindow* bag = ShownBagWindow()) bag->RefreshTab();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* w = hub->GetMainWindow()) w->ShowBagCount();
}

// Replaces the whole slot except for ClientTag, which is known only on the client and would
// otherwise be lost with each message. If the item table is missing, the error is logged and the
// slot keeps its old content.
void CInventory::StoreSlot(std::int32_t n, TItemSlot record) {
    if (n < 1 || n > kMaxSlots) return;
    try {
        TItemSlot& stored = slots_[static_cast<std::size_t>(n)];
        if (!record.IsEmpty()) {
            // An item without a table row is still stored, with the name its record already has.
            if (const CItemRow* row = RequireItemTable().GetRow(record.ItemId)) record.Name = row->Data().name;
        } else {
            record.Name.clear();
            record.UniqueId = 0;
            // An emptied slot gives up its tag, so the next item placed there does not inherit it.
            stored.ClientTag = 0;
        }
        record.ClientTag = stored.ClientTag;
        stored = std::move(record);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CInventory::OnCapacity(CPacketReader& in) {
    // The capacity is set first, so the windows and counts refreshed below already use it.
    SetExtraCapacity(in.ReadUInt16());
    if (in.ReadBool()) ShowTip(Text(kTextCapacityNotice));
    if (!HubExists()) return;
    if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->RefreshAfterChange();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* w = hub->GetMainWindow()) w->ShowBagCount();
}

void CInventory::OnLockState(CPacketReader& in) {
    bool last = false;
    while (in.Remaining() > 0) {
        const std::uint16_t n = in.ReadUInt16();
        // Set before the check for an empty slot, so the last pair in the message decides the tip
        // even if its slot is empty.
        last = in.ReadBool();
        CheckSlotNumber(n, "a lock state");
        // Must be the stored slot: GetSlot would write the bonuses back into the bag.
        TItemSlot record = GetStoredSlot(n);
        if (record.IsEmpty()) continue;
        record.Locked = last;
        StoreSlot(n, std::move(record));
    }
    ShowTip(Text(last ? kTextLocked : kTextUnlocked));
    if (!HubExists()) return;
    if (CBagWindow* bag = ShownBagWindow()) bag->RefreshTab();
}

// ---- requests

void CInventory::Send(const std::string& request) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // UseItem and RequestGradeUp pass this error on to their caller; the dialog handlers log it.
    if (!connection) throw engine::NullReferenceError("inventory: no connection to send on");
    connection->SendPacketDefault(request);
}

// The position counts in the tab list. Returns 1 once the request is sent and 0 if the entry is
// empty, unknown or not usable. The slot itself is not changed here.
std::int32_t CInventory::UseItem(std::int32_t position) {
    const TItemSlot slot = GetTabSlot(position);
    if (slot.IsEmpty()) return 0;
    const CItemRow* row = RequireItemTable().GetRow(slot.ItemId);
    if (!row || row->Data().useType != kUsableKind) return 0;
    SetPendingUsePosition(position);
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCmdUse)});
    CPacketCodec::AppendUInt16(request_, slot.UniqueId);
    try {
        Send(request_);
    } catch (...) {
        // The pending position must not outlive a failed send, so it is cleared before the error
        // goes on.
        pendingUse_ = 0;
        throw;
    }
    pendingUse_ = 0;
    return 1;
}

// Returns 1 when the request was sent and 0 when the entry cannot be upgraded. If the level is too
// low, nothing is sent and the required level is returned.
std::int32_t CInventory::RequestGradeUp(std::int32_t position) {
    const TItemSlot slot = GetTabSlot(position);
    if (slot.IsEmpty()) return 0;
    const CItemRow* row = RequireItemTable().GetRow(slot.ItemId);
    if (!row || row->Data().mode != kUpgradableKind) return 0;
    const std::uint8_t cap = CGameFormula::ClassLevelCode(row->Data().itemClass, 0);
    if (slot.Level < cap) return cap;
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCmdGradeUp)});
    CPacketCodec::AppendUInt16(request_, slot.UniqueId);
    Send(request_);
    return 1;
}

// Must run before each confirmation, as the selection may have changed since the last one. One
// guarded item is enough to set the flag for the whole sale.
void CInventory::WalkForGuarded() {
    const CItemTable& items = RequireItemTable();
    guardedPending_ = false;
    for (std::int32_t n : selected_) {
        // The clamp keeps the index inside the array, which includes the unused slot 0.
        const TItemSlot& s = slots_[static_cast<std::size_t>(std::clamp(n, 0, kMaxSlots))];
        if (!items.GetRow(s.ItemId)) continue;
        if (items.HasFlags(s.ItemId, kGuardedFlag) == kGuardedFlag) {
            guardedPending_ = true;
            break;
        }
    }
}

// Starts the sale. Without guarded items one confirmation leads to SellSelected. With them,
// AskGuardedSale comes first and SellSelected then asks again before it sends. A kept selection
// gets its own text but still passes through the guarded step in SellSelected.
void CInventory::ConfirmSell() {
    try {
        CMainController* mc = AppGlobals::GetMainController();
        if (!mc || !mc->GetTableRegistry() || !CTableRegistry::GetItemTable() || !HubExists()) return;
        if (!AppGlobals::GetHub()->GetConfirmDialog()) return;
        if (selected_.empty()) return;
        WalkForGuarded();
        if (keepSelection_) ShowKeepSellConfirm();
        else if (!guardedPending_) ShowSellConfirm();
        else AskGuardedSale();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Like ConfirmSell, but a kept selection gets no text of its own, and a missing confirm dialog is
// logged if a guarded item needs it.
void CInventory::ConfirmSellPlain() {
    try {
        if (selected_.empty()) return;
        WalkForGuarded();
        if (!guardedPending_) ShowSellConfirm();
        else AskGuardedSale();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CInventory::AskGuardedSale() {
    CManagerHub* hub = AppGlobals::GetHub();
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) throw engine::NullReferenceError("inventory: no confirm dialog");
    // The dialog can outlast this object, so the button checks the reference instead of using this
    // directly.
    engine::Ref<CInventory> self(this);
    dialog->Show(nullptr, Text(kTextGuardedSale), [self] {
        if (CInventory* inventory = self.get()) inventory->SellSelected();
    }, nullptr, 0);
}

void CInventory::ShowSellConfirm() {
    engine::Ref<CInventory> self(this);
    AppGlobals::ShowMessageBox(nullptr,
               fmt::format("{}{}{}{}{}{}{}{}{}", Text(kTextSellCount), selected_.size(), Text(kTextSellItems),
                           kSeparator3, Text(kTextGained), selectedValue_, Text(kTextSellValue), kSeparator3,
                           Text(kTextSellAsk)),
               [self] {
                   if (CInventory* inventory = self.get()) inventory->SellSelected();
               },
               0);
}

void CInventory::ShowKeepSellConfirm() {
    engine::Ref<CInventory> self(this);
    // Both buttons: the first sells, the second only closes the box and the
    // kept selection stays as it is.
    AppGlobals::ShowMessageBox(nullptr,
               fmt::format("{}{}{}{}{}{}{}{}{}{}{}", Text(kTextSellCount), kSeparator1, Text(kTextKeepFirst),
                           kSeparator2, Text(kTextKeepSecond), kSeparator3, Text(kTextGained), selectedValue_,
                           Text(kTextSellValue), kSeparator3, Text(kTextSellAsk)),
               [self] {
                   if (CInventory* inventory = self.get()) inventory->SellSelected();
               },
               nullptr, 0);
}

// Runs from the confirmation buttons, up to twice for one sale. The selection is cleared only
// after the send, so it is still there if the send throws.
void CInventory::SellSelected() {
    try {
        if (guardedPending_) {
            // A guarded item is confirmed twice.
            guardedPending_ = false;
            ShowSellConfirm();
            return;
        }
        // The two zero bytes hold the place of the count, which is known only after the empty
        // slots have been skipped.
        request_.assign({static_cast<char>(kModule), static_cast<char>(kCmdSell), 0, 0});
        std::uint16_t count = 0;
        for (std::int32_t n : selected_) {
            const TItemSlot s = GetSlot(n);
            if (s.IsEmpty()) continue;
            CPacketCodec::AppendUInt16(request_, s.UniqueId);
            ++count;
        }
        // The low byte comes first: a count of 300, which is 0x012C, is written as 2C 01.
        request_[2] = static_cast<char>(count & 0xFF);
        request_[3] = static_cast<char>(count >> 8);
        Send(request_);
        if (HubExists())
            if (CBagWindow* bag = AppGlobals::GetBagWindow()) bag->ShowRequestNotice();
        if (keepSelection_) DropSoldFromKept();
        else {
            selected_.clear();
            selectedValue_ = 0;
        }
        ShowSelectionLabels();
        if (CBagWindow* bag = ShownBagWindow()) bag->RefreshMarks();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Selects again what was kept but not sold. With 1, 2 and 3 kept and 2 selected for sale, 1 and 3
// are selected afterwards. The sum restarts at 0 because SelectSlot adds each value again.
void CInventory::DropSoldFromKept() {
    for (std::int32_t n : selected_) kept_.erase(std::remove(kept_.begin(), kept_.end(), n), kept_.end());
    selected_.clear();
    selectedValue_ = 0;
    const std::vector<std::int32_t> again = kept_;
    for (std::int32_t n : again) SelectSlot(n);
    keepSelection_ = false;
}

// Each entry is a slot id followed by one state byte, the same pairs that OnLockState reads back.
// The stored lock state changes only with that answer.
void CInventory::SendLockList(std::vector<std::int32_t>& list, bool lock) {
    try {
        if (list.empty()) {
            ShowTip(Text(kTextNothingChosen));
            return;
        }
        request_.assign({static_cast<char>(kModule), static_cast<char>(kCmdLock), 0, 0});
        std::uint16_t count = 0;
        for (std::int32_t n : list) {
            const TItemSlot s = GetSlot(n);
            if (s.IsEmpty()) continue;
            CPacketCodec::AppendUInt16(request_, s.UniqueId);
            request_ += static_cast<char>(lock ? 1 : 0);
            ++count;
        }
        request_[2] = static_cast<char>(count & 0xFF);
        request_[3] = static_cast<char>(count >> 8);
        Send(request_);
        // Both lists are dropped, not just the one sent. The argument may be one of them, so this
        // has to wait until the loop is done; after a failed send both are kept.
        lockList_.clear();
        unlockList_.clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Runs when the player accepts the prompt. The price is worked out again here, so it follows the
// capacity of this moment and not the one shown in the text.
void CInventory::ConfirmExpansion() {
    try {
        const CPlayerInfo* player = AppGlobals::GetSession();
        if (!player) throw engine::NullReferenceError("inventory: no local player record");
        if (player->GetCurrency1() < GetExpansionCost()) ShowTip(Text(kTextNotEnough));
        else Send(std::string{static_cast<char>(kModule), static_cast<char>(kCmdCapacity)});
        // Closes the dialog that was waiting for the space, whether the request was sent or the
        // currency was too low.
        if (pendingDialogTarget_)
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CConfirmDialog* dialog = hub->GetConfirmDialog(); dialog && dialog->IsShown()) dialog->OnCancel();
        pendingDialogTarget_.reset();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Without the tip display the text is dropped silently.
void CInventory::ShowTip(const std::string& text) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
}

void CInventory::ShowExpansionPrompt(const std::string& text, std::function<void()> onClose) {
    CManagerHub* hub = AppGlobals::GetHub();
    CPromptPopup* popup = hub ? hub->GetPromptPopup() : nullptr;
    // Without the hub's popup (before the game scene) the text goes to the on-screen log.
    if (!popup || !popup->GetRoot()) {
        // Nothing can be accepted on this path, so no request follows and onClose is not called.
        CScreenLogger::Log(fmt::format("{}{}", kNoticeLogPrefix, text));
        return;
    }
    engine::Ref<CInventory> self(this);
    popup->Show(nullptr, text,
                [self] {
                    if (CInventory* inventory = self.get()) inventory->ConfirmExpansion();
                },
                std::move(onClose), 0);
}
