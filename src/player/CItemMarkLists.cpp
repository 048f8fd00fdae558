/*
 * Keeps the player's mark lists with their column flags and options, fills them from incoming
 * messages and sends edited copies back. Lists are stored from index 0, while positions and
 * columns count from 1. An edit reaches SendLists as a TListCopy and is compared with the stored
 * lists, so just the differing positions travel; the stored lists change when OnLists reads a
 * message or CopyFirstToSecond runs, not by sending. SaveLists sends first, then checks the slot
 * list window's request and may go on to StartAfterSave. Outgoing messages are built in the shared
 * buffer request_, which each builder restarts with assign.
 */
#include "player/CItemMarkLists.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CGroupInfo.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module3/CModule3Cmd103Window.h"

ENGINE_REGISTER(CItemMarkLists, ENGINE_METHOD(ClearAll), ENGINE_METHOD(ApplyMarks), ENGINE_METHOD(RefreshMarkViews),
                ENGINE_METHOD(StartAfterSave), ENGINE_METHOD(CopyFirstToSecond));

namespace {

// Which columns may count in the totals at all.
constexpr std::array<std::uint8_t, CItemMarkLists::kColumns + 1> kTotalsMask{0, 1, 1, 1, 1, 1};
// Module, command and sub-command take one byte each, so the fields of a message begin at offset
// 3.
constexpr std::int32_t kFieldsAfterSubCommand = 3;

std::size_t At(std::int32_t n) { return static_cast<std::size_t>(n); }

// The lower bound is 1 because index 0 of the position and column arrays stands for no position or
// column.
bool InRange(std::int32_t n, std::int32_t last) { return n >= 1 && n <= last; }

CSlotListWindow* SlotListWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetSlotListWindow() : nullptr;
}

// Throws instead of returning null, so call it where an exception is caught, as SendLists and
// SaveLists do.
const CPlayerInfo& LocalPlayer() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("mark lists: no local player record");
    return *player;
}

// Collects the changed positions of one list as (position, id); false when
// every position of the new list is free.
bool AppendChanges(std::string& out, const CItemMarkLists::TList& next, const CItemMarkLists::TList& stored) {
    // The count goes out ahead of the pairs, hence two passes with the same comparison. With
    // stored 5, 0, 7 and next 5, 9, 0 in the first three positions and no other differences, the
    // output is count 2, then (2, 9) and (3, 0). A freed position is thus sent as id 0. The result
    // is true because 5 and 9 are held, whether or not anything changed.
    std::uint32_t count = 0;
    bool anyHeld = false;
    for (std::int32_t p = 1; p <= CItemMarkLists::kPositions; ++p) {
        if (next[At(p)] != 0) anyHeld = true;
        if (next[At(p)] != stored[At(p)]) ++count;
    }
    CPacketCodec::AppendUInt32(out, count);
    for (std::int32_t p = 1; p <= CItemMarkLists::kPositions; ++p) {
        if (next[At(p)] == stored[At(p)]) continue;
        out += static_cast<char>(p);
        CPacketCodec::AppendUInt16(out, next[At(p)]);
    }
    return anyHeld;
}

}  // namespace

// Makes the first list the active one until a list message says otherwise.
CItemMarkLists::CItemMarkLists() { active_ = 1; }

void CItemMarkLists::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemMarkLists, this);
}

// Leaves active_, options_ and copyAllowed_ as they are, and does not touch the inventory's slot
// flags.
void CItemMarkLists::ClearAll() {
    for (TList& list : lists_) list.fill(0);
    for (TFlags& flags : flags_) flags.fill(0);
    columnValues_.fill(0);
}

// Copies the column values, including index 0. A span of another size is left unwritten, so the
// caller must size it exactly and gets no sign of a mismatch.
void CItemMarkLists::CopyPositions(std::span<std::int32_t> out) const {
    if (out.size() == columnValues_.size()) std::copy(columnValues_.begin(), columnValues_.end(), out.begin());
}

// The group is held weakly; once its owner has dropped it, lock gives null and there is no record
// to report.
std::optional<CItemMarkLists::TCurrentRecord> CItemMarkLists::GetCurrentRecord() const {
    const std::shared_ptr<CGroupInfo> group = pendingGroup_.lock();
    if (!group) return std::nullopt;
    return TCurrentRecord{group->TypeId, group->Marked, group->Value1, group->Value2};
}

// Both arguments count from 1: GetEntry(2, 3) reads lists_[1][3]. Out of range gives 0, which a
// caller cannot tell from a free position.
std::uint16_t CItemMarkLists::GetEntry(std::int32_t list, std::int32_t position) const noexcept {
    if (!InRange(list, kListCount) || !InRange(position, kPositions)) return 0;
    return lists_[At(list - 1)][At(position)];
}

