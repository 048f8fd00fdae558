/*
 * Takes a paid draw from the player's request to the end of its reveal. SendRequest picks the
 * price check of the type, the slot check follows, and SendType sends the packet, asks for the
 * reveal bundle and starts the wait. The server's result and the loaded bundle come in on separate
 * paths; each ends in CreateReveal, which acts only once both flags are set. ShowResultRows then
 * hands the panel its rows, and EndReveal tears the reveal down. The checks use stored counts, so
 * GetTicketCount and GetBagUsageText must have run before a request for them to be current.
 */
#include "features/module26/CModule26Controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module26/CCollectionCatalog.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/module26/CModule26RevealPanel.h"
#include "screens/module26/CModule26Window.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CModule26Controller, ENGINE_METHOD(EndReveal), ENGINE_METHOD(ShowResultRows),
                ENGINE_METHOD(ShowOfferDetail), ENGINE_METHOD(OnOfferDetailClosed), ENGINE_METHOD(Reset));

namespace {

// Free bag slots a draw of each type needs before it may be sent. With the default prices, a type
// 2 request therefore asks for 750 of currency 1 and 6 free slots, a type 4 request for 25000 of
// currency 2 and 5 free slots.
constexpr std::int32_t kSlotsType1 = 1;
constexpr std::int32_t kSlotsType2 = 6;
constexpr std::int32_t kSlotsType3 = 1;
constexpr std::int32_t kSlotsType4 = 5;
constexpr std::int32_t kSlotsType7 = 1;
// The reveal panel's modes: draws paid with currency 1 or a ticket, and with currency 2.
constexpr std::int32_t kRevealModeOne = 1;
constexpr std::int32_t kRevealModeThree = 3;

void Module26Tip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

// A missing player record throws instead of counting as a balance of zero, so no request gets past
// its price check without a real balance.
const CPlayerInfo& Module26Player() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 26: no local player record");
    return *player;
}

CInventory& Module26Bag() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 26: no inventory");
    return *inventory;
}

CModule26Window* Module26WindowOf() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule26Window() : nullptr;
}

// The window can exist without its root object. Code that refreshes labels or switches controls
// after a reveal or an offer goes through here and skips the window in that case.
CModule26Window* Module26WindowWithRoot() {
    CModule26Window* window = Module26WindowOf();
    return window && window->GetRoot() ? window : nullptr;
}

}  // namespace

CModule26Controller::CModule26Controller() = default;
CModule26Controller::~CModule26Controller() = default;

void CModule26Controller::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module26Controller, this);
}

CModule26Controller* CModule26Controller::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule26Controller() : nullptr;
}

// ---- requests

void CModule26Controller::SendRequest(std::int32_t type) {
    // The type is stored even when the switch below has no case for it, while a refused call
    // leaves the previous type in place. CreateReveal later picks the panel's mode from the stored
    // type.
    if (type == 0 || state_ == kStateOffer) return;
    requestType_ = type;
    switch (type) {
    case 1: RequestType1(); return;
    case 2: RequestType2(); return;
    case 3: RequestType3(); return;
    case 4: RequestType4(); return;
    case 7: RequestType7(); return;
    default: return;
    }
}

void CModule26Controller::RequestType1() {
    // The signed price is compared as unsigned, so a negative one becomes huge (-1 turns into
    // 4294967295) and the request is refused instead of being free.
    if (Module26Player().GetCurrency1() < static_cast<std::uint32_t>(GetPrice1())) return Module26Tip(kShortCurrency1Tip);
    CheckSlotsAndSend(1, kSlotsType1);
}

void CModule26Controller::RequestType2() {
    if (Module26Player().GetCurrency1() < static_cast<std::uint32_t>(GetPrice2())) return Module26Tip(kShortCurrency1Tip);
    CheckSlotsAndSend(2, kSlotsType2);
}

void CModule26Controller::RequestType3() {
    if (Module26Player().GetCurrency2() < static_cast<std::uint32_t>(GetPrice3())) return NotEnoughCurrency2();
    CheckSlotsAndSend(3, kSlotsType3);
}

void CModule26Controller::RequestType4() {
    if (Module26Player().GetCurrency2() < static_cast<std::uint32_t>(GetPrice4())) return NotEnoughCurrency2();
    CheckSlotsAndSend(4, kSlotsType4);
}

