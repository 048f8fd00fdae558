/*
 * Keeps the table of module 37 slots as the server describes it and sends the player's requests
 * about them. HandleMessage passes a reader to one handler per command, which finds its slot
 * through EntryAt, changes it and, in most cases, redraws the window if that slot is on view.
 * Between messages Update counts the slots' two countdowns towards zero through Tick. Requests do
 * not change the table; its new state comes with later messages. Slots and queue positions count
 * from 1, and 0 stands for no slot in the lookups.
 */
#include "features/module37/CModule37Controller.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/WallClockSecond.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/main/CMainWindow.h"
#include "screens/module37/CModule37Window.h"
#include "services/CGameFormula.h"
#include "services/ServerArithmetic.h"

ENGINE_REGISTER(CModule37Controller);

namespace {

std::int16_t ReadModule37Int16(CPacketReader& in) { return static_cast<std::int16_t>(in.ReadUInt16()); }

// For callers that can do without the window; a missing hub or window gives null.
CModule37Window* Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule37Window() : nullptr;
}

// The refreshes after a change need the hub and its window: without them the
// handler fails after its change, which stays.
CModule37Window& RequiredWindow() {
    CModule37Window* window = Window();
    if (!window) throw engine::NullReferenceError("module 37: no hub or module 37 window for the refresh");
    return *window;
}

}  // namespace

// Message handlers write queues through here, so a slot without a queue or a position outside it
// raises an error instead of writing elsewhere.
std::int16_t& TModule37Entry::QueueAt(std::size_t position) {
    if (!hasQueue) throw engine::IndexOutOfRangeError("module 37: the slot has no queue");
    return engine::At(queue, static_cast<std::ptrdiff_t>(position), "module 37 queue position");
}

void CModule37Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module37Controller, this);
    InitEntries();
}

void CModule37Controller::Start() {
    // InitEntries marks the slots together, so slot 1 speaks for the rest. A table that is already
    // set up is kept, along with anything received since Awake.
    if (!entries_[1].hasQueue) InitEntries();
}

CModule37Controller* CModule37Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule37Controller() : nullptr;
}

void CModule37Controller::SetMode(std::uint8_t mode) {
    // An unchanged mode returns early and spares the button a refresh.
    if (mode == mode_) return;
    mode_ = mode;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->RefreshModule37Button();
}

void CModule37Controller::InitEntries() {
    entries_ = TEntries{};
    // Slot 0 is left out, as real slots begin at 1.
    for (std::size_t i = 1; i < kTableLength; ++i) entries_[i].hasQueue = true;
}

void CModule37Controller::ResetEntries() {
    // The window gives up its selection before the slots it may point to are emptied. The mode and
    // the opening id are kept.
    if (CModule37Window* window = Window()) window->ResetSelectedIndex();
    InitEntries();
}

// ---- queries

std::uint16_t CModule37Controller::GetEntryKind(std::int32_t i) const {
    // An index outside the table reads as an unused slot instead of failing, so callers may pass 0
    // for none.
    if (i < 1 || i >= static_cast<std::int32_t>(kTableLength)) return 0;
    return entries_[static_cast<std::size_t>(i)].kind;
}

// Returns the lowest matching slot, or 0 for none. Unused slots have kind 0, so asking for kind 0
// finds the first unused slot.
std::int32_t CModule37Controller::FindEntryByKind(std::uint16_t kind) const {
    for (std::int32_t i = 1; i <= kLastSlot; ++i)
        if (entries_[static_cast<std::size_t>(i)].kind == kind) return i;
    return 0;
}

// Walks upwards from the slot after `i` and wraps to 1 behind the last. When `i` is the only used
// slot the walk comes round to it and returns it; with no used slot the result is 0. Starting from
// 0 tries slot 1 first.
std::int32_t CModule37Controller::NextUsedEntry(std::int32_t i) const {
    std::int32_t candidate = i;
    for (std::size_t tries = 0; tries < kTableLength; ++tries) {
        ++candidate;
        if (candidate >= static_cast<std::int32_t>(kTableLength)) candidate = 1;
        if (GetEntryKind(candidate) != 0) return candidate;
    }
    return 0;
}

