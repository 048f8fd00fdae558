/*
 * Loads the effect group rows, places groups by key and runs them until they end. PlaceNamedObject
 * checks the key and catches failures, SpawnGroup builds the root and appends its group to
 * groups_, and Update then ticks that list and drops the finished entries. Rows must be loaded
 * before placing, since an unknown key places nothing. Updating sleeps while groups_ is empty, so
 * code that appends to it must also call WakeUpdate.
 */
#include "scenes/CSceneBuilder.h"

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CTableReader.h"
#include "engine/objects/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "scenes/CEffectGroup.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CSceneBuilder, ENGINE_METHOD(TickGroups), ENGINE_METHOD(RemoveFinishedGroups));

void CSceneBuilder::Awake() { SetTableName(kTableName); }

bool CSceneBuilder::Load() {
    // Cleared first, so a reload that fails or is still under way reads as not loaded. On the
    // design table path only the record callback sets it again.
    loaded_ = false;
    if (!AppGlobals::GetMainController()) return LoadFromFile();
    return CDesignTableReader::Load<TEffectRow>(
        *this, [](int) { return true; },
        [this](std::vector<TEffectRow>& records, int) {
            AddRows(records);
            loaded_ = true;
        });
}

// The authoring scene runs without the game and reads its own copy of the
// table; a missing file is an empty table.
bool CSceneBuilder::LoadFromFile() {
    try {
        const std::string path =
            engine::Application::dataPath() + std::string(kFilePrefix) + GetTableName() + std::string(kFileSuffix);
        std::vector<TEffectRow> records;
        CTableReader::LoadTable(0, path, records);
        // Reached only when the read did not throw; after a throw from it the earlier rows stay
        // and the result is false.
        AddRows(records);
        loaded_ = true;
        LogLoading();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

void CSceneBuilder::AddRows(std::vector<TEffectRow>& records) {
    rows_.clear();
    prefabNames_.clear();
    // The first row of a key wins: for keys a, b, a the third row is warned about and skipped,
    // leaving two entries.
    for (TEffectRow& row : records) {
        if (rows_.find(row.key) != rows_.end()) {
            const std::string warning = fmt::format("{}{}{}", kDuplicateBefore, row.key, kDuplicateAfter);
            if (AppGlobals::GetLogger()) CScreenLogger::ConsoleWarning(warning);
            else engine::Debug::LogWarning(warning);
            continue;
        }
        // The key is copied because the row, which holds the original, is moved into the map in
        // the same call.
        std::string key = row.key;
        rows_.emplace(std::move(key), std::move(row));
    }
    for (const auto& [key, row] : rows_) {
        std::vector<std::string> names;
        for (const TEffectElement& element : row.elements)
            if (!element.prefabName.empty()) names.push_back(element.prefabName);
        if (!names.empty()) prefabNames_[key] = std::move(names);
    }
}

TEffectRow CSceneBuilder::GetRow(std::string_view key) const {
    if (auto it = rows_.find(key); it != rows_.end()) return it->second;
    return TEffectRow{};
}

void CSceneBuilder::ClearRows() {
    rows_.clear();
    prefabNames_.clear();
}

CEffectGroup* CSceneBuilder::GetGroup(std::size_t index) const {
    return index < groups_.size() ? groups_[index].group.get() : nullptr;
}

int CSceneBuilder::PlaceNamedObject(std::string_view key, int mirror, engine::Transform* parent,
                                    const engine::Vector3& position) {
    if (key.empty() || key == kNoneMarkerName) return 0;
    try {
        // A known key can still give 0 without a log line, when the gate refuses it.
        if (HasRow(key)) return SpawnGroup(key, mirror, parent, position) ? 1 : 0;
        engine::Debug::Log(fmt::format("{}{}", kUnknownKeyText, key));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return 0;
}

bool CSceneBuilder::GateAllows(std::string_view key, int mirror) const {
    if (key != kGatedEffectName) return true;
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    if (!battle) return true;
    return mirror != 0 ? battle->SecondSideHasUnit30008() : battle->FirstSideHasUnit30008();
}

bool CSceneBuilder::SpawnGroup(std::string_view key, int mirror, engine::Transform* parent, engine::Vector3 position) {
    if (!GateAllows(key, mirror)) return false;
    const TEffectRow row = GetRow(key);
    engine::GameObject* root = engine::GameObject::Create(fmt::format("{}{}", kRootPrefix, key));
    engine::Transform* rootTransform = root->transform();
    if (!parent) {
        rootTransform->SetParent(transform(), false);
        rootTransform->set_localPosition(transform()->localPosition() + engine::Vector3{0.0f, 0.0f, kRootDepth});
    } else {
        rootTransform->SetParent(parent, false);
        rootTransform->set_localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
        // The depth offsets add up: a caller's z of 0 becomes -8 here and -33 when kRootDepth is
        // added for Build; without a parent it is only -25, unless mode 0 replaces the position
        // below.
        position = position + engine::Vector3{0.0f, 0.0f, kParentDepth};
    }
    rootTransform->set_localScale(engine::Vector3{1.0f, 1.0f, 1.0f});

    TEffectRow settled = row;
    // Mode 0 discards the caller's position, and the parent offset with it. With a hub the group
    // gets z -33 either way; without one, the origin object's z minus 25. Only the local copy
    // becomes mode 1, so the next placement settles again.
    if (row.positionMode == 0) {
        if (AppGlobals::GetHub()) {
            position = engine::Vector3{0.0f, 0.0f, kParentDepth};
        } else {
            engine::GameObject* origin = engine::GameObject::Find(kOriginName);
            position = engine::Vector3{0.0f, 0.0f, origin ? origin->transform()->localPosition().z : 0.0f};
        }
        settled.positionMode = 1;
    }
    CEffectGroup* group = root->AddComponent<CEffectGroup>();
    group->Build(settled, mirror, position + engine::Vector3{0.0f, 0.0f, kRootDepth});
    groups_.push_back(TLiveGroup{engine::Ref<CEffectGroup>(group), std::string(key)});
    // Update may be asleep after the list ran empty; without this the new group would stay
    // unticked.
    WakeUpdate();
    group->Start();
    return true;
}

void CSceneBuilder::Update() {
    try {
        TickGroups();
        RemoveFinishedGroups();
        // Without a live group nothing ticks: placing one wakes it.
        if (groups_.empty()) SleepUpdate(engine::kWakeNone);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneBuilder::TickGroups() {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (CEffectGroup* group = groups_[i].group.get()) {
            group->Tick();
            group->Cleanup(false);
        }
    }
}

void CSceneBuilder::RemoveFinishedGroups() {
    // Runs backwards so that erasing entry i leaves the indices still to visit unchanged.
    for (std::size_t i = groups_.size(); i-- > 0;) {
        CEffectGroup* group = groups_[i].group.get();
        if (group && !group->IsFinished()) continue;
        // Taken before the erase, because the battle is told afterwards; a destroyed group can no
        // longer be asked, so its stored key serves.
        const std::string key = group ? group->GetKey() : std::move(groups_[i].key);
        groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
        // A group destroyed with its parent ends too: the battle may be waiting for it.
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CBattleController* battle = hub->GetBattleController()) battle->OnEffectGroupEnded(key);
        if (!group) continue;
        if (engine::GameObject* root = group->gameObject(); root && !root->IsDestroyed())
            AppGlobals::DestroyUIObject(root, true);
        else
            CCommonUtil::DestroyObject(group);
    }
}
