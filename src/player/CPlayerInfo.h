#pragma once
// One player's record: identity, level and experience, the three amounts,
// two gauges, the per-feature values, the mark pairs, the listed ids and the
// two status tables. The local player's record is filled by the player
// information message and changed by the value updates; the setters of
// shown values refresh the windows that show them (through the hub, and
// only the windows that exist).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CModule24Entry;
class CModule18State;
class CModule28Data;
class CPacketReader;
class CUnlockTree;

// The summary another player's view reads from its message.
struct TPlayerSummary {
    std::int32_t playerId = 0;
    std::int32_t module21Value = 0;
    std::uint16_t standing = 0;
    std::string name;
    std::uint8_t level = 0;
    std::int32_t experience = 0;
    std::string caption;
};

class CPlayerInfo {
public:
    // Two byte arrays indexed from 1: 40 one-bit flags in flags[1..5] and 30
    // byte values in values[1..30].
    struct TStatusTable {
        std::array<std::uint8_t, 6> flags{};
        std::array<std::uint8_t, 31> values{};
    };

    static constexpr std::uint8_t kUnknownStatus = 255;
    // Localized texts: an empty caption, the marks around a decorated name.
    static constexpr std::int32_t kEmptyCaptionText = 1300001;
    static constexpr std::int32_t kNameBeforeText = 1000003;
    static constexpr std::int32_t kNameAfterText = 1000004;
    static constexpr std::uint16_t kUnrankedStanding = 10000;
    // The account settings' action that acknowledges a pending recovery.
    static constexpr std::int32_t kRecoveryAckAction = 6;

    explicit CPlayerInfo(std::uint16_t index);
    ~CPlayerInfo();
    CPlayerInfo(const CPlayerInfo&) = delete;
    CPlayerInfo& operator=(const CPlayerInfo&) = delete;

    // Sets every default of a fresh record.
    void Init();
    // The logged-out defaults, through the refreshing setters.
    void Reset();

    // Experience a player of `level` needs: StepCost(2) + ... + StepCost(level + 1).
    static std::uint32_t ComputeExpThreshold(std::int32_t level);

    // Another player's view: the summary fields, without refreshing any
    // window. A summary of player id 0 changes nothing.
    void FillFromSummary(const TPlayerSummary& summary);
    // Another player's view from a module 24 entry: id, name, level,
    // portrait item (the figure), second text (the profile text) and
    // experience; nothing for none.
    void FillFromModule24Entry(const CModule24Entry* entry);
    // Identity, level, standing (0 read as 10000), caption (empty read as its
    // text) and experience of another record; nothing for none.
    void CopyFrom(const CPlayerInfo* other);

