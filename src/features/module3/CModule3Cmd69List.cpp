/*
 * Mirrors the server's slots of items and sends the player's requests to use them. Update messages
 * change, add or remove entries by slot, and the running total, tips, counters and windows follow
 * from each record's change. A use starts from a slot or an item id and goes through UseSlot,
 * which applies the rule of the item's category and then sends the request, shows a refusal or
 * leaves the matter to a window. heldSlot_ and useCount_ carry the request between these methods.
 * Sending changes no count here; that waits for the server's next record.
 */
#include "features/module3/CModule3Cmd69List.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/CAccountSettings.h"
#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable36.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "features/module37/CModule37Controller.h"
#include "feedback/CTipManager.h"
#include "core/CManagerHub.h"
#include "screens/module31/CModule31Window.h"
#include "features/module19/CModule19Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module21/CModule21Window.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module29/CModule29Window.h"
#include "screens/module3/CModule3Sub69Window.h"
#include "screens/module37/CModule37Window.h"
#include "screens/player/CSessionInfoWindow.h"
#include "services/ServerArithmetic.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule3Cmd69List);

namespace {

// Gives null without table 01, so callers check the row before reading it.
const CDataTable01Row* ItemRow(std::uint16_t itemId) {
    const CDataTable01* table = CTableRegistry::GetTable01();
    return table ? table->GetRow(itemId) : nullptr;
}

}  // namespace

void CModule3Cmd69List::Awake() { CMainController::RegisterPart(CMainController::EPart::Module3Cmd69List, this); }

CModule3Cmd69List* CModule3Cmd69List::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule3Cmd69List() : nullptr;
}

void CModule3Cmd69List::Start() {
    entries_.clear();
    heldSlot_ = 0;
    // One is the resting value: SendUse sends useCount_ as it stands, so a use that names no count
    // relies on finding 1 here.
    useCount_ = 1;
    total_ = 0;
}

void CModule3Cmd69List::Clear() {
    for (TModule3Cmd69Entry& entry : entries_) entry.Clear();
    entries_.clear();
    heldSlot_ = 0;
    useCount_ = 1;
    total_ = 0;
}

// Gives the position of the first slot holding the item, or -1 when there is none. Item 0 means no
// item and is never looked up.
std::int32_t CModule3Cmd69List::IndexOfId(std::int32_t itemId) const {
    if (itemId == 0) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].itemId == itemId) return static_cast<std::int32_t>(i);
    return -1;
}

const TModule3Cmd69Entry* CModule3Cmd69List::GetAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

std::uint16_t CModule3Cmd69List::FreeSlots() const noexcept {
    // The server may report more slots than the 50 the client counts with;
    // a list that full has no room, not a wrapped-around count.
    if (entries_.size() >= kMaxSlots) return 0;
    // Slots are counted, not pieces: with 50 slots, 47 entries leave 3 free however large their
    // counts are.
    return static_cast<std::uint16_t>(kMaxSlots - entries_.size());
}

void CModule3Cmd69List::ConfirmUse() {
    if (IsHeldSlotValid()) SendUse();
}

// ---- the server's list

void CModule3Cmd69List::OnMessage(std::string_view payload) {
    CPacketReader in(payload);
    if (in.ReadByte() == kSubUpdate) ApplyUpdate(in);
}

