// The battle controller's action list (module 10 command 4) and its playback:
// actions are read into the queue and the history and played one at a time;
// the round start state, full-screen effects, the units' values and the
// actors' animations come from the action and the round header.

#include <algorithm>
#include <string>

#include "battle/CBattleController.h"
#include "battle/CBattleLog.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/figures/CSceneObjectController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "net/CPacketReader.h"
#include "scenes/CSceneActionRelay.h"
#include "scenes/CSceneBuilder.h"
#include "services/ServerArithmetic.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"

namespace {

// The look row a unit without look of its own acts with.
constexpr std::uint16_t kFallbackLookId = 20003;

// Wire slots run from 1 to 10. In the action's lists this test also decides how many bytes follow
// the slot, so it must accept the same range the sender uses.
bool IsWireSlot(std::uint8_t slot) noexcept { return slot >= 1 && slot <= 10; }

// The main controller's look switch; on when there is no main controller.
bool LookSwitchOn() {
    CMainController* main = AppGlobals::GetMainController();
    return !main || main->lookSwitch != 0;
}

// Null when there is no hub, so callers test the result before playing anything.
CSceneActionRelay* Relay() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetManager230() : nullptr;
}

// A round text: its count byte, then `count` records of `width` bytes.
struct TRoundTextReader {
    // Must stay declared above count: members are initialised in declaration order, and count
    // takes its byte from this reader.
    CPacketReader reader;
    std::uint8_t count;
    explicit TRoundTextReader(std::string_view text) : reader(text, 0), count(reader.ReadByte()) {}
};

}  // namespace

// Turns a slot from the message into a view slot of 1 to 10, or 0 when the slot is out of range or
// has no valid mapping. Wire slot 3 looks at wireSlotToView_[2]; if that holds 8, the result is 8
// and callers use index 7 for GetUnitView.
std::uint8_t CBattleController::ViewSlotOfWire(std::uint8_t wireSlot) const {
    if (!IsWireSlot(wireSlot)) return 0;
    const std::int32_t view = wireSlotToView_[static_cast<std::size_t>(wireSlot - 1)];
    return view >= 1 && view <= 10 ? static_cast<std::uint8_t>(view) : 0;
}

