/*
 * Keeps two bit sets of ids up to date from server messages and answers whether an id is set. The
 * command byte picks a full replacement or a single-byte patch, and lookups turn an id into a byte
 * and bit of the same arrays. The kind lists are built separately from table 31, so counts by kind
 * stay 0 until BuildKindLists has run.
 */
#include "player/CModule28Data.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable31.h"
#include "engine/objects/Errors.h"
#include "net/CPacketReader.h"

namespace {

constexpr std::size_t kLastFlagByte = CModule28Data::kFlagBytes - 1;

// Index 0 passes and lands in the unused byte, which Read never looks at.
std::size_t ByteIndex(CPacketReader& in) {
    const std::uint16_t k = in.ReadUInt16();
    if (k > kLastFlagByte)
        throw engine::IndexOutOfRangeError(fmt::format("module 28: byte index {} is outside 0 to {}", k, kLastFlagByte));
    return k;
}

}  // namespace

void CModule28Data::OnModule28(std::string_view message) {
    CPacketReader reader(message);
    OnModule28(reader);
}

void CModule28Data::OnModule28(CPacketReader& in) {
    const std::string_view message = in.GetMessage();
    // The command is the second byte, so shorter messages must be refused before message[1] is
    // touched.
    if (message.size() < 2) throw engine::IndexOutOfRangeError("module 28: message without a command");
    in.SetPosition(CPacketReader::kFieldsStart);
    switch (static_cast<std::uint8_t>(message[1])) {
        case 1:
            // Both sets are zeroed before reading, so a message cut short leaves zeros, not old
            // flags, in the bytes it did not reach.
            for (std::size_t k = 1; k <= kLastFlagByte; ++k) first_[k] = second_[k] = 0;
            for (std::size_t k = 1; k <= kLastFlagByte; ++k) first_[k] = in.ReadByte();
            for (std::size_t k = 1; k <= kLastFlagByte; ++k) second_[k] = in.ReadByte();
            break;
        case 2: {
            const std::size_t k = ByteIndex(in);
            first_[k] = in.ReadByte();
            break;
        }
        case 3: {
            const std::size_t k = ByteIndex(in);
            second_[k] = in.ReadByte();
            break;
        }
        default: break;
    }
}

bool CModule28Data::Overridden() const noexcept { return debugOverride_ && AppGlobals::DebugFlag != 0; }

// Ids count from 1, bits from 0. Id 10 gives n = 9, so byte 2, bit 1; id 1000 gives byte 125, bit
// 7.
bool CModule28Data::Read(const TFlags& flags, std::int32_t id) {
    if (id < 1 || id > kMaxId) return false;
    const auto n = static_cast<std::size_t>(id - 1);
    return (flags[n / 8 + 1] >> (n % 8)) & 1u;
}

bool CModule28Data::IsSet(std::int32_t id) const {
    // Tested before the override, so id 0 stays unset even in debug mode.
    if (id == 0) return false;
    return Overridden() || Read(first_, id);
}

bool CModule28Data::IsSetSecond(std::int32_t id) const {
    if (id == 0) return false;
    return Overridden() || Read(second_, id);
}

bool CModule28Data::IsSetSecondForKey(std::int32_t key) const {
    const CDataTable31* table = CTableRegistry::GetTable31();
    // The range check comes before the narrowing cast; otherwise key 65537 would be looked up as
    // 1.
    if (!table || key < 0 || key > 0xFFFF) return false;
    return IsSetSecond(table->FindIdByLinkedItem(static_cast<std::uint16_t>(key)));
}

const std::vector<std::uint16_t>* CModule28Data::GetListByKind(std::int32_t kind) const {
    if (kind < 1 || kind > 3) return nullptr;
    return &kindLists_[static_cast<std::size_t>(kind - 1)];
}

std::int32_t CModule28Data::CountByKind(std::int32_t kind) const {
    const auto* list = GetListByKind(kind);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Counts against the first set only.
std::int32_t CModule28Data::CountSetByKind(std::int32_t kind) const {
    const auto* list = GetListByKind(kind);
    if (!list) return 0;
    std::int32_t count = 0;
    for (std::uint16_t id : *list)
        if (IsSet(id)) ++count;
    return count;
}

void CModule28Data::BuildKindLists() {
    if (const CDataTable31* table = CTableRegistry::GetTable31()) BuildKindLists(*table);
    else
        for (auto& list : kindLists_) list.clear();
}

void CModule28Data::BuildKindLists(const CDataTable31& table) { table.FillModeLists(kindLists_); }
