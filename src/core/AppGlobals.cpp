#include "core/AppGlobals.h"

#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "core/CSlotStore.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/Time.h"

namespace {

CSlotStore<AppGlobals::ESlot>& Slots() {
    static CSlotStore<AppGlobals::ESlot> slots;
    return slots;
}

CNameRegistry& NameRegistry() {
    static CNameRegistry registry;
    return registry;
}

AppGlobals::MessageBoxHandler& MessageBox() {
    static AppGlobals::MessageBoxHandler handler;
    return handler;
}

CClientConfig& Config() {
    static CClientConfig config;
    return config;
}

}  // namespace

const bool AppGlobals::resetHook_ = engine::ResetRegistry::Add("AppGlobals", [] {
    Slots().Clear();
    NameRegistry().Clear();
    Config() = CClientConfig{};
    MessageBox() = nullptr;
    DebugFlag = 0;
    ShowIdsFlag = 0;
    inputGateOn = false;
    gameClock_ = 0.0f;
    developerHost_ = false;
});

void AppGlobals::RegisterSlot(ESlot slot, engine::Component* owner, void* typed) { Slots().SetRaw(slot, owner, typed); }

CMainController* AppGlobals::GetMainController() { return Slots().Get<CMainController>(ESlot::MainController); }
void AppGlobals::RegisterMainController(CMainController* controller) { Register(ESlot::MainController, controller); }

CManagerHub* AppGlobals::GetHub() { return Slots().Get<CManagerHub>(ESlot::Hub); }
void AppGlobals::RegisterHub(CManagerHub* hub) { Register(ESlot::Hub, hub); }

CScreenLogger* AppGlobals::GetLogger() {
    if (CScreenLogger* logger = Slots().Get<CScreenLogger>(ESlot::Logger)) return logger;
    if (CMainController* mc = GetMainController()) return mc->GetLogger();
    return nullptr;
}

void AppGlobals::RegisterLogger(CScreenLogger* logger) { Register(ESlot::Logger, logger); }

CWindowHost* AppGlobals::GetWindowHost() { return Slots().Get<CWindowHost>(ESlot::WindowHost); }

CNetConnection* AppGlobals::GetConnection() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetConnection() : nullptr;
}

CNetMsgHandlers* AppGlobals::GetNetMsgHandlers() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetNetMsgHandlers() : nullptr;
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

void AppGlobals::ShowMessageBox(engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm,
                                int mode) {
    if (MessageBoxHandler& handler = MessageBox()) {
        handler(anchor, text, std::move(onConfirm), mode);
        return;
    }
    // joins: CMessageBox (shown with the text; its confirmation runs onConfirm)
    CScreenLogger::LogWarning(text);
}

void AppGlobals::SetMessageBoxHandler(MessageBoxHandler handler) { MessageBox() = std::move(handler); }

void AppGlobals::Clear() { engine::ResetRegistry::RunAll(); }