// Reads one action in strict wire order: kind, actors, targets, after states, lives, side text. No
// record carries its length, so a field added, dropped or moved here shifts everything read after
// it. With collect false the bytes are consumed the same way but no assets are gathered.
TBattleAction CBattleController::ReadAction(CPacketReader& reader, bool collect) {
    TBattleAction a;
    a.kind = reader.ReadByte();

    // The smallest record is its slot byte alone, because a slot outside 1 to 10 is followed by
    // nothing.
    const std::uint8_t actors = reader.ReadByteCount(1);
    // The lists are filled with zeros at full length first, so index j means the same actor in all
    // of them even when a record is skipped. A skipped record keeps slot 0, which later becomes
    // index -1.
    a.actorSlots.assign(actors, 0);
    a.actorActionIds.assign(actors, 0);
    a.actorHudValues1.assign(actors, 0);
    a.actorHudValues2.assign(actors, 0);
    a.actorMaxHps.assign(actors, 0);
    a.actorGauges.assign(actors, 0);
    a.actorBits.assign(actors, 0);
    for (std::size_t j = 0; j < actors; ++j) {
        const std::uint8_t slot = reader.ReadByte();
        // An empty record ends here after 1 byte; a filled one takes 23: the slot, five 4-byte
        // values and the 2-byte action id, plus one more 4-byte value for the bits is already
        // among those five.
        if (!IsWireSlot(slot)) continue;
        // A slot that is valid on the wire but has no view gives 0 here, and its fields are still
        // read because their bytes are in the message.
        a.actorSlots[j] = ViewSlotOfWire(slot);
        a.actorGauges[j] = reader.ReadInt32();
        a.actorBits[j] = reader.ReadUInt32();
        a.actorActionIds[j] = reader.ReadUInt16();
        // Assets are gathered while the list is still being read, ahead of playback, and requested
        // when the collecting call reports true.
        if (collect && CollectAppearanceAssetsById(a.actorActionIds[j])) RequestBattleAssets();
        a.actorHudValues1[j] = reader.ReadInt32();
        a.actorHudValues2[j] = reader.ReadInt32();
        a.actorMaxHps[j] = reader.ReadInt32();
    }

    const std::uint8_t targets = reader.ReadByteCount(1);
    a.targetSlots.assign(targets, 0);
    a.targetAmounts.assign(targets, 0);
    a.targetHudValues1.assign(targets, 0);
    a.targetHudValues2.assign(targets, 0);
    a.targetMaxHps.assign(targets, 0);
    a.targetExtra.assign(targets, 0);
    a.targetGauges.assign(targets, 0);
    a.targetBits.assign(targets, 0);
    for (std::size_t j = 0; j < targets; ++j) {
        const std::uint8_t slot = reader.ReadByte();
        // Same rule as for the actors: 1 byte for an empty record, 29 for a filled one, the slot
        // and seven 4-byte values.
        if (!IsWireSlot(slot)) continue;
        a.targetSlots[j] = ViewSlotOfWire(slot);
        a.targetAmounts[j] = reader.ReadInt32();
        a.targetGauges[j] = reader.ReadInt32();
        a.targetBits[j] = reader.ReadUInt32();
        a.targetHudValues1[j] = reader.ReadInt32();
        a.targetHudValues2[j] = reader.ReadInt32();
        a.targetMaxHps[j] = reader.ReadInt32();
        a.targetExtra[j] = reader.ReadInt32();
    }

    // An entry is 9 bytes, 17 when its slot names a unit.
    const std::uint8_t afterCount = reader.ReadByteCount(9);
    for (std::size_t j = 0; j < afterCount; ++j) {
        const std::uint8_t slot = reader.ReadByte();
        const std::int32_t stateBits = reader.ReadInt32();
        const std::int32_t statusBits = reader.ReadInt32();
        // Here the two state values precede the slot test, unlike in the lists above, because an
        // entry without a unit still carries them. Only the two marked values depend on the slot.
        if (!IsWireSlot(slot)) continue;
        const std::int32_t marked1 = reader.ReadInt32();
        const std::int32_t marked2 = reader.ReadInt32();
        const std::uint8_t view = ViewSlotOfWire(slot);
        // Tested after all 17 bytes are consumed, so an unmapped unit does not disturb the next
        // entry. The array is indexed by view slot, so a second entry for the same unit replaces
        // the first.
        if (view == 0) continue;
        a.afterStates[view] = {view, stateBits, statusBits, marked1, marked2};
    }

    const std::uint8_t lives = reader.ReadByteCount(1);
    a.lifeSlots.assign(lives, 0);
    a.lifeMaxHps.assign(lives, 0);
    a.lifeHps.assign(lives, 0);
    for (std::size_t j = 0; j < lives; ++j) {
        const std::uint8_t slot = reader.ReadByte();
        // A filled life record is 9 bytes: the slot, the maximum and the current HP.
        if (!IsWireSlot(slot)) continue;
        a.lifeSlots[j] = ViewSlotOfWire(slot);
        a.lifeMaxHps[j] = reader.ReadInt32();
        a.lifeHps[j] = reader.ReadInt32();
    }

    // A side text that cannot be parsed leaves the reader at no known record boundary. The
    // exception ends the whole list in ParseActions, and this action is not queued.
    std::optional<std::string> side = ParseSide(reader, false);
    if (!side) throw engine::IndexOutOfRangeError(std::string(kCutActionText));
    a.afterSideText = std::move(*side);
    return a;
}

