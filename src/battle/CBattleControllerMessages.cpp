// The battle controller's side of module 10: the routing of every message,
// the start of a battle and its unit lists, the requests it sends, the end
// of a battle and the assets it needs.

#include <algorithm>
#include <span>
#include <string>

#include "battle/CBattleController.h"
#include "battle/CBattleLog.h"
#include "assets/CBundleCache.h"
#include "assets/CResourceRegistry.h"
#include "assets/sound/CSoundManager.h"
#include "battle/CBattleUnitView.h"
#include "battle/CLineupPanel.h"
#include "core/CManagerHub.h"
#include "net/CRequestThrottle.h"
#include "features/module19/CModule19Controller.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable06.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module21/CModule21Window.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "battle/figures/CClipTable.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/io/Resources.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "scenes/CEffectMover.h"
#include "scenes/CSceneBuilder.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"

// Takes the records of a battle message apart and drives the battle from them. OnBattleMessage
// walks a payload that may hold several records back to back and passes each to the code for its
// command. A start record resets the state, is read field by field in wire order, applies its
// first unit list through ApplyUnit, and then ShowBattle opens the screen, reports ready and runs
// the intro. Units bring their assets with them: ApplyUnit gathers ids and names, and
// RequestBattleAssets turns them into bundle requests. EndBattle undoes all this, and ready,
// choice and leave are sent only outside local playback.
void CBattleController::SendChoice(std::uint8_t choice) {
    if (localPlayback_ || phase_ == 7) return;
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdChoice) +
                                      CPacketCodec::EncodeByte(choice));
}

namespace {

constexpr std::string_view kModelPrefix = "model_";
constexpr std::string_view kNoIdText = "0";
// Ids are compared as text in the asset lists. This is the largest 16-bit id, and like 0 it is
// skipped as a name.
constexpr std::string_view kNoIdText2 = "65535";
constexpr std::string_view kJoinEffectName = "effect_join";
constexpr std::string_view kHitEffectName = "effect_hit";
constexpr std::string_view kSoundIdA = "10000";
constexpr std::string_view kSoundIdB = "10017";
constexpr std::uint16_t kFallbackLookRow = 20003;
constexpr std::int32_t kBundleKind = 5;
constexpr std::int32_t kBundleParam = 9;

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Keeps the order of first arrival and drops repeats; the search is linear.
void AddOnce(std::vector<std::string>& list, std::string_view name) {
    if (!Contains(list, name)) list.emplace_back(name);
}

bool LookSwitchOn() {
    const CMainController* mc = AppGlobals::GetMainController();
    return mc && mc->lookSwitch != 0;
}

}  // namespace

CBattleController::TActionRow CBattleController::ActionRowOf(const CDataTable12Row& row) {
    const TDataTable12Row& d = row.Data();
    TActionRow view;
    view.groupId = d.id;
    view.effectType = d.byte4;
    view.markTargets = d.byte5;
    view.rowType = d.byte6;
    // The first entry is left out: of 7, 11, 12 the span shows 11 and 12. A span copies nothing,
    // so idList is valid only as long as the row data behind it.
    view.idList = std::span<const std::uint16_t>(d.pairFirst.data() + 1, d.pairFirst.size() - 1);
    view.altEffectId = d.extraValue;
    view.effectId = d.word15;
    view.noticeId = d.word16;
    return view;
}

const CDataTable12Row* CBattleController::FindActionRow(std::int32_t id) {
    // The range is tested before the cast, which would cut a larger id down to 16 bits: 65541
    // would become 5 and find a wrong row.
    if (id < 0 || id > 0xFFFF) return nullptr;
    const CDataTable12* table = CTableRegistry::GetTable12();
    return table ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
}

std::optional<std::string> CBattleController::ParseSide(CPacketReader& reader, bool apply) {
    const std::optional<std::string_view> text = ParseSideView(reader, apply);
    if (!text) return std::nullopt;
    // Copies the bytes, so the result outlives the message that the view points into.
    return std::string(*text);
}

