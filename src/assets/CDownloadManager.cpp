/*
 * Runs the game's downloads and pumps its web requests once a frame. Submit starts a download at
 * once, or queues it while the manager is paused or the active limit is reached. Update then polls
 * the running records, retries or reports the finished ones through the callbacks given to Init,
 * releases them and fills free slots from the queue. requests_ owns the records by name, while
 * pendingNames_ and finishedNames_ pass names from one step to the next, so the order of the steps
 * matters. With no work left the update sleeps, and whatever adds work has to wake it.
 */
#include "assets/CDownloadManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/CBundleTextStore.h"
#include "assets/CDownloadQueue.h"
#include "assets/CVersionList.h"
#include "assets/CVersionListLoader.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CClientConfig.h"
#include "core/CScreenLogger.h"
#include "data/CBundleTextBase.h"
#include "data/CTableRegistry.h"
#include "data/CTextAssetStore.h"
#include "engine/io/Caching.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CDownloadManager, ENGINE_METHOD(ReleaseAll));

namespace {
bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Every manager alive, for the request-start listener to wake.
std::vector<CDownloadManager*>& Managers() {
    // Built on the first call, so the list exists before the first manager adds itself.
    static std::vector<CDownloadManager*> managers;
    return managers;
}
}  // namespace

CDownloadManager::CDownloadManager() {
    pendingNames_.reserve(8);
    Managers().push_back(this);
}

// The start listener carries no instance, so every listed manager is woken.
void CDownloadManager::WakeForRequest() {
    for (CDownloadManager* manager : Managers()) manager->WakeUpdate();
}

// A param has meaning only together with its kind: bundle text with kParamTableBundle gets
// tablesBytes, while a pair matched by no case falls through to bundleBytes.
std::uint64_t CDownloadManager::BodyLimitFor(std::int32_t kind, std::int32_t param) {
    const CClientConfig::TDownloadLimits& limits = AppGlobals::GetConfig().downloads;
    if (kind == CBundleTextBase::kKindBundleText) {
        if (param == CVersionListLoader::kParamVersionList) return limits.versionListBytes;
        if (param == CBundleTextStore::kParamTableBundle) return limits.tablesBytes;
        if (param == CTextAssetStore::kParamSettings) return limits.settingTextsBytes;
    }
    if (kind == CBundleTextBase::kKindRemoteText && param == CBundleTextBase::kParamTextLines)
        return limits.textLinesBytes;
    return limits.bundleBytes;
}
// Leaves the list, so that WakeForRequest does not call a destroyed manager.
CDownloadManager::~CDownloadManager() { std::erase(Managers(), this); }

// Null while there is no main controller; GetVersion relies on this and falls back to a fixed
// version.
CDownloadManager* CDownloadManager::Get() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetDownloadManager() : nullptr;
}

void CDownloadManager::Awake() {
    CMainController::RegisterPart(CMainController::EPart::DownloadManager, this);
    // A request started by any other code also needs PumpAll, so its start must wake a sleeping
    // Update.
    engine::WWW::SetStartListener(&WakeForRequest);
}

// Can be called again: blocked and exempt names, records and callbacks of the earlier run are
// replaced or dropped. A maxAttempts of 0 turns retries off.
void CDownloadManager::Init(std::uint8_t maxAttempts, Callback onSuccess, Callback onFailure) {
    maxAttempts_ = maxAttempts;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    CDownloadQueue* queue = GetComponent<CDownloadQueue>();
    if (!queue) queue = gameObject()->AddComponent<CDownloadQueue>();
    queue->Init();
    queue_ = queue;
    blockedNames_.clear();
    exemptNames_.clear();
    pendingNames_.clear();
    ReadBaseAddresses();
    ReleaseAll();
}

CDownloadQueue* CDownloadManager::Queue() const {
    // The kept reference comes first; the component lookup serves calls made before Init has set
    // it.
    if (CDownloadQueue* queue = queue_.get()) return queue;
    return GetComponent<CDownloadQueue>();
}

void CDownloadManager::Log(std::string_view text) const {
    if (AppGlobals::IsDownloadLogOn()) CScreenLogger::Log(text);
}