    // Read and written directly.
    std::int32_t playerId = 0;
    std::string accountId;
    std::uint16_t index = 0;

    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string name);
    // The name between its two localized marks.
    std::string GetDecoratedName() const;
    std::uint8_t GetLevel() const noexcept { return level_; }
    void SetLevel(std::int32_t level);
    std::uint32_t GetCurrency1() const noexcept { return currency1_; }
    void SetCurrency1(std::int64_t amount);
    std::uint32_t GetCurrency2() const noexcept { return currency2_; }
    void SetCurrency2(std::int64_t amount);
    std::int32_t GetCurrency3() const noexcept { return currency3_; }
    void SetCurrency3(std::int64_t amount);
    std::uint16_t GetStat1() const noexcept { return stat1_; }
    void SetStat1(std::int32_t value);
    std::uint16_t GetStat2() const noexcept { return stat2_; }
    void SetStat2(std::int32_t value);
    std::uint16_t GetStat3() const noexcept { return stat3_; }
    void SetStat3(std::int32_t value);
    std::uint16_t GetStat4() const noexcept { return stat4_; }
    void SetStat4(std::int32_t value);
    std::uint16_t GetStat5() const noexcept { return stat5_; }
    void SetStat5(std::int32_t value);
    // The caption, or its localized stand-in while it is empty.
    std::string GetCaption() const;
    // The caption as stored (empty while none arrived).
    const std::string& GetCaptionText() const noexcept { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // 0 reads as 10000.
    std::uint16_t GetStanding() const noexcept { return standing_ != 0 ? standing_ : kUnrankedStanding; }
    std::uint16_t GetStandingValue() const noexcept { return standing_; }
    void SetStanding(std::int32_t value) { standing_ = static_cast<std::uint16_t>(value); }
    std::uint16_t GetReserve() const noexcept { return reserve_; }
    void SetReserve(std::int32_t value);
    std::int32_t GetModule21Value() const noexcept { return module21Value_; }
    void SetModule21Value(std::int32_t value) { module21Value_ = value; }
    std::uint8_t GetModule21Flag() const noexcept { return module21Flag_; }
    void SetModule21Flag(std::int32_t value) { module21Flag_ = static_cast<std::uint8_t>(value); }
    std::uint8_t GetModule21Mode() const noexcept { return module21Mode_; }
    void SetModule21Mode(std::int32_t value);
    std::uint8_t GetModule10Option() const noexcept { return module10Option_; }
    void SetModule10Option(std::int32_t value);
    std::uint32_t GetExp() const noexcept { return exp_; }
    void SetExp(std::int64_t value);
    std::uint32_t GetExpToNextLevel() const noexcept { return expToNextLevel_; }
    void SetExpToNextLevel(std::int64_t value);
    std::uint16_t GetNoticeFlag() const noexcept { return noticeFlag_; }
    void SetNoticeFlag(std::int32_t value);
    std::uint8_t GetModule35Value() const noexcept { return module35Value_; }
    void SetModule35Value(std::int32_t value) { module35Value_ = static_cast<std::uint8_t>(value); }

    std::int32_t GetPendingMarkValueA() const noexcept { return marks_[0].pendingValue; }
    void SetPendingMarkValueA(std::int32_t v) { marks_[0].pendingValue = v; }
    std::uint8_t GetPendingMarkFlagA() const noexcept { return marks_[0].pendingFlag; }
    void SetPendingMarkFlagA(std::int32_t v) { marks_[0].pendingFlag = static_cast<std::uint8_t>(v); }
    std::int32_t GetMarkValueA() const noexcept { return marks_[0].value; }
    void SetMarkValueA(std::int32_t v) { marks_[0].value = v; }
    std::uint8_t GetMarkFlagA() const noexcept { return marks_[0].flag; }
    void SetMarkFlagA(std::int32_t v) { marks_[0].flag = static_cast<std::uint8_t>(v); }
    std::int32_t GetPendingMarkValueB() const noexcept { return marks_[1].pendingValue; }
    void SetPendingMarkValueB(std::int32_t v) { marks_[1].pendingValue = v; }
    std::uint8_t GetPendingMarkFlagB() const noexcept { return marks_[1].pendingFlag; }
    void SetPendingMarkFlagB(std::int32_t v) { marks_[1].pendingFlag = static_cast<std::uint8_t>(v); }
    std::int32_t GetMarkValueB() const noexcept { return marks_[1].value; }
    void SetMarkValueB(std::int32_t v) { marks_[1].value = v; }
    std::uint8_t GetMarkFlagB() const noexcept { return marks_[1].flag; }
    void SetMarkFlagB(std::int32_t v) { marks_[1].flag = static_cast<std::uint8_t>(v); }
    std::int32_t GetPendingMarkValueC() const noexcept { return marks_[2].pendingValue; }
    void SetPendingMarkValueC(std::int32_t v) { marks_[2].pendingValue = v; }
    std::uint8_t GetPendingMarkFlagC() const noexcept { return marks_[2].pendingFlag; }
    void SetPendingMarkFlagC(std::int32_t v) { marks_[2].pendingFlag = static_cast<std::uint8_t>(v); }
    std::int32_t GetMarkValueC() const noexcept { return marks_[2].value; }
    void SetMarkValueC(std::int32_t v) { marks_[2].value = v; }
    std::uint8_t GetMarkFlagC() const noexcept { return marks_[2].flag; }
    void SetMarkFlagC(std::int32_t v) { marks_[2].flag = static_cast<std::uint8_t>(v); }

    bool IsBelowLevelCap() const noexcept { return level_ < levelCap_; }
    std::uint8_t GetLevelCap() const noexcept { return levelCap_; }
    void SetLevelCap(std::int32_t value) { levelCap_ = static_cast<std::uint8_t>(value); }
    std::uint8_t GetModule27Byte() const noexcept { return module27Byte_; }
    void SetModule27Byte(std::int32_t value) { module27Byte_ = static_cast<std::uint8_t>(value); }
    std::uint8_t GetModule24FlagA() const noexcept { return module24FlagA_; }
    void SetModule24FlagA(std::int32_t value) { module24FlagA_ = static_cast<std::uint8_t>(value); }
    std::uint8_t GetModule24FlagB() const noexcept { return module24FlagB_; }
    void SetModule24FlagB(std::int32_t value) { module24FlagB_ = static_cast<std::uint8_t>(value); }
    // The module 24 controller's names of the two: set, an empty contact
    // list shows its window's hint; above 2, contacts cannot be removed.
    std::uint8_t GetContactHintFlag() const noexcept { return module24FlagA_; }
    std::uint8_t GetContactLockValue() const noexcept { return module24FlagB_; }
    std::uint8_t GetModule37Tier() const noexcept { return module37Tier_; }
    void SetModule37Tier(std::int32_t value) { module37Tier_ = static_cast<std::uint8_t>(value); }

    // Ids without duplicates and without 0.
    void AddListedId(std::int32_t id);
    void ClearListedIds() { listedIds_.clear(); }
    bool IsListedId(std::int32_t id) const;
    std::int32_t GetListedIdCount() const noexcept { return static_cast<std::int32_t>(listedIds_.size()); }
    const std::vector<std::int32_t>& GetListedIds() const noexcept { return listedIds_; }

    std::uint8_t GetBattleFlag() const noexcept { return battleFlag_; }
    void SetBattleFlag(std::int32_t value) { battleFlag_ = static_cast<std::uint8_t>(value); }

    // Positions 1-40 read one flag bit, 41-70 a value byte; others 255.
    std::uint8_t GetStatusA(std::int32_t position) const;
    std::uint8_t GetStatusB(std::int32_t position) const;
    // The state value at a position of the first status table (the design
    // tables' limit tests add it): GetStatusA under the name they use.
    std::uint8_t GetValueAt(std::int32_t position) const { return GetStatusA(position); }
    // The count of a kind that per-kind limits are measured against: 255 for
    // kind 0 and kinds above 70, one flag bit for 1-40, a value byte for 41-70.
    std::uint8_t GetKindCount(std::int32_t kind) const { return GetStatusA(kind); }
    // Positions 0-5 write a flag byte, 6-35 value byte position - 5; others nothing.
    void SetStatusByteA(std::int32_t position, std::int32_t value);
    void SetStatusByteB(std::int32_t position, std::int32_t value);
    const TStatusTable& GetStatusTableA() const noexcept { return statusA_; }
    const TStatusTable& GetStatusTableB() const noexcept { return statusB_; }

    std::uint8_t GetModule19Flag() const noexcept { return module19Flag_; }
    void StoreModule19Flag(std::int32_t value) { module19Flag_ = static_cast<std::uint8_t>(value); }
    void SetModule19Flag(std::int32_t value);
    std::int32_t GetModule19Value() const noexcept { return module19Value_; }
    void StoreModule19Value(std::int32_t value) { module19Value_ = value; }
    void SetModule19Value(std::int32_t value);
    // The two module 19 values as the player information window's badges read them.
    std::uint8_t GetMarkByte() const noexcept { return module19Flag_; }
    std::int32_t GetMarkValue() const noexcept { return module19Value_; }
    std::uint16_t GetThresholdPoints() const noexcept { return thresholdPoints_; }
    // The progress point (major x 1000 + minor) the server last sent.
    std::uint16_t GetProgressPoint() const noexcept { return thresholdPoints_; }
    void SetThresholdPoints(std::int32_t value) { thresholdPoints_ = static_cast<std::uint16_t>(value); }
    // A count and its flag that the main window's news badge reads; no
    // message of this build sets them.
    std::int32_t GetExtraCount() const noexcept { return extraCount_; }
    void SetExtraCount(std::int32_t value) noexcept { extraCount_ = value; }
    std::uint8_t GetExtraFlag() const noexcept { return extraFlag_; }
    void SetExtraFlag(std::uint8_t value) noexcept { extraFlag_ = value; }
    std::int32_t GetExtraValue() const noexcept { return extraValue_; }
    void SetExtraValue(std::int32_t value) { extraValue_ = value; }
    // The mode value of the player information message (its extra value).
    std::int32_t GetModeValue() const noexcept { return extraValue_; }
    std::int32_t GetModule48Count() const noexcept { return module48Count_; }
    void SetModule48Count(std::int32_t value) { module48Count_ = value; }
    std::uint8_t GetModule48State() const noexcept { return module48State_; }
    void SetModule48State(std::int32_t value) { module48State_ = static_cast<std::uint8_t>(value); }
    // The module 48 state under the name the player information window uses.
    std::uint8_t GetModule48Flag() const noexcept { return module48State_; }
    std::int32_t GetIntValue1() const noexcept { return intValue1_; }
    void SetIntValue1(std::int32_t value) { intValue1_ = value; }
    std::int32_t GetIntValue2() const noexcept { return intValue2_; }
    void SetIntValue2(std::int32_t value) { intValue2_ = value; }
    std::uint16_t GetReserveMax() const noexcept { return reserveMax_; }
    void SetReserveMax(std::int32_t value) { reserveMax_ = static_cast<std::uint16_t>(value); }
    std::uint16_t GetShortValue1() const noexcept { return shortValues_[0]; }
    void SetShortValue1(std::int32_t value) { shortValues_[0] = static_cast<std::uint16_t>(value); }
    std::uint16_t GetShortValue2() const noexcept { return shortValues_[1]; }
    void SetShortValue2(std::int32_t value) { shortValues_[1] = static_cast<std::uint16_t>(value); }
    std::uint16_t GetShortValue3() const noexcept { return shortValues_[2]; }
    void SetShortValue3(std::int32_t value) { shortValues_[2] = static_cast<std::uint16_t>(value); }
    std::int32_t GetIntValue3() const noexcept { return intValue3_; }
    void SetIntValue3(std::int32_t value) { intValue3_ = value; }
    std::uint8_t GetGrade() const noexcept { return grade_; }
    void SetGrade(std::int32_t value) { grade_ = static_cast<std::uint8_t>(value); }
    // The count the module 27 lines hold restricted goods back with; no
    // message fills it yet, so it stays 0.
    std::int32_t GetCount232() const noexcept { return count232_; }

    // The record linked to this one and the flag byte the developer panel
    // flips; none until something links a record (no message does yet).
    struct TLinkedRecord {
        std::uint8_t flag = 0;
    };
    TLinkedRecord* GetLinkedRecord() const noexcept { return linkedRecord_.get(); }
    void SetLinkedRecord(std::unique_ptr<TLinkedRecord> record) { linkedRecord_ = std::move(record); }

    // The three per-player feature objects the record owns; setting one
    // replaces (and drops) the one held.
    CUnlockTree& GetUnlockTree() const noexcept { return *unlockTree_; }
    void SetUnlockTree(std::unique_ptr<CUnlockTree> tree);
    CModule18State& GetModule18State() const noexcept { return *module18State_; }
    void SetModule18State(std::unique_ptr<CModule18State> state);
    CModule28Data& GetModule28Data() const noexcept { return *module28Data_; }
    void SetModule28Data(std::unique_ptr<CModule28Data> data);

    // Messages the record reads itself. The mark and caption handlers log
    // their own failures (what was stored before stays); the module 48
    // handlers leave them to the dispatcher.
    void OnMarkValuesMessage(std::string_view message);
    void OnCaptionMessage(std::string_view message);
    void OnModule48Update(std::string_view message);
    void OnModule48State(std::string_view message);

private:
    struct TMarkPair {
        std::int32_t pendingValue = 0;
        std::uint8_t pendingFlag = 0;
        std::int32_t value = 0;
        std::uint8_t flag = 0;
    };

    static std::uint8_t ReadStatus(const TStatusTable& table, std::int32_t position);
    static void WriteStatus(TStatusTable& table, std::int32_t position, std::int32_t value);

    std::string name_;
    std::uint8_t level_ = 1;
    std::uint32_t currency2_ = 0;
    std::uint32_t currency1_ = 0;
    std::int32_t currency3_ = 0;
    std::uint16_t stat1_ = 0;
    std::uint16_t stat2_ = 1;
    std::uint16_t stat3_ = 0;
    std::uint16_t stat4_ = 1;
    std::uint16_t stat5_ = 0;
    std::string caption_;
    std::uint16_t standing_ = 0;
    std::uint16_t reserve_ = 0;
    std::int32_t module21Value_ = 0;
    std::uint8_t module21Flag_ = 0;
    std::uint8_t module21Mode_ = 0;
    std::uint8_t module10Option_ = 0;
    std::uint32_t exp_ = 0;
    std::uint32_t expToNextLevel_ = 0;
    std::uint16_t noticeFlag_ = 0;
    std::uint8_t module35Value_ = 0;
    std::array<TMarkPair, 3> marks_{};
    std::uint8_t levelCap_ = 0;
    std::uint8_t module27Byte_ = 0;
    std::uint8_t module24FlagA_ = 0;
    std::uint8_t module24FlagB_ = 0;
    std::uint8_t module37Tier_ = 0;
    std::vector<std::int32_t> listedIds_;
    std::uint8_t battleFlag_ = 0;
    TStatusTable statusA_;
    TStatusTable statusB_;
    std::uint8_t module19Flag_ = 0;
    std::int32_t module19Value_ = 0;
    std::uint16_t thresholdPoints_ = 0;
    std::int32_t extraValue_ = 0;
    std::int32_t extraCount_ = 0;
    std::uint8_t extraFlag_ = 0;
    std::int32_t module48Count_ = 0;
    std::uint8_t module48State_ = 0;
    std::int32_t intValue1_ = 0;
    std::int32_t intValue2_ = 1;
    std::uint16_t reserveMax_ = 1;
    std::array<std::uint16_t, 3> shortValues_{};
    std::int32_t intValue3_ = 1;
    std::uint8_t grade_ = 0;
    std::int32_t count232_ = 0;
    std::unique_ptr<CUnlockTree> unlockTree_;
    std::unique_ptr<CModule18State> module18State_;
    std::unique_ptr<CModule28Data> module28Data_;
    std::unique_ptr<TLinkedRecord> linkedRecord_;
};