// Two flag bytes come first, then records up to the end of the message with no count in front. A
// record takes 8 bytes (slot 1, item 2, count 4, state 1), so two records make 16 bytes after the
// flags.
void CModule3Cmd69List::ApplyUpdate(CPacketReader& in) {
    const bool showChangeTip = in.ReadByte() != 0;
    const bool countNewGains = in.ReadByte() != 0;
    bool membershipChanged = false;
    std::int32_t records = 0;
    std::uint8_t lastSlot = 0;
    const CDataTable01Row* lastRow = nullptr;
    while (in.Remaining() > 0) {
        // All four fields are read before a record can be skipped, so the reader always stands at
        // the start of the next one.
        const std::uint8_t slot = in.ReadByte();
        std::uint16_t itemId = in.ReadUInt16();
        const std::int32_t count = in.ReadInt32();
        const std::uint8_t state = in.ReadByte();
        ++records;
        lastSlot = slot;
        // Slot 0 is found by no look-up: a record for it could never be changed
        // or emptied again, so each one would only pile up in the list.
        if (slot == 0) {
            CScreenLogger::Log(fmt::format("module 3/69: slot {} is no slot; its record is passed over", slot));
            lastRow = ItemRow(itemId);
            continue;
        }
        // Counts are the server's 32-bit values: their change is taken wide.
        std::int64_t change = 0;
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [slot](const TModule3Cmd69Entry& e) { return slot != 0 && e.entryId == slot; });
        // The record carries the new count, not the difference: a slot at 5 that receives 3 gives
        // a change of -2. Item 0 empties a known slot and does nothing for an unknown one, while a
        // real item in an unknown slot adds an entry.
        if (found != entries_.end() && itemId != 0) {
            change = static_cast<std::int64_t>(count) - found->count;
            found->count = count;
            found->extra = state;
        } else if (found != entries_.end()) {
            // An emptying record names no item, so the id is taken from the entry before it is
            // erased; the tip and the total below still need it. A slot that held 4 gives a change
            // of -4.
            change = -static_cast<std::int64_t>(found->count);
            itemId = found->itemId;
            entries_.erase(found);
            membershipChanged = true;
        } else if (itemId != 0) {
            entries_.push_back({slot, itemId, count, state});
            change = count;
            membershipChanged = true;
        }
        CScreenLogger::Log(fmt::format("module 3/69: slot {} holds {} of item {}", slot, count, itemId));
        if (change >= 1 && countNewGains) CountNewGain(itemId, change);
        const CDataTable01Row* row = ItemRow(itemId);
        lastRow = row;
        if (showChangeTip && row && change != 0) {
            // The loss is shown as a positive number after its own text. The 64-bit change can be
            // negated even when it comes from the lowest 32-bit count.
            std::string text = change > 0 ? CTextManager::GetText(kGainText) + std::to_string(change)
                                           : CTextManager::GetText(kLossText) + std::to_string(-change);
            text += CTextManager::GetText(kChangeTailText);
            text += kTipNameOpen;
            text += row->Data().name;
            text += kTipNameClose;
            if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(text, kTipKind != 0);
        }
        if (row) {
            // The total is kept by adding changes rather than by summing the entries, which is why
            // Start and Clear zero it together with the list.
            if (row->Data().category == kTotalKind) total_ = server_math::Add(total_, change);
            if (row->Data().category == kBadgeKind) {
                if (CManagerHub* hub = AppGlobals::GetHub()) {
                    if (CModule19Window* window = hub->GetModule19Window()) window->RefreshStatusBadgeItemCount();
                    if (CGroupWindow* group = hub->GetGroupWindow()) group->RefreshBadgeItemCount();
                    if (CBattleController* battle = hub->GetBattleController())
                        if (CLineupPanel* panel = battle->GetLineupPanel()) panel->RefreshBadgeItemCount();
                    if (CModule21Window* ranking = hub->GetModule21Window()) ranking->RefreshBadgeItemCount();
                }
            }
        }
    }
    // The windows below are refreshed once for the whole message, after the last record has been
    // applied.
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CSessionInfoWindow* info = hub->GetSessionInfoWindow(); info && info->IsShown()) {
        // A single record that only changed a count needs just its own slot redrawn. Several
        // records, or a slot added or removed, call for the whole list.
        if (records == 1 && !membershipChanged) info->RefreshEntry(lastSlot);
        else info->RefreshList();
    }
    if (CModule19Window* window = hub->GetModule19Window(); lastRow && window) {
        if (lastRow->Data().category == 4) window->RefreshItemCount();
        if (lastRow->Data().category == 12) window->UpdateSessionInfoButton(true);
        if (lastRow->Data().category == 3) window->BuildCounterEntries();
    }
    if (CModule19Controller* module19 = hub->GetModule19Controller(); module19 && module19->GetData())
        module19->GetData()->UpdateSettingsWindow();
}

