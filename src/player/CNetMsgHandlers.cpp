/*
 * Parses server messages into the local player's record and passes some of the new values on to
 * other parts of the game. Most handlers read their fields in wire order, write them straight into
 * record 1 and log any exception instead of letting it escape. Values stored before a failure
 * therefore stay, and later ones keep their old content. The records exist only between
 * CreateRecords and ReleaseRecords, which Awake and OnDestroy call; a message outside that span is
 * logged as an error. Numbered updates share one routine, which the player information message
 * also uses for one of its fields.
 */
#include "player/CNetMsgHandlers.h"

#include <fmt/format.h>

#include <cstdlib>
#include <exception>

#include "assets/CAccountSettings.h"
#include "battle/CDailyFlag.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "data/tables/CLevelLimitTable.h"
#include "engine/objects/Errors.h"
#include "features/module37/CModule37Controller.h"
#include "guide/CGuideController.h"
#include "net/CPacketReader.h"
#include "platform/CAnalytics.h"
#include "player/CPlayerInfo.h"
#include "services/CSignedWebRequest.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module21/CModule21Window.h"

ENGINE_REGISTER(CNetMsgHandlers, ENGINE_METHOD(CreateRecords), ENGINE_METHOD(ReleaseRecords),
                ENGINE_METHOD(OnListIdsCleared));

CNetMsgHandlers::CNetMsgHandlers() = default;
// Only the base is copied, since the records are held by unique_ptr. The new component's records
// are empty until CreateRecords runs on it.
CNetMsgHandlers::CNetMsgHandlers(const CNetMsgHandlers& other) : engine::MonoBehaviour(other) {}
// Defined here because the header only forward-declares CPlayerInfo, and destroying the unique_ptr
// members needs the complete type.
CNetMsgHandlers::~CNetMsgHandlers() = default;

CNetMsgHandlers* CNetMsgHandlers::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CNetMsgHandlers>() : nullptr;
}

// Returns null both when the component is missing and when its records have been released, so
// callers need a single check. GetLocalSession throws instead.
CPlayerInfo* CNetMsgHandlers::FindLocalSession() {
    CNetMsgHandlers* handlers = Find();
    return handlers ? handlers->GetRecord(1) : nullptr;
}

void CNetMsgHandlers::Awake() {
    CMainController::RegisterPart(CMainController::EPart::NetMsgHandlers, this);
    CreateRecords();
}
void CNetMsgHandlers::OnDestroy() { ReleaseRecords(); }

// Calling this again replaces both records, which destroys the old ones and leaves pointers from
// GetRecord or FindLocalSession dangling. Record 1 is the local player's and starts with a
// placeholder name until a message sets the real one.
void CNetMsgHandlers::CreateRecords() {
    records_[0] = std::make_unique<CPlayerInfo>(0);
    records_[1] = std::make_unique<CPlayerInfo>(1);
    records_[1]->SetName(std::string(kInitialName));
}

void CNetMsgHandlers::ReleaseRecords() {
    for (auto& record : records_) record.reset();
}

// An index other than 0 or 1 gives null, as does a released record.
CPlayerInfo* CNetMsgHandlers::GetRecord(int index) const {
    return index >= 0 && index < 2 ? records_[static_cast<std::size_t>(index)].get() : nullptr;
}

CPlayerInfo& CNetMsgHandlers::GetLocalSession() {
    if (!records_[1]) throw engine::NullReferenceError("CNetMsgHandlers: no local player record");
    return *records_[1];
}

