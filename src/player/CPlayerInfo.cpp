#include "player/CPlayerInfo.h"

#include <algorithm>

#include "services/CGameFormula.h"

// The window refreshes of the setters below join as their windows are
// built; each runs through the hub and only for a window that exists, so
// until then (and always before the game scene exists) a setter only stores.

CPlayerInfo::CPlayerInfo(std::uint16_t index) : index(index) { Init(); }

void CPlayerInfo::Init() {
    playerId = 0;
    level_ = 1;
    currency1_ = currency2_ = 0;
    currency3_ = 0;
    stat1_ = stat3_ = stat5_ = 0;
    stat2_ = stat4_ = 1;
    standing_ = 0;
    SetReserve(0);
    module21Value_ = 0;
    module21Flag_ = 0;
    SetModule21Mode(0);
    module10Option_ = 0;
    exp_ = expToNextLevel_ = 0;
    noticeFlag_ = 0;
    module35Value_ = 0;
    marks_ = {};
    levelCap_ = module27Byte_ = module24FlagA_ = module24FlagB_ = module37Tier_ = 0;
    listedIds_.clear();
    battleFlag_ = 0;
    statusA_ = TStatusTable{};
    statusB_ = TStatusTable{};
    module19Flag_ = 0;
    module19Value_ = 0;
    thresholdPoints_ = 0;
    extraValue_ = 0;
    module48Count_ = 0;
    module48State_ = 0;
    intValue1_ = 0;
    intValue2_ = 1;
    reserveMax_ = 1;
    shortValues_ = {};
    intValue3_ = 1;
    grade_ = 0;
}

void CPlayerInfo::Reset() {
    playerId = 0;
    SetName({});
    SetLevel(1);
    SetCurrency1(0);
    SetCurrency2(0);
    currency3_ = 0;
    SetStat1(0);
    SetStat2(1);
    SetStat3(0);
    SetStat4(1);
    SetStat5(0);
    caption_.clear();
    standing_ = 0;
    module21Value_ = 0;
    SetModule21Mode(0);
    intValue1_ = 0;
    SetReserve(0);
    intValue2_ = 1;
    reserveMax_ = 1;
    SetExp(0);
    SetExpToNextLevel(0);
    shortValues_ = {};
    noticeFlag_ = 0;
    intValue3_ = 1;
    marks_[0] = TMarkPair{};
    listedIds_.clear();
    battleFlag_ = 0;
    module27Byte_ = 0;
    module24FlagB_ = 0;
    statusA_ = TStatusTable{};
    statusB_ = TStatusTable{};
}

std::uint32_t CPlayerInfo::ComputeExpThreshold(std::int32_t level) {
    return level <= 0 ? 0u : static_cast<std::uint32_t>(CGameFormula::SumStepCosts(level + 1));
}

void CPlayerInfo::SetName(std::string name) { name_ = std::move(name); }
void CPlayerInfo::SetLevel(std::int32_t level) { level_ = static_cast<std::uint8_t>(level); }
void CPlayerInfo::SetCurrency1(std::int64_t amount) { currency1_ = static_cast<std::uint32_t>(amount); }
void CPlayerInfo::SetCurrency2(std::int64_t amount) { currency2_ = static_cast<std::uint32_t>(amount); }
void CPlayerInfo::SetCurrency3(std::int64_t amount) { currency3_ = static_cast<std::int32_t>(amount); }
void CPlayerInfo::SetStat1(std::int32_t value) { stat1_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetStat2(std::int32_t value) { stat2_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetStat3(std::int32_t value) { stat3_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetStat4(std::int32_t value) { stat4_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetStat5(std::int32_t value) { stat5_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetReserve(std::int32_t value) { reserve_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetModule21Mode(std::int32_t value) { module21Mode_ = static_cast<std::uint8_t>(value); }
void CPlayerInfo::SetModule10Option(std::int32_t value) { module10Option_ = static_cast<std::uint8_t>(value); }
void CPlayerInfo::SetExp(std::int64_t value) { exp_ = static_cast<std::uint32_t>(value); }
void CPlayerInfo::SetExpToNextLevel(std::int64_t value) { expToNextLevel_ = static_cast<std::uint32_t>(value); }
void CPlayerInfo::SetNoticeFlag(std::int32_t value) { noticeFlag_ = static_cast<std::uint16_t>(value); }
void CPlayerInfo::SetModule19Flag(std::int32_t value) { module19Flag_ = static_cast<std::uint8_t>(value); }
void CPlayerInfo::SetModule19Value(std::int32_t value) { module19Value_ = value; }

void CPlayerInfo::AddListedId(std::int32_t id) {
    if (id == 0 || IsListedId(id)) return;
    listedIds_.push_back(id);
}

bool CPlayerInfo::IsListedId(std::int32_t id) const {
    return id != 0 && std::find(listedIds_.begin(), listedIds_.end(), id) != listedIds_.end();
}

std::uint8_t CPlayerInfo::ReadStatus(const TStatusTable& table, std::int32_t position) {
    if (position >= 1 && position <= 40)
        return static_cast<std::uint8_t>((table.flags[static_cast<std::size_t>((position - 1) / 8 + 1)] >>
                                          ((position - 1) % 8)) & 1);
    if (position >= 41 && position <= 70) return table.values[static_cast<std::size_t>(position - 40)];
    return kUnknownStatus;
}

void CPlayerInfo::WriteStatus(TStatusTable& table, std::int32_t position, std::int32_t value) {
    if (position >= 0 && position <= 5) table.flags[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(value);
    else if (position >= 6 && position <= 35)
        table.values[static_cast<std::size_t>(position - 5)] = static_cast<std::uint8_t>(value);
}

std::uint8_t CPlayerInfo::GetStatusA(std::int32_t position) const { return ReadStatus(statusA_, position); }
std::uint8_t CPlayerInfo::GetStatusB(std::int32_t position) const { return ReadStatus(statusB_, position); }
void CPlayerInfo::SetStatusByteA(std::int32_t position, std::int32_t value) { WriteStatus(statusA_, position, value); }
void CPlayerInfo::SetStatusByteB(std::int32_t position, std::int32_t value) { WriteStatus(statusB_, position, value); }