// Adds the number of pieces gained to a counter in the stored preferences: at 2, a gain of 3 makes
// 5. The preferences are written before the hub is looked up, so the gain is counted even when no
// window can show it. Items outside the two gain categories are left alone.
void CModule3Cmd69List::CountNewGain(std::uint16_t itemId, std::int64_t change) {
    const CDataTable01Row* row = ItemRow(itemId);
    if (!row || (row->Data().category != kGainKindA && row->Data().category != kGainKindB)) return;
    const std::int32_t counter = server_math::Add(CMainController::GetPrefInt(kNewGainCountKey), change);
    CMainController::SetPrefInt(kNewGainCountKey, counter);
    CMainController::SetPrefInt(kLastGainKey, itemId);
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CModule27Window* shop = hub->GetModule27Window(); shop && shop->IsShown() && counter > 0)
        shop->SetBadge(true, std::to_string(counter));
    if (CFlagPanelWindow* flags = hub->GetFlagPanelWindow(); flags && flags->IsShown())
        flags->SetBadge(counter > 0, std::to_string(counter));
    if (CMainWindow* main = hub->GetMainWindow()) main->Refresh();
}

// Looks an entry up by slot, where 0 stands for no slot. The pointer reaches into entries_, so it
// must not be kept across a change of the list.
const TModule3Cmd69Entry* CModule3Cmd69List::FindEntry(std::int32_t entryId) const {
    if (entryId == 0) return nullptr;
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.entryId == entryId) return &entry;
    return nullptr;
}

std::int32_t CModule3Cmd69List::GetCount(std::int32_t entryId) const {
    const TModule3Cmd69Entry* entry = FindEntry(entryId);
    return entry ? entry->count : 0;
}

// Gives the first slot holding the item; others may hold it too, and SumCount is the one that adds
// them up.
const TModule3Cmd69Entry* CModule3Cmd69List::FindByItemId(std::int32_t itemId) const {
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId == itemId) return &entry;
    return nullptr;
}

// Slots with 20 and 15 of the item give 35. The sum is taken wide and brought into the 32-bit
// range only at the end, so large stacks do not wrap around.
std::int32_t CModule3Cmd69List::SumCount(std::int32_t itemId) const {
    if (itemId == 0) return 0;
    std::int64_t sum = 0;
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId == itemId) sum = server_math::AddWide(sum, entry.count);
    return server_math::Clamp32(sum);
}

// The first match in list order wins, and 0 means that no entry is of this category.
std::int32_t CModule3Cmd69List::GetFirstKind20ItemId() const {
    for (const TModule3Cmd69Entry& entry : entries_)
        if (const CDataTable01Row* row = ItemRow(entry.itemId); row && row->Data().category == kKind20)
            return entry.itemId;
    return 0;
}

// Copies the entries that have an item and a count, then adds a bare entry for each listed item of
// table 29 that is not held. With 3 of item 7 held and 7 and 9 listed, the result is the entry of
// 7 and a bare one for 9.
void CModule3Cmd69List::CopyEntries(std::vector<TModule3Cmd69Entry>& out) const {
    out.clear();
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.itemId != 0 && entry.count != 0) out.push_back(entry);
    const CDataTable29* table29 = CTableRegistry::GetTable29();
    if (!table29) return;
    for (std::uint16_t itemId : table29->GetListedIds()) {
        // An entry with count 0 was left out above and does not count as owned here either, so a
        // listed item of that kind still appears through its bare entry.
        const bool owned = std::any_of(entries_.begin(), entries_.end(), [itemId](const TModule3Cmd69Entry& e) {
            return e.itemId == itemId && e.count != 0;
        });
        if (owned) continue;
        TModule3Cmd69Entry missing;
        missing.itemId = itemId;
        out.push_back(missing);
    }
}

