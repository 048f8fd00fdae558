/*
 * Keeps the two positions into which the player places items to combine, and the list of items
 * that could be placed. Requests go out through Send, and the replies come back through
 * HandleMessage, which updates the positions and then the window. Placing an item changes nothing
 * until the reply arrives, while RequestRemove empties its position at once. The controller holds
 * the state and the window only draws it, so most paths work with no window; OnCleared and result
 * 3 are the exceptions and raise an error.
 */
#include "features/module12/CModule12Controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/module12/CModule12Window.h"

ENGINE_REGISTER(CModule12Controller);

namespace {

void PlacementTip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

// For callers that cannot go on without the inventory; the exception saves each of them a null
// test.
CInventory& RequireInventory() {
    CInventory* inventory = AppGlobals::GetInventory();
    if (!inventory) throw engine::NullReferenceError("module 12: no inventory");
    return *inventory;
}

const CItemTable& RequireItems() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("module 12: no item table");
    return *items;
}

// May be null, so callers choose between skipping the redraw and raising an error.
CModule12Window* Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule12Window() : nullptr;
}

}  // namespace

void CModule12Controller::Awake() {
    CMainController::RegisterChildPart(CMainController::EPart::Module12Controller, this);
    Init();
}

CModule12Controller* CModule12Controller::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule12Controller() : nullptr;
}

void CModule12Controller::Init() {
    candidates_.clear();
    // Comes before the positions are replaced: if Init runs again while items are placed,
    // ResetRequest can still see them and ask for their return.
    ResetRequest();
    positions_ = {CModule12Position(0), CModule12Position(1), CModule12Position(2)};
    positionsMade_ = true;
}

// Positions are numbered 1 and 2 to match the messages. Element 0 of the array is never handed
// out, and any other number, or a call before Init, gives null.
CModule12Position* CModule12Controller::GetPosition(std::int32_t k) noexcept {
    if (!positionsMade_ || (k != 1 && k != 2)) return nullptr;
    return &positions_[static_cast<std::size_t>(k)];
}

// A source of 0 matches no position, so RebuildList never leaves out a slot on account of a zero
// id.
CModule12Position* CModule12Controller::FindPositionBySource(std::uint16_t source) noexcept {
    if (source == 0) return nullptr;
    for (std::int32_t k = 1; k <= 2; ++k)
        if (CModule12Position* p = GetPosition(k); p && p->Source == source) return p;
    return nullptr;
}

bool CModule12Controller::IsSlotPlaced(std::int32_t slotNumber) {
    const TItemSlot slot = RequireInventory().GetSlot(slotNumber);
    if (slot.IsEmpty()) return false;
    for (std::int32_t k = 1; k <= 2; ++k)
        if (const CModule12Position* p = GetPosition(k);
            p && p->ItemId == slot.ItemId && p->Source == static_cast<std::uint16_t>(slotNumber))
            return true;
    return false;
}

// An index outside the list gives an empty slot, so callers need no range check.
TItemSlot CModule12Controller::GetCandidate(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= candidates_.size()) return TItemSlot{};
    return candidates_[static_cast<std::size_t>(index)];
}

// Stores the mode before sorting, so RebuildList can sort its new list in the same way.
void CModule12Controller::SetViewMode(std::int32_t mode) {
    viewMode_ = mode;
    RequireInventory().SortSlots(mode, candidates_);
}

void CModule12Controller::Send(std::string message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 12: no connection");
    connection->SendPacketDefault(message);
}

// ---- messages

void CModule12Controller::HandleMessage(std::string_view message) {
    CPacketReader in(message, 1);
    // The first byte read picks the handler, which reads the rest from the same reader. Unknown
    // values are dropped.
    switch (in.ReadByte()) {
        case 1: OnResult(in); break;
        case 2: OnPlaced(in); break;
        case 3: OnCounts(in); break;
        case 4: OnCleared(); break;
        default: break;
    }
}

