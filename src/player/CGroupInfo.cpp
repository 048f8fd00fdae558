// The data side of the group record: its fields, its members and the
// look-ups the windows and the module 25 handlers make.

#include "player/CGroupInfo.h"

#include <utility>

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"

namespace {

constexpr std::string_view kContext = "CGroupInfo";

}  // namespace

CGroupInfo::CGroupInfo() {
    Reset();
}

CGroupInfo::~CGroupInfo() = default;

void CGroupInfo::Reset() {
    try {
        Id = Value1 = Value2 = TypeId = SecondsLeft = OwnRankValue = ItemId = 0;
        ProgressMax = Progress = ItemCount = EntryKey = 0;
        Name.clear();
        Note.clear();
        StatusText.clear();
        Marked = Category = TimerRunning = Selected = false;
        SpareFlag = 0;
        ShowSelected(false);
        Members.clear();
        widgets_ = TWidgets{};
        root_.reset();
        ReleaseItemPanel(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

void CGroupInfo::Set(std::int32_t id, std::int32_t value1, std::string name, std::int32_t value2,
                     std::int32_t typeId, bool marked, std::int32_t secondsLeft,
                     std::int32_t itemId, std::int32_t progressMax, std::int32_t progress,
                     std::int32_t itemCount, bool category, std::int32_t ownRankValue,
                     std::uint8_t spareFlag, std::int32_t entryKey, std::string note,
                     bool timerRunning, std::string statusText) {
    Id = id;
    Value1 = value1;
    Name = std::move(name);
    Value2 = value2;
    TypeId = typeId;
    Marked = marked;
    SecondsLeft = secondsLeft;
    ItemId = itemId;
    ProgressMax = progressMax;
    Progress = progress;
    ItemCount = itemCount;
    Category = category;
    OwnRankValue = ownRankValue;
    SpareFlag = spareFlag;
    EntryKey = entryKey;
    Note = std::move(note);
    TimerRunning = timerRunning;
    StatusText = std::move(statusText);
}

void CGroupInfo::CopyFrom(const CGroupInfo* other) {
    if (!other) {
        CScreenLogger::LogException(
            kContext, engine::NullReferenceError("group record: nothing to copy from"));
        return;
    }
    Set(other->Id, other->Value1, other->Name, other->Value2, other->TypeId, other->Marked,
        other->SecondsLeft, other->ItemId, other->ProgressMax, other->Progress, other->ItemCount,
        other->Category, other->OwnRankValue, other->SpareFlag, other->EntryKey, other->Note,
        other->TimerRunning, other->StatusText);
}

void CGroupInfo::SetSelected(bool selected) {
    Selected = selected;
    ShowSelected(selected);
}

TGroupMember* CGroupInfo::FindMember(std::int32_t memberId) const {
    for (const auto& member : Members)
        if (member && member->Id == memberId) return member.get();
    return nullptr;
}

TGroupMember* CGroupInfo::GetMemberAt(std::int32_t index) const {
    if (index < 0) {
        CScreenLogger::LogException(kContext,
                                    engine::IndexOutOfRangeError("group member index below 0"));
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= Members.size()) return nullptr;
    return Members[static_cast<std::size_t>(index)].get();
}

TGroupMember* CGroupInfo::GetTopMember() const {
    TGroupMember* top = nullptr;
    for (const auto& member : Members) {
        if (!member) continue;
        if (!top || member->RankValue > top->RankValue) top = member.get();
    }
    return top;
}
