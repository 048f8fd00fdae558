/*
 * Keeps finished bundle requests by name and finds text assets inside them. RequestBundle submits
 * the table bundle and begins a wait; when it arrives, OnBundleLoaded files the request, has the
 * registry load its tables from it and notes the listed version. IsOutdated later compares that
 * noted version with the current listing. Remove and UnloadAll unload a record before they drop
 * it.
 */
#include "assets/CBundleTextStore.h"

#include "assets/CDownloadManager.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/objects/Errors.h"
#include "engine/io/TextAsset.h"
#include "engine/io/WWW.h"

ENGINE_REGISTER(CBundleTextStore, ENGINE_METHOD(UnloadAll));

void CBundleTextStore::Init(CTableRegistry* registry) {
    if (registry && !registry->IsDestroyed()) registry_ = registry;
    if (bundles_) bundles_->clear();
    else bundles_.emplace();
    // Without a version list the listed version is 1, so -1 < 1 makes IsOutdated true until the
    // table bundle arrives.
    version_ = -1;
    SetBundleName(kTableBundleName);
}

bool CBundleTextStore::HasBundle(std::string_view name) const { return bundles_ && bundles_->contains(name); }

bool CBundleTextStore::HasRecord(std::string_view name) const {
    if (name.empty() || !bundles_ || bundles_->empty()) return false;
    return bundles_->find(name) != bundles_->end();
}

std::optional<std::string> CBundleTextStore::GetText(std::string_view assetName) {
    std::optional<CTableRegistry::TTextView> view = GetTextView(assetName);
    if (!view) return std::nullopt;
    // Copied, because the view and its hold on the asset end with this call.
    return std::string(view->text);
}

std::optional<CTableRegistry::TTextView> CBundleTextStore::GetTextView(std::string_view assetName) {
    try {
        if (!bundles_ || bundles_->empty()) return std::nullopt;
        for (auto& [name, kept] : *bundles_) {
            // A record of another kind, or one that failed or is still loading, is passed over, so
            // a later bundle can still answer.
            if (kept.kind != kKindBundleText || !kept.request) continue;
            engine::WWW& request = *kept.request;
            if (!request.error().empty() || !request.isDone()) continue;
            std::shared_ptr<engine::AssetBundle> bundle = request.assetBundle();
            if (!bundle || !bundle->Contains(assetName)) continue;
            auto asset = std::dynamic_pointer_cast<engine::TextAsset>(bundle->Load(assetName));
            if (!asset)
                throw engine::InvalidOperationError("bundle asset \"" + std::string(assetName) +
                                                    "\" is not a text asset");
            const std::string_view text = asset->text();
            // The asset pointer moves into the view and keeps the viewed characters alive for as
            // long as the caller holds it.
            return CTableRegistry::TTextView{text, std::move(asset)};
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return CTableRegistry::TTextView{};
    }
}

std::shared_ptr<engine::WWW> CBundleTextStore::LoadedRequest(std::string_view name) const {
    if (!bundles_) return nullptr;
    const auto it = bundles_->find(name);
    if (it == bundles_->end() || !it->second.request) return nullptr;
    const std::shared_ptr<engine::WWW>& request = it->second.request;
    // CDownloadManager hands this request on instead of downloading again, so anything short of a
    // finished request with a loaded bundle gives null.
    if (!request->isDone() || !request->error().empty() || !request->assetBundle()) return nullptr;
    return request;
}

bool CBundleTextStore::Remove(std::string_view name) {
    if (name.empty() || !bundles_) return false;
    auto it = bundles_->find(name);
    if (it == bundles_->end()) return false;
    it->second.Unload();
    bundles_->erase(it);
    return true;
}

void CBundleTextStore::UnloadAll() {
    if (!bundles_) return;
    for (auto& [name, kept] : *bundles_) kept.Unload();
    // Leaves no map at all: HasBundle is false from here on, and OnBundleLoaded creates a new map.
    bundles_.reset();
}

std::int32_t CBundleTextStore::GetVersion(std::string_view name) {
    return CDownloadManager::GetVersion(name);
}

bool CBundleTextStore::IsOutdated() const { return version_ < GetVersion(GetBundleName()); }

CTextLineTable* CBundleTextStore::GetTextLineTable() const {
    CTableRegistry* registry = registry_.get();
    return registry ? registry->GetTextLineTable() : nullptr;
}

CTextAssetStore* CBundleTextStore::GetTextAssetStore() const {
    CTableRegistry* registry = registry_.get();
    return registry ? registry->GetTextAssetStore() : nullptr;
}

bool CBundleTextStore::RequestBundle() {
    // A kept bundle answers true at once, whatever its version, and no wait begins.
    if (HasBundle(GetBundleName())) return true;
    if (!PrepareRequest()) return false;
    if (!SubmitRequest(GetBundleName(), kKindBundleText, true, kParamTableBundle, true)) return false;
    BeginWait();
    return true;
}

void CBundleTextStore::OnBundleFailed() { CBundleTextBase::OnBundleFailed(); }

void CBundleTextStore::OnBundleLoaded(std::string_view name, std::int32_t kind, std::int32_t state,
                                      std::shared_ptr<engine::WWW> request) {
    if (kind != kKindBundleText || name.empty() || state != kStateDone || !request) return;
    if (!bundles_) bundles_.emplace();
    CBundleRec kept(std::string(name), std::move(request), kind);
    // A new name gets an empty record; a present one stays untouched, so its old request can still
    // be compared and unloaded before the assignment.
    auto [it, inserted] = bundles_->try_emplace(std::string(name));
    // The kept bundle handed on again (a request served from it) stays loaded.
    if (!inserted && it->second.request != kept.request) it->second.Unload();
    it->second = std::move(kept);
    // The record is already in the map here, since GetTextView searches kept records only. The
    // version is noted after the tables load, and also when there is no registry.
    if (name == GetBundleName()) {
        if (CTableRegistry* registry = registry_.get()) registry->LoadAll();
        version_ = GetVersion(GetBundleName());
    }
    LoadedStep();
}
