/*
 * Hands out a fixed set of shared objects and returns other bundles once no badge waits for them.
 * GetObject answers with the kept instance, then with a loadable prefab, and otherwise requests
 * the bundle; its arrival comes back through OnBundleLoaded, which makes the instance. Bundles
 * that are not entries concern the waiters: AddWaiter records badge and bundle name, and arrival
 * or failure decides which badges stay. ReleasePass compares the names with the remaining waiters
 * and unloads the rest, run by the timer in Update or by a full name list.
 */
#include "assets/CBundleObjectCache.h"

#include <algorithm>

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "assets/COneDownloadRec.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "core/GameClockDue.h"
#include "engine/bundles/Prefab.h"
#include "engine/lib/TextCompare.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"
#include "widgets/CStateBadge.h"

ENGINE_REGISTER(CBundleObjectCache, ENGINE_METHOD(PreloadAll), ENGINE_METHOD(ReleasePass));

namespace {

constexpr std::string_view kReleasedText = "released by the shared-object cache";

}  // namespace

CBundleObjectCache* CBundleObjectCache::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetBundleObjectCache() : nullptr;
}

void CBundleObjectCache::Awake() {
    CMainController::RegisterPart(CMainController::EPart::BundleObjectCache, this);
    waiters_.clear();
    names_.clear();
    entries_.clear();
    waiters_.reserve(16);
    // Capacity only: one more than the 20 names that trigger a pass. The list can still grow
    // beyond it.
    names_.reserve(kReleaseAtNames + 1);
    for (std::string_view name : kEntryNames) AddEntry(name);
}

void CBundleObjectCache::AddEntry(std::string_view name) {
    // A known name is left as it is, so its instance and its requested mark survive a repeated
    // call.
    if (name.empty() || entries_.contains(name)) return;
    entries_.emplace(std::string(name), TBundleObjectEntry{});
}

const TBundleObjectEntry* CBundleObjectCache::FindEntry(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void CBundleObjectCache::Update() {
    // Real time keeps running while game time is paused. The interval counts from the pass that
    // ran: one at 31.2 s makes the next due at 61.2 s.
    const float now = engine::Time::realtimeSinceStartup();
    if (now - lastReleaseTime_ >= kReleaseInterval) {
        ReleasePass();
        lastReleaseTime_ = now;
    }
    // Only the release timer runs here: asleep until the next pass is due.
    SleepUpdate(engine::kWakeNone, GameClockDue(lastReleaseTime_, kReleaseInterval));
}

// Called for its side effects: each entry ends up with a prefab held or its bundle requested. The
// names are copied first, so the loop does not walk the map while GetObject calls out.
void CBundleObjectCache::PreloadAll() {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    for (const std::string& name : names) GetObject(name);
}

// The result may be a scene instance or a prefab, so callers have to test the type. Null covers
// both an unknown name and an object that has not arrived yet; asking again later is the way to
// get it.
engine::Object* CBundleObjectCache::GetObject(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    TBundleObjectEntry& entry = it->second;
    if (engine::GameObject* instance = entry.instance.get()) return instance;
    // While the mark is set and no instance exists, repeated calls return null without a second
    // request.
    if (entry.requested) return nullptr;
    std::int32_t source = 0;
    if (std::shared_ptr<engine::Prefab> prefab = AppGlobals::LoadUIAsset(name, true, false, source)) {
        entry.prefab = std::move(prefab);
        return entry.prefab.get();
    }
    AppGlobals::RequestBundle(name, kKind, true, kParam, true);
    entry.requested = 1;
    return nullptr;
}

engine::GameObject* CBundleObjectCache::CloneObject(std::string_view name, engine::GameObject* parent) {
    if (name.empty() || !parent) return nullptr;
    engine::Object* original = GetObject(name);
    if (!original) return nullptr;
    engine::GameObject* copy = nullptr;
    // Instantiate is called with the concrete type, and GetObject may return either one.
    if (auto* prefab = dynamic_cast<engine::Prefab*>(original)) {
        copy = engine::Object::Instantiate(prefab);
    } else if (auto* go = dynamic_cast<engine::GameObject*>(original)) {
        copy = engine::Object::Instantiate(go);
    }
    if (!copy) return nullptr;
    // False keeps the copy's local position and scale instead of its world pose.
    copy->transform()->SetParent(parent->transform(), false);
    copy->SetActive(false);
    std::string copyName = copy->name();
    constexpr std::string_view suffix = engine::Object::kCloneSuffix;
    // The kept instance of an arrived bundle is itself a copy: every suffix
    // goes, so that callers find the copy by the name they asked for.
    while (copyName.ends_with(suffix)) copyName.erase(copyName.size() - suffix.size());
    copy->set_name(std::move(copyName));
    return copy;
}

bool CBundleObjectCache::IsNameListed(std::string_view bundleName) const {
    return std::find(names_.begin(), names_.end(), bundleName) != names_.end();
}

// Goes through GetObject, so a first call can itself start the bundle request and return null.
UIAtlas* CBundleObjectCache::GetSpriteAtlas(std::string_view objectName, std::string_view childPath) {
    if (objectName.empty() || childPath.empty()) return nullptr;
    auto* object = dynamic_cast<engine::GameObject*>(GetObject(objectName));
    if (!object) return nullptr;
    UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(object, childPath);
    return sprite ? sprite->atlas() : nullptr;
}

void CBundleObjectCache::LoadObject(std::string_view name) {
    if (name.empty()) return;
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 1);
    engine::GameObject* instance = AppGlobals::InstantiateUIAt(name, 1, options, false);
    // Stored even when null: the empty reference lets GetObject fall through to its other sources.
    it->second.instance = engine::Ref<engine::GameObject>(instance);
    if (!instance) return;
    // Kept under the cache's own object and inactive, so it serves as a template for copies
    // without being shown.
    instance->transform()->SetParent(transform());
    instance->SetActive(false);
}