bool CDownloadManager::Submit(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                              bool useVersion, bool nameIsUrl) {
    try {
        // Refuses a name that is blocked, running or already queued, so one name has at most one
        // download under way.
        if (IsKnown(name, true)) return false;
        if (!paused_ && GetActiveCount() < maxActive_)
            return RequestBundle(name, kind, addSuffix, param, useVersion, nameIsUrl);
        CDownloadQueue* queue = Queue();
        if (!queue) queue = gameObject()->AddComponent<CDownloadQueue>();
        queue_ = queue;
        // Update may be asleep with nothing to do, and only Update moves queued entries on.
        WakeUpdate();
        return queue->Enqueue(name, kind, addSuffix, param, useVersion, nameIsUrl) >= 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

bool CDownloadManager::IsBlocked(std::string_view name) const { return Contains(blockedNames_, name); }

bool CDownloadManager::IsKnown(std::string_view name, bool includePending) const {
    // A blocked name counts as known whatever includePending says; running and queued names count
    // only when it is set.
    if (IsBlocked(name)) return true;
    if (!includePending) return false;
    if (requests_.contains(name)) return true;
    CDownloadQueue* queue = Queue();
    return queue && queue->IndexOf(name) >= 0;
}

bool CDownloadManager::RequestBundle(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                                     bool useVersion, bool nameIsUrl) {
    if (name.empty()) return false;
    // Already running counts as success, unlike in Submit, so StartQueued marks the entry as
    // started and does not try it again on each pass.
    if (requests_.contains(name)) return true;
    std::shared_ptr<engine::WWW> request;
    bool kept = false;
    try {
        std::string address = BuildAddress(name, nameIsUrl, addSuffix);
        // Versioned requests go through the bundle cache; only unversioned ones can be served by
        // the bundle the text store holds.
        if (useVersion) {
            const std::int32_t version = GetVersion(name);
            Log(fmt::format("download {} at version {}", name, version));
            request = engine::WWW::LoadFromCacheOrDownload(std::move(address), version);
        } else if ((kept = LoadedTableBundle(name, kind, address, request))) {
            // Fetched again it would be the bundle the store holds, frames
            // later: the kept request is handed on as this one's.
            Log(fmt::format("download {}", name));
        } else {
            Log(fmt::format("download {}", name));
            request = std::make_shared<engine::WWW>(std::move(address));
        }
        // A kept request has already finished, so the body limit is set on fresh ones only.
        if (!kept) request->SetMaxBytes(BodyLimitFor(kind, param));
    } catch (const std::exception& e) {
        Log(fmt::format("download {} cannot start: {}", name, e.what()));
        return false;
    }
    TDownloadParams params{std::string(name), kind, param, useVersion, addSuffix, nameIsUrl};
    auto record = std::make_unique<COneDownloadRec>(std::move(params), std::move(request));
    // The text store goes on using this request after the record is released, so the record is
    // told that it is shared.
    if (kept) record->MarkRequestKept();
    requests_.emplace(std::string(name), std::move(record));
    // The new record needs polling, and Update may be asleep.
    WakeUpdate();
    return true;
}

bool CDownloadManager::LoadedTableBundle(std::string_view name, std::int32_t kind, std::string_view address,
                                         std::shared_ptr<engine::WWW>& request) const {
    if (kind != CBundleTextBase::kKindBundleText) return false;
    CTableRegistry* registry = CTableRegistry::Get();
    CBundleTextStore* store = registry ? registry->BundleTextStore() : nullptr;
    // Only the table bundle of the listed version, from the same address.
    if (!store || name != store->GetBundleName() || store->IsOutdated()) return false;
    std::shared_ptr<engine::WWW> loaded = store->LoadedRequest(name);
    // The comparison is on the full address, so after a change of server the bundle is downloaded
    // again.
    if (!loaded || loaded->url() != address) return false;
    request = std::move(loaded);
    return true;
}

std::string CDownloadManager::BuildAddress(std::string_view name, bool nameIsUrl, bool addSuffix) const {
    std::string address;
    if (!nameIsUrl) {
        std::string base = GetBaseAddress();
        // A name that already contains the base is taken as a complete address; otherwise "tables"
        // becomes the base followed by "tables".
        if (name.find(base) == std::string_view::npos) {
            address = base;
            address += name;
            Log(fmt::format("{} under {}", name, base));
        } else {
            address = name;
        }
    } else {
        address = name;
    }
    // Looked for anywhere in the address, so a name that already has the suffix does not get it
    // twice.
    if (addSuffix && address.find(kBundleSuffix) == std::string::npos) address += kBundleSuffix;
    return address;
}

std::string CDownloadManager::GetServerAddress() const {
    CMainController* mc = AppGlobals::GetMainController();
    std::string base;
    if (mc && mc->primaryAddress) base = addressA_;
    else if (AppGlobals::IsFixedServerMode()) base = kFixedServerBase;
    else base = addressB_;
    // Callers append straight to the result, so it has to end in the separator. The empty test
    // comes first because back() on an empty string is undefined.
    if (base.empty() || base.back() != kPathSeparator) base += kPathSeparator;
    return base;
}

std::string CDownloadManager::GetBaseAddress() const { return GetServerAddress() + std::string(kPlatformFolder); }

void CDownloadManager::SetBaseAddress(bool primary, std::string_view address) {
    if (primary) {
        addressA_ = address;
        return;
    }
    // Running requests keep the address they started with; a retry builds its address anew and
    // picks up the change.
    if (address == addressB_) return;
    Log(fmt::format("bundle server now {}", address));
    addressB_ = address;
}

void CDownloadManager::ReadBaseAddresses() {
    CTableRegistry* registry = CTableRegistry::Get();
    CTextAssetStore* store = registry ? registry->GetTextAssetStore() : nullptr;
    // While the store's state is 0 its texts are not read and the present addresses stay. Once it
    // is nonzero, a missing text gives an empty address.
    if (store && store->GetState() != 0) {
        addressA_ = store->GetText(CTextAssetStore::EKind::BundleBase).value_or("");
        addressB_ = store->GetText(CTextAssetStore::EKind::BackupBundleBase).value_or("");
    }
    // A local run names its content server from the start; the server text
    // names the same address later.
    const CClientConfig& config = AppGlobals::GetConfig();
    // Applied after the store's texts, so the configured address wins over the backup one read
    // above.
    if (config.bundleBaseFromStart && !config.bundleBaseAddress.empty()) addressB_ = config.bundleBaseAddress;
    else if (!store || store->GetState() == 0) return;
    Log(fmt::format("bundle server {}", addressB_));
}

void CDownloadManager::SetMaxActive(std::uint16_t count) {
    // Only 1 and 2 are taken as given; 0 or 7, for example, gives kDefaultMaxActive.
    const std::uint16_t value = (count == 1 || count == 2) ? count : kDefaultMaxActive;
    if (value != maxActive_) maxActive_ = value;
}

int CDownloadManager::GetWorkCount() const {
    CDownloadQueue* queue = Queue();
    return GetActiveCount() + (queue ? queue->Count() : 0);
}

float CDownloadManager::GetProgress() const noexcept { return std::min(progress_, 1.0f); }

bool CDownloadManager::IsBusy() {
    // The flag clears itself once no request is left, so a later download does not make the
    // manager busy again unless the flag is set anew.
    if (busy_ && !requests_.empty()) return true;
    busy_ = false;
    return false;
}

COneDownloadRec* CDownloadManager::FindRecord(std::string_view name) {
    auto it = requests_.find(name);
    return it == requests_.end() ? nullptr : it->second.get();
}

void CDownloadManager::AddExempt(std::string_view name) {
    try {
        if (!Contains(exemptNames_, name)) exemptNames_.emplace_back(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDownloadManager::Update() {
    // Every web request of the game advances here, once a frame, before the
    // downloads read their state.
    engine::WWW::PumpAll();
    // UpdateProgress polls the records and fills pendingNames_, which PollDownloads works through.
    // Releasing comes before starting, so a slot freed in this frame can be filled in the same
    // frame.
    UpdateProgress();
    PollDownloads();
    ReleaseFinished();
    StartQueued();
    // Nothing to pump, poll or start: asleep until a request starts (the
    // listener), one is asked for or queued here, or the pause ends.
    if (!HasWork()) SleepUpdate(engine::kWakeNone);
}

bool CDownloadManager::HasWork() const {
    if (engine::WWW::LiveCount() != 0 || !requests_.empty() || !finishedNames_.empty()) return true;
    CDownloadQueue* queue = Queue();
    // A paused queue does not keep the update awake; running requests still do, as the test above
    // comes first.
    return !paused_ && queue && queue->Count() > 0;
}

void CDownloadManager::UpdateProgress() {
    if (requests_.empty()) return;
    pendingNames_.clear();
    progress_ = 0.0f;
    float sum = 0.0f;
    for (auto& [name, record] : requests_) {
        // Handled records have been reported already and only wait for their release.
        if (name.empty() || !record || record->IsHandled()) continue;
        record->Poll();
        if (record->GetKind() != COneDownloadRec::kKindTextUncounted) sum += record->GetProgress();
        pendingNames_.push_back(name);
    }
    // Averaged over the whole map: two records at 0.5 and 1.0 give 1.5 / 2 = 0.75. With a sum of
    // zero the 0.0 set above stands.
    if (sum > 0.0f) progress_ = sum / static_cast<float>(requests_.size());
}

void CDownloadManager::PollDownloads() {
    if (requests_.empty() || pendingNames_.empty()) return;
    try {
        for (std::size_t i = 0; i < pendingNames_.size(); ++i) {
            auto it = requests_.find(pendingNames_[i]);
            // A finished record stays in the map until ReleaseFinished; the handled flag keeps it
            // from being reported a second time.
            if (it == requests_.end() || !it->second || it->second->IsHandled()) continue;
            COneDownloadRec& record = *it->second;
            if (record.GetState() == COneDownloadRec::kStateFailed) {
                Log(fmt::format("{} failed", record.GetName()));
                // A restarted record stays in the map as a running download, and the failure
                // callback hears nothing of the failed try.
                if (RetryDownload(record)) continue;
                record.SetHandled(true);
                if (onFailure_) onFailure_(record);
                finishedNames_.push_back(it->first);
            } else if (record.GetState() == COneDownloadRec::kStateDone) {
                Log(fmt::format("{} arrived", record.GetName()));
                // The record still holds its request during the callback; Release comes later, in
                // ReleaseFinished.
                if (onSuccess_) onSuccess_(record);
                record.SetHandled(true);
                finishedNames_.push_back(it->first);
            }
        }
    } catch (const std::exception& e) {
        // Only this frame's pass ends; records not yet handled are collected again by the next
        // UpdateProgress.
        CScreenLogger::ConsoleError(fmt::format("download pass ended: {}", e.what()));
    }
}

// True means the record runs again with a new request; false makes the failure final, and
// PollDownloads reports it.
bool CDownloadManager::RetryDownload(COneDownloadRec& record) {
    if (maxAttempts_ == 0) return false;
    if (IsBlocked(record.GetName())) {
        Log(fmt::format("{} is blocked", record.GetName()));
        return false;
    }
    const std::int32_t version = GetVersion(record.GetName());
    // With maxAttempts_ at 3, a name listed at version 5 gets a limit of 3 and a name at version 0
    // a limit of 1.
    const std::uint8_t limit = version > 0 ? maxAttempts_ : 1;
    if (record.GetAttempts() >= limit || record.GetMarkerFailures() >= limit) {
        GiveUp(record);
        return false;
    }
    const TDownloadParams& p = record.GetParams();
    // Built again instead of reusing the old address, so a server changed in the meantime takes
    // effect.
    std::string address = BuildAddress(p.name, p.nameIsUrl, p.addSuffix);
    std::shared_ptr<engine::WWW> request;
    std::string what;
    if (p.useVersion) {
        what = "retry " + p.name;
        request = engine::WWW::LoadFromCacheOrDownload(address, version);
    } else {
        what = "retry " + address;
        request = std::make_shared<engine::WWW>(address);
    }
    // The limit belongs to the request, not the record, so each new request needs it set.
    request->SetMaxBytes(BodyLimitFor(p.kind, p.param));
    record.Restart(std::move(request));
    Log(fmt::format("{}, attempt {}", what, record.GetAttempts()));
    return true;
}

void CDownloadManager::GiveUp(COneDownloadRec& record) {
    const std::string& name = record.GetName();
    if (Contains(exemptNames_, name)) return;
    // Either count is enough to block: with maxAttempts_ at 3, three marker failures do it, and so
    // do kBlockAfterAttempts attempts. Below both, the download fails but its name can be
    // submitted again.
    if (record.GetMarkerFailures() < maxAttempts_ && record.GetAttempts() < kBlockAfterAttempts) return;
    if (IsBlocked(name)) return;
    // From here on IsKnown makes Submit refuse the name, until Init or OnDestroy clears the list.
    blockedNames_.push_back(name);
    Log(fmt::format("{} is blocked for this run", name));
}

void CDownloadManager::ReleaseFinished() {
    if (finishedNames_.empty()) return;
    bool released = false;
    // Runs backwards so that erasing an entry does not shift those still to be visited: removing
    // index 2 leaves 0 and 1 in place. The test comes before the decrement, so the unsigned index
    // does not wrap inside the loop.
    for (std::size_t i = finishedNames_.size(); i-- > 0;) {
        auto it = requests_.find(finishedNames_[i]);
        // The record is gone already, for instance when two entries carry the same name, so only
        // the entry is dropped.
        if (it == requests_.end()) {
            finishedNames_.erase(finishedNames_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!it->second || !it->second->IsHandled()) continue;
        it->second->Release();
        // pendingNames_ views the key that goes now; it is rebuilt before its next use.
        pendingNames_.clear();
        requests_.erase(it);
        finishedNames_.erase(finishedNames_.begin() + static_cast<std::ptrdiff_t>(i));
        released = true;
    }
    // Waits until nothing is running or queued, so a batch of downloads ends in one sweep and not
    // one per file.
    if (released && GetWorkCount() == 0) {
        CCommonUtil::SweepUnusedAssets();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    }
}

void CDownloadManager::StartQueued() {
    CDownloadQueue* queue = Queue();
    // A limit of 0 counts as no limit in this step.
    if (paused_ || !queue || (maxActive_ != 0 && GetActiveCount() >= maxActive_)) return;
    // Entries marked by the last pass or by CancelRequest go now. The loop below only marks, so
    // its indices stay valid.
    queue->DropStarted();
    for (int i = 0; i < queue->Count(); ++i) {
        if (maxActive_ != 0 && GetActiveCount() >= maxActive_) break;
        CQueuedDownload* entry = queue->EntryAt(i);
        if (!entry || entry->IsStarted()) continue;
        // Copied, so the name passed to both calls does not depend on the queue's entry.
        const TDownloadParams p = entry->GetParams();
        // An entry whose request cannot start stays unmarked and is tried again on a later pass.
        if (RequestBundle(p.name, p.kind, p.addSuffix, p.param, p.useVersion, p.nameIsUrl))
            queue->MarkStarted(p.name);
    }
}

bool CDownloadManager::CancelRequest(std::string_view name) {
    // Marking a waiting entry as started makes the next DropStarted discard it without a download.
    if (CDownloadQueue* queue = Queue(); queue && queue->Count() > 0) queue->MarkStarted(name);
    COneDownloadRec* record = FindRecord(name);
    // The result speaks for a running download only; cancelling a name that was merely queued
    // returns false.
    if (!record || record->IsHandled()) return false;
    // The transfer itself is not stopped: it runs to its end and is reported, but without its
    // param and user data.
    record->SetParam(0);
    record->SetUserData(nullptr);
    return true;
}

bool CDownloadManager::IsBundleCached(std::string_view name, bool addSuffix) {
    try {
        // Asks with the address and version that a versioned request for this name would use, so
        // the answer holds for that request.
        if (!engine::Caching::IsVersionCached(BuildAddress(name, false, addSuffix), GetVersion(name))) return false;
        Log(fmt::format("{} is cached", name));
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

// Drops running downloads without calling either callback. Queued entries are not touched.
void CDownloadManager::ReleaseAll() {
    for (auto& [name, record] : requests_)
        if (record) record->Release();
    // A released record is done with: left in the map its name would stay
    // known, and refused, for the rest of the run.
    pendingNames_.clear();
    requests_.clear();
    finishedNames_.clear();
}

void CDownloadManager::OnDestroy() {
    ReleaseAll();
    requests_.clear();
    blockedNames_.clear();
    exemptNames_.clear();
}

// Takes ownership and destroys the former list; a null list puts GetVersion back to 1.
void CDownloadManager::SetVersionList(std::unique_ptr<CVersionList> list) { versionList_ = std::move(list); }

std::int32_t CDownloadManager::GetVersion(std::string_view name) {
    CDownloadManager* manager = Get();
    CVersionList* list = manager ? manager->GetVersionList() : nullptr;
    // As 1 is above 0, RetryDownload still grants the full number of attempts when there is no
    // list.
    if (!list) return 1;
    return list->GetVersion(name);
}
