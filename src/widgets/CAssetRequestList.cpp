/*
 * Hands out item icon widgets and unloads icon bundles that no recorded widget shows. Fetch takes
 * a widget from the asset store or builds one, and ReleaseIcon returns it there; the records kept
 * in between tell Trim which icon ids are in use. Widgets waiting for art and requested ids sit in
 * separate lists: OnBundleLoaded serves the first, Trim shrinks the second. Update only times Trim
 * and sleeps otherwise, so AddRequestedId has to wake it.
 */
#include "widgets/CAssetRequestList.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/CAssetStore.h"
#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/RefList.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CAssetRequestList, ENGINE_METHOD(Trim));

namespace {

// Also false while there is no item table, so callers then treat every item id as unknown.
bool HasRow(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items && items->GetRow(itemId);
}

}  // namespace

CAssetRequestList* CAssetRequestList::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetAssetRequestList() : nullptr;
}

void CAssetRequestList::Start() {
    try {
        RequestPrefabBundle();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

bool CAssetRequestList::RequestPrefabBundle() {
    return AppGlobals::RequestBundle(CItemIcon::kWidgetPrefabName, CItemIcon::kRequestKind, true,
                                     CItemIcon::kRequestCode, true);
}

engine::GameObject* CAssetRequestList::InstantiatePrefab() const {
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    // Always a new instance: every fetch hands out an icon of its own, never
    // the live one of the same name (another owner's, which it may destroy).
    return AppGlobals::InstantiateUIAt(CItemIcon::kWidgetPrefabName, 0, options, false);
}

// Tries the store first, under the same name ReleaseIcon returns widgets to, and builds a new
// instance only when it has none. The caller must give the widget back with the same key, or its
// record stays until the target is gone.
engine::GameObject* CAssetRequestList::Fetch(std::string_view name) {
    if (prefabReady_ == 0 || name.empty()) return nullptr;
    CAssetStore* store = CAssetStore::Find();
    engine::GameObject* object = store ? store->Get(CItemIcon::kWidgetPrefabName) : nullptr;
    CItemIcon* icon = nullptr;
    if (object) {
        icon = object->GetComponent<CItemIcon>();
    } else {
        object = InstantiatePrefab();
        if (!object) return nullptr;
        icon = object->AddComponent<CItemIcon>();
    }
    AddEntry(name, icon);
    return object;
}

// The pair is not checked for duplicates: recorded twice, it takes two FindEntry calls to remove.
void CAssetRequestList::AddEntry(std::string_view name, engine::Component* target) {
    engine::DropGoneBeforeGrowth(requests_, [](const TAssetRequest& r) -> const auto& { return r.Target; });
    requests_.push_back(TAssetRequest{std::string(name), engine::Ref<engine::Component>(target)});
}

void CAssetRequestList::FindEntry(std::string_view name, const engine::Component* target) {
    if (name.empty() || !target) return;
    auto it = std::find_if(requests_.begin(), requests_.end(),
                           [&](const TAssetRequest& r) { return r.Name == name && r.Target.get() == target; });
    if (it != requests_.end()) requests_.erase(it);
}

void CAssetRequestList::RemoveByName(std::string_view name) {
    if (name.empty()) return;
    // Walks backwards so that an erase shifts only records already looked at.
    for (std::size_t i = requests_.size(); i-- > 0;)
        if (requests_[i].Name == name) requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
}

void CAssetRequestList::ReleaseIcon(std::string_view name, CItemIcon* icon) {
    if (name.empty() || !icon) return;
    // With the record gone, this widget no longer keeps its icon's bundle from being trimmed.
    FindEntry(name, icon);
    icon->Clear();
    if (CAssetStore* store = CAssetStore::Find()) store->Return(CItemIcon::kWidgetPrefabName, icon->gameObject());
}

void CAssetRequestList::RegisterWaitingIcon(CItemIcon* icon) {
    if (!icon) return;
    // One place per widget, so an arrival doesn't load the same icon twice.
    if (std::none_of(waitingIcons_.begin(), waitingIcons_.end(), [icon](const auto& w) { return w.get() == icon; }))
        waitingIcons_.emplace_back(icon);
}

void CAssetRequestList::AddRequestedId(std::int32_t id) {
    if (HasRequestedId(id)) return;
    requestedIds_.push_back(id);
    // Update sleeps without a timer while the list is empty; without this call no trim would
    // follow the first id.
    WakeUpdate();
}

bool CAssetRequestList::HasRequestedId(std::int32_t id) const {
    return std::find(requestedIds_.begin(), requestedIds_.end(), id) != requestedIds_.end();
}

// For example "x_57" gives 57, while "x_y_57" gives 0, because the text after the first separator
// is "y_57".
std::int32_t CAssetRequestList::IdOfBundle(std::string_view name) {
    const std::size_t at = name.find(kSeparator);
    if (at == std::string_view::npos) return 0;
    return CCommonUtil::ParseIntSafe(name.substr(at + 1));
}

void CAssetRequestList::OnBundleLoaded(std::string_view name) {
    try {
        if (name.empty()) return;
        if (name == CItemIcon::kWidgetPrefabName) {
            // Only the first arrival makes this inactive instance under the main controller. It is
            // not recorded in requests_, and readiness is set even if none could be made.
            if (prefabReady_ == 0)
                if (engine::GameObject* made = InstantiatePrefab()) {
                    if (CMainController* mc = AppGlobals::GetMainController())
                        made->transform()->SetParent(mc->transform(), false);
                    made->SetActive(false);
                }
            prefabReady_ = 1;
            return;
        }
        const std::int32_t id = IdOfBundle(name);
        // The looks are counted too: a widget whose art is still missing joins
        // the list again at its end and must not be met without end.
        for (std::size_t i = 0, looks = 0; i < waitingIcons_.size() && i <= kWaitingWalkLimit &&
                                           looks <= kWaitingWalkLimit;
             ++looks) {
            CItemIcon* icon = waitingIcons_[i].get();
            // Erasing moves the next widget to index i, so the branches that drop don't advance i.
            const auto drop = [&] { waitingIcons_.erase(waitingIcons_.begin() + static_cast<std::ptrdiff_t>(i)); };
            if (!icon) {
                drop();
                continue;
            }
            // A widget with only an alternative id keeps its place; the row check below would drop
            // it for item id 0.
            if (icon->GetItemId() == 0 && icon->GetAltId() != 0) {
                ++i;
                continue;
            }
            if (!HasRow(icon->GetItemId())) {
                drop();
                continue;
            }
            if (icon->GetIconName() != name) {
                ++i;
                continue;
            }
            // Dropped before loading: LoadIcon may register the widget again, and
            // RegisterWaitingIcon ignores one that is still listed.
            drop();
            icon->LoadIcon(id);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CAssetRequestList::Trim() {
    if (requestedIds_.empty()) return;
    // Stamped even when too few ids follow, so Update waits a full interval before trying again.
    lastTrimTime_ = engine::Time::realtimeSinceStartup();
    if (requestedIds_.size() < kTrimAtIds) return;
    CBundleCache* cache = CBundleCache::Get();
    // The threshold is tested once, not per id: with 22 ids of which 3 are shown, one pass can
    // unload the other 19. Going backwards keeps the remaining indices valid after an erase.
    for (std::size_t n = requestedIds_.size(); n-- > 0;) {
        const std::int32_t id = requestedIds_[n];
        bool kept = false;
        for (std::size_t r = 0; r < requests_.size() && !kept;) {
            engine::Component* target = requests_[r].Target.get();
            if (!target) {
                // Records whose target is gone are cleared along the way, but only up to the first
                // widget that keeps the id.
                requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(r));
                continue;
            }
            const auto* icon = dynamic_cast<const CItemIcon*>(target);
            // A record counts only if its widget shows a known item with exactly this icon id;
            // targets of other types keep nothing.
            kept = icon && icon->GetItemId() != 0 && HasRow(icon->GetItemId()) && icon->GetIconId() == id;
            ++r;
        }
        if (kept) continue;
        const std::string bundle = fmt::format("{}{}", CItemIcon::kIconNamePrefix, id);
        if (AppGlobals::IsFlagB()) CScreenLogger::Log(fmt::format("{}{}", bundle, kTrimLogSuffix));
        // The id is forgotten only once its bundle is really unloaded; otherwise it stays listed
        // and a later trim tries again.
        if (cache && cache->UnloadBundle(bundle)) {
            if (CAssetStore* store = CAssetStore::Find()) store->Drop(bundle);
            requestedIds_.erase(requestedIds_.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
}

void CAssetRequestList::Update() {
    try {
        // Trim runs before the sleep is set, since it may move lastTrimTime_ or empty the id list,
        // and both decide the next wake-up.
        if (CCommonUtil::IsTimeElapsed(lastTrimTime_, kTrimInterval)) Trim();
        // Only the trim timer runs here, and a trim without requested ids does
        // nothing: asleep until the next trim is due, or an id is added.
        if (requestedIds_.empty()) SleepUpdate(engine::kWakeNone);
        else SleepUpdate(engine::kWakeNone, GameClockDue(lastTrimTime_, kTrimInterval));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
