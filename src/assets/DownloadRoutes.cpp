// Where each finished download goes, by its kind and the param it was asked
// with: the bundle texts (kind 3), the kept bundles (kinds 4 to 7) with the
// preloader's own, the music and clip bundles (kinds 4 and 8), the remote
// text files (kind 9), and the object bundles of the widgets by their
// completion code (2 the prefab spawner, 4 the window layout table, 5 the
// animation popup player, 6 the map markers, 9 the battle, 10 the formation
// display, 20 the item icon requests; 17 is the item icon list's, added with
// it at its start-up step).

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "scenes/CAnimPopupPlayer.h"
#include "assets/CBundleObjectCache.h"
#include "assets/CBundleTextStore.h"
#include "assets/COneDownloadRec.h"
#include "assets/CResourcePreloader.h"
#include "assets/CVersionListLoader.h"
#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "battle/CBattleController.h"
#include "battle/CLayoutGridPanel.h"
#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextAssetStore.h"
#include "data/CTextLineTable.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/io/TextAsset.h"
#include "engine/io/WWW.h"
#include "scenes/CHudLabel.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CFormationDisplay.h"
#include "widgets/CPrefabSpawner.h"

namespace {

// Kind and param together pick a route, so one number can serve several times: param 2 is the
// table bundle under kind 3, the prefab spawner under kind 5 and the start-up file under kind 9.
constexpr std::int32_t kKindBundleText = 3;
// Must stay equal to CVersionListLoader::kParamVersionList, which the loader sends with its
// request; otherwise the finished list would not reach its route.
constexpr std::int32_t kParamVersionList = 1;
constexpr std::int32_t kParamTableBundle = 2;
constexpr std::int32_t kParamSettings = 3;
constexpr std::int32_t kKindSound = 4;
constexpr std::int32_t kKindObjects = 5;
// Also the upper end of the loop in AddDownloadRoutes that starts at kKindSound, so changing
// either constant changes which kinds go to the bundle cache.
constexpr std::int32_t kKindScene = 7;
constexpr std::int32_t kKindClips = 8;
constexpr std::int32_t kParamPreload = 30;
constexpr std::int32_t kParamSharedObject = 24;
// Taken from the panel itself, so the param it asks with and the param routed here cannot drift
// apart.
constexpr std::int32_t kParamLayoutGrid = CLayoutGridPanel::kRequestParam;
constexpr std::int32_t kKindRemoteText = 9;
constexpr std::int32_t kParamTextLines = 1;
constexpr std::int32_t kParamStartupFile = 2;
// The completion codes are params of kind 5 as well. A new one must differ from the other codes
// and from kParamPreload, kParamSharedObject, kParamLayoutGrid and CHudLabel::kRequestCode.
constexpr std::int32_t kCodePrefabSpawner = 2;
constexpr std::int32_t kCodeLayoutRow = 4;
constexpr std::int32_t kCodeFormation = 10;
constexpr std::int32_t kCodeIconRequests = 20;
constexpr std::int32_t kCodeAnimPopup = 5;
constexpr std::int32_t kCodeBattle = 9;

// The finished bundle's main asset as a text; none for a request without one.
std::shared_ptr<engine::TextAsset> MainText(const TDownloadResult& result) {
    if (!result.record) return nullptr;
    const std::shared_ptr<engine::WWW>& request = result.record->GetRequest();
    // A request that is still running or ended with an error counts as having no text, so the
    // bundle is read only from a finished download.
    if (!request || !request->isDone() || !request->error().empty()) return nullptr;
    std::shared_ptr<engine::AssetBundle> bundle = request->assetBundle();
    // The cast gives null when the main asset is of another type, so callers have a single null to
    // test for every way the text can be missing.
    return bundle ? std::dynamic_pointer_cast<engine::TextAsset>(bundle->mainAsset()) : nullptr;
}

CTableRegistry* Registry() { return CTableRegistry::Get(); }

// Ends the loader's wait either way: with a text through OnBundleLoaded, without one through
// OnBundleFailed. The result is false only when there is no loader to tell.
bool VersionListDone(const TDownloadResult& r) {
    CVersionListLoader* loader = CVersionListLoader::Get();
    if (!loader) return false;
    std::shared_ptr<engine::TextAsset> text = MainText(r);
    if (!text) {
        // A bundle without its text would leave the start-up waiting for
        // good: it has failed, and the retry is offered.
        CScreenLogger::LogWarning(fmt::format("version list bundle {} holds no text", r.name));
        loader->OnBundleFailed();
        return true;
    }
    loader->OnBundleLoaded(*text);
    return true;
}

// A failed start-up text runs its owner's failed step: the start-up data
// sequence offers the retry, and the confirmed retry asks again.
bool VersionListFailed(const TDownloadResult&) {
    CVersionListLoader* loader = CVersionListLoader::Get();
    if (!loader) return false;
    loader->OnBundleFailed();
    return true;
}

bool TableBundleDone(const TDownloadResult& r) {
    CTableRegistry* registry = Registry();
    CBundleTextStore* store = registry ? registry->BundleTextStore() : nullptr;
    if (!store || !r.record) return false;
    // The user data names the object that took the bundle: here the text store, in
    // KeepInBundleCache the bundle cache, in ClipsDone the clip store.
    r.record->SetUserData(store);
    // The store gets the state and the request rather than an unpacked text, so MainText is not
    // used on this route.
    store->OnBundleLoaded(r.name, r.kind, r.record->GetState(), r.record->GetRequest());
    return true;
}

bool TableBundleFailed(const TDownloadResult& r) {
    CTableRegistry* registry = Registry();
    if (registry) registry->OnTableBundleFailed();
    // The preloader is told of the failure even when there is no registry, though the result is
    // then false.
    if (CResourcePreloader* preloader = CResourcePreloader::Get()) preloader->OnTableBundleFailed(r.name);
    return registry != nullptr;
}

bool SettingsDone(const TDownloadResult& r) {
    CTableRegistry* registry = Registry();
    CTextAssetStore* store = registry ? registry->GetTextAssetStore() : nullptr;
    if (!store) return false;
    std::shared_ptr<engine::TextAsset> text = MainText(r);
    // A missing text is passed on as null, and the result is the store's own answer, not a fixed
    // true.
    return store->OnBundleLoaded(text.get());
}

bool SettingsFailed(const TDownloadResult&) {
    CTableRegistry* registry = Registry();
    CTextAssetStore* store = registry ? registry->GetTextAssetStore() : nullptr;
    if (!store) return false;
    store->OnBundleFailed();
    return true;
}

bool AnyBundleTextDone(const TDownloadResult& r) {
    // Registered for the whole kind, so the version list and the settings come through here as
    // well as the tables. A missing preloader still gives true.
    if (CResourcePreloader* preloader = CResourcePreloader::Get()) preloader->OnTableBundleLoaded(r.name);
    return true;
}

bool KeepInBundleCache(const TDownloadResult& r) {
    CBundleCache* cache = CBundleCache::Get();
    if (!cache || !r.record) return false;
    // The cache is given the request itself, because later look-ups, such as the one in
    // CAudioClipStore::GetClip, load assets out of the kept bundle by name.
    cache->Add(r.name, r.record->GetRequest(), r.kind);
    r.record->SetUserData(cache);
    return true;
}

CAudioClipStore* ClipStore() {
    CSoundManager* manager = CSoundManager::Get();
    return manager ? manager->GetClipStore() : nullptr;
}

// A music bundle: its clip request becomes a use, then the music asked for starts.
bool SoundDone(const TDownloadResult& r) {
    CSoundManager* manager = CSoundManager::Get();
    if (!manager) return false;
    if (CAudioClipStore* store = manager->GetClipStore()) {
        // AddUse copies the pending request, type included, so it must run before Remove. In the
        // other order it would find nothing pending and record no use.
        store->AddUse(r.name);
        store->Remove(r.name);
    }
    // Runs even without a clip store, and last, when the name has already left the pending list.
    manager->OnAudioBundleLoaded(r.name);
    return true;
}

// A failed sound or clip bundle drops the clip request of its name.
bool ClipRequestFailed(const TDownloadResult& r) {
    CAudioClipStore* store = ClipStore();
    if (!store) return false;
    // While a name is pending, GetClip does not ask for it again; dropping it here lets the next
    // GetClip make a new request. A name that was not pending still gives true.
    store->Remove(r.name);
    return true;
}

// The clip store keeps the request of its own clip bundles.
bool ClipsDone(const TDownloadResult& r) {
    CAudioClipStore* store = ClipStore();
    if (!store || !r.record) return false;
    // The request goes along with the name because kind 8 is not among the kinds that
    // KeepInBundleCache serves; the clip store is what keeps these bundles.
    store->OnClipBundleLoaded(r.name, r.record->GetRequest(), r.kind);
    r.record->SetUserData(store);
    return true;
}

bool SharedObjectDone(const TDownloadResult& r) {
    CBundleObjectCache* cache = CBundleObjectCache::Get();
    if (!cache) return false;
    // The name is enough here: a kind 5 bundle is also routed to KeepInBundleCache, which stores
    // its request under the same name.
    cache->OnBundleLoaded(r.name);
    return true;
}

bool SharedObjectFailed(const TDownloadResult& r) {
    CBundleObjectCache* cache = CBundleObjectCache::Get();
    if (!cache) return false;
    cache->OnBundleFailed(r.record);
    return true;
}

bool PreloadDone(const TDownloadResult& r) {
    CResourcePreloader* preloader = CResourcePreloader::Get();
    if (!preloader) return false;
    preloader->OnBundleLoaded(r.name);
    return true;
}

bool PreloadFailed(const TDownloadResult& r) {
    CResourcePreloader* preloader = CResourcePreloader::Get();
    if (!preloader) return false;
    preloader->OnBundleFailed(r.name);
    return true;
}

bool TextLinesDone(const TDownloadResult& r) {
    CTableRegistry* registry = Registry();
    CTextLineTable* lines = registry ? registry->GetTextLineTable() : nullptr;
    // This is a plain text download, not a bundle, so the text is read straight from the request.
    // Both the record and its request must exist before that.
    if (!lines || !r.record || !r.record->GetRequest()) return false;
    const std::string& text = r.record->GetRequest()->text();
    if (text.empty()) {
        // An empty list gives no server and no loaded step: it has failed.
        CScreenLogger::LogWarning(fmt::format("text lines {} arrived empty", r.name));
        lines->FailAndReset();
        return true;
    }
    lines->ParseLines(text, CTextLineTable::ETarget::Downloaded);
    return true;
}

bool TextLinesFailed(const TDownloadResult&) {
    CTableRegistry* registry = Registry();
    CTextLineTable* lines = registry ? registry->GetTextLineTable() : nullptr;
    if (!lines) return false;
    // The same step as for a text that arrived empty, so both cases leave the table in the same
    // state.
    lines->FailAndReset();
    return true;
}

// The layout grid panel's cell template.
bool LayoutGridTemplateDone(const TDownloadResult&) {
    CManagerHub* hub = AppGlobals::GetHub();
    CLayoutGridPanel* panel = hub ? hub->GetLayoutGridPanel() : nullptr;
    if (!panel) return false;
    panel->OnTemplateLoaded();
    return true;
}

// Nothing reads the first remote file yet; its arrival is only logged.
bool StartupFileDone(const TDownloadResult& r) {
    if (AppGlobals::IsDownloadLogOn()) CScreenLogger::Log(fmt::format("start-up file {} arrived", r.name));
    return true;
}

bool PrefabSpawnerDone(const TDownloadResult& r) {
    CPrefabSpawner* spawner = CPrefabSpawner::Find();
    // The target is looked up when the bundle arrives, not when the route is added, since it may
    // have come or gone while the download ran. The routes for layout rows, formation, map markers
    // and icons work the same way: no target gives false and nothing is called.
    if (!spawner) return false;
    spawner->OnBundleLoaded(r.name);
    return true;
}

bool LayoutRowDone(const TDownloadResult& r) {
    CUiLayoutTable* table = CUiLayoutTable::Find();
    if (!table) return false;
    table->OnRowBundleLoaded(r.name);
    return true;
}

bool FormationDone(const TDownloadResult& r) {
    CFormationDisplay* display = CFormationDisplay::Current();
    if (!display) return false;
    display->OnBundleLoaded(r.name);
    return true;
}

bool MapMarkerDone(const TDownloadResult& r) {
    CManagerHub* hub = AppGlobals::GetHub();
    CHudLabel* labels = hub ? hub->GetHudLabel() : nullptr;
    if (!labels) return false;
    labels->OnBundleLoaded(r.name);
    return true;
}

bool IconRequestsDone(const TDownloadResult& r) {
    CAssetRequestList* requests = CAssetRequestList::Find();
    if (!requests) return false;
    requests->OnBundleLoaded(r.name);
    return true;
}

CAnimPopupPlayer* AnimPopupPlayer() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetAnimPopupPlayer() : nullptr;
}