// The same walk downwards: below 1 it wraps to the last slot, so starting from 0 tries the last
// slot first.
std::int32_t CModule37Controller::PrevUsedEntry(std::int32_t i) const {
    std::int32_t candidate = i;
    for (std::size_t tries = 0; tries < kTableLength; ++tries) {
        --candidate;
        if (candidate < 1) candidate = kLastSlot;
        if (GetEntryKind(candidate) != 0) return candidate;
    }
    return 0;
}

std::int32_t CModule37Controller::GetTierUpCost() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 37: no player record for the tier");
    // The price grows by one step per tier: tier 0 pays one step, tier 2 pays three.
    return (static_cast<std::int32_t>(player->GetModule37Tier()) + 1) * kTierUpStep;
}

// Unused slots are skipped, so a table without used slots also counts as full.
bool CModule37Controller::AreAllGradesFull() const {
    for (std::size_t i = 1; i < kTableLength; ++i)
        if (entries_[i].kind != 0 && entries_[i].grade < kFullGrade) return false;
    return true;
}

bool CModule37Controller::IsNoGradeStarted() const { return !IsAnyGradeStarted(); }

bool CModule37Controller::IsAnyGradeStarted() const {
    for (std::size_t i = 1; i < kTableLength; ++i)
        if (entries_[i].kind != 0 && entries_[i].grade != 0) return true;
    return false;
}

// Position 0 is not counted. Unlike GetEntryKind, this fails on a slot outside the table.
std::int32_t CModule37Controller::CountQueueValues(std::int32_t i) const {
    const TModule37Entry& entry = engine::At(entries_, i, "module 37 slot");
    std::int32_t count = 0;
    for (std::size_t p = 1; p < TModule37Entry::kQueueLength; ++p)
        if (entry.queue[p] != 0) ++count;
    return count;
}

// Takes the bonus of the lowest slot with that kind; 0 when no slot has it.
std::uint16_t CModule37Controller::GetKindBonusA(std::uint16_t kind) const {
    const std::int32_t slot = FindEntryByKind(kind);
    return slot == 0 ? 0 : entries_[static_cast<std::size_t>(slot)].bonusA;
}

std::uint16_t CModule37Controller::GetKindBonusB(std::uint16_t kind) const {
    const std::int32_t slot = FindEntryByKind(kind);
    return slot == 0 ? 0 : entries_[static_cast<std::size_t>(slot)].bonusB;
}

// An item's group serves as the kind to look up. A missing table or row gives 0.
std::uint16_t CModule37Controller::GetItemBonusA(std::uint16_t itemId) const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    return row ? GetKindBonusA(row->Data().group) : 0;
}

std::uint16_t CModule37Controller::GetItemBonusB(std::uint16_t itemId) const {
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* row = items ? items->GetRow(itemId) : nullptr;
    return row ? GetKindBonusB(row->Data().group) : 0;
}

std::int32_t CModule37Controller::GetEntryTimer(std::int32_t i) const {
    // Slot 0 means none and has no time left; another index outside the table is an error.
    if (i == 0) return 0;
    return engine::At(entries_, i, "module 37 slot").timer;
}

// Counts the slots marked by OnEntryList; the other message handlers do not set the mark.
std::int32_t CModule37Controller::CountFilledEntries() const {
    std::int32_t count = 0;
    for (std::size_t i = 1; i < kTableLength; ++i)
        if (entries_[i].filled) ++count;
    return count;
}

// ---- requests

void CModule37Controller::Send(std::string_view message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // A request without a connection is an error and not silently dropped.
    if (!connection) throw engine::NullReferenceError("module 37: no connection to send on");
    connection->SendPacketDefault(message);
}

void CModule37Controller::SendCmd1(std::uint8_t slot, std::uint16_t value) {
    // assign replaces what the shared buffer held from the last request. The bytes are module,
    // command 1, slot and then the 16-bit value.
    request_.assign({static_cast<char>(kModule), 1, static_cast<char>(slot)});
    CPacketCodec::AppendUInt16(request_, value);
    Send(request_);
}

