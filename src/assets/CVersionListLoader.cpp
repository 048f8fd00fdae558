/*
 * Asks for the version-list bundle and passes its text to the download manager's version list.
 * RequestBundle starts the wait and clears loaded_; the download routes later call OnBundleLoaded,
 * which fills the list and sets loaded_, or OnBundleFailed.
 */
#include "assets/CVersionListLoader.h"

#include "assets/CDownloadManager.h"
#include "assets/CVersionList.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"

ENGINE_REGISTER(CVersionListLoader, ENGINE_METHOD(RequestBundle), ENGINE_METHOD(OnBundleFailed));

CVersionListLoader* CVersionListLoader::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetVersionListLoader() : nullptr;
}

void CVersionListLoader::Awake() {
    CMainController::RegisterPart(CMainController::EPart::VersionListLoader, this);
    SetBundleName(kBundleName);
}

CVersionList* CVersionListLoader::GetVersionList() {
    // The kept pointer counts only while its owner still exists; otherwise both are fetched again,
    // and without a manager the result is null.
    if (versionList_ && listOwner_.get()) return versionList_;
    CDownloadManager* manager = CDownloadManager::Get();
    versionList_ = manager ? manager->GetVersionList() : nullptr;
    listOwner_ = manager;
    return versionList_;
}

bool CVersionListLoader::RequestBundle() {
    if (!CDownloadManager::Get() || !PrepareRequest()) return false;
    BeginWait();
    // A refused request returns before loaded_ is cleared, so the flag keeps its former value.
    if (!AppGlobals::RequestBundle(GetBundleName(), kKindBundleText, true, kParamVersionList, false)) return false;
    // Until the new list is in, the table reload check must not compare with the old one.
    loaded_ = false;
    BeginWait();
    return true;
}

void CVersionListLoader::OnBundleLoaded(const engine::TextAsset& asset) {
    // The list is filled before LoadedStep, so whatever that step starts can read the new
    // versions.
    if (CVersionList* list = GetVersionList()) list->Load(asset);
    LoadedStep();
    loaded_ = true;
}

void CVersionListLoader::OnBundleFailed() { CBundleTextBase::OnBundleFailed(); }

void CVersionListLoader::OnDestroy() {
    if (CVersionList* list = GetVersionList()) list->Release();
    versionList_ = nullptr;
}