void CModule26Controller::RequestType7() {
    // One ticket is enough, whatever the balance. Without tickets the fixed price decides: 149 of
    // currency 1 is refused, 150 passes. The ticket count is the one GetTicketCount stored last.
    if (ticketCount_ <= 0 && Module26Player().GetCurrency1() < kType7Price) return Module26Tip(kShortTicketTip);
    CheckSlotsAndSend(7, kSlotsType7);
}

void CModule26Controller::CheckSlotsAndSend(std::int32_t type, std::int32_t slotsNeeded) {
    // freeSlots_ dates from the last GetBagUsageText and starts at 0, so before a first count even
    // a one-slot draw goes to the inventory's own check instead of being sent.
    if (freeSlots_ >= slotsNeeded) return SendType(type);
    // The inventory shows its own notice when it answers non-zero.
    if (Module26Bag().EnsureFreeSlots(slotsNeeded) != 0) return;
    Module26Tip(kBagFullTip);
}

void CModule26Controller::NotEnoughCurrency2() {
    // The message box can outlive this controller, so the callback holds a Ref and looks the
    // controller up again when it runs.
    engine::Ref<CModule26Controller> self(this);
    AppGlobals::ShowMessageBox(Anchor(), CTextManager::GetText(kShortCurrency2Text), [self] {
        if (CModule26Controller* c = self.get()) c->ShowOfferDetail();
    }, 0);
}

void CModule26Controller::SendType(std::int32_t type) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 26: no connection to send on");
    // The braces build a string of exactly two bytes, the module number and the type. With
    // parentheses the same arguments would mean a repeat count and a character.
    connection->SendPacket(std::string{char(kModule), char(type)}, true);
    // The bundle is asked for once and the flag holds until Reset, so a further send before that
    // neither repeats the request nor begins a second wait on the indicator.
    if (!bundleRequested_) {
        AppGlobals::RequestBundle(kRevealName, kBundleKind, true, kBundleCode, true);
        bundleRequested_ = true;
        if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(this);
    }
    state_ = kStateWaiting;
    requestTime_ = engine::Time::realtimeSinceStartup();
    // Update puts itself to sleep outside a wait, so it has to be woken here or the 30-second
    // guard would not run for this request.
    WakeUpdate();
    if (CModule26Window* window = Module26WindowOf()) window->SetControlsActive(false);
}

// ---- messages