// For commands that carry nothing but a slot, such as 14 from RequestCmd14.
void CModule37Controller::SendSlotCommand(std::uint8_t slot, std::uint8_t command) {
    request_.assign({static_cast<char>(kModule), static_cast<char>(command), static_cast<char>(slot)});
    Send(request_);
}

void CModule37Controller::SendCmd11() {
    request_.assign({static_cast<char>(kModule), 11});
    Send(request_);
}

void CModule37Controller::SendCmd13(std::uint8_t slot, std::uint16_t value) {
    request_.assign({static_cast<char>(kModule), 13, static_cast<char>(slot)});
    CPacketCodec::AppendUInt16(request_, value);
    Send(request_);
}

// The checks run in order: at the top tier nothing happens, with too little currency only a tip is
// shown, and only then is a connection required. Neither the tier nor the currency is changed
// here.
void CModule37Controller::RequestTierUp() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 37: no player record for the tier");
    if (player->GetModule37Tier() > kTopTier - 1) return;
    if (player->GetCurrency1() < static_cast<std::uint32_t>(GetTierUpCost())) {
        if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTipById(kTierUpShortText);
        return;
    }
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 37: no connection to send on");
    connection->SendPacketDefault(std::string({static_cast<char>(kModule), 12}));
}

void CModule37Controller::RequestCmd14(std::uint8_t slot) {
    const TModule37Entry& entry = EntryAt(slot);
    // The server sets this byte through the entry list or field 13. While it is 0 the request
    // stays here and a tip with the kind's caption is shown.
    if (entry.actionAllowed != 0) {
        SendSlotCommand(slot, 14);
        return;
    }
    if (CTipManager* tips = AppGlobals::GetMessageUI())
        tips->ShowPlainTip(CGameFormula::GetValueTypeCaption(entry.kind) + CTextManager::GetText(kActionRefusedText));
}

void CModule37Controller::OnUnlockOpened(std::int32_t id) {
    // Only the unlock named by the last entry list opens the module; others are ignored.
    if (id != openingId_) return;
    mode_ = 1;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->RefreshModule37Button();
}

void CModule37Controller::UpdateTierParts() {
    CModule37Window* window = Window();
    if (!window) return;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 37: no player record for the tier");
    const std::int32_t tier = player->GetModule37Tier();
    // The two conditions are opposites: below the top tier the level-up button shows, and from the
    // top tier on the boost buttons get their other layout.
    window->SetLevelUpButtonVisible(tier < kTopTier);
    window->LayoutBoostButtons(tier > kTopTier - 1);
}

// ---- counting down

// The second is read at the controller's own turn in every frame, countdown
// or none: a step is due at the first turn that sees a new second, and the
// wall clock moves apart from the frame's clock (set by hand, a resume from
// suspend), so no sleep could end in that turn's frame.
void CModule37Controller::Update() {
    if (const std::uint8_t second = ReadWallClockSecond(); second != lastSecond_) Tick(second);
}

// Takes one step for each change of second it sees, however far the clock moved. The test against
// the last second keeps a repeated call within the same second from counting twice.
void CModule37Controller::Tick(std::uint8_t second) {
    if (second == lastSecond_) return;
    lastSecond_ = second;
    for (std::size_t i = 1; i < kTableLength; ++i) {
        TModule37Entry& entry = entries_[i];
        // Stops at 0; the unsigned countdown would otherwise wrap to its largest value.
        if (entry.headCountdown != 0) --entry.headCountdown;
        if (entry.timer != 0) --entry.timer;
    }
}

// ---- messages

TModule37Entry& CModule37Controller::EntryAt(std::uint8_t slot) {
    return engine::At(entries_, slot, "module 37 slot");
}

void CModule37Controller::RefreshIfSelected(std::uint8_t slot) {
    CModule37Window& window = RequiredWindow();
    // A slot that is not on view needs no redraw, as only the selected one is shown.
    if (window.IsShown() && window.GetSelectedIndex() == slot) window.ShowState(slot);
}

