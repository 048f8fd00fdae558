#include "core/AppGlobals.h"

#include "net/CNetConnection.h"
#include "net/CNetMsgHandlers.h"

#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "engine/io/Caching.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "ui/CWindowHost.h"
#include "ui/CPanelRegistry.h"
#include "ui/CUiRegistries.h"

namespace {

engine::Ref<CMainController> g_mainController;
engine::Ref<CManagerHub> g_hub;
engine::Ref<CScreenLogger> g_logger;
engine::Ref<CWindowHost> g_windowHost;

CNameRegistry& NameRegistry() {
    static CNameRegistry registry;
    return registry;
}

CClientConfig& Config() {
    static CClientConfig config;
    return config;
}

}  // namespace

CMainController* AppGlobals::GetMainController() {
    if (CMainController* mc = g_mainController.get()) return mc;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& go : world->objects())
        if (go && !go->IsDestroyed())
            if (auto* mc = go->GetComponent<CMainController>(); mc && !mc->IsDestroyed()) {
                g_mainController = mc;
                return mc;
            }
    return nullptr;
}

CManagerHub* AppGlobals::GetHub() { return g_hub.get(); }
void AppGlobals::RegisterHub(CManagerHub* hub) { g_hub = hub; }

CScreenLogger* AppGlobals::GetLogger() {
    if (CScreenLogger* logger = g_logger.get()) return logger;
    if (CMainController* mc = GetMainController()) return mc->GetLogger();
    return nullptr;
}

void AppGlobals::RegisterLogger(CScreenLogger* logger) { g_logger = logger; }

CWindowHost* AppGlobals::GetWindowHost() {
    if (CWindowHost* host = g_windowHost.get()) return host;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (const auto& go : world->objects())
        if (go && !go->IsDestroyed())
            if (auto* host = go->GetComponent<CWindowHost>(); host && !host->IsDestroyed()) {
                g_windowHost = host;
                return host;
            }
    return nullptr;
}

CWindowRegistry* AppGlobals::GetWindowRegistry() {
    CWindowHost* host = GetWindowHost();
    return host ? &host->GetRegistry() : nullptr;
}

// The panel registry belongs to the event manager's handler table; until the
// event engine exists the UI keeps the process's one (CUiRegistries).
void AppGlobals::AddToWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PushWindow(go);
}

void AppGlobals::RemoveFromWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PopWindow(go);
}

void AppGlobals::UnregisterPanel(std::string_view key) { CUiRegistries::GetPanelRegistry().UnregisterPanel(key); }

void AppGlobals::DestroyUIObject(engine::GameObject* go, bool unregister) {
    if (!go || go->IsDestroyed()) return;
    // The resource registry's entry and the bundle of that name are released
    // here once those exist.
    if (unregister) UnregisterPanel(CUiRegistries::KeyOf(go->name()));
    engine::Object::Destroy(go);
}

CNetConnection* AppGlobals::GetConnection() { return CNetConnection::Find(); }

CNetMsgHandlers* AppGlobals::GetNetMsgHandlers() { return CNetMsgHandlers::Find(); }

CPlayerInfo* AppGlobals::GetSession() {
    if (!CNetMsgHandlers::Find()) {
        CScreenLogger::LogWarning("GetSession: the login-side message handlers are missing");
        return nullptr;
    }
    return CNetMsgHandlers::FindLocalSession();
}

void AppGlobals::SampleGameClock() noexcept { gameClock_ = engine::Time::realtimeSinceStartup(); }

CNameRegistry& AppGlobals::GetNameRegistry() { return NameRegistry(); }

const CClientConfig& AppGlobals::GetConfig() { return Config(); }
void AppGlobals::SetConfig(const CClientConfig& config) { Config() = config; }

void AppGlobals::SetShowIds(bool on) noexcept {
    if (DebugFlag) ShowIdsFlag = on ? 1 : 0;
}

bool AppGlobals::IsNetLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->netLog;
}
bool AppGlobals::IsSceneFlowLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->sceneFlowLog;
}
bool AppGlobals::IsTableLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->tableLog;
}
bool AppGlobals::IsDownloadLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->downloadLog;
}
bool AppGlobals::IsResourceLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->resourceLog;
}
bool AppGlobals::IsSoundLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->soundLog;
}
bool AppGlobals::IsGuideLogOn() {
    CMainController* mc = GetMainController();
    return mc && mc->guideLog;
}
bool AppGlobals::IsHeartbeatOn() {
    CMainController* mc = GetMainController();
    return mc && mc->heartbeatOn;
}
bool AppGlobals::IsFlagA() {
    CMainController* mc = GetMainController();
    return mc && mc->flagA != 0;
}
bool AppGlobals::IsFlagB() {
    CMainController* mc = GetMainController();
    return mc && mc->flagB != 0;
}
bool AppGlobals::IsFlagC() {
    CMainController* mc = GetMainController();
    return mc && mc->flagC != 0;
}
bool AppGlobals::IsFlagD() {
    CMainController* mc = GetMainController();
    return mc && mc->flagD != 0;
}
bool AppGlobals::IsFlagE() {
    CMainController* mc = GetMainController();
    return mc && mc->flagE != 0;
}
bool AppGlobals::IsHalfPosition() {
    CMainController* mc = GetMainController();
    return mc && mc->halfPosition;
}
bool AppGlobals::GetPanelSwitch() {
    CMainController* mc = GetMainController();
    return mc && mc->panelSwitch != 0;
}

bool AppGlobals::IsBundleCached(std::string_view name) {
    // The download manager's own answer (name with its suffix) joins here with it.
    return engine::Caching::IsVersionCached(name, 0);
}

void AppGlobals::Clear() {
    g_mainController.reset();
    g_hub.reset();
    g_logger.reset();
    g_windowHost.reset();
    CUiRegistries::Reset();
    NameRegistry().Clear();
    Config() = CClientConfig{};
    DebugFlag = 0;
    ShowIdsFlag = 0;
    inputGateOn = false;
    gameClock_ = 0.0f;
    developerHost_ = false;
}
