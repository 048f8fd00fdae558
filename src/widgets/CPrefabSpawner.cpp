/*
 * Keeps a map from prefab name to entry and builds, places, shows and destroys the instance behind
 * each entry. A spawn call reads the prefab name from a table row, gets or makes the entry, writes
 * the placement into it and calls Apply, which carries those values over to the instance. When the
 * prefab can't be instantiated yet, the entry waits in the requested state with its placement
 * stored, and OnBundleLoaded later supplies the instance and applies it. Releasing only the hidden
 * entries leaves them in the map marked Destroyed; the next lookup of such a name erases it.
 */
#include "widgets/CPrefabSpawner.h"

#include <fmt/format.h>

#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CItemTable.h"
#include "engine/math/Quaternion.h"
#include "engine/objects/Transform.h"
#include "player/CItemIconList.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CPrefabSpawner, ENGINE_METHOD(ReleaseHidden), ENGINE_METHOD(CancelAndReleaseAll),
                ENGINE_METHOD(RespawnTableEntries));

namespace {

// Strips spaces and tabs only, so " leaf\t" gives "leaf" and a blank text gives an empty view. The
// result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

CPrefabSpawner* CPrefabSpawner::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetPrefabSpawner() : nullptr;
}

void CPrefabSpawner::Start() {
    // GetOrCreate may have built the map before Start ran; those entries are kept.
    if (!entries_) entries_.emplace();
}

