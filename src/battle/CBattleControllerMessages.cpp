// The battle controller's side of module 10: the routing of every message,
// the start of a battle and its unit lists, the requests it sends, the end
// of a battle and the assets it needs.

#include <algorithm>
#include <span>
#include <string>

#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CItemRow.h"
#include "data/tables/CItemTable.h"
#include "engine/io/Resources.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"

void CBattleController::SendChoice(std::uint8_t choice) {
    if (localPlayback_ || phase_ == 7) return;
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdChoice) +
                                      CPacketCodec::EncodeByte(choice));
}

namespace {

// Bytes of a unit record besides its name.
constexpr std::int64_t kUnitRecordFixedBytes = 42;
constexpr std::string_view kModelPrefix = "model_";
constexpr std::string_view kNoticePrefix = "notice_";
constexpr std::string_view kNoIdText = "0";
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
    view.idList = std::span<const std::uint16_t>(d.pairFirst.data() + 1, d.pairFirst.size() - 1);
    view.altEffectId = d.extraValue;
    view.effectId = d.word15;
    view.noticeId = d.word16;
    return view;
}

const CDataTable12Row* CBattleController::FindActionRow(std::int32_t id) {
    if (id < 0 || id > 0xFFFF) return nullptr;
    const CDataTable12* table = CTableRegistry::GetTable12();
    return table ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
}

std::optional<std::string> CBattleController::ParseSide(CPacketReader& reader, bool apply) {
    try {
        const std::string_view payload = reader.GetMessage();
        if (payload.empty() || reader.GetPosition() >= static_cast<std::int32_t>(payload.size())) return std::nullopt;
        const std::int32_t start = reader.GetPosition();
        const std::uint8_t count = reader.ReadByte();
        // An applied list that meets a slot outside 1..10 applies nothing
        // more, but its remaining records are still read past so that the
        // bytes after the list are not taken for new records.
        bool stopped = false;
        for (int k = 1; k <= count && reader.GetPosition() < static_cast<std::int32_t>(payload.size()); ++k) {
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
                if (self && ownerId == self->playerId) playerSide_ = viewSlot > 5 ? 2 : 1;
                unit.ownerId = 65535;
            }
            ApplyUnit(unit);
        }
        if (stopped) return std::nullopt;
        return std::string(payload.substr(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(reader.GetPosition() - start)));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return std::nullopt;
    }
}

void CBattleController::ApplyUnit(const TBattleUnit& unit) {
    // Looks: the assets of the unit's look rows.
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* itemRow = items ? items->GetRow(unit.typeId) : nullptr;
    const std::uint16_t t = ItemType(itemRow);
    const bool lookSwitch = LookSwitchOn();
    if (const CDataTable12Row* look = FindActionRow(unit.appearanceA)) {
        if (!lookSwitch && t == 0 && ActionRowOf(*look).rowType == 0 && LookFlag(itemRow) == 1)
            if (const CDataTable12Row* fallback = FindActionRow(kFallbackLookRow)) look = fallback;
        CollectAppearanceAssets(look);
    }
    if (const CDataTable12Row* look2 = FindActionRow(unit.appearanceB))
        if (lookSwitch || t != 0 || ActionRowOf(*look2).rowType != 0) CollectAppearanceAssets(look2);
    StoreUnit(unit);
    const int index = unit.viewSlot - 1;
    CBattleUnitView* view = GetUnitView(index);
    if (!view) return;
    const std::string model = std::string(kModelPrefix) + std::to_string(view->GetModelId());
    if (!Contains(requestedAssets_, model)) {
        if (Contains(readyAssets_, model) || phase_ == 7) {
            view->AttachModel(model);
        } else if (!AppGlobals::LoadPrefab(model) && AppGlobals::RequestBundle(model, kBundleKind, true, kBundleParam, true)) {
            requestedAssets_.push_back(model);
        } else {
            view->AttachModel(model);
        }
    }
    RequestBattleAssets();
    if (speedMode_ == 3) {
        const TSlotAfterState& after = GetSlotAfterState(index);
        view->SetHp(after.first);
        view->SetValue2(after.second);
    }
    if (unit.viewSlot <= 5) RefreshLeftTotals();
    else RefreshRightTotals();
    if (speedMode_ != 3 && phase_ == 10) {
        // joins: CSceneBuilder (PlaceNamedObject of the joining effect at the unit, + (0, 0, 5.5))
    }
}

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
    if (!LookSwitchOn() && static_cast<std::int16_t>(look.groupId) != currentSceneGroup_) return added;
    addName(look.effectId);
    addName(look.altEffectId);
    return added;
}

bool CBattleController::CollectAppearanceAssetsById(std::int32_t id) { return CollectAppearanceAssets(FindActionRow(id)); }

void CBattleController::RequestBattleAssets() {
    try {
        // joins: CManagerHub.GetTableA (the effect set's name lists of neededEffectIds)
        AddOnce(neededEffectNames_, kJoinEffectName);
        AddOnce(neededEffectNames_, kHitEffectName);
        // joins: CManagerHub.GetTableB (the scene builder's sound lists of neededEffectNames)
        AddOnce(neededSoundIds_, kSoundIdA);
        AddOnce(neededSoundIds_, kSoundIdB);
        for (const std::string& id : neededSoundIds_) {
            const std::string name = std::string(kNoticePrefix) + id;
            if (Contains(requestedAssets_, name)) continue;
            std::int32_t source = 0;
            if (AppGlobals::LoadUIAsset(name, true, false, source)) continue;
            AppGlobals::RequestBundle(name, kBundleKind, true, kBundleParam, true);
            requestedAssets_.push_back(name);
        }
        engine::Resources::UnloadUnusedAssets();
        neededEffectNames_.clear();
        neededSoundIds_.clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
