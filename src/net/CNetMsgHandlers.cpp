/*
 * Applies server messages about the player to the player records this component owns. A handler
 * that takes a raw message starts reading at byte 2, just past the module and command, and moves
 * one position through the fields, so reads must stay in wire order. Decoded values go through the
 * setters of the local record, the one at index 1, which exists between CreateRecords and
 * ReleaseRecords. The large player message fills most of that record at once, and the smaller
 * messages then change single fields. Standard exceptions are logged inside the handlers, so their
 * callers don't see them, and fields set before a failure keep their new values.
 */
#include "net/CNetMsgHandlers.h"

#include <fmt/format.h>

#include <cstdlib>
#include <exception>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "services/CCodePageConverter.h"

// The methods listed here take no message or other argument.
ENGINE_REGISTER(CNetMsgHandlers, ENGINE_METHOD(CreateRecords), ENGINE_METHOD(ReleaseRecords),
                ENGINE_METHOD(OnListIdsCleared));

namespace {

using Codec = CPacketCodec;

// A byte count and that many code-page bytes, as text.
std::string ReadText(std::string_view message, std::int32_t& position) {
    // The count is a single byte, so a text holds at most 255 bytes. It is read in its own
    // statement because both reads move the position and the bytes must come second.
    std::int32_t n = Codec::ReadByte(message, position);
    return CCodePageConverter::DecodeBytes(Codec::ReadBytes(message, position, n));
}

// Throws the codec's out-of-range error unless `count` items of `width`
// bytes remain, so a list never starts on a count the message cannot hold.
void RequireRemaining(std::string_view message, std::int32_t position, std::int64_t count, std::int64_t width) {
    // The sum is done in 64 bits so that no count can overflow it. With a 100-byte message at
    // position 90, 10 bytes remain: 2 items of 4 bytes pass, 3 items need 12 and throw. A count of
    // zero passes at the very end of the message.
    std::int64_t remaining = static_cast<std::int64_t>(message.size()) - position;
    if (count * width > remaining)
        throw engine::IndexOutOfRangeError(fmt::format("a list of {} x {} bytes at position {} runs past the end "
                                                       "of a {}-byte message",
                                                       count, width, position, message.size()));
}

}  // namespace

CNetMsgHandlers::CNetMsgHandlers() = default;
// Only the base part is copied. The records have a single owner, so a copy holds none until its
// own CreateRecords runs.
CNetMsgHandlers::CNetMsgHandlers(const CNetMsgHandlers& other) : engine::MonoBehaviour(other) {}
CNetMsgHandlers::~CNetMsgHandlers() = default;

// Returns null when there is no main controller or it carries no such component, so callers must
// check.
CNetMsgHandlers* CNetMsgHandlers::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CNetMsgHandlers>() : nullptr;
}

// The lookup for code outside this component: a missing controller, component or record gives null
// here, where GetLocalSession throws instead.
CPlayerInfo* CNetMsgHandlers::FindLocalSession() {
    CNetMsgHandlers* handlers = Find();
    return handlers ? handlers->GetRecord(1) : nullptr;
}

// The text is the id in square brackets, so id 120 gives [120].
std::string CNetMsgHandlers::GetText(std::int32_t id) { return fmt::format("[{}]", id); }

void CNetMsgHandlers::Awake() {
    CMainController::RegisterPart(CMainController::EPart::NetMsgHandlers, this);
    CreateRecords();
}
// Once the records are gone, GetRecord returns null and GetLocalSession throws, so a message
// handled later ends as a logged error instead of touching a freed record.
void CNetMsgHandlers::OnDestroy() { ReleaseRecords(); }

// Calling this again replaces both records and destroys the old ones, so a pointer taken earlier
// from GetRecord or FindLocalSession must not be kept across it. Index 1 is the local player and
// starts with a placeholder name until a message brings the real one.
void CNetMsgHandlers::CreateRecords() {
    records_[0] = std::make_unique<CPlayerInfo>(0);
    records_[1] = std::make_unique<CPlayerInfo>(1);
    records_[1]->SetName(std::string(kInitialName));
}

void CNetMsgHandlers::ReleaseRecords() {
    for (auto& record : records_) record.reset();
}