void CPrefabSpawner::OnDestroy() {
    try {
        ReleaseAll(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    entries_.reset();
}

engine::GameObject* CPrefabSpawner::InstantiatePrefab(std::string_view name) {
    TSpawnOptions options;
    options.Init(true, 1, -3.0f, 0, 1);
    return AppGlobals::InstantiateUIAt(name, 1, options, false);
}

CPrefabSpawnEntry* CPrefabSpawner::GetOrCreate(std::string_view name, bool create) {
    CPrefabSpawnEntry* made = nullptr;
    try {
        if (!entries_) entries_.emplace();
        if (auto it = entries_->find(name); it != entries_->end()) {
            // A destroyed entry counts as absent. It is erased even when create is false, so a
            // later call starts from a fresh entry with default settings.
            if (!it->second->Destroyed) return it->second.get();
            entries_->erase(it);
        }
        if (!create) return nullptr;
        // Names from tables and the server reach the bundle server only as plain names.
        if (!AppGlobals::IsSafeBundleName(name)) {
            CScreenLogger::LogWarning(fmt::format("prefab spawner: refused the name \"{}\"", name));
            return nullptr;
        }
        auto entry = std::make_unique<CPrefabSpawnEntry>(name);
        made = entry.get();
        (*entries_)[std::string(name)] = std::move(entry);
        if (name != kDefaultPrefabName) {
            engine::GameObject* instance = InstantiatePrefab(name);
            // The entry is new, so its OnInstance is still empty and nothing runs here. A callback
            // set by the caller afterwards waits for the next SetInstance.
            made->SetInstance(instance);
            if (!instance) {
                // Without an instance the bundle is asked for and the entry is returned all the
                // same, so callers can store placement in it before the load ends. When an
                // instance was made, State stays kReleased until Apply sets it.
                AppGlobals::RequestBundle(name, kRequestKind, true, kRequestCode, true);
                made->State = CPrefabSpawnEntry::kRequested;
            }
        } else {
            CItemIconList* icons = CItemIconList::Find();
            engine::GameObject* bundle = icons ? icons->GetSlotTemplate() : nullptr;
            engine::GameObject* model = bundle ? CCommonUtil::FindChild(bundle, CItemSlot::kIconHolderPath) : nullptr;
            UIAnchor* anchor = AppGlobals::GetUIAnchor();
            if (model && anchor) {
                engine::GameObject* instance = UITools::AddChild(anchor->gameObject(), model);
                made->SetInstance(instance);
                // SelectChild looks children up by name, so the icon takes the default child name
                // to be found when no other child is asked for.
                if (engine::GameObject* icon = instance ? CCommonUtil::FindChild(instance, CItemSlot::kIconName2) : nullptr)
                    icon->set_name(made->DefaultChildName);
            }
        }
        if (AppGlobals::IsFlagC()) CScreenLogger::Log(fmt::format("{}{}", kCountLogText, entries_->size()));
        return made;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return made;
    }
}

void CPrefabSpawner::SpawnByRowId(std::int32_t itemId, bool flip, bool visible, float x, float y) {
    try {
        const CItemTable* items = CTableRegistry::GetItemTable();
        // The range check comes before the cast to 16 bits, which would wrap: 65537 would
        // otherwise read row 1.
        const CItemRow* row = items && itemId > 0 && itemId <= 0xFFFF ? items->GetRow(static_cast<std::uint16_t>(itemId)) : nullptr;
        if (!row) return;
        std::string text = row->GetName().empty() ? std::string(kNoneText) : row->GetName();
        std::string prefab = text;
        std::string child;
        // The name cell holds the prefab, then the child, split at commas; anything after a second
        // comma is ignored. "tree,leaf,x" gives prefab "tree" and child "leaf", while "tree" alone
        // leaves the child empty, which SelectChild turns into the default child.
        if (const std::size_t comma = text.find(','); comma != std::string::npos) {
            prefab = text.substr(0, comma);
            const std::size_t next = text.find(',', comma + 1);
            child = text.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        }
        if (prefab.empty() || prefab == kNoneText) prefab = kDefaultPrefabName;
        CPrefabSpawnEntry* entry = GetOrCreate(prefab, true);
        if (!entry) return;
        entry->ChildName = child;
        entry->Flip = flip;
        entry->X = x;
        entry->Y = y;
        entry->Visible = visible;
        // Zero marks the entry as not made from table 2, so RespawnTableEntries passes it over.
        entry->RowId = 0;
        Apply(entry);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::SpawnByTable2Row(std::uint16_t rowId, std::string_view childName, bool flip, bool visible,
                                      float x, float y) {
    try {
        const CDataTable02* table = AppGlobals::GetTable02();
        const CDataTable02Row* row = table ? table->GetRow(rowId) : nullptr;
        if (!row) return;
        // The entry is keyed by word3, not by row: a value of 12 gives "model_12", and two rows
        // sharing that value share one instance, with the later call's placement winning.
        CPrefabSpawnEntry* entry = GetOrCreate(fmt::format("{}{}", kTable2Prefix, row->Data().word3), true);
        if (!entry) return;
        // "none" keeps the child name the entry already has.
        if (childName != kNoneText) entry->ChildName = childName;
        entry->Flip = flip;
        entry->X = x;
        entry->Y = y;
        entry->Visible = visible;
        entry->RowId = rowId;
        Apply(entry);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::RespawnTableEntries() {
    try {
        if (!entries_) return;
        struct TRespawn {
            std::uint16_t rowId;
            std::string name;
            bool flip;
            float x, y;
        };
        // The rows are copied out first because SpawnByTable2Row goes through GetOrCreate, which
        // can insert into or erase from the map being walked. The entries are applied again as
        // hidden.
        std::vector<TRespawn> rows;
        for (const auto& [name, entry] : *entries_)
            if (entry->RowId != 0 && !entry->Destroyed) rows.push_back({entry->RowId, entry->Name, entry->Flip, entry->X, entry->Y});
        for (const TRespawn& r : rows) SpawnByTable2Row(r.rowId, r.name, r.flip, false, r.x, r.y);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::Apply(CPrefabSpawnEntry* entry) {
    try {
        engine::GameObject* instance = entry ? entry->GetInstance() : nullptr;
        // An entry still waiting for its bundle ends here with State untouched; its stored values
        // are used when OnBundleLoaded calls Apply.
        if (!instance) return;
        entry->State = entry->Visible ? CPrefabSpawnEntry::kShown : CPrefabSpawnEntry::kHidden;
        instance->SetActive(entry->Visible);
        SelectChild(*entry, entry->ChildName);
        engine::GameObject* selected = entry->Selected.get();
        if (!selected) return;
        engine::Transform* t = selected->transform();
        const float dx = entry->X, dy = entry->Y;
        // An offset shorter than 0.00001 (1e-10 when squared) counts as not given: for x = 0 and y
        // = 0 no position is written from the entry, and only its Z is passed on.
        if (dx * dx + dy * dy >= 1e-10f)
            t->set_localPosition(engine::Vector3(entry->X, entry->Y, entry->Z));
        else
            CCommonUtil::SetLocalZ(t, entry->Z);
        engine::Quaternion q = instance->transform()->localRotation();
        q.y = entry->Flip ? 180.0f : 0.0f;
        t->set_localRotation(q);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::SelectChild(CPrefabSpawnEntry& entry, std::string_view requested) {
    engine::GameObject* instance = entry.GetInstance();
    if (!instance) return;
    std::string name(Trim(requested));
    // The sprite is remembered before any child is switched, as the fallback for a requested name
    // that doesn't exist.
    if (!entry.DefaultSprite.get()) {
        if (engine::Transform* t = instance->transform()->Find(entry.SpriteChildName))
            if (UISprite* sprite = t->gameObject()->GetComponent<UISprite>()) {
                entry.DefaultSprite = sprite;
                entry.DefaultAtlas = sprite->atlasAsset();
            }
    }
    if (name.empty() || name == kNoneText) name = entry.DefaultChildName;
    engine::Transform* found = instance->transform()->Find(name);
    if (found) {
        found->gameObject()->SetActive(true);
        entry.Selected = found->gameObject();
        if (AppGlobals::IsHalfPosition()) found->set_localPosition(found->localPosition() * 0.5f);
    }
    // Siblings are compared by name, so children that share the chosen name are not switched off.
    for (int i = 0; i < instance->transform()->childCount(); ++i) {
        engine::Transform* child = instance->transform()->GetChild(i);
        if (child->gameObject()->name() != name) child->gameObject()->SetActive(false);
    }
    // This has to follow the loop, which has just switched off the children, the fallback sprite's
    // own object among them if it is one of them.
    if (!found)
        if (UISprite* sprite = entry.DefaultSprite.get()) {
            sprite->gameObject()->SetActive(true);
            entry.Selected = sprite->gameObject();
        }
}

CPrefabSpawnEntry* CPrefabSpawner::OnBundleLoaded(std::string_view name) {
    try {
        if (name.empty()) return nullptr;
        // A load never creates an entry: if the name was released while its bundle was on the way,
        // the lookup gives null and no instance is built.
        CPrefabSpawnEntry* entry = GetOrCreate(name, false);
        if (!entry) return nullptr;
        if (engine::GameObject* instance = InstantiatePrefab(name)) {
            entry->SetInstance(instance);
            if (engine::Transform* t = instance->transform()->Find(entry->SpriteChildName))
                if (UISprite* sprite = t->gameObject()->GetComponent<UISprite>()) {
                    entry->DefaultSprite = sprite;
                    entry->DefaultAtlas = sprite->atlasAsset();
                }
            entry->State = CPrefabSpawnEntry::kHidden;
        }
        if (engine::GameObject* instance = entry->GetInstance()) {
            // A hidden entry is only switched off; choosing its child and placing it wait for the
            // next Apply. A visible one goes through Apply, which raises State from kHidden to
            // kShown.
            if (!entry->Visible)
                instance->SetActive(false);
            else
                Apply(entry);
        }
        return entry;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return nullptr;
    }
}

void CPrefabSpawner::DestroyEntry(CPrefabSpawnEntry& entry) {
    AppGlobals::DestroyUIObject(entry.GetInstance(), true);
    // This also runs a waiting OnInstance, so such a callback must cope with GetInstance() being
    // null.
    entry.SetInstance(nullptr);
    entry.State = CPrefabSpawnEntry::kReleased;
    entry.Destroyed = true;
}

void CPrefabSpawner::Release(std::string_view name) {
    try {
        if (name.empty() || !entries_) return;
        auto it = entries_->find(name);
        if (it == entries_->end() || it->second->Destroyed) return;
        DestroyEntry(*it->second);
        entries_->erase(it);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::ReleaseAll(bool all) {
    try {
        if (!entries_) return;
        // Hidden entries are marked but not erased, since erasing would invalidate the running
        // loop; Count still includes them. Only a full release empties the map.
        for (auto& [name, entry] : *entries_)
            if (all || !entry->Visible) DestroyEntry(*entry);
        if (all) entries_->clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CPrefabSpawner::CancelAndReleaseAll() {
    try {
        // Cancelling must come before the release, because DestroyEntry resets State to kReleased
        // and the pending requests could no longer be told apart.
        if (entries_)
            for (auto& [name, entry] : *entries_)
                if (entry->State == CPrefabSpawnEntry::kRequested) AppGlobals::CancelBundle(name);
        ReleaseAll(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