// Reads the list into the queue and the history. Returns false when an exception stopped the
// reading; actions completed before that stay queued and will be played.
bool CBattleController::ParseActions(CPacketReader& reader) {
    // While the battle is not on screen the list is read past and dropped, so
    // the records after it in the message are still read as records.
    const bool active = IsBattleShown();
    bool whole = true;
    try {
        // A zero or negative count reads nothing, and the loop also ends once the message has no
        // bytes left.
        const std::int32_t count = reader.ReadInt32();
        for (std::int32_t i = 1; i <= count && reader.Remaining() > 0; ++i) {
            TBattleAction a = ReadAction(reader, active);
            if (!active) continue;
            // The round is not part of the action's bytes; it is stamped from lastRound_, which
            // must be set before the list is read.
            a.round = lastRound_;
            // Texts shorter than 2 bytes are not recorded. The first text of a round wins and a
            // later one is logged.
            if (a.afterSideText.size() >= 2) {
                if (actionSidesText_.contains(a.round))
                    CScreenLogger::Log(std::string(kDuplicateSidesText) + std::to_string(a.round));
                else
                    actionSidesText_.emplace(a.round, a.afterSideText);
            }
            // Raised but not lowered, so it holds the highest round seen.
            if (skipRound_ < a.round) skipRound_ = a.round;
            // In speed mode 3 actions go to the history alone and nothing is played. The queue
            // takes a copy because the next line moves the action away.
            if (speedMode_ != 3) actionQueue_.push_back(a);
            actionHistory_.push_back(std::move(a));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        whole = false;
    }
    // Set even when the list was empty or broke off, so the battle goes on with whatever was read.
    if (active) phase_ = 2;
    return whole;
}

// Plays at most one action per call. StartKeptSide and StartActionEffect return true to end the
// call early; unless it was dropped, the action stays at the front and a later call takes it up
// again. The order matters: states are applied before the values that test them, and the values
// fill the lists from which the animations start.
void CBattleController::PlayNextAction() {
    if (effectPlaying_ || actionQueue_.empty()) return;
    // Compared in the handler to tell a failure before FinishAction removed the action from one
    // after it.
    const std::size_t queued = actionQueue_.size();
    try {
        ShowRoundOfAction();
        if (StartKeptSide()) return;
        if (StartActionEffect()) return;
        CBattleLog::Action(*this, actionQueue_.front());
        ApplyAfterStates();
        ApplyActionValues();
        LaunchActionAnimations();
        FinishAction();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        // An action that fails would fail again in every frame and hold the
        // battle for good: it is dropped unless it already left the queue.
        if (actionQueue_.size() == queued && !actionQueue_.empty()) {
            CScreenLogger::Log(std::string(kDroppedActionText) + std::to_string(actionQueue_.front().round));
            actionQueue_.pop_front();
            // StartActionEffect may have cleared this for the dropped action; without the reset
            // the next one would skip its effect.
            effectAllowed_ = true;
        }
    }
}

// Can run several times for the same action, since both steps compare with the round already
// handled. With currentRound_ at 3, the first action of round 4 applies the start state and the
// second does not. A jump from 3 to 5 applies round 5 alone.
void CBattleController::ShowRoundOfAction() {
    const TBattleAction& a = actionQueue_.front();
    if (a.round != roundLabelRound_) WriteRoundLabel(a.round);
    if (currentRound_ < a.round) ApplyRoundStart(a.round);
}

// Gives the zero-based view index, or -1 after logging. Callers skip slot 0 beforehand, so empty
// entries do not fill the log.
int CBattleController::RoundTextIndex(std::uint8_t slot) const {
    const std::uint8_t view = ViewSlotOfWire(slot);
    if (view == 0) {
        CScreenLogger::Log(std::string(kBadRoundSlotText) + std::to_string(slot));
        return -1;
    }
    return view - 1;
}

// Applies what was stored for the round. Every part is looked up by round number, and a part with
// no entry leaves the present state as it is.
void CBattleController::ApplyRoundStart(std::int32_t round) {
    try {
        if (auto it = roundValues1_.find(round); it != roundValues1_.end()) SetProgressValue(it->second);
        if (auto it = roundValues2_.find(round); it != roundValues2_.end()) valueC_ = it->second;
        if (auto it = roundValues3_.find(round); it != roundValues3_.end()) SetCounter(it->second);

        if (auto it = roundSidesText_.find(round); it != roundSidesText_.end()) {
            // The text lives in the dictionary; copied, since applying a list may change it.
            roundSidesScratch_.assign(it->second);
            // One reader serves both lists: the first call applies the first list and moves the
            // reader to the start of the second, so it is needed even though its result is
            // dropped.
            CPacketReader sides(roundSidesScratch_, 0);
            (void)ParseSideView(sides, true);
            // The second list is parsed without being applied. The result is a view of the scratch
            // text, so it is copied into keptSideText_ for StartKeptSide.
            const std::optional<std::string_view> kept = ParseSideView(sides, false);
            if (!kept) {
                CScreenLogger::Log(std::string(kNoSecondListText) + std::to_string(round));
            } else {
                keptSideText_.assign(*kept);
                // The first byte tells whether the list has units: a text starting with 0 is still
                // kept but does not set the flag.
                if (!keptSideText_.empty() && keptSideText_[0] != 0) keptSideHasUnits_ = true;
            }
        }

        if (auto it = roundTexts1_.find(round); it != roundTexts1_.end()) {
            TRoundTextReader text(it->second);
            for (int j = 0; j < text.count; ++j) {
                const std::uint8_t slot = text.reader.ReadByte();
                const std::uint32_t status = text.reader.ReadUInt32();
                // Skipped after the whole 5-byte record is read. Unlike in an action's lists, an
                // entry with slot 0 has its full length here.
                if (slot == 0) continue;
                const int x = RoundTextIndex(slot);
                if (x < 0) continue;
                CBattleUnitView* view = GetUnitView(x);
                if (!view) {
                    CScreenLogger::Log(std::string(kNoUnitText) + std::to_string(x));
                    continue;
                }
                view->SetStatusBits(status);
                HideAbsentStatusEffects(x);
                if (CBattleSlotHud* hud = view->GetSlotHud()) {
                    // Switched off first, so a unit whose new bits lack this status ends with it
                    // off.
                    hud->OnStatus0(false);
                    if (status & kStatusMasks[0]) hud->OnStatus0(true);
                }
            }
        }

        // Relative changes come before the absolute HP values of the next block, so those have the
        // last word when a unit is in both.
        if (auto it = roundTexts3_.find(round); it != roundTexts3_.end()) {
            TRoundTextReader text(it->second);
            for (int j = 0; j < text.count; ++j) {
                const std::uint8_t slot = text.reader.ReadByte();
                const std::int32_t amount = text.reader.ReadInt32();
                if (slot == 0) continue;
                const int x = RoundTextIndex(slot);
                if (x >= 0) ApplyLifeChange(x, amount, {});
            }
        }

        if (auto it = roundTexts4_.find(round); it != roundTexts4_.end()) {
            TRoundTextReader text(it->second);
            for (int j = 0; j < text.count; ++j) {
                const std::uint8_t slot = text.reader.ReadByte();
                const std::int32_t maxHp = text.reader.ReadInt32();
                const std::int32_t hp = text.reader.ReadInt32();
                if (slot == 0) continue;
                const int x = RoundTextIndex(slot);
                CBattleUnitView* view = x >= 0 ? GetUnitView(x) : nullptr;
                if (!view) continue;
                // The maximum is handled before the current HP, and equal values are left alone to
                // spare needless updates.
                if (maxHp != view->GetMaxHp()) {
                    view->SetMaxHp(maxHp);
                    if (CBattleSlotHud* hud = view->GetSlotHud()) hud->RefreshHpText();
                }
                if (hp != view->GetHp()) view->SetHp(hp);
            }
        }

        for (auto& hud : slotHuds_)
            if (hud) hud->SetHighlight(false);
        // Rounds map to HUD numbers in cycles of five, one on either half. Round 7 gives 2 and
        // marks HUDs 2 and 7, indices 1 and 6; round 10 has remainder 0, so it gives 5 and marks 5
        // and 10.
        const int marked = round % 5 == 0 ? 5 : round % 5;
        for (int hudNumber : {marked, marked + 5})
            if (CBattleSlotHud* hud = GetSlotHud(hudNumber - 1)) hud->SetHighlight(true);

        for (int i = 0; i < kViewCount; ++i) {
            CBattleUnitView* view = GetUnitView(i);
            if (!view) continue;
            // Comes after the round's status bits and HP have been written. For units with an item
            // row, the value set below grows by 1 per started round for type 8 and returns to 0
            // for other types.
            view->RefreshStatArrows();
            if (const CItemRow* row = view->GetItemRow())
                view->SetAltFrameValue(ItemType(row) == 8 ? view->GetAltFrameValue() + 1 : 0);
        }
        // Inside the try block, so an exception in an earlier step skips the state flags as well.
        ApplyRoundStateBits(round);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Bad entries were skipped above; the round counts as started either way,
    // so a failing round is not started again by every action of it.
    currentRound_ = round;
}

// Applies the round's state flags from 5-byte records of slot and value.
void CBattleController::ApplyRoundStateBits(std::int32_t round) {
    auto it = roundTexts2_.find(round);
    if (it == roundTexts2_.end()) return;
    TRoundTextReader text(it->second);
    for (int j = 0; j < text.count; ++j) {
        const std::uint8_t slot = text.reader.ReadByte();
        const std::uint32_t value = text.reader.ReadUInt32();
        if (slot == 0) continue;
        const int x = RoundTextIndex(slot);
        if (x < 0) continue;
        if (CBattleUnitView* view = GetUnitView(x)) view->SetStateFlags(value);
        // Called even when there is no view at this index; the flags on the view itself are set
        // just above when it exists.
        ApplyStateFlags(x, value);
    }
}

// Handles a side list kept from a round start or from a leaving actor. True stops PlayNextAction
// before it touches the front action. The text is not cleared here, so this returns true again
// until it is emptied.
bool CBattleController::StartKeptSide() {
    if (keptSideText_.empty()) return false;
    pendingHolds_ = 0;
    // Without keptSideHasUnits_ the loop does not run and only the phase changes.
    for (int i = 0; i < kViewCount && keptSideHasUnits_; ++i) {
        CBattleUnitView* view = GetUnitView(i);
        // The first unit with the leaving flag is enough: its animation adds one hold and the loop
        // ends.
        if (!view || view->TestStateFlags(kLeavesFlag) == 0) continue;
        if (CSceneActionRelay* relay = Relay())
            relay->PlayAction(view->GetUnitObject(), view->GetUnitObject(), kLeaveEffectName, kSecondActionName,
                              nullptr, speedMode_, false);
        ++pendingHolds_;
        playEnabled_ = false;
        break;
    }
    phase_ = 10;
    keptSideHasUnits_ = false;
    return true;
}

// Looks up the action's row and, when allowed, places its full-screen effect. True means this call
// is over, because the action was dropped or its effect was tried; false means the action can be
// played now. After an effect, the next pass finds effectAllowed_ cleared, returns false and plays
// the same action.
bool CBattleController::StartActionEffect() {
    const TBattleAction& a = actionQueue_.front();
    // The first actor's id chooses the row for the whole action, and the later steps read it from
    // currentActionRow_.
    currentActionRow_ = a.actorActionIds.empty() ? nullptr : FindActionRow(a.actorActionIds[0]);
    if (!currentActionRow_) {
        CScreenLogger::Log(std::string(kNoActionRowText) + std::to_string(a.round));
        // The reference a points into the queue and is invalid after this, so the round is logged
        // first.
        actionQueue_.pop_front();
        return true;
    }
    const CDataTable12Row& row = *currentActionRow_;
    // Prepared here and shown by FinishAction, which repeats the same test.
    if (const std::uint16_t notice = ActionRowOf(row).noticeId; notice != 0) {
        const std::string key = std::to_string(notice);
        if (key != kNoNoticeText) PrepareNotice(key);
    }
    // The last action's summoned figure leaves; its view waits for the next one.
    if (summonView_ && !summonView_->IsParked()) summonView_->Park();
    // With the look switch off, effects are limited to the current scene group. The cast makes the
    // comparison signed: a group id of 65535 counts as -1.
    if (!LookSwitchOn() && static_cast<std::int16_t>(ActionRowOf(row).groupId) != currentSceneGroup_) return false;
    if (effectPlaying_ || !effectAllowed_) return false;
    if (ActionRowOf(row).effectId == 0 && ActionRowOf(row).altEffectId == 0) return false;

    // Index 0 exists here: a row was found, so the id list is not empty, and the slot list has the
    // same length.
    CBattleUnitView* actor = GetUnitView(static_cast<int>(a.actorSlots[0]) - 1);
    if (!actor) return false;
    const std::uint16_t alt = ActionRowOf(row).altEffectId;
    // The alternative needs a nonzero id and an actor that qualifies. If only altEffectId is set
    // and the actor does not qualify, the name becomes "0" from effectId.
    const bool useAlt = alt != 0 && (actor->GetMarkByte() != 0 || actor->QualifiesForAdvancedModel());
    actionEffectName_ = std::to_string(useAlt ? alt : ActionRowOf(row).effectId);
    if (actionEffectName_.empty() || actionEffectName_ == kNoNoticeText) return false;

    CSceneBuilder* builder = CManagerHub::GetTableB();
    engine::GameObject* root = battleRoot_.get();
    if (builder && root &&
        builder->PlaceNamedObject(actionEffectName_, actor->GetViewSlot() > 5, root->transform(),
                                  engine::Vector3(0.0f, 0.0f, 0.0f)))
        effectPlaying_ = true;
    // Cleared whether or not the object was placed, so a failed placement is not tried again and
    // the action plays without it.
    effectAllowed_ = false;
    return true;
}

// Writes the flags and status bits that ApplyActionValues tests right afterwards, so it must run
// first.
void CBattleController::ApplyAfterStates() {
    const TBattleAction& a = actionQueue_.front();
    for (int v = 1; v <= 10; ++v) {
        const TUnitAfterState& e = a.afterStates[static_cast<std::size_t>(v)];
        // Entries that the message did not fill hold no valid view slot and are passed over.
        if (e.viewSlot < 1 || e.viewSlot > 10) continue;
        const int x = e.viewSlot - 1;
        CBattleUnitView* view = GetUnitView(x);
        if (!view) {
            CScreenLogger::Log(std::string(kNoUnitText) + std::to_string(x));
            continue;
        }
        view->SetStateFlags(static_cast<std::uint32_t>(e.stateBits));
        view->SetStatusBits(static_cast<std::uint32_t>(e.statusBits));
        view->SetStatA(e.markedValue1);
        view->SetStatB(e.markedValue2);
        // Follows the setters because the look is to be refreshed with the new state in place.
        ApplyUnitLook(x, true);
    }
}

// Works in three passes: actors, targets, then lives. It leaves actingViews_, targetViews_ and
// targetResults_ filled for LaunchActionAnimations, so that must come after it.
void CBattleController::ApplyActionValues() {
    const TBattleAction& a = actionQueue_.front();
    const CDataTable12Row* row = currentActionRow_;
    actingViews_.clear();
    bool charge = false;
    for (std::size_t j = 0; j < a.actorSlots.size(); ++j) {
        const int x = static_cast<int>(a.actorSlots[j]) - 1;
        CBattleUnitView* view = GetUnitView(x);
        if (!view) {
            CScreenLogger::Log(std::string(kNoUnitText) + std::to_string(x));
            continue;
        }
        actingViews_.push_back(x);
        view->ApplyPosition();
        SetActorGauge(x, a.actorGauges[j]);
        // The previous action's target markers are removed at the first actor found; the list is
        // then empty, so further actors pass this by.
        if (!targetViews_.empty()) {
            for (int t : targetViews_)
                if (CBattleUnitView* target = GetUnitView(t)) target->SetMarker(false, false);
            targetViews_.clear();
        }
        if (row && view->GetAttachedEffectId() == ActionRowOf(*row).groupId) view->HideAttachedEffect();
        view->SetShownStatA(a.actorHudValues1[j]);
        view->SetShownStatB(a.actorHudValues2[j]);
        view->SetMaxHp(a.actorMaxHps[j]);
        if (CBattleSlotHud* hud = view->GetSlotHud()) {
            hud->RefreshHpText();
            if (view->TestStatusBits(kStatusMasks[0])) hud->OnStatus0(true);
        }
        // True as soon as one actor has the flag; the target pass uses it.
        charge = charge || view->TestStateFlags(kChargeFlag) != 0;
    }
    // Counts the actors that were found, not the records sent. More than one changes the last
    // argument of their PlayAction calls.
    pendingHolds_ = static_cast<std::int32_t>(actingViews_.size());

    // The last action's entries are kept aside and filled again.
    keptTargetResults_.Empty(targetResults_);
    const bool statusRow = row && ActionRowOf(*row).effectType == kStatusOnlyEffect;
    for (std::size_t j = 0; j < a.targetSlots.size(); ++j) {
        const int x = static_cast<int>(a.targetSlots[j]) - 1;
        CBattleUnitView* view = GetUnitView(x);
        if (!view) {
            CScreenLogger::Log(std::string(kNoUnitText) + std::to_string(x));
            continue;
        }
        targetViews_.push_back(x);
        const std::int32_t amount = a.targetAmounts[j];
        view->SetMarker(true, row && ActionRowOf(*row).markTargets != 0);
        SetTargetGauge(x, a.targetGauges[j]);
        // View slots 1 to 5 add to the left sum, the others to the right. Targets in slots 2 and 7
        // with amounts 30 and 20 add 30 left and 20 right.
        std::int32_t& popup = view->GetViewSlot() <= 5 ? pendingPopupLeft_ : pendingPopupRight_;
        popup = server_math::Add(popup, amount);
        // The flag marks a zero amount as intended: it is set when the action's row is of the
        // status-only type, not for a zero from another type.
        keptTargetResults_.Add(targetResults_, x, TTargetResult{amount, amount == 0 && statusRow});
        view->SetShownStatA(a.targetHudValues1[j]);
        view->SetShownStatB(a.targetHudValues2[j]);
        view->SetMaxHp(a.targetMaxHps[j]);
        if (CBattleSlotHud* hud = view->GetSlotHud()) {
            hud->RefreshHpText();
            if (view->TestStatusBits(kStatusMasks[0])) hud->OnStatus0(true);
        }
        // One target with this flag makes all found actors wait for a hit, which keeps the life
        // pass below from writing their HP early.
        if (view->TestStateFlags(kDeferHitFlag) != 0 && !a.actorSlots.empty())
            for (std::uint8_t actorSlot : a.actorSlots)
                if (CBattleUnitView* actor = GetUnitView(static_cast<int>(actorSlot) - 1)) actor->SetHitAwaited(true);
        if (charge && view->GetItemRow() && ItemType(view->GetItemRow()) == 8)
            view->SetAltFrameValue(view->GetAltFrameValue() + 2);
    }

    for (std::size_t j = 0; j < a.lifeSlots.size(); ++j) {
        CBattleUnitView* view = GetUnitView(static_cast<int>(a.lifeSlots[j]) - 1);
        if (!view) continue;
        if (a.lifeMaxHps[j] != view->GetMaxHp()) {
            view->SetMaxHp(a.lifeMaxHps[j]);
            if (CBattleSlotHud* hud = view->GetSlotHud()) hud->RefreshHpText();
        }
        // HP is written directly only for a unit that still has at least 1, awaits no hit and has
        // no change pending; otherwise the value would get ahead of what is still to be shown. The
        // maximum above is updated regardless.
        if (view->GetHp() >= 1 && a.lifeHps[j] != view->GetHp() && !view->IsHitAwaited() &&
            view->GetPendingHpChange() == 0)
            view->SetHp(a.lifeHps[j]);
    }
}

// Starts one animation per acting view, aimed at the first target that has a unit object. Without
// such a target it returns normally, so FinishAction still removes the action.
void CBattleController::LaunchActionAnimations() {
    const TBattleAction& a = actionQueue_.front();
    engine::GameObject* target = nullptr;
    for (int t : targetViews_)
        if (CBattleUnitView* view = GetUnitView(t); view && view->GetUnitObject()) {
            target = view->GetUnitObject();
            break;
        }
    if (!target) {
        CScreenLogger::Log(std::string(kNoTargetText) + std::to_string(a.round));
        return;
    }
    playEnabled_ = false;
    // The amounts as read; only the first actor's animation brings them.
    std::vector<std::int32_t>& amounts = launchAmounts_;
    amounts.clear();
    // Copied out because the loop below overwrites targetResults_ for every actor.
    for (const auto& entry : targetResults_) amounts.push_back(entry.second.amount);

    CDataTable12* table = CTableRegistry::GetTable12();
    CItemTable* items = CTableRegistry::GetItemTable();
    const bool statusRow = currentActionRow_ && ActionRowOf(*currentActionRow_).effectType == kStatusOnlyEffect;
    for (std::size_t k = 0; k < actingViews_.size(); ++k) {
        const int x = actingViews_[k];
        CBattleUnitView* actor = GetUnitView(x);
        if (!actor) continue;
        std::uint16_t h = k < a.actorActionIds.size() ? a.actorActionIds[k] : 0;
        std::uint16_t effect = 0;
        // Kind 2 finds the effect by action id and the actor's item type; the other kinds use the
        // id as a look with a fixed second key of 1.
        if (a.kind == 2) {
            const CItemRow* typeRow = items ? items->GetRow(actor->GetTypeId()) : nullptr;
            const std::uint16_t key = typeRow ? ItemType(typeRow) : 0;
            effect = table ? table->GetEffectIdFor(h, key) : 0;
        } else {
            const CItemRow* typeRow = actor->GetItemRow();
            const CDataTable12Row* own = FindActionRow(h);
            // With the look switch off, a unit of item type 0 whose action has no row, or a row of
            // type 0, acts with a replacement look instead of the id sent.
            if (!LookSwitchOn() && typeRow && ItemType(typeRow) == 0 &&
                (!own || ActionRowOf(*own).rowType == 0))
                h = LookFlag(typeRow) == 1 ? kFallbackLookId : actor->GetAppearanceA();
            effect = table ? table->GetEffectId(h, 1) : 0;
        }
        const std::string effectName = std::to_string(effect);

        std::size_t i = 0;
        for (auto& entry : targetResults_) {
            // With amounts 120 and 80 and two actors, the first pass writes 120 and 80 and the
            // second writes 0 and 0, so the damage is not counted twice. The order matches the
            // copy because only the values change, not the keys.
            const std::int32_t amount = k == 0 ? amounts[i++] : 0;
            entry.second = TTargetResult{amount, amount == 0 && statusRow};
        }

        CSceneActionRelay* relay = Relay();
        // Kind 1 lets a summoned figure act in place of the actor.
        if (a.kind == 1) {
            // A parked figure comes back as built; one still acting in this
            // action stays as it is beside a new one.
            if (summonView_ && summonView_->IsParked() && summonView_->GetUnitObject()) {
                summonView_->Unpark();
            } else {
                summonView_ = std::make_unique<CBattleUnitView>(TBattleUnit{});
                summonView_->KeepBuiltState();
            }
            if (engine::GameObject* summon = summonView_->GetUnitObject()) {
                if (auto* soc = summon->GetComponent<CSceneObjectController>()) {
                    // Fixed, differing codes: the figure stands on side 0 and refers to side 1.
                    soc->SetSide(0);
                    soc->SetReferenceSide(1);
                }
                if (relay)
                    relay->PlayAction(summon, target, effectName, kSecondActionName, &targetResults_, speedMode_, false);
            }
            SetProgressValue(0);
            // Skips the rest for this actor, including the body flip and the handling of a leaving
            // unit.
            continue;
        }
        engine::GameObject* actorObject = actor->GetUnitObject();
        // A figure's home code is its side, its face code its reference side.
        auto* actorSoc = actorObject ? actorObject->GetComponent<CSceneObjectController>() : nullptr;
        auto* targetSoc = target->GetComponent<CSceneObjectController>();
        if (actorSoc && targetSoc) {
            // Takes over the target's side before the test below. An actor on side 1 aiming at
            // side 1 is flipped, one aiming at side 0 is not; effect types 6 and 8 are exempt.
            actorSoc->SetReferenceSide(targetSoc->GetSide());
            const std::uint8_t type = currentActionRow_ ? ActionRowOf(*currentActionRow_).effectType : 0;
            if (type != 8 && type != 6 && actorSoc->GetSide() == actorSoc->GetReferenceSide()) actor->FlipBody();
        }
        if (relay)
            relay->PlayAction(actorObject, target, effectName, kSecondActionName, &targetResults_, speedMode_,
                              pendingHolds_ > 1);
        if (actor->TestStateFlags(kStateMarkFlags) == 0) actor->SetStateIconActive(false);
        // A leaving actor hands the action's side text to StartKeptSide, which takes it up on the
        // next pass. The flag is cleared, so no second leave animation starts there, and a text
        // that fails to parse becomes empty and is ignored.
        if (actor->TestStateFlags(kLeavesFlag) != 0) {
            CPacketReader side(a.afterSideText, 0);
            keptSideText_ = ParseSide(side, false).value_or(std::string());
            keptSideHasUnits_ = false;
        }
    }
}

void CBattleController::FinishAction() {
    if (const CDataTable12Row* row = currentActionRow_; row && ActionRowOf(*row).noticeId != 0 &&
                                                       std::to_string(ActionRowOf(*row).noticeId) != kNoNoticeText)
        ShowNotice(true);
    // From here on references to the action are invalid, and the changed queue size tells
    // PlayNextAction not to drop another one after a failure.
    actionQueue_.pop_front();
    if (!actionQueue_.empty()) {
        const TBattleAction& next = actionQueue_.front();
        // Assets for a following action of kind 2 are requested now, one action ahead of their
        // use.
        if (next.kind == 2 && !next.actorActionIds.empty())
            if (const CDataTable12Row* row = FindActionRow(next.actorActionIds[0])) {
                CollectAppearanceAssets(row);
                RequestBattleAssets();
            }
    }
    effectAllowed_ = true;
}

void CBattleController::SetActorGauge(int index, std::int32_t value) {
    if (CBattleUnitView* view = GetUnitView(index)) view->SetValue2(value);
}

// Writes the same value as SetActorGauge. The targets are handled after the actors, so a unit that
// is both ends with its target gauge.
void CBattleController::SetTargetGauge(int index, std::int32_t value) {
    if (CBattleUnitView* view = GetUnitView(index)) view->SetValue2(value);
}