void CModule12Controller::OnResult(CPacketReader& in) {
    const std::uint8_t result = in.ReadByte();
    // All three values are read before the result is judged, so resultA_ and resultB_ are updated
    // for a failure as well.
    resultA_ = in.ReadUInt16();
    const std::uint16_t shown = in.ReadUInt16();
    resultB_ = in.ReadUInt16();
    if (result == 1) {
        AppGlobals::PlaySound(kResultSound, false);
    } else if (result == 3) {
        CModule12Window* window = Window();
        if (!window) throw engine::NullReferenceError("module 12: no window for the result");
        window->SetResult(shown);
        window->RefreshValueLabel();
        window->HideCountLabel();
    } else {
        PlacementTip(kTextFailed);
    }
}

// Fills a position from the inventory slot the message names. An item without a table row ends it
// before anything changes; a position other than 1 or 2 raises IndexOutOfRangeError.
void CModule12Controller::OnPlaced(CPacketReader& in) {
    const std::uint16_t slotNumber = in.ReadUInt16();
    const std::uint8_t position = in.ReadByte();
    const std::uint8_t count = in.ReadByte();
    const TItemSlot slot = RequireInventory().GetSlot(slotNumber);
    const CItemRow* row = RequireItems().GetRow(slot.ItemId);
    if (!row) return;
    CModule12Position placed;
    placed.ItemId = slot.ItemId;
    placed.Count = slot.Count;
    placed.Source = slot.UniqueId;
    CModule12Position* target = GetPosition(position);
    if (!target) throw engine::IndexOutOfRangeError(fmt::format("module 12: no position {}", position));
    target->CopyFrom(placed);
    // Set after the copy so that the message's count wins: for a slot of 20 and a message count of
    // 5, the position holds 5.
    target->Count = count;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CBagWindow* bag = hub ? hub->GetBagWindow() : nullptr) bag->RefreshTab();
    if (CModule12Window* window = Window())
        window->FillSlot(position, true);
}

// The message carries one count byte per position, starting at position 1. The bytes 3 and 0 set
// position 1 to 3 and empty position 2. Bytes past the second are still read, which is what lets
// the loop end.
void CModule12Controller::OnCounts(CPacketReader& in) {
    for (std::int32_t k = 1; in.Remaining() > 0; ++k) {
        const std::uint8_t count = in.ReadByte();
        CModule12Position* p = GetPosition(k);
        if (!p) continue;
        p->Count = count;
        if (count == 0) p->Clear();
        if (p->Count == 0)
            if (CModule12Window* window = Window()) window->FillSlot(k, false);
    }
}

void CModule12Controller::OnCleared() {
    // Both positions are emptied before the window is required, so the state is right even when
    // the missing window raises an error.
    ClearPosition(1);
    ClearPosition(2);
    CModule12Window* window = Window();
    if (!window) throw engine::NullReferenceError("module 12: no window for the cost");
    window->SetCost(0);
}

// ---- requests

void CModule12Controller::RequestCombine() {
    try {
        const CModule12Position* a = GetPosition(1);
        const CModule12Position* b = GetPosition(2);
        if (!a || !b || a->ItemId == 0 || b->ItemId == 0) {
            PlacementTip(kTextNeedsTwo);
            return;
        }
        // The message is the module byte, 1 and the combine value; the items themselves are not
        // named in it.
        std::string m{char(kModule), char(1)};
        CPacketCodec::AppendUInt16(m, combineValue_);
        Send(std::move(m));
    } catch (const std::exception&) {
        CScreenLogger::Log(std::string(kCombineFailed));
    }
}

bool CModule12Controller::SendSlotRequest(std::int32_t position, std::int32_t slotNumber) {
    try {
        // Position 0 asks for the first free one: with position 1 taken and 2 empty, it becomes 2.
        // With both taken the request is refused without a tip.
        if (position == 0) {
            for (std::int32_t k = 1; k <= 2 && position == 0; ++k)
                if (const CModule12Position* p = GetPosition(k); p && p->ItemId == 0) position = k;
            if (position == 0) return false;
        }
        if ((position != 1 && position != 2) || IsSlotPlaced(slotNumber)) return false;
        const TItemSlot slot = RequireInventory().GetSlot(slotNumber);
        if (slot.ItemId == 0) return false;
        const CItemTable& items = RequireItems();
        if (!items.GetRow(slot.ItemId)) {
            PlacementTip(kTextCannotPlace);
            return false;
        }
        requestedSource_ = slot.UniqueId;
        if (items.HasFlags(slot.ItemId, kUnplaceableFlag) != 0) {
            PlacementTip(kTextCannotPlace);
            return false;
        }
        // Sends the module byte, 2, the item's unique id, the position and the count. True means
        // only that the request was sent; OnPlaced fills the position when the reply comes.
        std::string m{char(kModule), char(2)};
        CPacketCodec::AppendUInt16(m, requestedSource_);
        m += static_cast<char>(position);
        m += static_cast<char>(slot.Count);
        Send(std::move(m));
        return true;
    } catch (const std::exception&) {
        CScreenLogger::Log(std::string(kSlotRequestFailed));
        return false;
    }
}

