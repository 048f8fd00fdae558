/*
 * Holds the local player's module 18 progress as the server last sent it and makes the module 18
 * window follow it. A message overwrites the three stored fields, then Refresh asks for the
 * current row, which runs the readiness check, and the window is opened, redrawn or closed by the
 * result. The check is more than a query: at a completed gate it sends a request, so Refresh can
 * put a packet on the wire. The two send functions change no local state; the stored step moves
 * when a message arrives.
 */
#include "features/module18/CModule18State.h"

#include <string>

#include "battle/CLayoutGridPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable20.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module18/CModule18Window.h"
#include "ui/CWindowRegistry.h"

namespace {

void SendModule18(std::string message) {
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(message);
}

}  // namespace

CModule18State::CModule18State() : data_(std::make_unique<CModule18Data>()) {}
CModule18State::~CModule18State() = default;

void CModule18State::OnModule18Message(std::string_view message) {
    // No command byte: the fields start right after the module byte.
    CPacketReader reader(message, 1);
    // The fields go to locals first, so a read that throws would leave the old step, gate and mask
    // in place as a matching set.
    const auto step = static_cast<std::int16_t>(reader.ReadUInt16());
    const auto gate = static_cast<std::int16_t>(reader.ReadUInt16());
    const std::uint8_t taken = reader.ReadByte();
    data_->StepId = step;
    data_->GateId = gate;
    data_->TakenMask = taken;
    Refresh();
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CLayoutGridPanel* panel = hub->GetLayoutGridPanel()) panel->Refresh(false);
}

CDataTable20* CModule18State::GetStepTable() {
    // Fetched on first use and then kept; as long as the registry has none, each call asks again.
    if (!stepTable_) stepTable_ = CTableRegistry::GetTable20();
    return stepTable_.get();
}

std::size_t CModule18State::GetStepRowCount() {
    const CDataTable20* table = GetStepTable();
    return table ? table->GetRowArrayLength() : 0;
}

bool CModule18State::CheckReady() {
    const std::size_t rows = GetStepRowCount();
    // With rows 1 to 4 and the empty row 0 the array length is 5, so StepId 5 means that no step
    // is left.
    if (rows == 0 || static_cast<std::size_t>(data_->StepId) == rows) return false;
    if (data_->GateId == 0) return true;
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* gate =
        table ? table->GetGateRow(data_->StepId, static_cast<std::uint16_t>(data_->GateId)) : nullptr;
    if (!gate) return false;
    const CPlayerInfo* player = AppGlobals::GetSession();
    // The result stays false even after sending. The server's answer comes back through
    // OnModule18Message, whose Refresh runs this check again.
    if (player && player->GetUnlockTree().GetEntryState(gate->Data().key2) == 2)
        SendModule18(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCommandPassGate));
    return false;
}

const CDataTable20Row* CModule18State::GetCurrentRow() {
    if (!CheckReady()) return nullptr;
    if (static_cast<std::size_t>(data_->StepId) == GetStepRowCount()) return nullptr;
    const CDataTable20* table = GetStepTable();
    const CDataTable20Row* row = table ? table->GetRow(data_->StepId) : nullptr;
    if (!row) return nullptr;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player || !player->GetUnlockTree().ArePrerequisitesUnlocked(row->Data().id)) return nullptr;
    return row;
}

void CModule18State::Refresh() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule18Window* window = hub ? hub->GetModule18Window() : nullptr;
    const CDataTable20Row* row = GetCurrentRow();
    if (row) {
        // A window without a root counts as not open. This path goes through the registry by name
        // and does not hand the row over.
        if (!window || !window->GetRoot()) {
            if (CModule18Window::ShouldShow())
                if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
                    registry->OpenWindow(CModule18Window::kWindowName, 0);
        } else {
            window->ShowRow(*row);
        }
    } else if (window && window->GetRoot()) {
        window->RequestClose();
    }
}

void CModule18State::SendChoice(std::uint16_t entryId) {
    SendModule18(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCommandChoice) +
         CPacketCodec::EncodeUInt16(entryId));
}

void CModule18State::SendTaken(std::uint8_t taken) {
    SendModule18(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCommandTaken) + CPacketCodec::EncodeByte(taken));
}
