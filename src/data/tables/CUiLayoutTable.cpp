/*
 * Builds UI objects from the layout rows of table 32. SpawnRow creates an object at once when it
 * can and otherwise requests its bundle; OnRowBundleLoaded then finishes the job by name. Both
 * ways end in Place, which positions the object, passes it to the binder registered for its name
 * and sets its visibility. Rows deferred through SpawnOrDefer wait in pending_, since they need
 * not be among the loaded rows.
 */
#include "data/tables/CUiLayoutTable.h"

#include <fmt/format.h>

#include <array>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CTableRegistry.h"
#include "engine/io/Resources.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIDragObject.h"
#include "ui/CUiRegistries.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CUiLayoutTable, ENGINE_METHOD(SpawnAll));

namespace {

// A function-local static, because binders are registered by static initialisers, whose order
// across source files is not defined.
std::array<CUiLayoutTable::TBinder, std::size(CUiLayoutTable::kBindNames)>& Binders() {
    static std::array<CUiLayoutTable::TBinder, std::size(CUiLayoutTable::kBindNames)> binders;
    return binders;
}

CUiLayoutTable::TDropHook& Module17DropHook() {
    static CUiLayoutTable::TDropHook hook;
    return hook;
}

}  // namespace

// Returns a value so that a namespace-scope constant can do the registration. A later binder for
// the same index replaces the earlier one.
bool CUiLayoutTable::SetBinder(std::size_t bindIndex, TBinder binder) {
    if (bindIndex >= Binders().size()) return false;
    Binders()[bindIndex] = std::move(binder);
    return true;
}

bool CUiLayoutTable::SetModule17DropHook(TDropHook hook) {
    Module17DropHook() = std::move(hook);
    return true;
}

namespace {

// The persistent windows that have no class of their own yet.
[[maybe_unused]] const bool kWindowBinds[] = {
    CUiLayoutTable::BindToSlot<CWindowBase>(1, CManagerHub::ESlot::StatusWindow),
    CUiLayoutTable::BindToSlot<CWindowBase>(3, CManagerHub::ESlot::RewardWindow),
};

}  // namespace

CUiLayoutTable* CUiLayoutTable::Find() { return CTableRegistry::GetTableAt<CUiLayoutTable>(32); }

void CUiLayoutTable::Awake() { SetTableName(kTableName); }

bool CUiLayoutTable::Load() {
    return CDesignTableReader::Load<TUiLayoutRow>(
        // No rows keep the rows of the last load.
        *this, [](int count) { return count > 0; },
        [this](std::vector<TUiLayoutRow>& records, int) {
            // Thrown before anything is cleared, so a positive count without records keeps the old
            // rows.
            if (records.empty()) throw engine::FormatError("table 32 has no rows");
            rows_.clear();
            // Deferred rows go with the old table; a bundle that arrives for one later is placed
            // only if the new rows have its name or it was deferred again.
            pending_.clear();
            rows_ = std::move(records);
        });
}

// Depth does not follow the layer number: layer 7 (-23) lies between layers 5 (-21) and 6 (-58).
// An unknown layer gets the depth of layer 2.
float CUiLayoutTable::LayerDepth(std::int32_t layer) {
    switch (layer) {
        case 1: return 1.0f;
        case 2: return -5.0f;
        case 3: return -9.0f;
        case 4: return -11.0f;
        case 5: return -21.0f;
        case 6: return -58.0f;
        case 7: return -23.0f;
        default: return -5.0f;
    }
}

// Prefab names come from the table or from callers with a server's word in
// them: only plain names reach a request or a resources path.
bool CUiLayoutTable::IsPlainName(std::string_view name) {
    if (AppGlobals::IsSafeBundleName(name)) return true;
    CScreenLogger::LogWarning(fmt::format("table 32: refused the prefab name \"{}\"", name));
    return false;
}

engine::GameObject* CUiLayoutTable::Instantiate(const TUiLayoutRow& row, bool flag) const {
    TSpawnOptions options;
    options.Init(true, row.kind == 1 ? 1 : 2, LayerDepth(row.layer), 0, row.hidden == 0 ? 1 : 0);
    return AppGlobals::InstantiateUI(row.name, 1, options, flag);
}

