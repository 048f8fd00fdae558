// The downloads' steps of the main controller's wake-up and numbered
// start-up: the start-up data sequence before the steps, then the download
// manager, the version list and its loader, the bundle cache, the bundle
// object cache, the preloader, the manager's callbacks, the bundle loader
// tool under the debug flag and the first remote file.

#include "assets/CBundleCache.h"
#include "assets/CBundleLoader.h"
#include "assets/CBundleObjectCache.h"
#include "assets/CDownloadManager.h"
#include "assets/CResourcePreloader.h"
#include "assets/CStartupDataSequence.h"
#include "assets/CVersionList.h"
#include "assets/CVersionListLoader.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"

void AddDownloadRoutes(CDownloadRouter& router);

namespace {

constexpr std::uint8_t kMaxAttempts = 5;
// The first remote file, under the bundle server's base.
constexpr std::string_view kStartupFile = "startup.txt";
constexpr std::int32_t kKindRemoteText = 9;
constexpr std::int32_t kParamStartupFile = 2;

template <class T>
T* FindOrAdd(CMainController& mc) {
    T* component = mc.GetComponent<T>();
    return component ? component : mc.gameObject()->template AddComponent<T>();
}

void AddStartupDataSequence(CMainController& mc) { FindOrAdd<CStartupDataSequence>(mc); }
void AddDownloadManager(CMainController& mc) { FindOrAdd<CDownloadManager>(mc); }

void AddVersionList(CMainController& mc) {
    if (CDownloadManager* manager = mc.GetDownloadManager()) manager->SetVersionList(std::make_unique<CVersionList>());
}

void AddVersionListLoader(CMainController& mc) { FindOrAdd<CVersionListLoader>(mc); }
void AddBundleCache(CMainController& mc) { FindOrAdd<CBundleCache>(mc); }
void AddBundleObjectCache(CMainController& mc) { FindOrAdd<CBundleObjectCache>(mc); }
void AddPreloader(CMainController& mc) { FindOrAdd<CResourcePreloader>(mc); }

TDownloadResult ResultOf(COneDownloadRec& record) {
    return TDownloadResult{record.GetKind(), record.GetParam(), record.GetName(), &record};
}

void InitDownloadManager(CMainController& mc) {
    CDownloadManager* manager = mc.GetDownloadManager();
    if (!manager) return;
    AddDownloadRoutes(mc.GetDownloadRouter());
    engine::Ref<CMainController> owner(&mc);
    manager->Init(
        kMaxAttempts,
        [owner](COneDownloadRec& record) {
            if (CMainController* controller = owner.get()) controller->OnDownloadDone(ResultOf(record));
        },
        [owner](COneDownloadRec& record) {
            if (CMainController* controller = owner.get()) controller->OnDownloadFailed(ResultOf(record));
        });
}

// Step 66 (the first remote file) is not in the start-up: it would be asked
// for before the server text gives the bundle server's address, and nothing
// reads it yet. Its route waits for it.
[[maybe_unused]] void RequestStartupFile(CMainController& mc) {
    CDownloadManager* manager = mc.GetDownloadManager();
    if (!manager) return;
    AppGlobals::RequestAddress(manager->GetBaseAddress() + std::string(kStartupFile), kKindRemoteText, false,
                               kParamStartupFile);
}

// The developer's bundle loader is there only under the debug flag.
void AddBundleLoader(CMainController& mc) {
    if (AppGlobals::DebugFlag) FindOrAdd<CBundleLoader>(mc);
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddWakeUpStep({0, "start-up data sequence", &AddStartupDataSequence}),
    CMainController::AddStartupStep({10, "download manager", &AddDownloadManager}),
    CMainController::AddStartupStep({11, "version list", &AddVersionList}),
    CMainController::AddStartupStep({12, "version-list loader", &AddVersionListLoader}),
    CMainController::AddStartupStep({13, "bundle cache", &AddBundleCache}),
    // Unnumbered; after the bundle cache it gives its bundles back to.
    CMainController::AddStartupStep({16, "bundle object cache", &AddBundleObjectCache}),
    CMainController::AddStartupStep({39, "resource preloader", &AddPreloader}),
    CMainController::AddStartupStep({53, "download callbacks", &InitDownloadManager}),
    // Unnumbered; once downloads can be asked for.
    CMainController::AddStartupStep({56, "bundle loader tool", &AddBundleLoader}),
};

}  // namespace