// Reads one unit list and returns its raw bytes, from the count byte to the end of the last
// record, as a view into the reader's message. With apply off the list is only stepped over and
// its bytes returned. Nothing is returned when no bytes are left, when an applied list met a bad
// slot, or after an exception.
std::optional<std::string_view> CBattleController::ParseSideView(CPacketReader& reader, bool apply) {
    try {
        const std::string_view payload = reader.GetMessage();
        if (payload.empty() || reader.GetPosition() >= static_cast<std::int32_t>(payload.size())) return std::nullopt;
        const std::int32_t start = reader.GetPosition();
        const std::uint8_t count = reader.ReadByte();
        // An applied list that meets a slot outside 1..10 applies nothing
        // more, but its remaining records are still read past so that the
        // bytes after the list are not taken for new records.
        bool stopped = false;
        // The count is not relied on alone: a count of 5 with bytes for only 3 records ends the
        // loop after the third.
        for (int k = 1; k <= count && reader.GetPosition() < static_cast<std::int32_t>(payload.size()); ++k) {
            // These reads follow the wire layout, so their order and widths must not change. They
            // all come before the apply test, because the next record starts where the last read
            // ends.
            const std::uint8_t slot = reader.ReadByte();
            const std::int32_t ownerId = reader.ReadInt32();
            const std::uint16_t typeId = reader.ReadUInt16();
            const std::uint8_t level = reader.ReadByte();
            const std::uint8_t kind = reader.ReadByte();
            std::string name = reader.ReadText();
            TBattleUnit unit;
            unit.hp = reader.ReadInt32();
            unit.maxHp = reader.ReadInt32();
            unit.value2 = reader.ReadInt32();
            unit.maxValue2 = reader.ReadInt32();
            unit.appearanceA = reader.ReadUInt16();
            unit.appearanceB = reader.ReadUInt16();
            unit.statA = reader.ReadInt32();
            unit.statB = reader.ReadInt32();
            unit.stateFlags = static_cast<std::uint32_t>(reader.ReadInt32());
            if (!apply || stopped) continue;
            if (slot == 0 || slot > wireSlotToView_.size()) {
                CScreenLogger::Log(std::string(kBadSlotText) + std::to_string(slot));
                stopped = true;
                continue;
            }
            // Wire slots count from 1, the table from 0: slot 3 reads entry 2. The result is again
            // a slot counted from 1.
            const std::int32_t viewSlot = wireSlotToView_[slot - 1u];
            unit.ownerId = ownerId;
            unit.typeId = typeId;
            unit.level = level;
            unit.kind = kind;
            unit.name = std::move(name);
            unit.viewSlot = viewSlot;
            unit.recordValueB = 1;  // present
            if (kind == 2) {
                const CPlayerInfo* self = AppGlobals::GetSession();
                // View slots 1 to 5 are side 1 and 6 to 10 side 2. The comparison uses the id from
                // the wire, since the stored ownerId is replaced by 65535 right after.
                if (self && ownerId == self->playerId) playerSide_ = viewSlot > 5 ? 2 : 1;
                unit.ownerId = 65535;
            }
            ApplyUnit(unit);
        }
        if (stopped) return std::nullopt;
        return payload.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(reader.GetPosition() - start));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return std::nullopt;
    }
}

// Takes in one unit of a list: gathers the assets of its looks, stores it, attaches or requests
// its model, and refreshes the totals of its side.
void CBattleController::ApplyUnit(const TBattleUnit& unit) {
    // Looks: the assets of the unit's look rows.
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* itemRow = items ? items->GetRow(unit.typeId) : nullptr;
    const std::uint16_t t = ItemType(itemRow);
    const bool lookSwitch = LookSwitchOn();
    if (const CDataTable12Row* look = FindActionRow(unit.appearanceA)) {
        // With the look switch off, a unit of type 0 with look flag 1 and a look of row type 0
        // brings the assets of the fallback row instead. If that row is missing, its own look
        // stays.
        if (!lookSwitch && t == 0 && ActionRowOf(*look).rowType == 0 && LookFlag(itemRow) == 1)
            if (const CDataTable12Row* fallback = FindActionRow(kFallbackLookRow)) look = fallback;
        CollectAppearanceAssets(look);
    }
    // The second look has no fallback: in the case of switch off, type 0 and row type 0 its assets
    // are left out.
    if (const CDataTable12Row* look2 = FindActionRow(unit.appearanceB))
        if (lookSwitch || t != 0 || ActionRowOf(*look2).rowType != 0) CollectAppearanceAssets(look2);
    StoreUnit(unit);
    // View slots count from 1 and view indexes from 0, so slot 6 is index 5. The view is looked up
    // after StoreUnit, so the model id below is read from the view as it stands once the unit is
    // stored.
    const int index = unit.viewSlot - 1;
    CBattleUnitView* view = GetUnitView(index);
    if (!view) return;
    const std::string model = std::string(kModelPrefix) + std::to_string(view->GetModelId());
    // A model already under request is not attached here.
    if (!Contains(requestedAssets_, model)) {
        if (Contains(readyAssets_, model) || phase_ == 7) {
            // The prefab is tried first and a bundle is requested only if it does not load. An
            // accepted request goes on the list and waits; a refused one falls through to
            // attaching at once.
            view->AttachModel(model);
        } else if (!AppGlobals::LoadPrefab(model) && AppGlobals::RequestBundle(model, kBundleKind, true, kBundleParam, true)) {
            requestedAssets_.push_back(model);
        } else {
            view->AttachModel(model);
        }
    }
    RequestBattleAssets();
    // In speed mode 3 the view takes the slot's after state instead of the life and second value
    // just stored, so this must follow StoreUnit.
    if (speedMode_ == 3) {
        const TSlotAfterState& after = GetSlotAfterState(index);
        view->SetHp(after.first);
        view->SetValue2(after.second);
    }
    if (unit.viewSlot <= 5) RefreshLeftTotals();
    else RefreshRightTotals();
    if (speedMode_ != 3 && phase_ == 10) PlaceEffectAtUnit(kJoinEffectName, *view);
}

