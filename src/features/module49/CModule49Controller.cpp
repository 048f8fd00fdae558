/*
 * Mirrors the server's numbered store in entries_ and sends the put and take requests. A request
 * does not change the store itself: Send marks it as pending, and the entry or removal message
 * that follows changes the store, clears the mark, recounts and refreshes the bag window. Nothing
 * is sent until HandleList has run once, and Reset brings that state back. The count relies on
 * used entries standing in a row from entry 1, which HandleRemoved keeps up by closing the gap.
 */
#include "features/module49/CModule49Controller.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "screens/inventory/CBagWindow.h"

ENGINE_REGISTER(CModule49Controller);

namespace {

void StoreTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

}  // namespace

void CModule49Controller::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module49Controller, this);
}

CModule49Controller* CModule49Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule49Controller() : nullptr;
}

const TModule49Entry& CModule49Controller::GetEntry(std::int32_t number) const {
    return const_cast<CModule49Controller*>(this)->EntryAt(number);
}

TModule49Entry& CModule49Controller::EntryAt(std::int32_t number) {
    if (number < 0 || number > kMaxEntries)
        throw engine::IndexOutOfRangeError(fmt::format("module 49: entry {} outside the store", number));
    return entries_[static_cast<std::size_t>(number)];
}

std::int32_t CModule49Controller::CountUsed() const noexcept {
    // Counting ends at the first empty entry: with 1, 2 and 4 filled the result is 2.
    for (std::int32_t i = 1; i <= kMaxEntries; ++i)
        if (entries_[static_cast<std::size_t>(i)].Id == 0) return i - 1;
    return kMaxEntries;
}

bool CModule49Controller::HasFreeEntry() const noexcept {
    for (std::int32_t i = 1; i <= kMaxEntries; ++i)
        if (entries_[static_cast<std::size_t>(i)].Id == 0) return true;
    return false;
}

void CModule49Controller::Reset() {
    listReceived_ = 0;
    requestPending_ = 0;
    entries_ = {};
    usedCount_ = 0;
}

TModule49Entry CModule49Controller::ReadEntry(CPacketReader& in) {
    TModule49Entry e;
    // The unsigned wire value is kept signed, so 65535 becomes -1; that still counts as used,
    // since only 0 means empty.
    e.Id = static_cast<std::int16_t>(in.ReadUInt16());
    e.Value1 = in.ReadInt32();
    e.Value2 = in.ReadInt32();
    e.Value3 = in.ReadInt32();
    e.Value4 = in.ReadInt32();
    e.ByteValue = in.ReadByte();
    return e;
}

void CModule49Controller::RefreshBag() {
    CManagerHub* hub = AppGlobals::GetHub();
    CBagWindow* bag = hub ? hub->GetBagWindow() : nullptr;
    if (!bag) throw engine::NullReferenceError("module 49: no bag window");
    bag->ShowStorageUsage();
    if (bag->IsShown() && bag->GetTab() == CBagWindow::kStoreTab) bag->SelectTab(CBagWindow::kStoreTab);
}

void CModule49Controller::HandleEntry(CPacketReader& in) {
    const std::int32_t number = in.ReadInt32();
    // The whole entry is read before the store is touched, so a read that throws leaves the old
    // entry in place.
    const TModule49Entry entry = ReadEntry(in);
    EntryAt(number) = entry;
    requestPending_ = 0;
    usedCount_ = CountUsed();
    // This raises without a bag window, so the store and the pending mark are settled first.
    RefreshBag();
    StoreTip(kTextStored);
}

void CModule49Controller::HandleRemoved(CPacketReader& in) {
    const std::uint16_t number = in.ReadUInt16();
    // A number outside 1 to 200 changes no entry but still ends the pending request, so the next
    // one can go out.
    if (number == 0 || number > kMaxEntries) {
        requestPending_ = 0;
        return;
    }
    // Later entries move down one; the walk stops after the first empty one.
    for (std::int32_t i = number; i < kMaxEntries; ++i) {
        // With entries 1 to 5 filled, removing 3 copies 4 to 3, 5 to 4 and the empty 6 to 5, then
        // stops.
        TModule49Entry& next = entries_[static_cast<std::size_t>(i + 1)];
        entries_[static_cast<std::size_t>(i)] = next;
        if (next.Id == 0) break;
    }
    entries_[kMaxEntries] = TModule49Entry{};
    requestPending_ = 0;
    usedCount_ = CountUsed();
    RefreshBag();
}

void CModule49Controller::HandleList(CPacketReader& in) {
    listReceived_ = 1;
    const std::int32_t count = in.ReadInt32();
    if (count == 0) {
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CBagWindow* bag = hub->GetBagWindow()) bag->UpdateStorageButton();
        return;
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        TModule49Entry& slot = EntryAt(i);
        slot = ReadEntry(in);
    }
    usedCount_ = CountUsed();
}

void CModule49Controller::Send(std::uint8_t command, std::uint16_t value) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 49: no connection");
    std::string m{char(kModule), char(command)};
    CPacketCodec::AppendUInt16(m, value);
    connection->SendPacketDefault(m);
    // Marked only after the send returns: a missing connection raises earlier and leaves the next
    // request free to go.
    requestPending_ = 1;
}

void CModule49Controller::RequestPut(std::uint16_t uniqueId) {
    if (!GetFlag()) return;
    // The full-store tip comes before the pending check, so it shows even while another request is
    // waiting.
    if (!HasFreeEntry()) {
        StoreTip(kTextStoreFull);
        return;
    }
    if (IsRequestPending()) return;
    Send(1, uniqueId);
}

void CModule49Controller::RequestTake(std::uint16_t number) {
    if (!GetFlag()) return;
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 49: no inventory");
    if (inventory->CountFreeSlots() == 0) {
        StoreTip(kTextBagFull);
        return;
    }
    if (IsRequestPending()) return;
    Send(2, number);
}