// Reads the whole login record in one pass. Each read moves the reader on, so the order and width
// of the reads are the message format: adding, dropping or swapping one shifts every field after
// it. If a read throws, the remaining fields and the hub, settings and user id steps are skipped,
// but the analytics session below still starts.
void CNetMsgHandlers::OnPlayerInfo(std::string_view message) {
    try {
        CPlayerInfo& p = GetLocalSession();
        // Emptied first so ids from an earlier message do not mix with those added below. This
        // happens before any field is read, so even an unreadable message leaves the list empty.
        p.ClearListedIds();
        CPacketReader in(message);
        // Held in a local until the hub is known to exist further down.
        std::uint16_t counter = in.ReadUInt16();
        p.SetName(in.ReadText());
        p.accountId = in.ReadText();
        p.playerId = in.ReadInt32();
        p.SetLevel(in.ReadByte());
        p.SetCurrency1(in.ReadUInt32());
        p.SetCurrency2(in.ReadUInt32());
        p.SetStat1(in.ReadUInt16());
        p.SetStat2(in.ReadUInt16());
        p.SetStat3(in.ReadUInt16());
        p.SetStat4(in.ReadUInt16());
        p.SetStat5(in.ReadUInt16());
        p.SetModule21Value(in.ReadInt32());
        p.SetModule21Flag(in.ReadByte());
        p.SetModule21Mode(in.ReadByte());
        p.SetStanding(in.ReadUInt16());
        p.SetIntValue1(in.ReadInt32());
        p.SetReserve(in.ReadUInt16());
        p.SetIntValue2(in.ReadInt32());
        p.SetReserveMax(in.ReadUInt16());
        p.SetExp(in.ReadUInt32());
        // Not part of the message: the threshold is computed from the level, so the level must be
        // stored first.
        p.SetExpToNextLevel(CPlayerInfo::ComputeExpThreshold(p.GetLevel()));
        p.SetShortValue1(in.ReadUInt16());
        p.SetShortValue2(in.ReadUInt16());
        p.SetShortValue3(in.ReadUInt16());
        p.SetNoticeFlag(in.ReadByte());
        // Kept aside because it belongs to the guide controller, not to the player record.
        std::uint8_t guideValue = in.ReadByte();
        p.SetGrade(in.ReadByte());
        p.SetModule35Value(in.ReadByte());
        p.SetModule27Byte(in.ReadByte());
        p.SetModule24FlagA(in.ReadByte());
        p.SetModule24FlagB(in.ReadByte());
        // Goes through the numbered update so that the module 37 tier parts are refreshed along
        // with the stored tier. That refresh runs here in mid-message, when the fields read below
        // still hold their earlier values.
        ApplyNumberedUpdate(25, in.ReadByte(), false);
        p.SetThresholdPoints(in.ReadUInt16());
        p.SetModule10Option(in.ReadByte());

        // The argument matches the byte width of one element: 4 for an Int32 id here, 1 for the
        // status bytes below.
        const std::uint8_t idCount = in.ReadByteCount(4);
        for (int i = 0; i < idCount; ++i) p.AddListedId(in.ReadInt32());
        const std::uint8_t countA = in.ReadByteCount(1);
        // Status positions count from 1, so a count of 3 fills positions 1, 2 and 3 and leaves
        // higher ones as they were.
        for (int i = 1; i <= countA; ++i) p.SetStatusByteA(i, in.ReadByte());
        p.SetModule19Flag(in.ReadByte());
        p.SetModule19Value(in.ReadInt32());
        const std::uint8_t countB = in.ReadByteCount(1);
        for (int i = 1; i <= countB; ++i) p.SetStatusByteB(i, in.ReadByte());
        p.SetExtraValue(in.ReadByte());
        // Continues with the same reader, so every field above must already have been consumed.
        ReadLevelLimits(in);

        // Runs only after the full message has been read, so these parts see a complete record.
        // Each is optional and skipped when absent.
        if (CManagerHub* hub = AppGlobals::GetHub()) {
            // The module 19 window's transition flag is cleared here once it exists.
            hub->SetCounter(counter);
            if (CSignedWebRequest* web = hub->GetSignedWebRequest()) web->SetIdentity(p.accountId, counter);
            // The guide flags of the record.
            if (CGuideController* guide = hub->GetGuideController()) guide->SetServerFlags(guideValue);
            // The player's group text, kept on the device, goes out again.
            if (CGroupWindow* group = hub->GetGroupWindow()) group->SendSavedText();
            // The module 14 window's seen ids, kept on the device per account.
            if (CModule14Window* module14 = hub->GetModule14Window()) module14->ReloadSeenList();
            // The login flow's connect state (9) joins here with its subsystem.
        }
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CDailyFlag* daily = mc->GetDailyFlag()) daily->CheckDate();
        if (CAccountSettings* settings = AppGlobals::GetAccountSettings()) settings->LoadSwitches();
        CAnalytics::SetUserId(p.accountId);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Whatever failed above, the login's analytics session starts.
    CAnalytics::BeginSession();
    CAnalytics::LogEvent(CAnalytics::kSessionEvent);
    (void)CAnalytics::IsDisabled();
}

