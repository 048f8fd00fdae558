/*
 * Applies module 33 messages to a map of values per key, a level and a few state bytes, and
 * answers queries from them. OnModule33Message reads the command byte and passes the same reader
 * on, so each handler continues where the last read stopped. A single value that grows is also
 * passed on as a window entry, whereas the full load fills the map silently. RequestClaim only
 * sends a request and changes no stored value.
 */
#include "features/module33/CModule3SubState.h"

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17Context.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "screens/module17/CModule17Window.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module33/CModule33Window.h"

ENGINE_REGISTER(CModule3SubState);

void CModule3SubState::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module3SubState, this);
}

CModule3SubState* CModule3SubState::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule3SubState() : nullptr;
}

void CModule3SubState::OnModule33Message(std::string_view message) {
    CPacketReader in(message, 1);
    switch (in.ReadByte()) {
    case kCmdAll: OnAll(in); return;
    case kCmdValue: OnValue(in); return;
    case kCmdLevel: OnLevel(in); return;
    case kCmdShow: OnShow(); return;
    case kCmdStateBytes:
        // Starts at 1, so the message carries five bytes for indices 1 to 5. Byte 0 is not touched
        // here; OnStateByte can set it.
        for (std::size_t i = 1; i < kStateByteCount; ++i) stateBytes_[i] = in.ReadByte();
        return;
    case kCmdStateByte: OnStateByte(in); return;
    default: return;
    }
}

void CModule3SubState::OnAll(CPacketReader& in) {
    const CDataTable33* table = CTableRegistry::GetTable33();
    // The table tells how many value bytes belong to each key, so without its rows the message
    // cannot be split and is ignored, level included.
    if (!table || !table->HasRows()) return;
    level_ = in.ReadByte();
    while (in.Remaining() > 0) {
        const std::uint8_t key = in.ReadByte();
        const CDataTable33Row* row = table->GetRowByKey(key);
        // With no row the length of this key's block is unknown and the rest cannot be read in
        // step. Keys already read keep their new values.
        if (!row) {
            CScreenLogger::LogError(fmt::format("{}{}", kUnknownKeyText, key));
            return;
        }
        TValues& values = entries_[key];
        const std::uint8_t n = row->Data().maximum;
        // A maximum of 3 puts the next three bytes at indices 1, 2 and 3. The 32-bit counter lets
        // the loop end at a maximum of 255, where a byte would wrap to 0.
        for (std::uint32_t i = 1; i <= n; ++i) values[static_cast<std::uint8_t>(i)] = in.ReadByte();
    }
}

void CModule3SubState::OnValue(CPacketReader& in) {
    const std::uint8_t key = in.ReadByte();
    const std::uint8_t index = in.ReadByte();
    const std::uint8_t value = in.ReadByte();
    TValues& values = entries_[key];
    // An absent index is created as 0, so a first value counts as growth in full.
    std::uint8_t& stored = values[index];
    const std::uint8_t old = stored;
    stored = value;
    // Going from 2 to 5 reports an increase of 3; an equal or lower value is stored without a
    // window entry.
    if (value > old) {
        const auto increase = static_cast<std::uint8_t>(value - old);
        if (CModule17Context* context = CModule17Context::Find(); context && context->IsBlocked())
            context->QueueWindowEntry(key, index, increase);
        else CModule17Window::Require().AddEntry(key, index, increase);
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) {
        if (CModule33Window* collections = hub->GetModule33Window()) collections->RefreshCategory(key);
        if (CModule19Window* window = hub->GetModule19Window(); window && window->IsShown())
            window->UpdateCountLabel(key);
    }
}

void CModule3SubState::OnLevel(CPacketReader& in) {
    // Only tested against zero, so any non-zero value opens the window, after the new level has
    // been stored.
    const auto open = static_cast<std::int16_t>(in.ReadUInt16());
    level_ = in.ReadByte();
    if (open != 0) CModule17Window::Require().OpenFor(nullptr, true);
}

void CModule3SubState::OnShow() {
    CManagerHub* hub = AppGlobals::GetHub();
    // Nothing opens over a shown battle. Without a hub or battle controller, no battle counts as
    // shown.
    if (const CBattleController* battle = hub ? hub->GetBattleController() : nullptr; battle && battle->IsBattleShown())
        return;
    CModule17Window& window = CModule17Window::Require();
    if (window.IsAvailable() > 0) window.OpenFor(nullptr, false);
}

void CModule3SubState::OnStateByte(CPacketReader& in) {
    const std::uint8_t index = in.ReadByte();
    const std::uint8_t value = in.ReadByte();
    // Indices 0 to 5 exist; a larger one fails before anything is written.
    if (index >= kStateByteCount)
        throw engine::IndexOutOfRangeError(fmt::format("module 33 state: state byte {}", index));
    stateBytes_[index] = value;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule33Window* collections = hub ? hub->GetModule33Window() : nullptr; collections && collections->IsShown())
        collections->RefreshClaimState(index);
}

std::uint8_t CModule3SubState::GetValue(std::uint8_t key, std::uint8_t index) const {
    // Looks up with find, because operator[] would add the missing key and change what GetKeyCount
    // returns.
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return 0;
    const auto value = entry->second.find(index);
    return value == entry->second.end() ? 0 : value->second;
}

std::uint8_t CModule3SubState::CountSet(std::uint8_t key) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return 0;
    std::uint8_t count = 0;
    for (const auto& [index, value] : entry->second)
        if (value != 0) ++count;
    return count;
}

void CModule3SubState::RequestClaim(std::uint8_t key, std::uint8_t required) {
    const std::uint8_t count = CountSet(key);
    // The test for 0 matters when `required` is 0: a key without set values is still not claimed.
    // With `required` 3, two set values send nothing and three send the bytes 33, 3 and the key.
    if (count == 0 || count < required) return;
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 33 state: no connection");
    std::string request = CPacketCodec::EncodeByte(kModule);
    request += CPacketCodec::EncodeByte(kCmdClaim);
    request += CPacketCodec::EncodeByte(key);
    connection->SendPacketDefault(request);
}