// Adds the ids and names a look row needs to the lists that RequestBattleAssets works through.
// Returns true only if something new was added, so a row seen before gives false.
bool CBattleController::CollectAppearanceAssets(const CDataTable12Row* row) {
    if (!row) return false;
    const TActionRow look = ActionRowOf(*row);
    if (look.groupId == 0) return false;
    bool added = false;
    for (const std::uint16_t id : look.idList) {
        const std::string text = std::to_string(id);
        if (text != kNoIdText && !Contains(neededEffectIds_, text)) {
            neededEffectIds_.push_back(text);
            added = true;
        }
    }
    const auto addName = [this, &added](std::uint16_t id) {
        const std::string text = std::to_string(id);
        if (text == kNoIdText || text == kNoIdText2 || Contains(neededEffectNames_, text)) return;
        neededEffectNames_.push_back(text);
        added = true;
    };
    addName(look.noticeId);
    // The notice above is collected for any scene group, the two effects only for the current one
    // unless the look switch is on. The cast makes the id signed for this comparison: 65535
    // becomes -1.
    if (!LookSwitchOn() && static_cast<std::int16_t>(look.groupId) != currentSceneGroup_) return added;
    addName(look.effectId);
    addName(look.altEffectId);
    return added;
}

bool CBattleController::CollectAppearanceAssetsById(std::int32_t id) { return CollectAppearanceAssets(FindActionRow(id)); }