void CModule37Controller::HandleMessage(std::string_view payload) {
    // Starts behind the module byte, so the first read gives the command. Commands without a case,
    // such as 7 or 10, are ignored.
    CPacketReader in(payload, 1);
    const std::uint8_t command = in.ReadByte();
    switch (command) {
        case 1: OnSetQueueValue(in); break;
        case 2: OnSetHeadCountdown(in); break;
        case 3: OnDropHead(in); break;
        case 4: OnSetField(in); break;
        case 5: OnRemoveQueueValue(in); break;
        case 6: OnEntryList(in); break;
        case 8: OnPairA(in); break;
        case 9: OnPairB(in); break;
        case 13: OnFillPositions(in); break;
        default: break;
    }
}

void CModule37Controller::OnSetQueueValue(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    const std::uint8_t position = in.ReadByte();
    const std::int16_t value = ReadModule37Int16(in);
    EntryAt(slot).QueueAt(position) = value;
    RefreshIfSelected(slot);
}

void CModule37Controller::OnSetHeadCountdown(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    // The cast back to unsigned restores the bits as sent: FFFF is read as -1 and stored as 65535.
    EntryAt(slot).headCountdown = static_cast<std::uint16_t>(ReadModule37Int16(in));
    RefreshIfSelected(slot);
}

void CModule37Controller::OnDropHead(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    TModule37Entry& entry = EntryAt(slot);
    // Moves the later values one position forward, lowest first so that none is overwritten before
    // it is copied. With four positions, 4, 7, 9, 0 becomes 7, 9, 0, 0. The loop stops one short
    // because it reads p + 1.
    for (std::size_t p = 1; p < TModule37Entry::kQueueLength - 1; ++p) entry.QueueAt(p) = entry.QueueAt(p + 1);
    entry.QueueAt(TModule37Entry::kQueueLength - 1) = 0;
    RefreshIfSelected(slot);
}

void CModule37Controller::OnSetField(CPacketReader& in) {
    const std::uint8_t selector = in.ReadByte();
    const std::uint8_t slot = in.ReadByte();
    // The value is 32 bits wide for each selector, and the narrower fields keep only its low bits:
    // 300 stored in a byte field becomes 44.
    const std::uint32_t value = in.ReadUInt32();
    TModule37Entry& entry = EntryAt(slot);
    switch (selector) {
        case 1: entry.grade = static_cast<std::uint8_t>(value); break;
        case 2: entry.headCountdown = static_cast<std::uint16_t>(value); break;
        case 3: entry.amountA = static_cast<std::int32_t>(value); break;
        case 4: entry.amountB = static_cast<std::int32_t>(value); break;
        case 5: entry.limitA = static_cast<std::int32_t>(value); break;
        case 6: entry.limitB = static_cast<std::int32_t>(value); break;
        case 7: entry.gradeLimit = static_cast<std::uint8_t>(value); break;
        case 8: entry.bonusA = static_cast<std::uint16_t>(value); break;
        case 9: entry.bonusB = static_cast<std::uint16_t>(value); break;
        // Widened to 64 bits before the multiplication, so a large value is limited to the 32-bit
        // range instead of overflowing.
        case 12: entry.timer = server_math::Clamp32(static_cast<std::int64_t>(value) * kTimerMinutes); break;
        case 13: entry.actionAllowed = static_cast<std::uint8_t>(value); break;
        default: break;
    }
    // Here a missing window is accepted, unlike in RefreshIfSelected. The selected slot and the
    // boost slot are tested separately, since both may be this one.
    if (CModule37Window* window = Window(); window && window->IsShown()) {
        if (window->GetSelectedIndex() == slot) window->ShowState(slot);
        if (window->GetBoostEntryIndex() == slot) window->ShowBoostEntry(slot);
    }
}

