#pragma once
// Fetches every bundle and remote text file over HTTP: builds the address
// under the bundle server's base, goes through the version cache for listed
// bundles, runs one or two requests at a time with the rest queued, retries
// failures to a limit, blocks names that keep failing and hands each
// finished request to one of two callbacks.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/COneDownloadRec.h"
#include "engine/objects/MonoBehaviour.h"

class CDownloadQueue;
class CVersionList;

namespace engine {
class WWW;
}

class CDownloadManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDownloadManager, engine::MonoBehaviour)
public:
    using Callback = std::function<void(COneDownloadRec& record)>;

    static constexpr std::string_view kBundleSuffix = ".bundle";
    static constexpr char kPathSeparator = '/';
    static constexpr std::string_view kPlatformFolder = "linux/";
    // The developer server's bundle base while the fixed-server mode is on.
    static constexpr std::string_view kFixedServerBase = "http://127.0.0.1:8080/bundles/";
    static constexpr std::uint8_t kBlockAfterAttempts = 30;
    static constexpr std::uint16_t kDefaultMaxActive = 2;

    CDownloadManager();
    ~CDownloadManager() override;

    // The manager of the main controller; none before start-up step 10.
    static CDownloadManager* Get();

    void Init(std::uint8_t maxAttempts, Callback onSuccess, Callback onFailure);
    bool Submit(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param, bool useVersion,
                bool nameIsUrl);
    bool RequestBundle(std::string_view name, std::int32_t kind, bool addSuffix, std::int32_t param,
                       bool useVersion, bool nameIsUrl = false);
    bool IsKnown(std::string_view name, bool includePending = true) const;
    bool CancelRequest(std::string_view name);
    bool IsBundleCached(std::string_view name, bool addSuffix);
    void AddExempt(std::string_view name);
    bool IsBlocked(std::string_view name) const;

    void SetBaseAddress(bool primary, std::string_view address);
    std::string GetBaseAddress() const;
    // The bundle server's address that GetBaseAddress adds the platform
    // folder to, ending in '/' (the server text lies there).
    std::string GetServerAddress() const;
    std::string BuildAddress(std::string_view name, bool nameIsUrl, bool addSuffix) const;
    void ReadBaseAddresses();
    // The largest body a download of this kind and param may take (the
    // configuration's download limits): the version list, the table bundle,
    // the setting texts, the text lines, or any other bundle.
    static std::uint64_t BodyLimitFor(std::int32_t kind, std::int32_t param);

    void SetMaxActive(std::uint16_t count);
    std::uint16_t GetMaxActive() const noexcept { return maxActive_; }
    int GetActiveCount() const noexcept { return static_cast<int>(requests_.size()); }
    int GetWorkCount() const;
    // The unhandled requests' average progress as a fraction, 0 to 1.
    float GetProgress() const noexcept;
    bool IsPaused() const noexcept { return paused_; }
    void SetPaused(bool paused) noexcept {
        paused_ = paused;
        WakeUpdate();
    }
    bool IsBusy();
    void SetBusy(bool busy) noexcept { busy_ = busy; }
    // 1 or 2; a value outside becomes 2. The line-up window and a shown
    // battle raise it to 2 while they run.
    std::uint16_t GetPriority() const noexcept { return priority_; }
    void SetPriority(std::int32_t value) noexcept { priority_ = value == 1 ? 1 : 2; }
    std::uint8_t GetMaxAttempts() const noexcept { return maxAttempts_; }
    void SetMaxAttempts(std::uint8_t count) noexcept { maxAttempts_ = count; }
    // The running record of a name; none when it is not under way.
    COneDownloadRec* FindRecord(std::string_view name);

    void ReleaseAll();

    // The version list the manager reads versions from (created at start-up
    // step 11 and kept here); none before.
    CVersionList* GetVersionList() const noexcept { return versionList_.get(); }
    void SetVersionList(std::unique_ptr<CVersionList> list);
    // The listed version of a name; 1 without a manager or version list, 0
    // for a name the list lacks.
    static std::int32_t GetVersion(std::string_view name);
    void Log(std::string_view text) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Wakes the managers' Updates when any web request starts: a request
    // that nobody pumps never finishes.
    static void WakeForRequest();
    bool HasWork() const;
    void UpdateProgress();
    void PollDownloads();
    void ReleaseFinished();
    void StartQueued();
    bool RetryDownload(COneDownloadRec& record);
    void GiveUp(COneDownloadRec& record);
    CDownloadQueue* Queue() const;
    // Whether the bundle text store holds this table bundle loaded, of the
    // listed version and fetched from this address; `request` is then the
    // store's finished request.
    bool LoadedTableBundle(std::string_view name, std::int32_t kind, std::string_view address,
                           std::shared_ptr<engine::WWW>& request) const;

    std::map<std::string, std::unique_ptr<COneDownloadRec>, std::less<>> requests_;
    engine::Ref<CDownloadQueue> queue_;
    std::vector<std::string_view> pendingNames_;  // keys of requests_, rebuilt every frame
    std::vector<std::string> blockedNames_;
    std::vector<std::string> exemptNames_;
    std::vector<std::string> finishedNames_;
    std::string addressA_;
    std::string addressB_;
    std::uint8_t maxAttempts_ = 0;
    std::uint16_t priority_ = 1;
    bool busy_ = false;
    bool paused_ = false;
    std::uint16_t maxActive_ = kDefaultMaxActive;
    float progress_ = 0.0f;
    Callback onSuccess_;
    Callback onFailure_;
    std::unique_ptr<CVersionList> versionList_;
};