// Works in steps that feed each other: effect ids give effect names, names give prefabs, and
// prefabs are loaded or requested. The steps cannot be swapped, as each reads the list filled by
// the one before.
void CBattleController::RequestBattleAssets() {
    try {
        // The effect names the clips of the needed effect ids use.
        if (const CClipTable* clips = CManagerHub::GetClipTable()) {
            const CClipTable::ResourceMap& effectsByClip = clips->GetResourceMap();
            for (const std::string& id : neededEffectIds_)
                if (auto it = effectsByClip.find(id); it != effectsByClip.end())
                    for (const std::string& name : it->second)
                        if (!name.empty() && name != kNoIdText2) AddOnce(neededEffectNames_, name);
        }
        AddOnce(neededEffectNames_, kJoinEffectName);
        AddOnce(neededEffectNames_, kHitEffectName);
        // The prefabs the effect groups of those names place, each once; their
        // names come from a downloaded table, so only plain names are asked for.
        if (const CSceneBuilder* builder = CManagerHub::GetTableB()) {
            const auto& prefabsByEffect = builder->GetPrefabNames();
            for (const std::string& name : neededEffectNames_)
                if (auto it = prefabsByEffect.find(name); it != prefabsByEffect.end())
                    for (const std::string& prefab : it->second)
                        if (AppGlobals::IsSafeBundleName(prefab)) AddOnce(neededSoundIds_, prefab);
        }
        AddOnce(neededSoundIds_, kSoundIdA);
        AddOnce(neededSoundIds_, kSoundIdB);
        for (const std::string& id : neededSoundIds_) {
            const std::string name = std::string(kNoticePrefix) + id;
            // A name still on the request list is passed over, so the call made for each unit does
            // not ask for the same bundle again.
            if (Contains(requestedAssets_, name)) continue;
            std::int32_t source = 0;
            if (AppGlobals::LoadUIAsset(name, true, false, source)) continue;
            AppGlobals::RequestBundle(name, kBundleKind, true, kBundleParam, true);
            // The name is listed whatever the request returned, so later calls skip it until the
            // list is cleared, and CancelRequestedAssets covers it too.
            requestedAssets_.push_back(name);
        }
        engine::Resources::UnloadUnusedAssets();
        // Names and prefabs are rebuilt on the next call, but neededEffectIds_ stays until
        // EndBattle, so its ids are expanded again then.
        neededEffectNames_.clear();
        neededSoundIds_.clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

namespace {

constexpr std::string_view kTooManyRecordsText = "battle: more than 1000 records in one message; the rest is dropped";
constexpr std::int32_t kOfferRecordBytes = 19;  // the line-up offer's fields
constexpr std::int16_t kKeepSceneId = 10000;
constexpr std::int32_t kShortCountdownEntry = 20007;
constexpr float kShortCountdown = 2.0f;
constexpr float kLongCountdown = 10.0f;
constexpr std::string_view kHandOffMethod = "HandOffModule19Value";
constexpr float kHandOffDelay = 0.3f;
constexpr std::int32_t kLeaveTipText = 100232;
constexpr std::int32_t kLeaveConfirmText = 100229;

bool HoldsEntry20007() {
    const CMainController* mc = AppGlobals::GetMainController();
    const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    return list && list->FindEntry(kShortCountdownEntry) != nullptr;
}

// One helper for both directions: with reset on, the tweens under the object go back to their
// start, otherwise they play forward.
void PlayTweens(engine::GameObject* go, bool reset) {
    if (!go) return;
    for (UITweener* tween : go->GetComponentsInChildren<UITweener>()) {
        if (reset) tween->Reset();
        else tween->Play(true);
    }
}

}  // namespace

void CBattleController::WriteRoundLabel(std::int32_t round) {
    if (UILabel* label = roundLabel_.get()) label->set_text(RoundText(round));
    if (UILabel* number = roundNumberLabel_.get()) number->set_text(std::to_string(round));
    // Remembers which round the labels were last written for, even if a label is missing.
    roundLabelRound_ = round;
}

std::string CBattleController::RoundText(std::int32_t round) const {
    return roundLabelPrefix_ + std::string(kRoundLabelSeparator) +
           FillPlaceholders(CTextManager::GetText(kRoundLabelText), {std::to_string(round)});
}

// Works through the payload record by record, cutting off the bytes each record used. A record
// starts with two bytes, the second being the command; fewer than two bytes left end the loop.
// Without a battle root the whole message is dropped.
void CBattleController::OnBattleMessage(std::string_view payload) {
    if (!battleRoot_.get()) return;
    try {
        std::string_view rest = payload;
        int records = 0;
        while (rest.size() >= 2) {
            if (++records > kMaxRecordsPerMessage) {
                CScreenLogger::Log(kTooManyRecordsText);
                return;
            }
            const auto command = static_cast<std::uint8_t>(rest[1]);
            // Once a result is in, only an end or a line-up record is still taken. Any other
            // command drops the rest of the message, not just its own record.
            if (resultReceived_ && command != kCmdEnd && command != kCmdLineup) return;
            CPacketReader reader(rest, CPacketReader::kFieldsStart);
            // A reader that could not take its whole record drops the rest.
            bool readOn = true;
            switch (command) {
            case kCmdStart:
                if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry()) windows->CloseAllShown();
                StartBattle(reader);
                break;
            case kCmdEnd:
                EndBattle();
                SetBattleShown(false);
                break;
            case kCmdActions: readOn = ParseActions(reader); break;
            case kCmdRoundHeader: readOn = ParseRoundHeader(reader); break;
            case kCmdResult:
                readOn = ParseResult(reader);
                // Set even if ParseResult could not read its whole record.
                resultReceived_ = true;
                break;
            case kCmdValueUpdate: readOn = ParseValueUpdate(reader); break;
            case kCmdLineup:
                if (CLineupPanel* panel = lineupPanel_.get()) panel->OnOfferMessage(rest, CPacketReader::kFieldsStart);
                // The panel reads the offer by itself from the raw bytes, so this reader has not
                // moved. It is set past the fixed 19 bytes by hand, or to the end of a shorter
                // record, so that the next record starts in the right place.
                reader.SetPosition(std::min<std::int32_t>(CPacketReader::kFieldsStart + kOfferRecordBytes,
                                                          static_cast<std::int32_t>(rest.size())));
                break;
            default: break;  // an unknown command is taken as two bytes
            }
            // The lower bound makes each turn use up at least the leading bytes, so even an
            // unknown command cannot hold the loop in place; the upper bound keeps the cut within
            // the message.
            const auto used = static_cast<std::size_t>(std::clamp<std::int32_t>(
                reader.GetPosition(), CPacketReader::kFieldsStart, static_cast<std::int32_t>(rest.size())));
            // Recorded before the check below, so a record that could not be read to its end is
            // still noted.
            RecordMessage(command, rest.substr(0, used));
            if (!readOn) return;
            rest.remove_prefix(used);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RecordMessage(std::uint8_t command, std::string_view record) {
    // The debug recording keeps each record once, as it came.
    if (!AppGlobals::DebugFlag || localPlayback_) return;
    // A start record replaces the log, so it holds one battle at a time. End, line-up and unknown
    // commands are left out.
    if (command == kCmdStart) messageLog_.assign(record);
    else if (command == kCmdActions || command == kCmdRoundHeader || command == kCmdResult ||
             command == kCmdValueUpdate)
        messageLog_.append(record);
}

// The reads below share one reader and must run in this order, as each starts where the last one
// ended. A missing battle screen or an exception closes the battle again instead of leaving it
// half open.
void CBattleController::StartBattle(CPacketReader& reader) {
    try {
        ResetForBattle();
        CBattleLog::Begin();
        ReadStartHeader(reader);
        ReadStartValues(reader);
        ReadSceneId(reader);
        startSidesText_ = ParseSide(reader, true).value_or(std::string());
        // The second list is not applied to the views; its bytes are kept and also joined to those
        // of the first.
        keptSideText_ = ParseSide(reader, false).value_or(std::string());
        startSidesText_ += keptSideText_;
        if (!ShowBattle()) CloseAndRefresh();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        CloseAndRefresh();
    }
}

void CBattleController::ResetForBattle() {
    neededEffectNames_.clear();
    neededSoundIds_.clear();
    countdownSeconds_ = 0;
    // The limit is 2 when the player's list holds entry 20007, otherwise 10, also when there is no
    // list.
    countdownLimit_ = HoldsEntry20007() ? kShortCountdown : kLongCountdown;
    ResetWatchdog();
    if (CImageButton* skip = skipButton_.get()) skip->gameObject()->SetActive(false);
}

void CBattleController::ReadStartHeader(CPacketReader& reader) {
    markBoss_ = reader.ReadBool();
    bossTypeId_ = reader.ReadInt32();
    battleType_ = reader.ReadByte();
}

void CBattleController::ReadStartValues(CPacketReader& reader) {
    progressMax_ = static_cast<std::int32_t>(reader.ReadUInt32());
    valueAStart_ = static_cast<std::int32_t>(reader.ReadUInt32());
    valueCStart_ = static_cast<std::int32_t>(reader.ReadUInt32());
    // The wire order is maximum, A, C, B: the third value belongs to C and the fourth to B, so
    // sorting these lines by name would swap the two.
    valueBStart_ = static_cast<std::int32_t>(reader.ReadUInt32());
    valueA_ = valueAStart_;
    valueB_ = valueBStart_;
}

void CBattleController::ReadSceneId(CPacketReader& reader) {
    sceneId_ = static_cast<std::int16_t>(reader.ReadUInt16());
    std::string music;
    const CDataTable06* scenes = CTableRegistry::GetTable06();
    CSoundManager* sound = CSoundManager::Get();
    // Scene id 10000, like a missing scene table, leaves music empty, so neither the scene nor the
    // music changes.
    if (scenes && sceneId_ != kKeepSceneId) {
        const TDataTable06Row row = scenes->GetRowDataById(sceneId_);
        const std::string& background = row.name;
        // A row without a background ends the work here, before its music is looked at.
        if (background.empty()) return;
        ShowBattleScene(background);
        if (AppGlobals::RequestBundle(background, kBundleKind, true, kBundleParam, true))
            requestedAssets_.push_back(background);
        music = row.text2;
        const std::string current = sound ? sound->GetCurrentMusicName() : std::string();
        // The music to return to is stored only if it differs from the battle's. If the battle
        // music is already playing, the earlier stored name is kept.
        if (current != music) musicBeforeBattle_ = current;
        if (musicBeforeBattle_ != music) requestedAssets_.push_back(music);
    }
    if (!music.empty() && music != musicBeforeBattle_ && sound) sound->PlayMusic(music);
}

bool CBattleController::ShowBattle() {
    UILabel* round = roundLabel_.get();
    engine::GameObject* marker = gaugeBMarker_.get();
    // Both objects are needed below. Returning false makes StartBattle close the battle again.
    if (!round || !marker) {
        CScreenLogger::Log(kNoBattleScreenText);
        return false;
    }
    WriteRoundLabel(currentRound_);
    marker->SetActive(markBoss_);
    if (UILabel* text = gaugeBText_.get()) text->gameObject()->SetActive(markBoss_);
    HideResultPanel();
    SetBattleShown(true);
    CManagerHub* hub = AppGlobals::GetHub();
    if (hub) hub->RefreshGameState();
    const CPlayerInfo* self = AppGlobals::GetSession();
    // The experience from before the battle, or 0 without a session.
    expAtStart_ = self ? static_cast<std::int32_t>(self->GetExp()) : 0;
    if (hub)
        if (CModule19Controller* module19 = hub->GetModule19Controller()) module19->RunPendingRefresh();
    SendReady();
    // A panel holding an offer plays its closing first, and the intro after
    // it; a panel that cannot play it (its offer never opened) leaves the
    // intro to run now, or the battle would never start playing.
    CLineupPanel* panel = lineupPanel_.get();
    // The callback may run after this method has returned, so it holds a Ref and tests it instead
    // of keeping a bare pointer.
    engine::Ref<CBattleController> self2(this);
    // The tests run left to right, so FlyToSlot is only called on a panel that holds an offer, and
    // closing is true only if it accepts.
    const bool closing = panel && panel->HasOffer() && panel->FlyToSlot([self2] {
        if (CBattleController* c = self2.get()) c->OnLineupClosed();
    });
    if (!closing) PlayIntro();
    if (hub) {
        if (CRequestThrottle* throttle = hub->GetRequestLimiter()) throttle->EndMode2();
        if (CGuideController* guide = hub->GetGuideController()) guide->NoteBattleType(battleType_);
    }
    return true;
}

void CBattleController::PlayIntro() {
    try {
        if (engine::GameObject* intro = introRoot_.get()) intro->SetActive(true);
        PlayIntroTweens();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::PlayIntroTweens() {
    PlayTweens(introPartA_.get(), false);
    PlayTweens(introPartB_.get(), false);
}

void CBattleController::ResetIntro() {
    const auto reset = [](engine::GameObject* part, const engine::Vector3& scale) {
        if (!part) return;
        PlayTweens(part, true);
        // Scale and alpha are set after the tweens are reset, so these values stand over whatever
        // the reset wrote. The part ends fully transparent, ready for the next PlayIntro.
        part->transform()->set_localScale(scale);
        if (UIWidget* widget = part->GetComponent<UIWidget>()) widget->set_alpha(0.0f);
    };
    reset(introPartA_.get(), engine::Vector3(1046.0f, 431.0f, 1.0f));
    reset(introPartB_.get(), engine::Vector3(1010.0f, 428.0f, 1.0f));
}

void CBattleController::SendReady() {
    phase_ = 2;
    // Local playback skips the message to the server, but still moves to phase 2 and prepares the
    // waiting notice.
    if (!localPlayback_) {
        lastReadyMessage_ = CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdReady) +
                            CPacketCodec::EncodeByte(0);
        if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(lastReadyMessage_);
        lastReadyMessage_.clear();
    }
    PrepareNotice(kWaitNoticeKey);
}

void CBattleController::PrepareNotice(std::string_view key) {
    try {
        // The same notice is not built twice while its object lives. A matching key alone is not
        // enough, since the object may be gone.
        if (noticeKey_ == key && noticeObject_.get()) return;
        noticeKey_ = key;
        // The old notice goes before the checks below, so a key without a usable entry leaves no
        // notice at all instead of the previous one.
        if (engine::GameObject* old = noticeObject_.get()) AppGlobals::DestroyUIObject(old, false);
        noticeObject_ = nullptr;
        CSceneBuilder* builder = CManagerHub::GetTableB();
        if (!builder) return;
        const TEffectRow entry = builder->FindEntry(key);
        // An entry with no key, the key "0" or no elements counts as not found; this also guards
        // front(), which needs at least one element.
        if (entry.key.empty() || entry.key == kNoIdText || entry.elements.empty()) return;
        const TEffectElement& first = entry.elements.front();
        // Prefab names come from a downloaded table: only plain names are loaded.
        if (!AppGlobals::IsSafeBundleName(first.prefabName)) return;
        TSpawnOptions options;
        options.Init(true, 2, 0.0f, 0, 1);
        engine::GameObject* notice = AppGlobals::InstantiateUI(std::string(kNoticePrefix) + first.prefabName, 0, options, false);
        if (!notice) return;
        notice->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        engine::GameObject* root = battleRoot_.get();
        engine::Transform* parent = root ? root->transform() : nullptr;
        const float depth = parent ? parent->localPosition().z : 0.0f;
        CEffectMover* player = CCommonUtil::GetOrAddComponent<CEffectMover>(notice);
        player->Configure(first, parent, false, engine::Vector3(0.0f, 0.0f, depth));
        player->Arm(true);
        notice->set_name(std::string(kNoticeObjectName));
        // This method only prepares: the notice is set up and armed, then left inactive and kept
        // in noticeObject_.
        notice->SetActive(false);
        noticeObject_ = notice;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Brings the controller back to its state between battles. The work is split into three try
// blocks, so an exception in one skips only the rest of that block and the later ones still run;
// the flags at the end are reset in any case.
void CBattleController::EndBattle() {
    try {
        actingViews_.clear();
        targetViews_.clear();
        lastRound_ = 1;
        currentRound_ = 0;
        resultPending_ = false;
        playEnabled_ = true;
        ResetWatchdog();
        replaying_ = false;
        ApplySceneColor(1.0f, 1.0f, 1.0f, 1.0f);
        DestroyAllUnits();
        if (summonView_) {
            summonView_->Destroy();
            summonView_.reset();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        actionQueue_.clear();
        actionHistory_.clear();
        roundValues3_.clear();
        roundValues1_.clear();
        roundValues2_.clear();
        roundSidesText_.clear();
        actionSidesText_.clear();
        keptSideText_.clear();
        roundTexts1_.clear();
        roundTexts2_.clear();
        roundTexts3_.clear();
        roundTexts4_.clear();
        startSidesText_.clear();
        // Requests still running are dropped along with the lists, so the next battle starts with
        // an empty request list.
        CancelRequestedAssets();
        HandlePlayButton(kButtonSpeed1);
        WriteRoundLabel(0);
        phase_ = 1;
        resultItems_.clear();
        if (UILabel* text = gaugeBText_.get()) text->set_text("");
        currentActionRow_ = nullptr;
        targetResults_.clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        HideResultPanel();
        if (engine::GameObject* scene = sceneObject_.get()) AppGlobals::DestroyUIObject(scene, true);
        sceneObject_ = nullptr;
        if (engine::GameObject* holder = sceneHolder_.get()) holder->SetActive(true);
        if (engine::GameObject* notice = noticeObject_.get()) AppGlobals::DestroyUIObject(notice, false);
        noticeObject_ = nullptr;
        CSoundManager* sound = CSoundManager::Get();
        CLineupPanel* panel = lineupPanel_.get();
        // The earlier music returns only if another is playing and one was stored. While the
        // line-up panel holds an offer, the current music goes on.
        if (sound && sound->GetCurrentMusicName() != musicBeforeBattle_ && !(panel && panel->HasOffer()) &&
            !musicBeforeBattle_.empty())
            sound->PlayMusic(musicBeforeBattle_);
        if (CBundleCache* cache = CBundleCache::Get())
            for (const std::string& name : loadedEffectNames_) {
                // Each unloaded name also leaves readyAssets_, or ApplyUnit and others would take
                // a bundle for ready that is gone. loadedEffectNames_ is cleared only after the
                // loop that reads it.
                cache->UnloadBundle(name);
                std::erase(readyAssets_, name);
            }
        SetProgressValue(0);
        neededEffectIds_.clear();
        loadedEffectNames_.clear();
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CResourceRegistry* registry = mc->GetResourceRegistry()) registry->SweepRecords();
        battleShownFlag_ = false;
        // After a ranking battle the ranking window is marked and asked to open again.
        if (battleType_ == kRankingBattleType)
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CModule21Window* ranking = hub->GetModule21Window()) {
                    ranking->SetAfterBattle(true);
                    ranking->RequestOpen();
                }
        ResetIntro();
        RestartLineup();
        skipRound_ = 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // The method is called by name after 0.3 seconds, so the text in kHandOffMethod must match
    // HandOffModule19Value if that is renamed.
    Invoke(kHandOffMethod, kHandOffDelay);
    resultReceived_ = false;
    introDone_ = false;
    localPlayback_ = false;
    suppressFlag_ = false;
    if (!windowAfterBattle_.empty()) {
        if (CWindowRegistry* windows = AppGlobals::GetWindowRegistry()) windows->Open(windowAfterBattle_);
        CLineupPanel* panel = lineupPanel_.get();
        // While the panel holds an offer the window name stays stored; otherwise it is used once
        // and cleared.
        if (!(panel && panel->HasOffer())) windowAfterBattle_.clear();
    }
}

// The full way out of a battle for a failed start, the rewards and leaving. Unlike the end record
// it also refreshes the game state, which comes last so that it sees the battle closed.
void CBattleController::CloseAndRefresh() {
    EndBattle();
    SetBattleShown(false);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CBattleController::AfterRewards() { CloseAndRefresh(); }

void CBattleController::HandOffModule19Value() {
    // Zero means that nothing is waiting. The value is set to zero at the end, so it is handed
    // over once, and it is dropped if there is no hub.
    if (pendingModule19Value_ == 0) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr)
        module19->SendCmd25(pendingModule19Value_);
    if (CModule19Window* window = hub ? hub->GetModule19Window() : nullptr) window->ReturnToMain();
    pendingModule19Value_ = 0;
}

void CBattleController::CancelRequestedAssets() {
    // Empty names can be on this list, as ReadSceneId may add the music name of a row that has
    // none; they are passed over.
    for (const std::string& name : requestedAssets_)
        if (!name.empty()) AppGlobals::CancelBundle(name);
    requestedAssets_.clear();
}

void CBattleController::RestartLineup() {
    CLineupPanel* panel = lineupPanel_.get();
    if (!panel) return;
    engine::Ref<CBattleController> self(this);
    panel->Begin([self] {
        if (CBattleController* c = self.get()) c->OnLineupClosed();
    });
}

void CBattleController::Leave() {
    // Local playback has nothing to tell the server and ends without the line-up question or the
    // guide.
    if (localPlayback_) {
        CloseAndRefresh();
        return;
    }
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr;
    // Read before the battle is closed, so the guide step at the end goes by the state the player
    // left from.
    const bool module19State = module19 && module19->GetStateByte();
    try {
        if (CNetConnection* connection = AppGlobals::GetConnection())
            connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdLeave));
        CloseAndRefresh();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        // Runs in its own try, after the battle is closed, so a failure while sending or closing
        // does not keep the player from the line-up offer or the guide.
        OfferLineUpAfterLeaving();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
        // The guide goes on only in its modes 4 and 5, and not after battles of type 2 or 4.
        const bool guided = guide && battleType_ != 2 && battleType_ != 4 && (guide->GetMode() == 4 || guide->GetMode() == 5);
        // During a module 19 run the guide is left as it is.
        if (guided && guide->IsContinueHeld() && !module19State) guide->ContinueOrFinish();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::OfferLineUpAfterLeaving() {
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player || player->GetBattleFlag() == 0) return;
    // The flag is taken down before anything is shown, so one set flag leads to one tip or
    // question at most.
    player->SetBattleFlag(0);
    CManagerHub* hub = AppGlobals::GetHub();
    CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr;
    const CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    const bool guided = guide && (guide->GetMode() == 4 || guide->GetMode() == 5) && guide->IsContinueHeld();
    // A line-up the event engine opened, or the guide, takes the player on:
    // only a tip. Otherwise the player is asked whether to set the line-up.
    const bool pending = slots && slots->IsEventPending();
    // The mark is read into pending first and then cleared, whichever way the code goes on.
    if (slots) slots->SetEventPending(false);
    if (pending || guided) {
        if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(kLeaveTipText));
        return;
    }
    CConfirmDialog* dialog = hub ? hub->GetConfirmDialog() : nullptr;
    if (!dialog) return;
    dialog->Show(
        nullptr, CTextManager::GetText(kLeaveConfirmText),
        [] {
            // The answer comes later than this call, so the callbacks fetch the hub and windows
            // anew. If the module 19 window is shown, the list opens from there, otherwise the
            // list window is asked directly.
            CManagerHub* h = AppGlobals::GetHub();
            if (CModule19Window* m = h ? h->GetModule19Window() : nullptr; m && m->IsShown())
                m->OpenSlotListFromMain();
            else if (CSlotListWindow* w = h ? h->GetSlotListWindow() : nullptr)
                w->RequestOpen();
        },
        [] {
            CManagerHub* h = AppGlobals::GetHub();
            // On refusal the tab request is cleared, and the list window is not asked to open.
            if (CSlotListWindow* w = h ? h->GetSlotListWindow() : nullptr) w->ClearTabRequest();
        },
        0);
}
