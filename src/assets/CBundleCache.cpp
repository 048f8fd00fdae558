/*
 * Keeps downloaded bundles as a list of named records and searches them in the order they were
 * added. Add fills the list; the lookups load assets from the records or name the bundle that
 * holds them. Records leave singly through UnloadBundle, as a marked group through ReleaseMarked,
 * or all together through UnloadAll. The list itself is optional and absent until the first Add
 * and after UnloadAll, so the methods check for it first.
 */
#include "assets/CBundleCache.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/bundles/Prefab.h"
#include "engine/media/Texture.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CBundleCache, ENGINE_METHOD(ReleaseMarked), ENGINE_METHOD(UnloadAll));

CBundleCache* CBundleCache::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetBundleCache() : nullptr;
}

void CBundleCache::Awake() { CMainController::RegisterPart(CMainController::EPart::BundleCache, this); }

void CBundleCache::LogFailure(const std::exception& e) { CScreenLogger::LogException(this, e); }

CBundleRec* CBundleCache::FindRecord(std::string_view name) {
    if (!bundles_) return nullptr;
    for (CBundleRec& rec : *bundles_)
        if (rec.name == name) return &rec;
    return nullptr;
}

void CBundleCache::Add(std::string_view name, std::shared_ptr<engine::WWW> request, std::int32_t kind) {
    if (name.empty() || !request) return;
    if (!bundles_) bundles_.emplace();
    // The first bundle of a name stays; the later request is logged and not kept.
    if (FindRecord(name)) {
        CScreenLogger::Log(CTextManager::GetText(kAlreadyKeptTextId) + std::string(name));
        return;
    }
    bundles_->emplace_back(std::string(name), std::move(request), kind);
}

bool CBundleCache::Contains(std::string_view name) const {
    if (!bundles_) return false;
    return std::any_of(bundles_->begin(), bundles_->end(), [&](const CBundleRec& r) { return r.name == name; });
}

std::shared_ptr<engine::Prefab> CBundleCache::LoadAsset(std::string_view name, bool setMark) {
    if (!bundles_) return nullptr;
    // A bundle with the asset's own name settles the search: no other bundle is tried, and the
    // release mark is left alone even when setMark is true.
    if (CBundleRec* own = FindRecord(name)) {
        if (own->kind != kKindObjects) return nullptr;
        return own->LoadGameObject(name);
    }
    for (CBundleRec& rec : *bundles_) {
        if (rec.kind != kKindObjects) continue;
        if (std::shared_ptr<engine::Prefab> prefab = rec.LoadGameObject(name)) {
            // Only the bundle that delivered the asset is marked, for ReleaseMarked to let go
            // later.
            if (setMark) rec.releaseMark = true;
            return prefab;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Texture> CBundleCache::LoadTexture(std::string_view name) {
    if (name.empty() || !bundles_) return nullptr;
    for (CBundleRec& rec : *bundles_) {
        if (std::shared_ptr<engine::Texture> texture = rec.LoadTexture(name)) return texture;
        // The first bundle that contains the name ends the search, even if it gave no texture
        // under it.
        if (rec.Contains(name)) return nullptr;
    }
    return nullptr;
}

// Looks at bundles of every kind, where LoadAsset keeps to the object kind.
std::shared_ptr<engine::AssetBundle> CBundleCache::FindBundle(std::string_view asset) const {
    if (asset.empty() || !bundles_) return nullptr;
    for (const CBundleRec& rec : *bundles_)
        if (rec.Contains(asset)) return rec.Bundle();
    return nullptr;
}

std::string CBundleCache::FindBundleNameWithBoth(std::string_view first, std::string_view second) const {
    if (!bundles_) return {};
    for (const CBundleRec& rec : *bundles_)
        if (rec.kind == kKindObjects && rec.Contains(first) && rec.Contains(second)) return rec.name;
    return {};
}

bool CBundleCache::UnloadBundle(std::string_view name) {
    if (!bundles_) return false;
    auto it = std::find_if(bundles_->begin(), bundles_->end(), [&](const CBundleRec& r) { return r.name == name; });
    if (it == bundles_->end()) return false;
    it->name.clear();
    it->Unload();
    bundles_->erase(it);
    // The sweep for unused assets runs once per kSweepEvery single unloads, not at each one.
    // ReleaseMarked and UnloadAll do not count towards it.
    if (++unloadCount_ >= kSweepEvery) {
        CCommonUtil::SweepUnusedAssets();
        unloadCount_ = 0;
    }
    return true;
}

void CBundleCache::ReleaseMarked() {
    if (!bundles_) return;
    // Marked bundles are unloaded first and erased in a second pass, so the list does not change
    // while it is walked.
    for (CBundleRec& rec : *bundles_)
        if (rec.releaseMark) rec.Unload();
    std::erase_if(*bundles_, [](const CBundleRec& r) { return r.releaseMark; });
}

void CBundleCache::UnloadAll() {
    if (!bundles_) return;
    for (CBundleRec& rec : *bundles_) rec.Unload();
    bundles_.reset();
}