// Sends nothing when both positions are empty, so it can be called freely on opening, closing and
// reset. The positions stay filled here; OnCleared empties them.
void CModule12Controller::ReturnPlacedItems() {
    const CModule12Position* a = GetPosition(1);
    const CModule12Position* b = GetPosition(2);
    if (!a || !b || (a->ItemId == 0 && b->ItemId == 0)) return;
    Send(std::string{char(kModule), char(4)});
}

void CModule12Controller::RequestRemove(std::int32_t position) {
    const CModule12Position* p = GetPosition(position);
    if (!p || p->ItemId == 0) return;
    // Sent before the position is cleared, so if Send raises an error the item stays in its
    // position.
    Send(std::string{char(kModule), char(5), char(position)});
    ClearPosition(position);
}

void CModule12Controller::ClearPosition(std::int32_t position) {
    CModule12Position* p = GetPosition(position);
    if (!p) return;
    p->Clear();
    if (CModule12Window* window = Window()) window->FillSlot(position, false);
}

void CModule12Controller::RebuildList() {
    // Built from nothing on each call, so items placed or returned since the last call drop out or
    // come back.
    candidates_.clear();
    CInventory& inventory = RequireInventory();
    const CItemTable& items = RequireItems();
    const CDataTable19* table19 = CTableRegistry::GetTable19();
    for (std::int32_t n = 1; n <= CInventory::kMaxSlots; ++n) {
        const TItemSlot slot = inventory.GetSlot(n);
        const CItemRow* row = items.GetRow(slot.ItemId);
        if (!row || (row->Data().flags & kHiddenFlag) != 0) continue;
        // Without table 19 no item qualifies and the list stays empty.
        if (!table19 || !table19->GetRow(row->Data().listValue)) continue;
        if (FindPositionBySource(slot.UniqueId)) continue;
        // One candidate per item: the lower last byte, then the lower level byte.
        auto same = std::find_if(candidates_.begin(), candidates_.end(),
                                 [&](const TItemSlot& c) { return c.ItemId == slot.ItemId; });
        if (same == candidates_.end()) {
            candidates_.push_back(slot);
        } else if (slot.Grade < same->Grade || (slot.Grade == same->Grade && slot.Level < same->Level)) {
            // After grade 2 level 5, a slot of the same item with grade 2 level 3 takes its place,
            // and grade 1 level 9 would then replace that one, since grade is compared first. The
            // erase makes the iterator invalid, so it must not be used afterwards.
            candidates_.erase(same);
            candidates_.push_back(slot);
        }
    }
    // Goes through SetViewMode because replaced candidates were appended at the end and the list
    // needs sorting again.
    SetViewMode(viewMode_);
}

// Puts the view mode back to its default and empties the candidates without sorting, so the
// inventory is not needed here.
void CModule12Controller::ResetRequest() {
    requestedSource_ = 0;
    combineValue_ = 0;
    viewMode_ = kDefaultViewMode;
    candidates_.clear();
    ReturnPlacedItems();
}

void CModule12Controller::OpenView() {
    AppGlobals::AddToWindowStack(gameObject());
    ReturnPlacedItems();
}

// The items are asked back before the object is switched off.
void CModule12Controller::CloseView() {
    ReturnPlacedItems();
    gameObject()->SetActive(false);
}

void CModule12Controller::CloseHubWindowIfSet(bool flag) {
    if (!flag) return;
    if (CModule12Window* window = Window()) window->RequestClose();
}

void CModule12Controller::SetLocalPosition(float x, float y, float z) {
    transform()->set_localPosition(engine::Vector3(x, y, z));
}