void CBundleObjectCache::AddWaiter(CStateBadge* waiter) {
    if (!waiter) return;
    // A badge that is gone waits for nothing: a window that rebuilds its
    // lines would otherwise leave one behind per line and rebuild.
    std::erase_if(waiters_, [](const engine::Ref<CStateBadge>& held) { return !held; });
    const auto same = [waiter](const engine::Ref<CStateBadge>& held) { return held.get() == waiter; };
    // A badge is registered once, but its name is checked on every call because the badge may have
    // moved on to another bundle.
    if (std::find_if(waiters_.begin(), waiters_.end(), same) == waiters_.end()) waiters_.emplace_back(waiter);
    if (!IsNameListed(waiter->bundleName)) names_.push_back(waiter->bundleName);
}

void CBundleObjectCache::OnBundleLoaded(std::string_view bundleName) {
    if (bundleName.empty()) return;
    if (entries_.contains(bundleName)) {
        LoadObject(bundleName);
        return;
    }
    for (std::uint16_t i = 0; i < waiters_.size();) {
        // Refresh runs only for a badge whose bundle name matches. False drops the badge; true
        // keeps it registered, and so keeps its bundle from being released. After an erase the
        // index stays, since the next badge has moved into this slot.
        CStateBadge* waiter = waiters_[i].get();
        if (!waiter || (engine::text::EqualsIgnoreCase(waiter->bundleName, bundleName) &&
                        !waiter->Refresh())) {
            waiters_.erase(waiters_.begin() + i);
            continue;
        }
        ++i;
    }
    // The twentieth name starts a pass at once instead of waiting for the timer.
    if (names_.size() == kReleaseAtNames) ReleasePass();
}

void CBundleObjectCache::OnBundleFailed(const COneDownloadRec* record) {
    if (!record || record->GetName().empty()) return;
    // For kind 5 only requests with this cache's own parameter count; records of other kinds pass
    // whatever their parameter.
    if (record->GetKind() == kKind && record->GetParam() != kParam) return;
    for (std::uint16_t i = 0; i < waiters_.size();) {
        CStateBadge* waiter = waiters_[i].get();
        // The badges stop waiting, but the bundle name stays listed until the next pass handles
        // it.
        if (!waiter || engine::text::EqualsIgnoreCase(waiter->bundleName, record->GetName())) {
            waiters_.erase(waiters_.begin() + i);
            continue;
        }
        ++i;
    }
}

// A name is held by a live badge with the same bundle name, or by a live badge whose hold flag is
// set, which holds the whole list. With names "a" and "b" and one unflagged badge for "a", only
// "b" is released. Dead badges met during the scan are removed.
void CBundleObjectCache::ReleasePass() {
    for (std::size_t i = 0; i < names_.size();) {
        bool held = false;
        for (std::size_t w = 0; w < waiters_.size();) {
            CStateBadge* waiter = waiters_[w].get();
            if (!waiter) {
                waiters_.erase(waiters_.begin() + static_cast<std::ptrdiff_t>(w));
                continue;
            }
            if (waiter->bundleName == names_[i] || waiter->holdFlag) {
                held = true;
                break;
            }
            ++w;
        }
        if (held) {
            ++i;
            continue;
        }
        if (AppGlobals::IsFlagB()) CScreenLogger::Log(fmt::format("{} {}", names_[i], kReleasedText));
        if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(names_[i]);
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
        ++releaseCount_;
    }
    // The count carries over between passes: 10 releases and then 7 reach 17 and sweep. Checking
    // after the loop limits a pass to one sweep.
    if (releaseCount_ >= kSweepAfter) {
        CCommonUtil::SweepUnusedAssets();
        releaseCount_ = 0;
    }
}