// Results are ignored because a requested row is found again in rows_ when its bundle arrives. An
// exception that leaves SpawnRow ends the loop; errors in Place are caught there and do not stop
// the rows after it.
void CUiLayoutTable::SpawnAll() {
    try {
        for (const TUiLayoutRow& row : rows_) SpawnRow(row);
        engine::Resources::UnloadUnusedAssets();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// True means that a bundle was requested and the object is still to come. False covers both an
// object placed at once and a refused name.
bool CUiLayoutTable::SpawnRow(const TUiLayoutRow& row) {
    if (row.name.empty() || !IsPlainName(row.name)) return false;
    if (engine::GameObject* object = Instantiate(row, true)) {
        Place(object, row);
        return false;
    }
    return AppGlobals::RequestBundle(row.name, kRequestKind, true, kRequestCode, true);
}

bool CUiLayoutTable::SpawnOrDefer(const TUiLayoutRow& row) {
    if (row.name.empty()) return false;
    if (!SpawnRow(row)) return false;
    // Stores a copy, so the caller's row may go away before the bundle arrives. A name already
    // waiting keeps its first row.
    pending_.try_emplace(row.name, row);
    return true;
}

// Returns a copy of the first match; an empty name in the result means that there is none.
TUiLayoutRow CUiLayoutTable::FindRow(std::string_view name) const {
    for (const TUiLayoutRow& row : rows_)
        if (row.name == name) return row;
    return {};
}

void CUiLayoutTable::OnRowBundleLoaded(std::string_view name) {
    try {
        if (name.empty() || !IsPlainName(name)) return;
        TUiLayoutRow row = FindRow(name);
        engine::GameObject* object = row.name.empty() ? nullptr : Instantiate(row, false);
        // The deferred row is the second choice, used when the table has no such row or its object
        // could not be created.
        if (!object) {
            auto it = pending_.find(name);
            if (it == pending_.end()) return;
            row = it->second;
            // The row is copied out first, as erasing destroys it. It is gone before the next
            // attempt, so a failure there is not retried from pending_.
            pending_.erase(it);
            object = Instantiate(row, false);
        }
        if (object) Place(object, row);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CUiLayoutTable::Place(engine::GameObject* object, const TUiLayoutRow& row) {
    try {
        // The instance carries its prefab's name with the copy suffix.
        if (CUiRegistries::KeyOf(object->name()) == kLoadingScreenName)
            if (CManagerHub* hub = AppGlobals::GetHub())
                if (CLoadingController* loading = hub->GetLoadingController()) loading->OnScreenPlaced(object);
        // The halves are whole numbers: x = 101 gives 50. At (0, 0) the object keeps the position
        // it came with, depth included.
        if (row.x != 0 || row.y != 0)
            object->transform()->set_localPosition(engine::Vector3(static_cast<float>(row.x / 2),
                                                                   static_cast<float>(row.y / 2), LayerDepth(row.layer)));
        if (row.blocking == 1) {
            // Only blocking 1 adds the collider child; for other values a UIDragObject already on
            // the object is removed at once.
            CCommonUtil::AddCollidedChild(object);
        } else if (UIDragObject* blocker = object->GetComponent<UIDragObject>()) {
            engine::Object::DestroyImmediate(blocker);
        }
        BindToHub(row.name, object);
        if (row.hidden == 1 && row.blocking == 1)
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseWindow(row.name);
        // Comes last, so the binder receives the object before its final visibility is set.
        object->SetActive(row.hidden == 0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CUiLayoutTable::BindToHub(std::string_view name, engine::GameObject* object) {
    for (std::size_t i = 0; i < std::size(kBindNames); ++i) {
        if (kBindNames[i] != name) continue;
        // The sixth name keeps no reference.
        if (i == kNoReferenceBind) return;
        // A name whose binder was never set is passed over silently.
        if (const TBinder& binder = Binders()[i]) binder(object);
        return;
    }
}

// Does nothing, hook included, unless the name was waiting. The entry is erased before the hook
// runs, so the hook no longer finds it pending. The name is still read after the erase and must
// not point into the erased entry.
void CUiLayoutTable::DropPending(std::string_view name) {
    auto it = pending_.find(name);
    if (it == pending_.end()) return;
    pending_.erase(it);
    if (name == kBindNames[kModule17WindowBind])
        if (const TDropHook& hook = Module17DropHook()) hook();
}
