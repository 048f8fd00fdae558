// The battle controller's round headers (module 10 command 6), the battle
// result (command 7) and single value updates (command 9). Every reader takes
// its whole record off the message, so a record it ignores or a bad entry in
// it never makes the following bytes read as records of their own.

#include <string>

#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "battle/RequirePart.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "assets/CBundleObjectCache.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/Errors.h"
#include "guide/CDialogState.h"
#include "guide/CGuideController.h"
#include "engine/objects/Transform.h"
#include "net/CPacketReader.h"
#include "net/CRequestThrottle.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/ServerArithmetic.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "widgets/CStateBadge.h"

namespace {

// A round list's raw text: its count byte and `count` records of `width` bytes.
std::string ReadRoundList(CPacketReader& reader, std::int64_t width) {
    // The start is taken before the count is read, so the returned text begins with the count byte
    // itself. With width 5 and a count of 3 it is 1 + 15 = 16 bytes long. ReadRaw is called to
    // move the reader past the records; the text is then cut from the message.
    const std::int32_t start = reader.GetPosition();
    const std::uint8_t count = reader.ReadByteCount(width);
    reader.ReadRaw(static_cast<std::int32_t>(count * width));
    return std::string(reader.GetMessage().substr(static_cast<std::size_t>(start),
                                                  static_cast<std::size_t>(1 + count * width)));
}

UILabel* LabelOf(const engine::Ref<engine::GameObject>& part, const char* what) {
    engine::GameObject* go = battle_parts::Require(part, what);
    UILabel* label = go->GetComponent<UILabel>();
    if (!label) throw engine::NullReferenceError(std::string(what) + " label");
    return label;
}

// need(n): the experience the game asks for at level n.
std::uint32_t Need(std::int32_t level) {
    // A sum of zero or less becomes 0, because a negative value cast to unsigned would turn into a
    // huge need that no experience could pass.
    const std::int32_t need = CGameFormula::SumStepCosts(level + 1);
    return need > 0 ? static_cast<std::uint32_t>(need) : 0u;
}

// Fill of the experience bar: 50 of 200 gives 0.25. A need of 0 would divide by zero, so it gives
// a full bar for any experience and an empty one for none. The result is not clamped here.
float Share(std::uint64_t value, std::uint32_t of) {
    if (of == 0) return value > 0 ? 1.0f : 0.0f;
    return static_cast<float>(value) / static_cast<float>(of);
}

}  // namespace