void CModule3Cmd69List::UseEntry(std::int32_t entryId) {
    if (!FindEntry(entryId)) return;
    useRequests_.push_back(entryId);
    UseSlot(entryId);
}

// Asks by slot, not by item id, and carries no count. It does not touch heldSlot_, so a use in
// progress keeps its slot. An unknown slot or an item without a row sends nothing.
void CModule3Cmd69List::SendRequest3(std::int32_t entryId) {
    const TModule3Cmd69Entry* entry = FindEntry(entryId);
    if (!entry || !ItemRow(entry->itemId)) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3/69: no connection to send on");
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubRequest3),
                     static_cast<char>(entry->entryId)});
    connection->SendPacketDefault(request_);
}

// Stores nothing: the value is the number of pieces of the item to use.
void CModule3Cmd69List::SetValue(std::int32_t itemId, std::int32_t value) { UseItemCount(itemId, value); }

void CModule3Cmd69List::UseItemCount(std::int32_t itemId, std::int32_t count) {
    const TModule3Cmd69Entry* entry = itemId != 0 ? FindByItemId(itemId) : nullptr;
    if (!entry || count == 0) return;
    // The request has a single byte for the count, so callers should stay within 1 to 255; 300
    // would go out as 44.
    useCount_ = static_cast<std::uint8_t>(count & 0xFF);
    try {
        UseSlot(entry->entryId);
    } catch (...) {
        // Sending can throw. The count is put back first, or the next plain use would go out with
        // this one's number.
        useCount_ = 1;
        throw;
    }
    useCount_ = 1;
}

// Slot 0 means that nothing is held; the upper limit also keeps the slot within the one byte it
// gets in a request.
bool CModule3Cmd69List::IsHeldSlotValid() const noexcept { return heldSlot_ != 0 && heldSlot_ <= kMaxSlots; }

void CModule3Cmd69List::UseSlot(std::int32_t slot) {
    const TModule3Cmd69Entry* entry = FindEntry(slot);
    if (!entry) return;
    const CDataTable01Row* row = ItemRow(entry->itemId);
    if (!row) return;
    // Held before the switch because SendUse takes the slot from here and not from an argument.
    heldSlot_ = entry->entryId;
    const TDataTable01Row& item = row->Data();
    // Fetched only when a rule asks for it, so categories without a player limit can be used
    // without a player record.
    const auto player = [] {
        const CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) throw engine::NullReferenceError("module 3/69: no player record for the item use");
        return session;
    };
    // A refusal sends nothing and shows a tip, but does not leave UseSlot: the windows named by
    // the item's row are still opened afterwards.
    const auto useOrRefuse = [this](bool allowed, std::int32_t refusalText) {
        if (allowed) {
            SendUse();
        } else if (CTipManager* tips = AppGlobals::GetMessageUI()) {
            tips->ShowPlainTip(CTextManager::GetText(refusalText));
        }
    };
    switch (item.category) {
        case 13: {
            const CMainController* mc = AppGlobals::GetMainController();
            const CModule37Controller* module37 = mc ? mc->GetModule37Controller() : nullptr;
            // Only the lowest bit of the mode matters: 1 and 3 pass, 0 and 2 are refused.
            if (!module37 || (module37->GetMode() & 1) == 0) {
                if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kNoModule37Text);
                // This path returns early, so it has to drop the held slot itself, and it opens no
                // windows.
                heldSlot_ = 0;
                return;
            }
            // No request is sent for this category; the window is only marked before the row's
            // windows are opened.
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule37Window* window = hub->GetModule37Window()) window->SetOpenBoostOnStart(1);
            break;
        }
        case 22:
            // The reserve and its maximum: the information message's counter and its limit.
            if (IsHeldSlotValid()) useOrRefuse(player()->GetReserve() < player()->GetReserveMax(), kInfoFullText);
            break;
        case 1:
        case 3:
            // The comparison is strict: 79 of 80 may be used, 80 of 80 is refused. The other
            // limits in this switch work the same way.
            if (IsHeldSlotValid()) useOrRefuse(player()->GetStat1() < player()->GetStat2(), kStat1FullText);
            break;
        case 2:
        case 4:
            if (IsHeldSlotValid()) useOrRefuse(player()->GetStat3() < player()->GetStat4(), kStat3FullText);
            break;
        case 7:
            if (IsHeldSlotValid()) useOrRefuse(player()->GetLevel() < kLevelLimit, kLevelFullText);
            break;
        case 18:
            // One value below its maximum is enough: 100 of 100 with 3 of 5 is allowed, and only
            // two full values are refused.
            if (IsHeldSlotValid())
                useOrRefuse(player()->GetStat1() < player()->GetStat2() || player()->GetStat3() < player()->GetStat4(),
                            kBothFullText);
            break;
        case 10: {
            if (!IsHeldSlotValid()) break;
            const CDataTable36* table36 = CTableRegistry::GetTable36();
            // For this category word4 is the key of a table 36 row. Without that row nothing is
            // sent and no choice window opens.
            const CDataTable36Row* link = table36 ? table36->GetRow(item.word4) : nullptr;
            if (!link) break;
            // In mode 2 the choice window sends the request itself, with the picks.
            if (link->Data().mode != kWindowMode) {
                SendUse();
            } else if (CManagerHub* hub = AppGlobals::GetHub()) {
                // The slot and count are handed over as arguments because both members are reset
                // once this use returns, long before the player has chosen.
                if (CModule3Sub69Window* window = hub->GetModule3Sub69Window())
                    window->OpenWithRow(link, heldSlot_, useCount_);
            }
            break;
        }
        default:
            // Other categories have no limit checked here, so the request goes straight out.
            if (IsHeldSlotValid()) SendUse();
            break;
    }
    OpenRowWindows(item);
    // With no slot held, a later SendUse sends nothing until another use sets one.
    heldSlot_ = 0;
}