bool AnimPopupDone(const TDownloadResult& r) {
    CAnimPopupPlayer* player = AnimPopupPlayer();
    if (!player) return false;
    // Success and failure reach the player by bundle name alone; the bundle itself is already
    // routed to the cache as kind 5.
    player->Reload(r.name);
    return true;
}

bool AnimPopupFailed(const TDownloadResult& r) {
    CAnimPopupPlayer* player = AnimPopupPlayer();
    if (!player) return false;
    player->OnBundleFailed(r.name);
    return true;
}

// The battle's backgrounds, effect bundles and unit models.
CBattleController* Battle() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetBattleController() : nullptr;
}

bool BattleBundleDone(const TDownloadResult& r) {
    CBattleController* battle = Battle();
    // The battle takes the whole record by reference, so a missing record must be refused before
    // it is dereferenced below.
    if (!battle || !r.record) return false;
    battle->OnBundleArrived(*r.record);
    return true;
}

bool BattleBundleFailed(const TDownloadResult& r) {
    CBattleController* battle = Battle();
    if (!battle || !r.record) return false;
    battle->OnBundleFailed(*r.record);
    return true;
}

}  // namespace

// Fills the router with pairs of handlers, one for a finished and one for a failed download; {}
// stands where a failure needs no step here. The handlers are plain functions that look up their
// targets on each call, so no object has to exist yet when this runs.
void AddDownloadRoutes(CDownloadRouter& router) {
    router.Add(kKindBundleText, kParamVersionList, &VersionListDone, &VersionListFailed);
    router.Add(kKindBundleText, kParamTableBundle, &TableBundleDone, &TableBundleFailed);
    router.Add(kKindBundleText, kParamSettings, &SettingsDone, &SettingsFailed);
    // AfterParam puts the preloader behind the bundle's own route: a table bundle goes to
    // TableBundleDone first, then to AnyBundleTextDone, so the store has been given the table
    // before the preloader counts on it.
    router.AddForKind(kKindBundleText, CDownloadRouter::EOrder::AfterParam, &AnyBundleTextDone, {});
    // BeforeParam matters: the cache must hold a bundle before the param's own route uses it. A
    // preload bundle, kind 5 with param 30, goes to KeepInBundleCache and then to PreloadDone.
    for (std::int32_t kind = kKindSound; kind <= kKindScene; ++kind)
        router.AddForKind(kind, CDownloadRouter::EOrder::BeforeParam, &KeepInBundleCache, {});
    // Kind 4 is also in the loop above, so a music bundle is in the cache by the time SoundDone
    // starts the music.
    router.AddForKind(kKindSound, CDownloadRouter::EOrder::AfterParam, &SoundDone, &ClipRequestFailed);
    // Kind 8 shares the failure handler with kind 4, but on success it goes to the clip store
    // instead of the bundle cache.
    router.AddForKind(kKindClips, CDownloadRouter::EOrder::AfterParam, &ClipsDone, &ClipRequestFailed);
    router.Add(kKindObjects, kParamPreload, &PreloadDone, &PreloadFailed);
    router.Add(kKindObjects, kParamSharedObject, &SharedObjectDone, &SharedObjectFailed);
    router.Add(kKindObjects, kParamLayoutGrid, &LayoutGridTemplateDone, {});
    router.Add(kKindRemoteText, kParamTextLines, &TextLinesDone, &TextLinesFailed);
    router.Add(kKindRemoteText, kParamStartupFile, &StartupFileDone, {});
    router.Add(kKindObjects, kCodePrefabSpawner, &PrefabSpawnerDone, {});
    router.Add(kKindObjects, kCodeLayoutRow, &LayoutRowDone, {});
    router.Add(kKindObjects, kCodeFormation, &FormationDone, {});
    router.Add(kKindObjects, kCodeIconRequests, &IconRequestsDone, {});
    router.Add(kKindObjects, kCodeAnimPopup, &AnimPopupDone, &AnimPopupFailed);
    router.Add(kKindObjects, CHudLabel::kRequestCode, &MapMarkerDone, {});
    router.Add(kKindObjects, kCodeBattle, &BattleBundleDone, &BattleBundleFailed);
}