void CNetMsgHandlers::OnRename(std::string_view message) {
    try {
        CPacketReader in(message);
        GetLocalSession().SetName(in.ReadLongText());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The fields are an announce flag, a kind and an amount, with a second amount for kind 3. Amounts
// are new totals, not differences, so they replace the stored value. An unknown kind is read and
// ignored.
void CNetMsgHandlers::OnAmounts(std::string_view message) {
    try {
        CPacketReader in(message);
        bool announce = in.ReadBool();
        std::uint8_t kind = in.ReadByte();
        std::uint32_t amount = in.ReadUInt32();
        CPlayerInfo& p = GetLocalSession();
        switch (kind) {
            case 1:
                // The announcement has to come before the setter, because it compares the new
                // total with the one still stored.
                if (announce) AnnounceAmountChange(1, p.GetCurrency1(), amount);
                p.SetCurrency1(amount);
                break;
            case 2:
                if (announce) AnnounceAmountChange(2, p.GetCurrency2(), amount);
                p.SetCurrency2(amount);
                break;
            case 3: {
                // Read before either currency is changed, so a message that ends here alters
                // neither.
                std::uint32_t second = in.ReadUInt32();
                if (announce) {
                    AnnounceAmountChange(1, p.GetCurrency1(), amount);
                    AnnounceAmountChange(2, p.GetCurrency2(), second);
                }
                p.SetCurrency1(amount);
                p.SetCurrency2(second);
                break;
            }
            // Kind 4 is the third currency; kind 3 is taken by the pair of the first two.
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

// The byte carried by this message is the player's grade.
void CNetMsgHandlers::OnFlagByteC(std::string_view message) {
    try {
        CPacketReader in(message);
        GetLocalSession().SetGrade(in.ReadByte());
        // The module 27 window refreshes its entries here once it exists.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Only target 0 means the local player; updates for any other target are dropped without a log
// entry.
void CNetMsgHandlers::OnNumberedUpdate(std::uint16_t target, std::uint8_t kind, std::uint32_t value, bool effect) {
    try {
        if (target == 0) ApplyNumberedUpdate(kind, value, effect);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Stores one value chosen by number. It throws when the local record is gone and leaves catching
// to its callers, which both run it inside a try block.
void CNetMsgHandlers::ApplyNumberedUpdate(std::uint8_t kind, std::uint32_t value, bool effect) {
    CPlayerInfo& p = GetLocalSession();
    // Each kind passes only its field's width to the setter; 16-bit kinds
    // keep the low 16 bits even where the field is wider.
    const auto low16 = static_cast<std::int32_t>(value & 0xFFFF);
    // For a value of 70000 the low 16 bits give 4464 and the low 8 bits give 112.
    const auto low8 = static_cast<std::int32_t>(value & 0xFF);
    (void)effect;  // the effect tips of kinds 2 to 4 need the main window, built later
    switch (kind) {
        case 1: p.SetIntValue1(low16); break;
        case 2:
            p.SetReserve(low16);
            // The badge is refreshed after the reserve is stored, and only if the module 21 window
            // exists.
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule21Window* ranking = hub->GetModule21Window()) ranking->RefreshBadgeValue();
            break;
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
            // The full 32 bits are kept here and in kind 24, so values above 0x7FFFFFFF turn
            // negative.
            p.SetModule21Value(static_cast<std::int32_t>(value));
            // A value of 2 or more also resets the mode to 0; 1, 0 or a negative value leaves the
            // mode alone.
            if (p.GetModule21Value() >= 2) p.SetModule21Mode(0);
            break;
        case 15: p.SetStanding(low16); break;
        case 18: p.SetLevelCap(low8); break;
        case 20: p.SetModule27Byte(low8); break;
        case 22: p.SetModule19Flag(low8); break;
        case 23: p.SetModule24FlagB(low8); break;
        case 24: p.SetModule19Value(static_cast<std::int32_t>(value)); break;
        case 25:
            // The tier is stored before the parts are updated, so the update can see the new
            // value.
            p.SetModule37Tier(low8);
            CModule37Controller::UpdateTierParts();
            break;
        case 26: p.SetModule10Option(low8); break;
        // Numbers without a case, such as 16, 17, 19 and 21, change nothing.
        default: break;
    }
}

void CNetMsgHandlers::OnLevelUp(std::string_view message) {
    try {
        CPlayerInfo& p = GetLocalSession();
        CPacketReader in(message);
        p.SetLevel(in.ReadByte());
        p.SetExp(in.ReadUInt32());
        // The threshold depends on the level, so it is recomputed after the new level is stored.
        p.SetExpToNextLevel(CPlayerInfo::ComputeExpThreshold(p.GetLevel()));
        // The level-up tip (text kTextLevelUp and the level) is shown outside
        // battles once the hub's battle controller and the tips exist.
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Adds to the ids already held; only OnListIdsCleared or a new player information message empties
// them.
void CNetMsgHandlers::OnListIdAdded(std::string_view message) {
    try {
        CPacketReader in(message);
        GetLocalSession().AddListedId(in.ReadInt32());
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
        CPacketReader in(message);
        // Both bytes are read before the record is touched, so a message with only a position
        // changes nothing.
        std::uint8_t position = in.ReadByte();
        std::uint8_t value = in.ReadByte();
        GetLocalSession().SetStatusByteA(position, value);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnPositionB(std::string_view message) {
    try {
        CPacketReader in(message);
        std::uint8_t position = in.ReadByte();
        std::uint8_t value = in.ReadByte();
        GetLocalSession().SetStatusByteB(position, value);
        // The date check is skipped while the daily flag is already pending.
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CDailyFlag* daily = mc->GetDailyFlag(); daily && !daily->IsPending()) daily->CheckDate();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetMsgHandlers::OnProgressPoint(std::string_view message) {
    try {
        CPacketReader in(message);
        // The message carries 32 bits but only the low 16 are kept, so 65537 is stored as 1. The
        // login message sends the same value as 16 bits.
        GetLocalSession().SetThresholdPoints(in.ReadInt32() & 0xFFFF);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Whichever branch runs, the pairs are consumed, so the reader ends up behind them.
void CNetMsgHandlers::ReadLevelLimits(CPacketReader& in) {
    if (CLevelLimitTable* limits = CLevelLimitTable::Get()) {
        limits->ReadPairs(in);
        return;
    }
    // Without the registry's level limit table the pairs are read and dropped.
    const std::uint16_t count = in.ReadUInt16Count(3);
    for (int i = 0; i < count; ++i) {
        in.ReadUInt16();
        in.ReadByte();
    }
}

// Going from 500 to 350 gives a difference of -150, so the text is the decrease word, 150 and the
// name of the kind.
std::string CNetMsgHandlers::BuildAmountChangeText(std::int32_t kind, std::int64_t oldAmount,
                                                   std::int64_t newAmount) {
    std::int32_t kindText = kind == 1 ? kTextKind1 : kind == 2 ? kTextKind2 : kind == 4 ? kTextKind4 : 0;
    // Kind 3 has no name of its own and yields an empty text; OnAmounts announces it as kinds 1
    // and 2 instead.
    if (kindText == 0 || oldAmount == newAmount) return {};
    auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(newAmount - oldAmount));
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit number does not
    // fit in 32 bits.
    std::int64_t shown = std::llabs(static_cast<std::int64_t>(difference));
    return fmt::format("{}{}{}{}{}", CTextManager::GetText(difference > 0 ? kTextIncrease : kTextDecrease), kTipSeparator, shown,
                       kTipSuffix, CTextManager::GetText(kindText));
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