std::uint8_t CItemMarkLists::GetColumnFlag(std::int32_t list, std::int32_t column) const noexcept {
    if (!InRange(list, kListCount) || !InRange(column, kColumns)) return 0;
    return flags_[At(list - 1)][At(column)];
}

std::uint8_t CItemMarkLists::GetListOption(std::int32_t list) const noexcept {
    return InRange(list, kListCount) ? options_[At(list - 1)] : 0;
}

std::int32_t CItemMarkLists::GetColumnValue(std::int32_t column) const noexcept {
    return InRange(column, kColumns) ? columnValues_[At(column)] : 0;
}

// Only sets flags. Slots that have left a list are not cleared here.
void CItemMarkLists::ApplyMarks() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) return;
    for (std::int32_t p = 1; p <= kPositions; ++p)
        for (std::int32_t l = 0; l < kListCount; ++l) inventory->SetSlotFlag(l, true, lists_[At(l)][At(p)]);
}

void CItemMarkLists::CopyTo(TListCopy& out) const {
    out.active = active_;
    out.lists = lists_;
    out.flags = flags_;
    out.options = options_;
}

// Brings the inventory's flags in line with the stored lists before the caller gets its copy to
// edit.
void CItemMarkLists::CopyListsOut(TListCopy& out) {
    ApplyMarks();
    CopyTo(out);
}

void CItemMarkLists::OnMarkListMessage(std::string_view message) {
    try {
        // Starts at offset 2, so the first byte read is the sub-command and the handlers continue
        // at offset 3. Unknown sub-commands are ignored.
        CPacketReader in(message, kFieldsAfterSubCommand - 1);
        switch (in.ReadByte()) {
            case kSubLists: OnLists(in); break;
            case kSubColumnValues: OnColumnValues(in); break;
            case kSubCopyAllowed: copyAllowed_ = in.ReadBool(); break;
            default: break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Reads the fields in a fixed order: the active list, then for each list its positions, column
// flags and option. Values are stored as they are read, so an exception part way leaves the
// earlier ones in place and skips the window update and totals at the end.
void CItemMarkLists::OnLists(CPacketReader& in) {
    active_ = in.ReadByte();
    RefreshMarkViews();
    CInventory* inventory = AppGlobals::GetInventory();
    for (std::int32_t l = 0; l < kListCount; ++l) {
        TList& list = lists_[At(l)];
        for (std::int32_t p = 1; p <= kPositions; ++p) {
            // Accepts 0, a free position, up to and including kMaxSlots.
            const std::uint16_t v = in.ReadUInt16();
            // A held position names a bag slot; anything else ends the message here.
            if (v > CInventory::kMaxSlots)
                throw engine::ArgumentError(fmt::format("mark lists: list {} position {} names slot {}", l + 1, p, v));
            const std::uint16_t old = list[At(p)];
            if (v == old) continue;
            if (inventory) inventory->SetSlotFlag(l, false, old);
            list[At(p)] = v;
            if (inventory) inventory->SetSlotFlag(l, true, v);
        }
        for (std::int32_t c = 1; c <= kColumns; ++c) {
            const std::uint8_t flag = in.ReadByte();
            if (flag != flags_[At(l)][At(c)]) flags_[At(l)][At(c)] = flag;
        }
        options_[At(l)] = in.ReadByte();
    }
    if (!AppGlobals::GetHub()) return;
    CSlotListWindow* window = SlotListWindow();
    // Only a window without a root is loaded from the new lists; one that has a root keeps what it
    // shows.
    if (window && !window->GetRoot()) window->LoadFromMarkLists();
    ShowActiveTotals();
}

// Catches its own exceptions: columns read before a failure keep their new values, the rest their
// old ones.
void CItemMarkLists::OnColumnValues(CPacketReader& in) {
    try {
        for (std::int32_t c = 1; c <= kColumns; ++c) columnValues_[At(c)] = in.ReadByte();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CItemMarkLists::RefreshMarkViews() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CModule19Window* module19 = hub->GetModule19Window()) {
        module19->RefreshMarkButtonA();
        module19->RefreshMarkButtonB();
    }
    if (CGroupWindow* window = hub->GetGroupWindow()) window->RefreshSlotListButton();
}

// Adds up one half of a list: half 0 covers positions 1 to kColumns, half kColumns the same number
// after them, so column 2 then reads position kColumns + 2. The first pass clears the mask of each
// column whose item has no table row, and the second pass skips those columns. The pass with first
// set must therefore run before the other, on the same mask.
std::int32_t CItemMarkLists::ColumnTotal(const TList& list, const TFlags& flags, std::int32_t half,
                                         std::int32_t markValue, std::int32_t markPosition,
                                         std::array<std::uint8_t, kColumns + 1>& mask, bool first) const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CInventory* inventory = AppGlobals::GetInventory();
    const CSlotListWindow* window = SlotListWindow();
    std::int32_t total = 0;
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        if (!first && mask[At(c)] == 0) continue;
        const std::int32_t position = c + half;
        // A pending mark replaces the list entry at its position: the item comes from the window
        // instead of the inventory, and its value is raised by kMarkBonus.
        const bool marked = markValue > 0 && markPosition == position;
        const std::int32_t bonus = marked ? kMarkBonus : 0;
        TItemSlot item;
        if (marked) {
            if (window) item = window->SlotFromEntry(markValue);
        } else if (inventory) {
            item = inventory->FindByUniqueId(list[At(position)]);
        }
        const CItemRow* row = item.IsEmpty() || !items ? nullptr : items->GetRow(item.ItemId);
        if (!row) {
            if (first) mask[At(c)] = 0;
            continue;
        }
        // A flag of 1 keeps the column out of the sum but leaves its mask set. Both halves read
        // the same flag, so the column counts in neither.
        if (flags[At(c)] == 1) continue;
        total += bonus + row->Data().slotValue;
    }
    return total;
}

// Totals the active list with the pending mark that belongs to it: pair A for active_ 1, pair B
// for 2 and above. With active_ 0 the first list is summed without a mark. The results go to the
// group window if there is one and are returned either way.
std::pair<std::int32_t, std::int32_t> CItemMarkLists::ShowActiveTotals() {
    std::array<std::uint8_t, kColumns + 1> mask = kTotalsMask;
    const CPlayerInfo* player = AppGlobals::GetSession();
    std::int32_t index = 0;
    std::int32_t markValue = 0;
    std::int32_t markPosition = 0;
    if (active_ == 1 && player) {
        markValue = player->GetPendingMarkValueA();
        markPosition = player->GetPendingMarkFlagA();
    } else if (active_ >= 2) {
        index = 1;
        if (player) {
            markValue = player->GetPendingMarkValueB();
            markPosition = player->GetPendingMarkFlagB();
        }
    }
    const TList& list = lists_[At(index)];
    const TFlags& flags = flags_[At(index)];
    const std::int32_t first = ColumnTotal(list, flags, 0, markValue, markPosition, mask, true);
    std::int32_t second = 0;
    // The second half counts only when this option is 0; any other value leaves the second total
    // at 0.
    if (options_[0] == 0) second = ColumnTotal(list, flags, kColumns, markValue, markPosition, mask, false);
    if (options_[0] == 1) second = 0;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CGroupWindow* window = hub->GetGroupWindow()) {
            window->GetCostRelay().SetCost1(first);
            window->GetCostRelay().SetCost2(second);
        }
    return {first, second};
}

