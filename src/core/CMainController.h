#pragma once
// The first scene's component: lives for the whole process, runs the
// numbered start-up once, drives the per-frame work of the managers it owns,
// routes finished downloads to their owners and returns the game to its start.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/CDownloadRouter.h"
#include "core/CSlotStore.h"
#include "engine/objects/MonoBehaviour.h"

class CBundleCache;
class CClientConfig;
class CDownloadManager;
class CIdleMonitor;
class CNamedObjectSource;
class CNetConnection;
class CNetMsgHandlers;
class CTableRegistry;
class CResourcePreloader;
class CSceneFlow;
class CScreenLogger;
class CStartupDataSequence;
class CVersionListLoader;

class CMainController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMainController, engine::MonoBehaviour)
public:
    // One numbered step of the start-up; a failing step is logged with its
    // number and the start-up goes on. Each subsystem adds its own steps.
    struct TStartupStep {
        int number;
        std::string_view name;
        void (*run)(CMainController& controller);
    };
    // One step of the return to the start, guarded the same way.
    struct TResetStep {
        std::string_view name;
        void (*run)(CMainController& controller);
    };

    // The components on this controller's object that others reach through it.
    enum class EPart : std::uint8_t {
        Connection,
        NetMsgHandlers,
        TableRegistry,
        NamedObjectSource,
        DownloadManager,
        VersionListLoader,
        BundleCache,
        ResourcePreloader,
        StartupDataSequence,
        SceneFlow,
        Count
    };

    static constexpr int kTargetFrameRate = 60;
    static constexpr int kConnectionStep = 4;
    // Unnumbered in the start-up order; placed after the bundle cache (13).
    static constexpr int kNetMsgHandlersStep = 14;
    static constexpr int kIdleMonitorStep = 37;
    static constexpr int kTableRegistryStep = 48;
    static constexpr int kNamedObjectSourceStep = 55;
    // The localized text of a failed download, followed by its name.
    static constexpr std::int32_t kDownloadFailedTextId = 501004;
    // The configuration's secrets a developer login is compared with.
    static constexpr std::string_view kDeveloperAccountSecret = "developerAccount";
    static constexpr std::string_view kDeveloperCredentialSecret = "developerCredential";

    // Switches other subsystems read (through AppGlobals where it forwards);
    // set from the configuration at wake-up.
    bool netLog = false;
    bool sceneFlowLog = false;
    bool tableLog = false;
    bool downloadLog = false;
    bool resourceLog = false;
    bool soundLog = false;
    bool soundDebug = false;
    bool guideLog = false;
    std::string resourceLogFilter;  // empty: no filter
    bool heartbeatOn = true;
    std::uint8_t flagA = 0;
    std::uint8_t flagB = 0;
    std::uint8_t flagC = 0;
    std::uint8_t flagD = 0;  // local tables
    std::uint8_t flagE = 0;  // built-in server list
    bool halfPosition = false;
    std::int32_t sendRepeatCount = 0;
    bool developerPanel = false;  // the connection overlay draws while on
    bool primaryAddress = false;
    bool skipDownload = false;
    bool noPreload = false;
    std::uint8_t lookSwitch = 1;
    bool guideSwitch = false;
    bool traceSwitch = false;
    std::uint8_t panelSwitch = 0;

    // The logger on this object, made on first use.
    CScreenLogger* GetLogger();
    CIdleMonitor* GetIdleMonitor() const;
    // The table registry the start-up added; none before step 48.
    CTableRegistry* GetTableRegistry() const { return parts_.Get<CTableRegistry>(EPart::TableRegistry); }
    CNetConnection* GetConnection() const { return parts_.Get<CNetConnection>(EPart::Connection); }
    CNetMsgHandlers* GetNetMsgHandlers() const { return parts_.Get<CNetMsgHandlers>(EPart::NetMsgHandlers); }
    CNamedObjectSource* GetNamedObjectSource() const {
        return parts_.Get<CNamedObjectSource>(EPart::NamedObjectSource);
    }
    CDownloadManager* GetDownloadManager() const { return parts_.Get<CDownloadManager>(EPart::DownloadManager); }
    CVersionListLoader* GetVersionListLoader() const {
        return parts_.Get<CVersionListLoader>(EPart::VersionListLoader);
    }
    CBundleCache* GetBundleCache() const { return parts_.Get<CBundleCache>(EPart::BundleCache); }
    CResourcePreloader* GetResourcePreloader() const {
        return parts_.Get<CResourcePreloader>(EPart::ResourcePreloader);
    }
    CStartupDataSequence* GetStartupDataSequence() const {
        return parts_.Get<CStartupDataSequence>(EPart::StartupDataSequence);
    }
    CSceneFlow* GetSceneFlow() const { return parts_.Get<CSceneFlow>(EPart::SceneFlow); }
    // A part registers itself when it wakes: it fills its slot when it sits
    // on the registered main controller's object and the slot is empty.
    template <class T>
    static void RegisterPart(EPart part, T* component) {
        RegisterPartSlot(part, static_cast<engine::Component*>(component), component);
    }
    // The logger switch: the on-screen log is drawn while it is on.
    void SetLoggerEnabled(bool on);
    bool IsLoggerEnabled() const noexcept { return loggerEnabled_; }

    // The numbered start-up, once.
    void Initialize();
    bool IsInitialized() const noexcept { return initialized_; }
    // Every subsystem's steps, in number order.
    static std::span<const TStartupStep> StartupSteps();
    // Adds a step to the start-up; returns true so that a namespace-scope
    // constant can add it from a static initialiser.
    static bool AddStartupStep(const TStartupStep& step);
    void RunStartupSteps(std::span<const TStartupStep> steps);

    CDownloadRouter& GetDownloadRouter() noexcept { return downloadRouter_; }
    // The download manager's success and failure callbacks end here: every
    // completed name enters the name registry, a failure is logged, then the
    // owner of (kind, param) gets the result. False when no owner took it.
    bool OnDownloadDone(const TDownloadResult& result);
    bool OnDownloadFailed(const TDownloadResult& result);
    // The server text of the start-up: the developer-server switch, a kept
    // value and the bundle server's base address.
    void ApplyServerText(std::string_view text);
    const std::string& GetServerValue() const noexcept { return serverValue_; }

    // Back to the start: every reset step, then the front-end panel `reason`.
    void ResetGame(std::int32_t reason);
    static std::span<const TResetStep> ResetSteps();
    void RunResetSteps(std::span<const TResetStep> steps);

    // A URL opened by the next frame's update.
    void OpenURLLater(std::string url) { pendingUrl_ = std::move(url); }

    // Saved numbers: 0 for a missing key; a set is written at once.
    static int GetPrefInt(std::string_view key);
    static void SetPrefInt(std::string_view key, int value);
    // A login's options: a configured developer account and credential turn
    // the developer host on. True when they matched.
    bool LoadOptions(std::string_view account, std::string_view credential);
    // The engine's external call; this platform has none to make.
    void CallExternalHook() {}

    // Before the numbered start-up: the components the steps rely on.
    void AddEarlyComponents();
    // The wake-up's own steps, after the early components (the code-page
    // tables): each subsystem adds its own; a failing one is logged and the
    // wake-up goes on.
    static std::span<const TStartupStep> WakeUpSteps();
    static bool AddWakeUpStep(const TStartupStep& step);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    friend struct CMainControllerSteps;

    void ApplyConfig(const CClientConfig& config);
    static void RegisterPartSlot(EPart part, engine::Component* component, void* typed);

    engine::Ref<CScreenLogger> logger_;
    engine::Ref<CIdleMonitor> idleMonitor_;
    CSlotStore<EPart> parts_;
    CDownloadRouter downloadRouter_;
    std::string pendingUrl_;
    std::string serverValue_;
    bool loggerEnabled_ = false;
    bool initialized_ = false;
};