// The three checks are independent, so one item can open more than one window. The session info
// window is asked to close only when something else has been opened in its place.
void CModule3Cmd69List::OpenRowWindows(const TDataTable01Row& item) {
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    CManagerHub* hub = AppGlobals::GetHub();
    const auto closeSessionInfo = [hub] {
        if (CSessionInfoWindow* info = hub ? hub->GetSessionInfoWindow() : nullptr; info && info->IsShown())
            info->RequestClose();
    };
    if (!item.text9.empty() && item.text9 != kNoWindowName && registry) {
        // The currency is set before Open, so that the window already has it when it comes up; the
        // page and tab choices below follow the same order.
        if (item.text9 == kModule29WindowName && hub)
            if (CModule29Window* exchange = hub->GetModule29Window()) exchange->SetPendingCurrency(item.id);
        registry->Open(item.text9);
        closeSessionInfo();
    }
    if (item.id == kModule23Item && registry && hub) {
        if (CModule23Window* profile = hub->GetModule23Window()) {
            profile->hasPendingPage = true;
            profile->pendingPage = CModule23Window::kPointReclaimPage;
        }
        registry->Open(CModule23Window::StaticClass().name());
        closeSessionInfo();
    }
    if (item.id == kModule31Item && registry && hub) {
        if (CModule31Window* module31 = hub->GetModule31Window()) module31->SetOpenOnTab2(true);
        registry->Open(kModule31WindowName);
        closeSessionInfo();
    }
}

// Sends five bytes, the last two being slot and count: 3 pieces from slot 12 end in 12 and 3. The
// slot stays held afterwards, and clearing it is left to the caller. Without a connection it
// throws, which UseItemCount relies on its catch to tidy up after.
void CModule3Cmd69List::SendUse() {
    if (!IsHeldSlotValid()) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3/69: no connection to send on");
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubUse),
                     static_cast<char>(heldSlot_), static_cast<char>(useCount_)});
    connection->SendPacketDefault(request_);
}
