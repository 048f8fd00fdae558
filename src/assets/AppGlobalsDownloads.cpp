// AppGlobals' download forwarders: requests, cache questions and cancels go
// to the main controller's download manager.

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "assets/CDownloadManager.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Caching.h"

namespace {

// Any two dots in a row count, wherever they stand, so "a..b" is refused as well as "../a".
bool HasDotDot(std::string_view text) { return text.find("..") != std::string_view::npos; }

// Addresses pass whole; only what could climb out of a folder or cut a text short is refused.
bool IsSafeAddress(std::string_view address) {
    // An empty text is refused here, so callers need no check of their own. Slashes are allowed,
    // unlike in bundle names.
    return !address.empty() && address.find('\0') == std::string_view::npos && !HasDotDot(address);
}

CAudioClipStore* ClipStore() {
    CSoundManager* manager = CSoundManager::Get();
    return manager ? manager->GetClipStore() : nullptr;
}

}  // namespace

// Built-in resources first, then (when allowed) the kept object bundles.
std::shared_ptr<engine::Prefab> AppGlobals::LoadUIAsset(std::string_view name, bool tryBundles, bool setMark,
                                                        std::int32_t& source) {
    // Set before any lookup, so it also holds this value when nothing is found.
    source = CNameRegistry::kSourceResources;
    // Outside the try block: an exception thrown here goes on to the caller, while one from the
    // bundle lookup is logged and becomes null.
    if (auto prefab = LoadPrefab(name)) return prefab;
    if (!tryBundles || name.empty()) return nullptr;
    try {
        CBundleCache* cache = CBundleCache::Get();
        std::shared_ptr<engine::Prefab> prefab = cache ? cache->LoadAsset(name, setMark) : nullptr;
        if (prefab) source = CNameRegistry::kSourceBundle;
        return prefab;
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("LoadUIAsset {}: {}", name, e.what()));
        return nullptr;
    }
}

bool AppGlobals::IsSafeBundleName(std::string_view name) {
    // The length 3 is given explicitly so that the zero character belongs to the refused set;
    // without it the view would end at that zero.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           !HasDotDot(name);
}

// False does not have to mean failure: it is also the answer when the bundle is already known to
// the manager or held by one of the two stores.
bool AppGlobals::RequestBundle(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                               bool useVersion) {
    if (name.empty()) return false;
    if (!IsSafeBundleName(name)) {
        CScreenLogger::LogWarning(fmt::format("bundle name refused: {:?}", std::string(name)));
        return false;
    }
    CDownloadManager* manager = CDownloadManager::Get();
    if (!manager || manager->IsKnown(name, true)) return false;
    // The bundle cache and the clip store are separate holders, so both are asked before a new
    // download is submitted. A missing holder counts as not having the bundle.
    if (CBundleCache* cache = CBundleCache::Get(); cache && cache->Contains(name)) return false;
    if (CAudioClipStore* store = ClipStore(); store && store->HasBundle(name)) return false;
    return manager->Submit(name, kind, addSuffix, param, useVersion, false);
}

// Unlike RequestBundle, this makes no check for earlier requests or kept bundles before it
// submits.
bool AppGlobals::RequestAddress(std::string_view address, std::int32_t kind, bool addSuffix, std::int32_t param) {
    if (!IsSafeAddress(address)) {
        // An empty address is refused without a warning.
        if (!address.empty()) CScreenLogger::LogWarning(fmt::format("address refused: {:?}", std::string(address)));
        return false;
    }
    CDownloadManager* manager = CDownloadManager::Get();
    return manager && manager->Submit(address, kind, addSuffix, param, false, true);
}

bool AppGlobals::IsBundleCached(std::string_view name) {
    if (CDownloadManager* manager = CDownloadManager::Get()) return manager->IsBundleCached(name, true);
    // Without a manager the engine's own cache is asked, with version 0.
    return engine::Caching::IsVersionCached(name, 0);
}

bool AppGlobals::CancelBundle(std::string_view name) {
    if (name.empty()) return false;
    // The clips go first and even when there is no manager. The result tells only whether the
    // manager cancelled a request.
    if (CAudioClipStore* store = ClipStore()) store->Remove(name);
    CDownloadManager* manager = CDownloadManager::Get();
    return manager && manager->CancelRequest(name);
}
