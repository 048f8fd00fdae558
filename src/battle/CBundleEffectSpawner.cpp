/*
 * Queues effects that come from asset bundles and creates each one when its bundle is available.
 * AddRequest asks for a bundle that is not cached yet and stores the request; OnBundleLoaded later
 * places the waiting effects, while OnBundleFailed drops them and tells their callbacks. A placed
 * effect's request stays in requests_ until DestroyInstance removes it. As long as it is there,
 * the periodic sweep started from Update leaves its bundle loaded.
 */
#include "battle/CBundleEffectSpawner.h"

#include <algorithm>

#include "assets/CBundleCache.h"
#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "scenes/CEffectHandle.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CBundleEffectSpawner);

namespace {

CLineupPanel* Panel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    return battle ? battle->GetLineupPanel() : nullptr;
}

const bool registered[] = {
    CManagerHub::AddSlotRow<CBundleEffectSpawner, CManagerHub::ESlot::BundleEffectSpawner>(
        CManagerHub::kBundleEffectSpawnerRow, "bundle effect spawner"),
};

}  // namespace

// A copy takes over the base part alone. Requests, loaded bundle names and the default parent
// start from their defaults, so two spawners never track the same request.
CBundleEffectSpawner::CBundleEffectSpawner(const CBundleEffectSpawner& other) : MonoBehaviour(other) {}

bool CBundleEffectSpawner::Spawn(std::string_view name, std::int32_t fps, float x, float y, float z) {
    return Spawn(name, fps, nullptr, nullptr, x, y, z);
}

bool CBundleEffectSpawner::Spawn(std::string_view name, std::int32_t fps, TEffectRequest::Callback callback,
                                 engine::GameObject* parent, float x, float y, float z) {
    if (name.empty()) return false;
    TEffectRequest request;
    request.name = std::string(name);
    request.fps = fps;
    request.callback = std::move(callback);
    request.parent = parent;
    request.position = engine::Vector3(x, y, z);
    return AddRequest(std::move(request));
}

// True means that the request was queued, not that its effect exists yet. A request needs a name
// and either its own parent or the default one.
bool CBundleEffectSpawner::AddRequest(TEffectRequest request) {
    if (request.name.empty() || (!request.parent.get() && !defaultParent_.get())) return false;
    CBundleCache* cache = CBundleCache::Get();
    const bool loaded = cache && cache->LoadAsset(request.name, false) != nullptr;
    // The bundle is asked for once per name, however many requests wait for it. The check has to
    // come before the push_back below, or the new request would find itself and the bundle would
    // never be requested.
    if (!loaded && !HasPendingRequest(request.name))
        AppGlobals::RequestBundle(request.name, kBundleKind, true, kBundleParam, false);
    // Read now because the request is moved from on the next line.
    const bool place = request.placeOnLoad;
    requests_.push_back(std::move(request));
    if (loaded && place) Instantiate(requests_.size() - 1);
    return true;
}

// Also matches requests whose effect has already been placed, which is how the sweep recognises a
// bundle still in use.
bool CBundleEffectSpawner::HasPendingRequest(std::string_view name) const {
    return std::any_of(requests_.begin(), requests_.end(), [name](const TEffectRequest& r) { return r.name == name; });
}