// Indices other than 0 and 1 give null, as does a record that has not been created or was
// released.
CPlayerInfo* CNetMsgHandlers::GetRecord(int index) const {
    return index >= 0 && index < 2 ? records_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The message handlers get the record through this call, so a missing record becomes an exception
// that their catch blocks log.
CPlayerInfo& CNetMsgHandlers::GetLocalSession() {
    if (!records_[1]) throw engine::NullReferenceError("CNetMsgHandlers: no local player record");
    return *records_[1];
}

// Reads the full player message field by field. There is no rollback: if the message ends early,
// the fields already read stay applied and the rest keep their old values. Adding, dropping or
// reordering a read shifts every field after it.
void CNetMsgHandlers::OnPlayerInfo(std::string_view message) {
    try {
        CPlayerInfo& p = GetLocalSession();
        // The ids in this message replace the old list instead of extending it. The clearing comes
        // before the first read, so even a message that fails at once leaves the list empty.
        p.ClearListedIds();
        std::int32_t pos = 2;
        std::uint16_t counter = Codec::ReadUInt16(message, pos);
        p.SetName(ReadText(message, pos));
        p.accountId = ReadText(message, pos);
        p.playerId = Codec::ReadInt32(message, pos);
        p.SetLevel(Codec::ReadByte(message, pos));
        p.SetCurrency1(Codec::ReadUInt32(message, pos));
        p.SetCurrency2(Codec::ReadUInt32(message, pos));
        p.SetStat1(Codec::ReadUInt16(message, pos));
        p.SetStat2(Codec::ReadUInt16(message, pos));
        p.SetStat3(Codec::ReadUInt16(message, pos));
        p.SetStat4(Codec::ReadUInt16(message, pos));
        p.SetStat5(Codec::ReadUInt16(message, pos));
        p.SetModule21Value(Codec::ReadInt32(message, pos));
        p.SetModule21Flag(Codec::ReadByte(message, pos));
        p.SetModule21Mode(Codec::ReadByte(message, pos));
        p.SetStanding(Codec::ReadUInt16(message, pos));
        p.SetIntValue1(Codec::ReadInt32(message, pos));
        p.SetReserve(Codec::ReadUInt16(message, pos));
        p.SetIntValue2(Codec::ReadInt32(message, pos));
        p.SetReserveMax(Codec::ReadUInt16(message, pos));
        p.SetExp(Codec::ReadUInt32(message, pos));
        // The threshold is computed from the stored level, so this must follow SetLevel above.
        p.SetExpToNextLevel(CPlayerInfo::ComputeExpThreshold(p.GetLevel()));
        p.SetShortValue1(Codec::ReadUInt16(message, pos));
        p.SetShortValue2(Codec::ReadUInt16(message, pos));
        p.SetShortValue3(Codec::ReadUInt16(message, pos));
        p.SetNoticeFlag(Codec::ReadByte(message, pos));
        std::uint8_t guideValue = Codec::ReadByte(message, pos);
        p.SetGrade(Codec::ReadByte(message, pos));
        p.SetModule35Value(Codec::ReadByte(message, pos));
        p.SetModule27Byte(Codec::ReadByte(message, pos));
        p.SetModule24FlagA(Codec::ReadByte(message, pos));
        p.SetModule24FlagB(Codec::ReadByte(message, pos));
        // Kind 25 sets the module 37 tier, so the value takes the same path here as in a later
        // single update.
        ApplyNumberedUpdate(25, Codec::ReadByte(message, pos), false);
        p.SetThresholdPoints(Codec::ReadUInt16(message, pos));
        p.SetModule10Option(Codec::ReadByte(message, pos));

        std::uint8_t idCount = Codec::ReadByte(message, pos);
        // Checked before the loop, so a count too large for the message adds no ids at all instead
        // of some of them.
        RequireRemaining(message, pos, idCount, 4);
        for (int i = 0; i < idCount; ++i) p.AddListedId(Codec::ReadInt32(message, pos));
        std::uint8_t countA = Codec::ReadByte(message, pos);
        RequireRemaining(message, pos, countA, 1);
        // Status positions start at 1, so a count of 3 fills positions 1, 2 and 3. The index is an
        // int because a one-byte index could never exceed a count of 255 and the loop would not
        // end.
        for (int i = 1; i <= countA; ++i) p.SetStatusByteA(i, Codec::ReadByte(message, pos));
        p.SetModule19Flag(Codec::ReadByte(message, pos));
        p.SetModule19Value(Codec::ReadInt32(message, pos));
        std::uint8_t countB = Codec::ReadByte(message, pos);
        RequireRemaining(message, pos, countB, 1);
        for (int i = 1; i <= countB; ++i) p.SetStatusByteB(i, Codec::ReadByte(message, pos));
        p.SetExtraValue(Codec::ReadByte(message, pos));
        ReadLevelLimits(message, pos);

        if (CManagerHub* hub = AppGlobals::GetHub()) {
            // The counter was the first field read but is handed over last, so a message that
            // fails part-way leaves the hub's counter unchanged.
            hub->SetCounter(counter);
            // The module 19 and 14 windows, the signed web request, the group
            // window, the login flow's connect state (9) and the guide value
            // join here with their subsystems.
            (void)guideValue;
        }
        // The daily flag, the per-account settings and the analytics identity
        // and session of a login join here with their subsystems.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Unlike the texts in the player message, the name here has a four-byte length, so ReadText can't
// be used.
void CNetMsgHandlers::OnRename(std::string_view message) {
    try {
        std::int32_t pos = 2;
        std::int32_t n = Codec::ReadInt32(message, pos);
        GetLocalSession().SetName(CCodePageConverter::DecodeBytes(Codec::ReadBytes(message, pos, n)));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Sets one or two currencies to new totals, not differences. Kinds 1 and 2 carry one amount for
// the currency of that number, kind 3 carries both, and kind 4 sets currency 3. Other kinds change
// nothing. Each announcement comes before its setter because it needs the old amount from the
// record.
void CNetMsgHandlers::OnAmounts(std::string_view message) {
    try {
        std::int32_t pos = 2;
        bool announce = Codec::ReadBool(message, pos);
        std::uint8_t kind = Codec::ReadByte(message, pos);
        std::uint32_t amount = Codec::ReadUInt32(message, pos);
        CPlayerInfo& p = GetLocalSession();
        switch (kind) {
            case 1:
                if (announce) AnnounceAmountChange(1, p.GetCurrency1(), amount);
                p.SetCurrency1(amount);
                break;
            case 2:
                if (announce) AnnounceAmountChange(2, p.GetCurrency2(), amount);
                p.SetCurrency2(amount);
                break;
            case 3: {
                // Read before either setter runs, so a message without its second amount changes
                // neither currency.
                std::uint32_t second = Codec::ReadUInt32(message, pos);
                if (announce) {
                    AnnounceAmountChange(1, p.GetCurrency1(), amount);
                    AnnounceAmountChange(2, p.GetCurrency2(), second);
                }
                p.SetCurrency1(amount);
                p.SetCurrency2(second);
                break;
            }
            case 4:
                if (announce) AnnounceAmountChange(4, p.GetCurrency3(), amount);
                p.SetCurrency3(amount);
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnFlagByteC(std::string_view message) {
    try {
        std::int32_t pos = 2;
        GetLocalSession().SetGrade(Codec::ReadByte(message, pos));
        // The module 27 window refreshes its entries here once it exists.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Only target 0 is applied; an update for another target is dropped without a log line.
void CNetMsgHandlers::OnNumberedUpdate(std::uint16_t target, std::uint8_t kind, std::uint32_t value, bool effect) {
    try {
        if (target == 0) ApplyNumberedUpdate(kind, value, effect);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Throws when the local record is missing, so callers need their own catch, as both callers here
// have.
void CNetMsgHandlers::ApplyNumberedUpdate(std::uint8_t kind, std::uint32_t value, bool effect) {
    CPlayerInfo& p = GetLocalSession();
    // Each kind passes only its field's width to the setter; 16-bit kinds
    // keep the low 16 bits even where the field is wider.
    const auto low16 = static_cast<std::int32_t>(value & 0xFFFF);
    // A value of 300 comes through as 44, since only the lowest eight bits are kept.
    const auto low8 = static_cast<std::int32_t>(value & 0xFF);
    (void)effect;  // the effect tips of kinds 2 to 4 need the main window, built later
    switch (kind) {
        case 1: p.SetIntValue1(low16); break;
        case 2: p.SetReserve(low16); break;
        case 3: p.SetStat1(low16); break;
        case 4: p.SetStat3(low16); break;
        case 5: p.SetStat2(low16); break;
        case 6: p.SetStat4(low16); break;
        case 7: p.SetIntValue2(low16); break;
        case 8: p.SetReserveMax(low16); break;
        case 9: p.SetCurrency1(low16); break;
        case 10: p.SetCurrency2(low16); break;
        case 11: p.SetLevel(low8); break;
        case 12: p.SetExp(low8); break;
        case 13: p.SetStat5(low16); break;
        case 14:
            // This kind takes all 32 bits. A stored value of 2 or more also resets the mode to 0,
            // while 0, 1 and negative values leave the mode as it was.
            p.SetModule21Value(static_cast<std::int32_t>(value));
            if (p.GetModule21Value() >= 2) p.SetModule21Mode(0);
            break;
        case 15: p.SetStanding(low16); break;
        case 18: p.SetLevelCap(low8); break;
        case 20: p.SetModule27Byte(low8); break;
        case 22: p.SetModule19Flag(low8); break;
        case 23: p.SetModule24FlagB(low8); break;
        case 24: p.SetModule19Value(static_cast<std::int32_t>(value)); break;
        case 25: p.SetModule37Tier(low8); break;
        case 26: p.SetModule10Option(low8); break;
        default: break;
    }
}

void CNetMsgHandlers::OnLevelUp(std::string_view message) {
    try {
        CPlayerInfo& p = GetLocalSession();
        std::int32_t pos = 2;
        p.SetLevel(Codec::ReadByte(message, pos));
        p.SetExp(Codec::ReadUInt32(message, pos));
        // Must follow SetLevel, because the threshold belongs to the new level.
        p.SetExpToNextLevel(CPlayerInfo::ComputeExpThreshold(p.GetLevel()));
        // The level-up tip (text kTextLevelUp and the level) is shown outside
        // battles once the hub's battle controller and the tips exist.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnListIdAdded(std::string_view message) {
    try {
        std::int32_t pos = 2;
        GetLocalSession().AddListedId(Codec::ReadInt32(message, pos));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnListIdsCleared() {
    try {
        GetLocalSession().ClearListedIds();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnPositionA(std::string_view message) {
    try {
        std::int32_t pos = 2;
        // The two bytes go into locals first: C++ does not fix the order in which call arguments
        // are evaluated, so two reads inside one call could swap position and value.
        std::uint8_t position = Codec::ReadByte(message, pos);
        std::uint8_t value = Codec::ReadByte(message, pos);
        GetLocalSession().SetStatusByteA(position, value);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnPositionB(std::string_view message) {
    try {
        std::int32_t pos = 2;
        std::uint8_t position = Codec::ReadByte(message, pos);
        std::uint8_t value = Codec::ReadByte(message, pos);
        GetLocalSession().SetStatusByteB(position, value);
        // The daily flag's date check follows here once it exists.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnProgressPoint(std::string_view message) {
    try {
        std::int32_t pos = 2;
        // The message carries four bytes but only the low 16 bits are kept, the width this field
        // has in the player message. For example, 65541 is stored as 5.
        GetLocalSession().SetThresholdPoints(Codec::ReadInt32(message, pos) & 0xFFFF);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Either way, the pairs are taken from the caller's position. Without a table, the fallback still
// steps over them: a two-byte count, then three bytes a pair, so 4 pairs take 14 bytes in all.
void CNetMsgHandlers::ReadLevelLimits(std::string_view message, std::int32_t& position) {
    if (CLevelLimitTable* limits = CLevelLimitTable::Get()) {
        limits->ReadPairs(message, position);
        return;
    }
    std::uint16_t count = Codec::ReadUInt16(message, position);
    RequireRemaining(message, position, count, 3);
    // Without the registry's level limit table the pairs are read and dropped.
    for (int i = 0; i < count; ++i) {
        Codec::ReadUInt16(message, position);
        Codec::ReadByte(message, position);
    }
}

// Builds the line for a currency change, or an empty text when the amount is unchanged or the kind
// is not 1, 2 or 4. Going from 100 to 250 gives the increase text with 150; going from 250 to 100
// gives the decrease text, also with 150, because the direction is told by the text and not by a
// sign.
std::string CNetMsgHandlers::BuildAmountChangeText(std::int32_t kind, std::int64_t oldAmount,
                                                   std::int64_t newAmount) {
    std::int32_t kindText = kind == 1 ? kTextKind1 : kind == 2 ? kTextKind2 : kind == 4 ? kTextKind4 : 0;
    if (kindText == 0 || oldAmount == newAmount) return {};
    auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(newAmount - oldAmount));
    // Widened to 64 bits first, because the lowest 32-bit value, -2147483648, has no positive
    // counterpart in 32 bits.
    std::int64_t shown = std::llabs(static_cast<std::int64_t>(difference));
    return fmt::format("{}{}{}{}{}", GetText(difference > 0 ? kTextIncrease : kTextDecrease), kTipSeparator, shown,
                       kTipSuffix, GetText(kindText));
}

void CNetMsgHandlers::AnnounceAmountChange(std::int32_t kind, std::int64_t oldAmount, std::int64_t newAmount) {
    std::string text = BuildAmountChangeText(kind, oldAmount, newAmount);
    // The plain tip shows `text` once the tip manager exists.
    (void)text;
}

bool CNetMsgHandlers::IsStatusViewShown() const {
    // The main window, the session information window and the module 21
    // window answer here once they exist; without them nothing shows status.
    return false;
}