// Returns false just when the record could not be read to its end, so the reader's position no
// longer marks the start of a record. A round that is out of range or already known returns true,
// since its bytes were all taken.
bool CBattleController::ParseRoundHeader(CPacketReader& reader) {
    // The whole record is read first: an ignored or duplicate header still
    // leaves the reader at the next record.
    std::uint8_t round = 0;
    std::uint32_t progress = 0, counter1 = 0, valueC = 0, counter2 = 0;
    std::string states, statuses, changes, lives, sides;
    try {
        round = reader.ReadByte();
        progress = reader.ReadUInt32();
        counter1 = reader.ReadUInt32();
        valueC = reader.ReadUInt32();
        counter2 = reader.ReadUInt32();
        states = ReadRoundList(reader, 5);
        statuses = ReadRoundList(reader, 5);
        changes = ReadRoundList(reader, 5);
        lives = ReadRoundList(reader, 9);
        // The two sides are read in separate statements to fix their order in the message. A side
        // that cannot be parsed is turned into an exception, so it ends in the same catch as a
        // short read and nothing of this header is stored.
        std::optional<std::string> a = ParseSide(reader, false);
        if (!a) throw engine::IndexOutOfRangeError(std::string(kCutHeaderText));
        std::optional<std::string> b = ParseSide(reader, false);
        if (!b) throw engine::IndexOutOfRangeError(std::string(kCutHeaderText));
        sides = std::move(*a) + std::move(*b);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }

    try {
        if (round >= kRoundLimit) {
            CScreenLogger::Log(std::string(kRoundOutOfRangeText) + std::to_string(round));
            return true;
        }
        // One known text is enough to refuse the header. The throw happens before anything is
        // stored, so lastRound_, phase_ and the texts of the first header stay as they were.
        if (roundTexts2_.contains(round) || roundTexts1_.contains(round) || roundTexts3_.contains(round) ||
            roundTexts4_.contains(round))
            throw engine::ArgumentError(std::string(kDuplicateRoundText) + std::to_string(round));
        roundTexts2_.emplace(round, std::move(states));
        roundTexts1_.emplace(round, std::move(statuses));
        roundTexts3_.emplace(round, std::move(changes));
        roundTexts4_.emplace(round, std::move(lives));
        // The values come as unsigned 32 bits and are kept as the game's int values.
        // A value update may have kept round 1's values already; those stay.
        if (!roundValues1_.emplace(round, static_cast<std::int32_t>(progress)).second)
            CScreenLogger::Log(std::string(kRoundValueKeptText) + std::to_string(round));
        if (!roundValues2_.emplace(round, static_cast<std::int32_t>(valueC)).second)
            CScreenLogger::Log(std::string(kRoundValueKeptText) + std::to_string(round));
        // Of the two counters just the one for the player's own side is kept: counter1 for side 1,
        // counter2 for side 2. With another side number neither is stored.
        if (playerSide_ == 1) roundValues3_.emplace(round, static_cast<std::int32_t>(counter1));
        else if (playerSide_ == 2) roundValues3_.emplace(round, static_cast<std::int32_t>(counter2));
        if (!roundSidesText_.emplace(round, std::move(sides)).second)
            CScreenLogger::Log(std::string(kDuplicateRoundText) + std::to_string(round));
        lastRound_ = round;
        // With actions still queued, the markers and the phase are left alone, so the new header
        // does not cut into the round being shown.
        if (actionQueue_.empty()) {
            for (int i = 0; i < kViewCount; ++i)
                if (CBattleUnitView* view = GetUnitView(i)) view->SetMarker(false, false);
            phase_ = 1;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return true;
}

// The six sections are read in the order they have in the message, and the order also matters for
// state: ParseFinalValues clears the slot states that ParseFinalUnitStates then fills. Each
// section catches errors from applying its values itself and lets read errors through, so a
// missing label does not stop the next section from being read. ResultArrived runs after them in
// both cases.
bool CBattleController::ParseResult(CPacketReader& reader) {
    bool whole = true;
    try {
        ParseOutcome(reader);
        ParseFinalValues(reader);
        ParseFinalUnitStates(reader);
        ParseLevelProgress(reader);
        ParseRewardItems(reader);
        ParseRewardList(reader);
    } catch (const std::exception& e) {
        // Only a read that ran past the record ends up here; the sections
        // read so far stay applied and the battle still reaches its end.
        CScreenLogger::LogException(this, e);
        whole = false;
    }
    try {
        ResultArrived();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return whole;
}

void CBattleController::ParseOutcome(CPacketReader& reader) {
    // Read outside the try block, so a short message reaches ParseResult and ends the parsing,
    // while trouble with the banner or the guide below is logged here and the next section is
    // still read.
    const std::uint8_t outcome = reader.ReadByte();
    try {
        CManagerHub* hub = AppGlobals::GetHub();
        UISprite* banner = resultBanner_.get();
        // The battle's outcome is the dialog lessons' shared condition (both
        // gates' condC); the guide then checks whether a lesson may start.
        CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
        CDialogState* dialog = guide ? guide->GetDialogState() : nullptr;
        // Every value other than 1 counts as a lost battle. The condition is set in both branches
        // before TryStartAll runs at the end, because the guide's check has to see this battle's
        // outcome and not the previous one.
        if (outcome == 1) {
            if (banner) banner->set_spriteName(std::string(kWonBannerSprite));
            if (dialog) dialog->SetCondC(false);
            outcomeFlag_ = true;
        } else {
            if (banner) banner->set_spriteName(std::string(kLostBannerSprite));
            if (CRequestThrottle* throttle = hub ? hub->GetRequestLimiter() : nullptr) {
                throttle->ToggleMode(0);
                if (guide) guide->Finish();
            }
            if (dialog) dialog->SetCondC(true);
            outcomeFlag_ = false;
        }
        if (guide) guide->TryStartAll();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Each entry is a pair of 32-bit values: the first holds valueA and the progress, the second
// valueB and valueC. With fewer than two entries, the final values that did not come keep what
// they had.
void CBattleController::ParseFinalValues(CPacketReader& reader) {
    const std::uint8_t count = reader.ReadByteCount(8);
    std::uint32_t values[4] = {};
    for (std::uint8_t k = 0; k < count; ++k) {
        const std::uint32_t first = reader.ReadUInt32();
        const std::uint32_t second = reader.ReadUInt32();
        // Entries after the second carry nothing the client shows.
        if (k < 2) {
            values[k * 2] = first;
            values[k * 2 + 1] = second;
        }
    }
    try {
        if (count >= 1) {
            valueAFinal_ = static_cast<std::int32_t>(values[0]);
            progressFinal_ = static_cast<std::int32_t>(values[1]);
        }
        if (count >= 2) {
            valueBFinal_ = static_cast<std::int32_t>(values[2]);
            valueCFinal_ = static_cast<std::int32_t>(values[3]);
        }
        // In speed mode 3 the final values are shown at once; in the other modes they are just
        // kept here.
        if (speedMode_ == 3) {
            valueA_ = valueAFinal_;
            SetProgressValue(progressFinal_);
            valueB_ = valueBFinal_;
            valueC_ = valueCFinal_;
        }
        // Drops the states of an earlier result before ParseFinalUnitStates writes those of this
        // one. Slots that the next section does not name therefore hold zeros.
        ClearSlotAfterState();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ParseFinalUnitStates(CPacketReader& reader) {
    const std::uint8_t count = reader.ReadByteCount(9);
    for (std::uint8_t k = 0; k < count; ++k) {
        const std::uint8_t slot = reader.ReadByte();
        const std::int32_t first = reader.ReadInt32();
        const std::int32_t second = reader.ReadInt32();
        // The slot byte is a view slot number here, without the slot map.
        if (slot < 1 || slot > kViewCount) {
            CScreenLogger::Log(std::string(kBadResultSlotText) + std::to_string(slot));
            continue;
        }
        const int x = slot - 1;
        try {
            if (speedMode_ == 3)
                if (CBattleUnitView* view = GetUnitView(x)) {
                    view->SetHp(first);
                    view->SetValue2(second);
                }
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
        // Kept in every speed mode, not just when the views were updated above, because the step
        // below works on this array.
        slotAfterState_[static_cast<std::size_t>(x)] = {first, second};
    }
    // The last queued action is still to be shown: keep each unit's state
    // before it, so that showing it brings the unit to its final state.
    if (actionQueue_.empty()) return;
    const TBattleAction& last = actionQueue_.back();
    for (std::size_t i = 0; i < last.targetSlots.size(); ++i) {
        const std::uint8_t t = last.targetSlots[i];
        if (t < 1 || t > kViewCount) {
            CScreenLogger::Log(std::string(kBadResultSlotText) + std::to_string(t));
            continue;
        }
        TSlotAfterState& kept = slotAfterState_[static_cast<std::size_t>(t - 1)];
        // Takes the last action's change back out: a final value of 300 and an amount of -120 keep
        // 420, and showing the action leads to 300 again. A unit named twice in the targets has
        // both amounts taken out. The three target lists have to be equally long, as they share
        // the index i.
        kept.first = server_math::Sub(kept.first, last.targetAmounts[i]);
        // The gauge is not computed back like the first value; it is replaced by the gauge the
        // action holds for this target, and for a repeated target the last one stays.
        kept.second = last.targetGauges[i];
    }
}

// Turns the starting and the gained experience into the level and bar shown on the stats part, and
// sets resultFlag_, which later decides in RevealResultStats whether the bonus part is shown.
void CBattleController::ParseLevelProgress(CPacketReader& reader) {
    const std::uint8_t level = reader.ReadByte();
    const std::uint32_t gained = reader.ReadUInt32();
    const std::int32_t shown = reader.ReadInt32();
    try {
        LabelOf(resultGroupA3_, "resultGroupA3")->set_text(std::to_string(shown));
        LabelOf(resultStats_[4], "resultStats5")->set_text(std::to_string(gained));
        LabelOf(resultStats_[7], "resultStats8")->set_text(std::to_string(level));
        // Added in 64 bits, so that two large 32-bit values cannot wrap around. The cast to
        // unsigned first keeps a stored value above the signed range from being widened as a
        // negative one.
        const std::uint64_t experience = std::uint64_t{static_cast<std::uint32_t>(expAtStart_)} + gained;
        // The comparison is strict: experience exactly equal to the need stays at this level with
        // a full bar. At kTopLevel the flag is 0 whatever the experience.
        resultFlag_ = experience > Need(level) && level != kTopLevel ? 1 : 0;
        std::int32_t shownLevel = level;
        float bar = 0.0f;
        if (resultFlag_) {
            std::uint64_t rest = experience - Need(level);
            std::int32_t k = 1;
            // A level whose step costs nothing, or the top level, ends the count.
            while (level + k < kTopLevel && Need(level + k) != 0 && rest > Need(level + k)) {
                rest -= Need(level + k);
                ++k;
            }
            shownLevel = level + k;
            bar = Share(rest, Need(level + k));
        } else {
            bar = Share(experience, Need(level));
        }
        LabelOf(resultStats_[5], "resultStats6")->set_text(std::to_string(shownLevel));
        LabelOf(resultStats_[6], "resultStats7")->set_text(std::to_string(shownLevel));
        battle_parts::Require(resultStatsBar_, "resultStatsBar")->set_sliderValue(bar);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::ParseRewardItems(CPacketReader& reader) {
    // Three bytes for each item: a 16-bit id and one byte that is read and not used.
    const std::uint8_t count = reader.ReadByteCount(3);
    resultItems_.clear();
    for (std::uint8_t k = 0; k < count; ++k) {
        const std::uint16_t id = reader.ReadUInt16();
        (void)reader.ReadByte();
        // Only the first items are shown; the rest are read past.
        if (k < kShownRewardItems) resultItems_.push_back(id);
    }
    // Cleared before the kind is looked at, so a value from an earlier result does not stay when
    // this one has none.
    pendingModule19Value_ = 0;
    const std::uint8_t kind = reader.ReadByte();
    const std::uint16_t extraId = reader.ReadUInt16();
    const std::uint16_t number = reader.ReadUInt16();
    try {
        CDataTable14* table = CTableRegistry::GetTable14();
        const std::int32_t key = table ? table->FindKeyById(number) : 0;
        if (kind == 2) {
            // Added after the list and outside the kShownRewardItems limit, so resultItems_ can
            // hold one more than that number. An id of 0 means no extra item.
            if (extraId != 0) resultItems_.push_back(extraId);
        } else if (kind == 1) {
            pendingModule19Value_ = key;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// All entries are read into a local list before the old rows are touched. A short message
// therefore leaves the previous rows and lists whole, and an error while building rows cannot
// disturb the reader.
void CBattleController::ParseRewardList(CPacketReader& reader) {
    const std::uint8_t count = reader.ReadByteCount(4);
    std::vector<TRewardEntry> entries;
    entries.reserve(count);
    for (std::uint8_t k = 0; k < count; ++k) {
        TRewardEntry entry;
        entry.kind = reader.ReadByte();
        entry.id = reader.ReadUInt16();
        entry.amount = reader.ReadByte();
        entries.push_back(entry);
    }
    try {
        // resultList3_ holds just the copies, so the first row, which is the template for the next
        // result, is not destroyed. All three lists must be empty before the loop below, because
        // RewardRowFor uses their sizes to choose, name and place a row.
        for (auto it = resultList3_.rbegin(); it != resultList3_.rend(); ++it)
            if (engine::GameObject* copy = it->get()) AppGlobals::DestroyUIObject(copy, false);
        resultList3_.clear();
        resultList4_.clear();
        resultList2_.clear();
        for (const TRewardEntry& entry : entries) {
            // Every entry is kept in resultList2_, but just those of kind 1 get a row on the
            // panel.
            resultList2_.push_back(entry);
            if (entry.kind != 1) continue;
            engine::GameObject* row = RewardRowFor();
            // The row joins the list before it is filled, so it counts as used even when
            // FillRewardRow finds a part missing and returns early.
            resultList4_.emplace_back(row);
            FillRewardRow(row, entry);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The first reward uses the template row itself and later ones use copies of it. For the second
// reward resultList4_ holds one row and resultList3_ none, so the copy is numbered 2 and stands
// one kRewardRowStep from the template; the third is numbered 3 and stands two steps away.
engine::GameObject* CBattleController::RewardRowFor() {
    engine::GameObject* first = battle_parts::Require(resultListItemObject_, "resultListItemObject");
    if (resultList4_.empty()) return first;
    auto* copy = engine::Object::Instantiate(first);
    if (!copy) throw engine::InvalidOperationError(std::string(kNoRowCopyText));
    if (auto* panel = copy->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
    copy->set_name(std::string(kRewardRowPrefix) + std::to_string(resultList4_.size() + 1) +
                   std::string(kRewardRowSuffix));
    copy->transform()->SetParent(first->transform()->parent(), false);
    copy->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    const engine::Vector3 home = first->transform()->localPosition();
    copy->transform()->set_localPosition(engine::Vector3(
        home.x, home.y + static_cast<float>(resultList3_.size() + 1) * kRewardRowStep, home.z));
    resultList3_.emplace_back(copy);
    // Hidden until RevealRewardRows switches it on, so that the row does not show before its turn.
    copy->SetActive(false);
    return copy;
}

void CBattleController::FillRewardRow(engine::GameObject* row, const TRewardEntry& entry) {
    auto* panel = CCommonUtil::FindChildComponent<UIPanel>(row, kRewardPanelName);
    auto* placeholder = panel ? CCommonUtil::FindChildComponent<UISprite>(panel->gameObject(), kRewardPlaceholderName)
                              : nullptr;
    auto* placeholderTween = placeholder ? placeholder->gameObject()->GetComponent<TweenPosition>() : nullptr;
    auto* amountLabel = CCommonUtil::FindChildComponent<UILabel>(row, kRewardAmountName);
    // All four parts are checked before anything changes, so an incomplete row is left exactly as
    // it was.
    if (!panel || !placeholder || !placeholderTween || !amountLabel) return;

    // An icon already in the row is used again, as happens when the template row serves another
    // result. Just a row without one gets a clone from the cache, and if that fails the
    // placeholder stays visible.
    engine::GameObject* icon = CCommonUtil::FindChild(panel->gameObject(), kRewardIconName);
    if (!icon)
        if (CMainController* main = AppGlobals::GetMainController())
            if (CBundleObjectCache* cache = main->GetBundleObjectCache())
                icon = cache->CloneObject(kRewardIconName, panel->gameObject());
    if (icon) {
        icon->transform()->set_localPosition(placeholder->transform()->localPosition());
        icon->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        if (auto* badge = CCommonUtil::FindChildComponent<CStateBadge>(icon, kRewardBadgeName)) {
            badge->SetSecondValue(0);
            badge->SetCount(entry.id);
        }
        icon->SetActive(true);
        CCommonUtil::SetComponentActive(placeholder, false);
        // The icon takes the placeholder's position and tween path, so the placeholder's duration,
        // from and to set how it moves. RevealRewardRows later looks for a tween on this icon and
        // puts its handler there.
        CCommonUtil::BeginTween(icon, nullptr, {}, placeholderTween->duration, placeholderTween->from,
                                placeholderTween->to);
    }
    // Set with or without an icon.
    amountLabel->set_text(std::to_string(entry.amount));
}

// With actions still queued the result just waits in resultPending_, so the remaining actions can
// be shown first. Otherwise phase_ becomes 5 at once.
void CBattleController::ResultArrived() {
    if (!actionQueue_.empty()) {
        resultPending_ = true;
        return;
    }
    phase_ = 5;
    // Rounds that were announced but not shown are passed over: with lastRound_ 6 and
    // currentRound_ 3, currentRound_ becomes 5 before the jump. When no round has come, or the
    // last one is already current, there is no jump.
    if (lastRound_ > 0 && currentRound_ < lastRound_) {
        currentRound_ = lastRound_ - 1;
        JumpToFinalState();
    }
}

void CBattleController::ClearSlotAfterState() { slotAfterState_.fill({}); }

// Returns false just for a record cut short. An unknown kind still returns true, because its six
// bytes have been read and ApplyValueUpdate ignores it.
bool CBattleController::ParseValueUpdate(CPacketReader& reader) {
    std::uint8_t side = 0, kind = 0;
    std::uint32_t value = 0;
    try {
        side = reader.ReadByte();
        kind = reader.ReadByte();
        value = reader.ReadUInt32();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
    ApplyValueUpdate(side, kind, value);
    return true;
}

// For kinds 3 and 5, side 1 means the progress value, and any other side number is handled as the
// second one. The other kinds do not look at the side.
void CBattleController::ApplyValueUpdate(std::int32_t side, std::int32_t kind, std::uint32_t value) {
    try {
        const auto v = static_cast<std::int32_t>(value);
        switch (kind) {
        case 1: SetCounter(v); break;
        case 2: counterMax_ = v; break;
        case 3:
            if (side == 1) {
                SetProgressValue(v);
                // try_emplace keeps a value that round 1 already has, so just the first update or
                // header sets it. A header for round 1 that comes later finds it taken and logs
                // that it was kept.
                roundValues1_.try_emplace(1, v);
            } else {
                valueC_ = v;
                roundValues2_.try_emplace(1, v);
            }
            break;
        case 4: {
            // Just the low 16 bits count: 0x12345 gives 0x2345. The member is signed, so the table
            // is asked with the unsigned form and ids of 0x8000 and above still find their row.
            // Without a row, no assets are requested.
            currentSceneGroup_ = static_cast<std::int16_t>(value & 0xffff);
            CDataTable12* table = CTableRegistry::GetTable12();
            if (const CDataTable12Row* row = table ? table->GetRow(static_cast<std::uint16_t>(value & 0xffff)) : nullptr) {
                CollectAppearanceAssets(row);
                RequestBattleAssets();
            }
            break;
        }
        case 5:
            if (side == 1) progressMax_ = v;
            else valueCStart_ = v;
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