void CModule26Controller::OnModule26Message(std::string_view message) {
    try {
        // Reading starts at index 1, behind the module byte, so the first byte read is the
        // command.
        CPacketReader in(message, 1);
        switch (in.ReadByte()) {
        case kCmdResult:
            OnResult(in);
            return;
        case kCmdFailed:
            Module26Tip(kFailedTip);
            // Reset comes first because EndReveal returns early while a panel is still unfinished;
            // this way the wait ends and the flags are cleared in either case.
            Reset();
            EndReveal();
            return;
        case kCmdCounter:
            counter_ = in.ReadByte();
            return;
        case kCmdNotice:
            noticeFlag_ = true;
            return;
        case kCmdOwnedList: {
            CCollectionCatalog* catalog = CCollectionCatalog::Find();
            if (!catalog) throw engine::NullReferenceError("module 26: no collection catalogue");
            // The catalogue gets the whole message, module and command bytes included, and not the
            // reader that has already moved past them.
            catalog->ApplyOwnedList(message);
            return;
        }
        case kCmdPrices:
            // The four prices come in the order of request types 1 to 4 and replace the defaults.
            for (std::int32_t& price : prices_) price = in.ReadInt32();
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule26Controller::OnResult(CPacketReader& in) {
    const std::uint8_t n = in.ReadByte();
    CModule17Receiver* receiver = CModule17Receiver::Find();
    const bool haveRecord = receiver && receiver->IsRecordState3();
    // Record slots count from 1. Without a receiver, or with its record in another state, each
    // slot reads as a default one, so the loops below still run n times.
    const auto slotOf = [&](std::int32_t i) { return haveRecord ? receiver->GetRecord().GetRecordSlot(i) : TItemSlot{}; };
    resultItemIds_.clear();
    for (std::int32_t i = 1; i <= n; ++i) resultItemIds_.push_back(slotOf(i).ItemId);
    // Entries are grouped by UniqueId, while the id list above keeps one ItemId per draw.
    // References up to 200 add to an existing entry; higher ones get a new entry per draw. Keys
    // 12, 12, 305, 305 give one entry for 12 with count 2 and two entries for 305 with count 1
    // each.
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::uint16_t key = slotOf(i).UniqueId;
        CModule26ResultEntry* found = FindEntry(key);
        if (found && found->itemRef <= kLastSlotRef) ++found->count;
        else resultEntries_.emplace_back(key);
    }
    resultReceived_ = true;
    CreateReveal();
    // The record is emptied only after both loops have read their slots from it.
    if (receiver) receiver->GetRecord().Reset();
    // Called for its side effect: it renews freeSlots_, which the next request's slot check relies
    // on. The text is not used.
    GetBagUsageText();
}

CModule26ResultEntry* CModule26Controller::FindEntry(std::uint16_t itemRef) {
    auto found = std::find_if(resultEntries_.begin(), resultEntries_.end(),
                              [itemRef](const CModule26ResultEntry& e) { return e.itemRef == itemRef; });
    return found != resultEntries_.end() ? &*found : nullptr;
}

void CModule26Controller::OnRevealBundleLoaded(std::string_view name) {
    // A bundle that comes in outside a wait, for instance after the guard ran out, creates no
    // reveal. Reset clears the request flag, so the next draw asks for the bundle again.
    if (state_ != kStateWaiting) {
        Reset();
        return;
    }
    if (name != kRevealName) return;
    bundleLoaded_ = true;
    CreateReveal();
}

// ---- the reveal

void CModule26Controller::CreateReveal() {
    // Whichever of bundle and result comes first stops here; the second one finds both flags set
    // and goes on.
    if (!bundleLoaded_ || !resultReceived_) return;
    // Leaving the waiting state ends the guard in Update. The reveal state is entered only if the
    // object could really be created.
    state_ = kStateIdle;
    if (engine::GameObject* old = revealObject_.get()) CCommonUtil::DestroyObject(old);
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    revealObject_ = AppGlobals::InstantiateUIAt(kRevealName, 0, options, false);
    if (engine::GameObject* reveal = revealObject_.get()) {
        state_ = kStateReveal;
        CModule26RevealPanel* panel = reveal->AddComponent<CModule26RevealPanel>();
        revealPanel_ = panel;
        if (requestType_ == 1 || requestType_ == 2 || requestType_ == 7) panel->SetMode(kRevealModeOne);
        else if (requestType_ == 3 || requestType_ == 4) panel->SetMode(kRevealModeThree);
        panel->Init();
    } else {
        Reset();
    }
    EndWait();
}

void CModule26Controller::ShowResultRows() {
    // Matches module 17 records to entries by UniqueId: a record for 12 with value 3 sets value 3
    // on the entry for 12. Empty slots are skipped, and entries without a record keep value 0.
    for (const CModule17Record& record : gainRecords_) {
        if (record.slot.IsEmpty()) continue;
        if (CModule26ResultEntry* found = FindEntry(record.slot.UniqueId)) found->value = record.value;
    }
    if (CModule26RevealPanel* panel = revealPanel_.get()) panel->ShowRows(resultEntries_);
    // Cleared even when there is no panel, so these rows cannot turn up again in the next reveal.
    resultEntries_.clear();
}

void CModule26Controller::EndReveal() {
    // An unfinished panel keeps the reveal alive and nothing below runs; the call has to come
    // again once the panel is done. Without a panel the clean-up goes straight through.
    if (CModule26RevealPanel* panel = revealPanel_.get(); panel && !panel->IsFinished()) return;
    if (CModule26Window* window = Module26WindowWithRoot()) {
        window->SetControlsActive(true);
        window->RefreshLabels();
        window->RefreshCounter();
    }
    if (engine::GameObject* reveal = revealObject_.get()) CCommonUtil::DestroyObject(reveal);
    revealObject_.reset();
    revealPanel_.reset();
    Reset();
}

void CModule26Controller::Reset() {
    state_ = kStateIdle;
    // The flag is read before it is cleared below, so the bundle is unloaded only if it had
    // loaded, and a second Reset in a row does not unload it twice. The result lists and the
    // request type stay as they are.
    if (bundleLoaded_)
        if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(kRevealName);
    bundleRequested_ = false;
    bundleLoaded_ = false;
    resultReceived_ = false;
    EndWait();
}

void CModule26Controller::EndWait() {
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
}

// Only a request that waits too long has anything to do: the Update sleeps
// outside a wait, and in one until a little before the guard runs out.
void CModule26Controller::Update() {
    if (state_ != kStateWaiting) {
        SleepUpdate(engine::kWakeNone);
        return;
    }
    // The limit itself still counts as waiting: a request made at 100.0 seconds is given up only
    // when the clock has passed 130.0.
    if (engine::Time::realtimeSinceStartup() - requestTime_ <= kGuardSeconds) {
        SleepUpdate(engine::kWakeNone, GameClockDue(requestTime_, kGuardSeconds));
        return;
    }
    if (!bundleLoaded_) Module26Tip(kNoBundleTip);
    // A result that came without its bundle can't be revealed, so each drawn item is named in a
    // tip instead. Ids without a table row are passed over.
    if (resultReceived_) {
        const CItemTable* items = CTableRegistry::GetItemTable();
        for (std::uint16_t id : resultItemIds_)
            if (const CItemRow* row = items ? items->GetRow(id) : nullptr)
                if (CTipManager* tips = AppGlobals::GetMessageUI())
                    tips->ShowPlainTip(CTextManager::GetText(kTimedOutTip) + row->Data().name);
        resultItemIds_.clear();
    } else {
        Module26Tip(kTimedOutTip);
    }
    Reset();
    EndReveal();
}

// ---- the offer detail

void CModule26Controller::ShowOfferDetail() {
    const CDataTable01* table = CTableRegistry::GetTable01();
    const CDataTable01Row* row = table ? table->GetRow(static_cast<std::uint16_t>(offerRowId_)) : nullptr;
    CManagerHub* hub = AppGlobals::GetHub();
    CModule27DetailWindow* detail = hub ? hub->GetModule27DetailWindow() : nullptr;
    engine::GameObject* anchor = Anchor();
    // The offer state holds every request back and keeps the window open, so
    // it is entered only once the detail window has taken the offer; without
    // it the feature stays idle.
    if (!row || !detail || !anchor) return;
    engine::Ref<CModule26Controller> self(this);
    // The detail window gets this one handler for both of its callbacks, so either of them ends
    // the offer state and lets requests through again.
    const auto closed = [self] {
        if (CModule26Controller* c = self.get()) c->OnOfferDetailClosed();
    };
    if (!detail->ShowWithCallback(anchor, *row, closed, closed)) return;
    state_ = kStateOffer;
}

void CModule26Controller::OnOfferDetailClosed() {
    state_ = kStateIdle;
    if (CModule26Window* window = Module26WindowWithRoot()) {
        window->RefreshLabels();
        window->RefreshCounter();
    }
}

// ---- queries

std::uint16_t CModule26Controller::GetResultItemId(std::int32_t index) const noexcept {
    // Indexes count from 0 here, unlike the record slots they were filled from. Any index outside
    // the list, negative ones included, answers 0.
    if (index < 0 || static_cast<std::size_t>(index) >= resultItemIds_.size()) return 0;
    return resultItemIds_[static_cast<std::size_t>(index)];
}

std::int32_t CModule26Controller::CountResultItem(std::int32_t itemId) const noexcept {
    return static_cast<std::int32_t>(
        std::count_if(resultItemIds_.begin(), resultItemIds_.end(), [itemId](std::uint16_t id) { return id == itemId; }));
}

std::int32_t CModule26Controller::GetTicketCount() {
    CMainController* mc = AppGlobals::GetMainController();
    const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    // The count is stored as well as returned, because the type 7 check reads the stored number
    // and does not count again.
    ticketCount_ = list ? list->SumCount(kTicketItemId) : 0;
    return ticketCount_;
}

std::string CModule26Controller::GetBagUsageText() {
    const CInventory& bag = Module26Bag();
    usedSlots_ = bag.CountUsedSlots();
    capacity_ = bag.GetCapacity();
    freeSlots_ = capacity_ - usedSlots_;
    return fmt::format("{}{}{}", usedSlots_, kBagSeparator, capacity_);
}

engine::GameObject* CModule26Controller::Anchor() const {
    if (engine::GameObject* reveal = revealObject_.get()) return reveal;
    CModule26Window* window = Module26WindowOf();
    return window ? window->GetRoot() : nullptr;
}