void CModule37Controller::OnRemoveQueueValue(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    const std::uint8_t position = in.ReadByte();
    TModule37Entry& entry = EntryAt(slot);
    // Closes the gap from the given position on and leaves earlier values in place: removing
    // position 2 from 4, 7, 9, 0 gives 4, 9, 0, 0. For the last position the loop does not run and
    // only the clearing below applies.
    for (std::size_t k = position; k < TModule37Entry::kQueueLength - 1; ++k) entry.QueueAt(k) = entry.QueueAt(k + 1);
    entry.QueueAt(TModule37Entry::kQueueLength - 1) = 0;
    RefreshIfSelected(slot);
}

void CModule37Controller::OnEntryList(CPacketReader& in) {
    // Kept for OnUnlockOpened, which compares later unlocks with it.
    openingId_ = in.ReadInt32();
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Only the low 16 bits name the chain: 0x00010005 asks for chain 5. Without a player record
    // the module counts as closed.
    const bool open =
        player && player->GetUnlockTree().IsChainUnlocked(static_cast<std::int32_t>(openingId_ & 0xFFFF), true);
    mode_ = open ? 1 : 0;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->RefreshModule37Button();
    // Records follow one another until the message ends, without a leading count. The table is not
    // cleared first, so slots that are not named keep their state.
    while (in.Remaining() > 0) {
        TModule37Entry& entry = EntryAt(in.ReadByte());
        entry.kind = in.ReadByte();
        entry.gradeLimit = in.ReadByte();
        entry.limitA = static_cast<std::int32_t>(in.ReadUInt32());
        entry.limitB = static_cast<std::int32_t>(in.ReadUInt32());
        entry.grade = in.ReadByte();
        entry.amountA = static_cast<std::int32_t>(in.ReadUInt32());
        entry.amountB = static_cast<std::int32_t>(in.ReadUInt32());
        entry.headCountdown = static_cast<std::uint16_t>(ReadModule37Int16(in));
        entry.bonusA = static_cast<std::uint16_t>(ReadModule37Int16(in));
        entry.bonusB = static_cast<std::uint16_t>(ReadModule37Int16(in));
        entry.rankA = in.ReadByte();
        entry.rankB = in.ReadByte();
        entry.actionAllowed = in.ReadByte();
        entry.filled = true;
        const std::uint8_t count = in.ReadByte();
        // Values go to positions 1 to `count`. A count beyond the queue's last position ends the
        // handler with an error from QueueAt.
        for (std::size_t p = 1; p <= count; ++p) entry.QueueAt(p) = ReadModule37Int16(in);
    }
    CModule37Window& window = RequiredWindow();
    // Any slot may have changed, so a shown window redraws whichever one it has selected.
    if (window.IsShown()) window.ShowState(window.GetSelectedIndex());
}

// The amount comes before the limit here, the reverse of the entry list's order. No redraw is
// asked for.
void CModule37Controller::OnPairA(CPacketReader& in) {
    TModule37Entry& entry = EntryAt(in.ReadByte());
    entry.rankA = in.ReadByte();
    entry.amountA = static_cast<std::int32_t>(in.ReadUInt32());
    entry.limitA = static_cast<std::int32_t>(in.ReadUInt32());
}

// Laid out like OnPairA, but for the B fields.
void CModule37Controller::OnPairB(CPacketReader& in) {
    TModule37Entry& entry = EntryAt(in.ReadByte());
    entry.rankB = in.ReadByte();
    entry.amountB = static_cast<std::int32_t>(in.ReadUInt32());
    entry.limitB = static_cast<std::int32_t>(in.ReadUInt32());
}

void CModule37Controller::OnFillPositions(CPacketReader& in) {
    const std::uint8_t slot = in.ReadByte();
    const std::int16_t value = ReadModule37Int16(in);
    const std::uint8_t count = in.ReadByte();
    TModule37Entry& entry = EntryAt(slot);
    // Writes one value to several positions: value 7, count 2 and the bytes 1 and 3 set positions
    // 1 and 3 to 7.
    for (std::uint8_t k = 0; k < count; ++k) entry.QueueAt(in.ReadByte()) = value;
    // With a count of 0 nothing changed, so there is no redraw and the window is not required.
    if (count != 0) RefreshIfSelected(slot);
}