// Throws without a connection, so statements after a call to it run only once the packet has been
// handed over.
void CItemMarkLists::Send(const std::string& request) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("mark lists: no connection to send on");
    connection->SendPacketDefault(request);
}

void CItemMarkLists::ShowTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

// Message order: header, the changes of each list, the flags and option of each list, three marks
// as a 32-bit value and a position byte, then the active list. Returns false when nothing was sent
// because a list was empty, and also when an exception was caught and logged.
bool CItemMarkLists::SendLists(const TListCopy& lists) {
    try {
        request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubLists)});
        for (std::int32_t l = 0; l < kListCount; ++l) {
            const bool anyHeld = AppendChanges(request_, lists.lists[At(l)], lists_[At(l)]);
            // The first two lists must each hold something, while a later one may be empty.
            // Returning here leaves request_ half built, which does no harm since the next message
            // restarts it.
            if (!anyHeld && l < 2) {
                ShowTip(kTextListEmpty);
                return false;
            }
        }
        for (std::int32_t l = 0; l < kListCount; ++l) {
            for (std::int32_t c = 1; c <= kColumns; ++c) request_ += static_cast<char>(lists.flags[At(l)][At(c)]);
            request_ += static_cast<char>(lists.options[At(l)]);
        }
        const CPlayerInfo& player = LocalPlayer();
        // These are the player's current marks, not the pending ones that ShowActiveTotals uses.
        const std::pair<std::int32_t, std::uint8_t> marks[] = {{player.GetMarkValueA(), player.GetMarkFlagA()},
                                                               {player.GetMarkValueB(), player.GetMarkFlagB()},
                                                               {player.GetMarkValueC(), player.GetMarkFlagC()}};
        for (const auto& [value, position] : marks) {
            CPacketCodec::AppendUInt32(request_, static_cast<std::uint32_t>(value));
            request_ += static_cast<char>(position);
        }
        request_ += static_cast<char>(lists.active);
        Send(request_);
        ShowTip(kTextSaved);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// The lists go out before the checks below, so false can also mean that they were sent but the