// Creates the effect for one queued request and records it there, so that DestroyInstance can find
// it later. The request's own parent wins over the default one.
bool CBundleEffectSpawner::Instantiate(std::size_t index) {
    if (index >= requests_.size()) return false;
    TEffectRequest& request = requests_[index];
    if (!defaultParent_.get() && !request.parent.get()) return false;
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    engine::GameObject* effect = AppGlobals::InstantiateUIAt(request.name, 1, options, false);
    if (!effect) return false;
    engine::GameObject* parent = request.parent.get() ? request.parent.get() : defaultParent_.get();
    if (!parent) return false;
    effect->transform()->SetParent(parent->transform(), false);
    request.instance = effect;
    // Set after the parent, since the position is local to it. The offset shifts depth alone:
    // position z 5 with zOffset -2 gives z 3.
    effect->transform()->set_localPosition(request.position + engine::Vector3(0.0f, 0.0f, request.zOffset));
    try {
        CEffectHandle* handle = effect->AddComponent<CEffectHandle>();
        handle->Init("", request.keepVisible, request.fps, request.callback, request.name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return true;
}

void CBundleEffectSpawner::OnBundleLoaded(std::string_view name) {
    if (name.empty()) return;
    // The lineup panel is asked first; a bundle it claims is neither recorded for the sweep nor
    // matched against the requests.
    if (CLineupPanel* panel = Panel(); panel && panel->OnBundleLoaded(name)) return;
    if (std::find(loadedBundles_.begin(), loadedBundles_.end(), name) == loadedBundles_.end())
        loadedBundles_.emplace_back(name);
    for (std::size_t i = requests_.size(); i-- > 0;) {
        // The index is tested again because DropRequest runs a callback that may shrink the list.
        // Going backwards keeps the lower indexes valid after an erase.
        if (i >= requests_.size() || requests_[i].name != name || !requests_[i].placeOnLoad) continue;
        if (!Instantiate(i)) DropRequest(i);
    }
}

void CBundleEffectSpawner::OnBundleFailed(std::string_view name) {
    if (CLineupPanel* panel = Panel()) panel->OnBundleFailed(name);
    for (std::size_t i = requests_.size(); i-- > 0;)
        if (i < requests_.size() && requests_[i].name == name) DropRequest(i);
}

void CBundleEffectSpawner::DropRequest(std::size_t index) {
    if (index >= requests_.size()) return;
    // Taken out of the list before the callback runs, so a callback that comes back into this
    // spawner no longer finds the request.
    TEffectRequest request = std::move(requests_[index]);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(index));
    if (request.callback) request.callback(CEffectHandle::kResultDropped, request.name);
}

void CBundleEffectSpawner::DestroyInstance(std::string_view name, engine::GameObject* instance) {
    (void)name;
    for (std::size_t i = requests_.size(); i-- > 0;) {
        if (instance && requests_[i].instance.get() == instance) {
            instance->SetActive(false);
            engine::Object::Destroy(instance);
            requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Moves the sweep mark into the future even when no request matched: after a call at time 100,
    // the next sweep is due at 100 plus this delay plus kSweepInterval.
    lastSweep_ = engine::Time::realtimeSinceStartup() + kSweepDelayAfterEffect;
}

void CBundleEffectSpawner::Update() {
    try {
        // Looked for every frame until found; a search that found nothing
        // runs again only once the scene has an object it could find.
        if (!defaultParent_.get())
            defaultParent_ =
                parentLookup_.Get(kDefaultParentName, [] { return CCommonUtil::FindGameObject(kDefaultParentName); });
        const float now = engine::Time::realtimeSinceStartup();
        if (now - lastSweep_ >= kSweepInterval) {
            SweepUnusedBundles();
            lastSweep_ = now;
        }
        // Asleep until the next sweep, or a scene change that may bring the
        // default parent (or take it away, to be looked for again).
        SleepUpdate(engine::kWakeOnScene, GameClockDue(lastSweep_, kSweepInterval));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Unloads bundles that no request names any more. A name leaves the list once its unload succeeds;
// after a failure, or without a cache, it stays and is tried again at the next sweep.
void CBundleEffectSpawner::SweepUnusedBundles() {
    CBundleCache* cache = CBundleCache::Get();
    for (std::size_t i = loadedBundles_.size(); i-- > 0;) {
        const std::string name = loadedBundles_[i];
        if (HasPendingRequest(name)) continue;
        if (AppGlobals::IsFlagB()) CScreenLogger::Log(name);
        if (cache && cache->UnloadBundle(name)) {
            loadedBundles_.erase(loadedBundles_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (AppGlobals::IsFlagB()) {
            CScreenLogger::Log(std::string(kUnloadFailedLine) + name);
        }
    }
}