// start was refused.
bool CItemMarkLists::SaveLists(const TListCopy& lists) {
    try {
        if (!SendLists(lists)) return false;
        CSlotListWindow* window = SlotListWindow();
        if (!window) throw engine::NullReferenceError("mark lists: no slot list window");
        // Without a request id there is nothing to start, and saving alone counts as success.
        if (window->GetRequestId() == 0) return true;
        std::int32_t smallest = 0;
        if (window->SumSlotValues(smallest) == 0) {
            ShowTip(kTextNoValue);
            return false;
        }
        const CPlayerInfo& player = LocalPlayer();
        // For an open request the player's stat 3 must reach the smallest sum. With 30 against a
        // smallest of 40, the window, if present, is given 40 and the start does not happen.
        if (window->IsRequestOpen() && player.GetStat3() < smallest) {
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule3Cmd103Window* w = hub->GetModule3Cmd103Window()) w->SetValues(2, smallest);
            return false;
        }
        if (window->IsPresetRequest()) {
            bool anyFree = false;
            std::int32_t affordable = 0;
            for (std::int32_t c = 1; c <= kColumns; ++c) {
                const std::int32_t need = window->GetFrontPresetCost(c);
                if (need == 0) anyFree = true;
                if (need <= player.GetStat4() && need <= player.GetStat3()) ++affordable;
            }
            if (anyFree && affordable == 0) {
                ShowTip(kTextNoRequirementMet);
                return false;
            }
        }
        StartAfterSave();
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// Sends the body as given behind the list header, with no check for empty lists and no catch, so a
// missing connection throws to the caller.
void CItemMarkLists::SendListMessage(std::string_view body) {
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubLists)});
    request_.append(body);
    Send(request_);
}

void CItemMarkLists::SaveThirdList(const TList& list3, const TFlags& flags3, std::uint8_t option3) {
    // Starts from the stored lists and replaces only the third, so the first two go out with a
    // change count of 0. They must still hold something, or SendLists refuses the message.
    TListCopy lists{active_, lists_, flags_, options_};
    lists.lists[2] = list3;
    lists.flags[2] = flags3;
    lists.options[2] = option3;
    SendLists(lists);
    copyAllowed_ = false;
}

// Does nothing while disconnected. A missing window, or a missing battle controller when there is
// a request id, throws before anything is sent.
void CItemMarkLists::StartAfterSave() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection || !connection->IsConnected()) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CSlotListWindow* window = SlotListWindow();
    if (!window) throw engine::NullReferenceError("mark lists: no slot list window");
    const std::uint16_t target = window->GetRequestId();
    if (target != 0) {
        if (!hub || !hub->GetBattleController()) throw engine::NullReferenceError("mark lists: no battle controller");
        hub->GetBattleController()->SetStartFlag(1);
    }
    // The open mode picks the message: nonzero sends the step command with the request id as 16
    // bits, zero sends it to the other module without a body.
    if (window->GetOpenMode() != 0) {
        request_.assign({static_cast<char>(kStepModule1), static_cast<char>(kStepCommand)});
        CPacketCodec::AppendUInt16(request_, target);
    } else {
        request_.assign({static_cast<char>(kStepModule10), static_cast<char>(kStepCommand)});
    }
    Send(request_);
    // Comes after Send, so a failed send does not mark the start as requested.
    if (hub && hub->GetBattleController()) hub->GetBattleController()->MarkStartRequested();
}

// Works once per permission: copyAllowed_ is set by a message and cleared here after sending, or
// by SaveThirdList. The message has no body, since the copy is made on the stored lists, and later
// saves are compared with the copied values.
void CItemMarkLists::CopyFirstToSecond() {
    if (!copyAllowed_) return;
    for (std::int32_t p = 1; p <= kPositions; ++p) lists_[1][At(p)] = lists_[0][At(p)];
    for (std::int32_t c = 1; c <= kColumns; ++c) flags_[1][At(c)] = flags_[0][At(c)];
    options_[1] = options_[0];
    if (CSlotListWindow* window = SlotListWindow()) window->LoadFromMarkLists();
    request_.assign({static_cast<char>(kModule), static_cast<char>(kCommand), static_cast<char>(kSubCopy)});
    Send(request_);
    copyAllowed_ = false;
}
