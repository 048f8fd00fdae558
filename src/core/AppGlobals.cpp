/*
 * Holds the process-wide state behind AppGlobals and answers for it without searching the scene.
 * Objects put themselves into slots; getters read a slot directly or go through the main
 * controller, and give none or false while it is absent. The game clock is either a stored sample
 * or the time of the world's Update pass, depending on one flag. The state kept here is put back
 * by one hook, which Clear runs along with those of other subsystems.
 */
#include "core/AppGlobals.h"

#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "core/CSlotStore.h"
#include <fmt/format.h>

#include <vector>

#include "engine/bundles/Prefab.h"
#include "engine/gui/GUI.h"
#include "engine/io/Caching.h"
#include "engine/io/Resources.h"
#include "engine/io/WWW.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace {

// Read on every message a dispatch pass routes: kept inline.
[[gnu::always_inline]] inline CSlotStore<AppGlobals::ESlot>& Slots() {
    // A local static is built on first use, so code running during static initialisation can
    // already reach it, whatever order the source files are initialised in. The registry,
    // configuration, traces and message box hook rely on the same.
    static CSlotStore<AppGlobals::ESlot> slots;
    return slots;
}

CNameRegistry& NameRegistry() {
    static CNameRegistry registry;
    return registry;
}

CClientConfig& Config() {
    static CClientConfig config;
    return config;
}

struct TTrace {
    std::string name;
    double start;
};

std::vector<TTrace>& Traces() {
    static std::vector<TTrace> traces;
    return traces;
}

}  // namespace

// Runs at static initialisation and leaves a hook that resets the state kept here. A new
// process-wide variable of this class must be added to the hook, or its value survives Clear.
const bool AppGlobals::resetHook_ = engine::ResetRegistry::Add("AppGlobals", [] {
    Slots().Clear();
    NameRegistry().Clear();
    Config() = CClientConfig{};
    Traces().clear();
    MessageBoxHook() = nullptr;
    DebugFlag = 0;
    ShowIdsFlag = 0;
    inputGateOn = false;
    gameClock_ = 0.0f;
    clockFollowsPass_ = false;
    developerHost_ = false;
});

// Stores the object twice: as a component and as the typed pointer. The two addresses can differ
// under multiple inheritance, so the typed one must be read back as the class it was stored with.
void AppGlobals::RegisterSlot(ESlot slot, engine::Component* owner, void* typed) { Slots().SetRaw(slot, owner, typed); }
void* AppGlobals::GetSlotRaw(ESlot slot) { return Slots().Get<void>(slot); }

CMainController* AppGlobals::GetMainController() { return Slots().Get<CMainController>(ESlot::MainController); }
void AppGlobals::RegisterMainController(CMainController* controller) { Register(ESlot::MainController, controller); }

CManagerHub* AppGlobals::GetHub() { return Slots().Get<CManagerHub>(ESlot::Hub); }
void AppGlobals::RegisterHub(CManagerHub* hub) { Register(ESlot::Hub, hub); }

CScreenLogger* AppGlobals::GetLogger() {
    // A logger that registered itself goes first; the main controller is asked just when the slot
    // is empty.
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

void AppGlobals::SampleGameClock() noexcept {
    gameClock_ = engine::Time::realtimeSinceStartup();
    // Taking a sample also ends the following of the Update pass, so the getter returns the fresh
    // value.
    clockFollowsPass_ = false;
}

float AppGlobals::UpdatePassClock() noexcept {
    const engine::World* world = engine::World::Current();
    // Without a world there is no pass time, and the last sample stands in.
    return world ? static_cast<float>(world->markedTurnRealtime()) : gameClock_;
}

void AppGlobals::FollowUpdatePass(bool on) noexcept {
    // The pass time is stored before the flag drops. If the pass stood at 12.5, the clock goes on
    // reading 12.5 until the next sample instead of falling back to an older one. Switching off
    // twice changes nothing.
    if (clockFollowsPass_ && !on) gameClock_ = UpdatePassClock();
    clockFollowsPass_ = on;
}

CNameRegistry& AppGlobals::GetNameRegistry() { return NameRegistry(); }

const CClientConfig& AppGlobals::GetConfig() { return Config(); }
void AppGlobals::SetConfig(const CClientConfig& config) {
    Config() = config;
    // Every web request started from now on keeps to the stall rule.
    engine::WWW::SetStallLimit(config.downloads.stallSeconds, config.downloads.stallMinBytes);
}

void AppGlobals::WakeOverlays() noexcept { engine::GUI::WakeSleepingScripts(); }

void AppGlobals::SetShowIds(bool on) noexcept {
    if (DebugFlag) ShowIdsFlag = on ? 1 : 0;
}

// The switch getters share this shape: the null check comes first and short-circuits, so a missing
// controller reads as off.
bool AppGlobals::IsNetLogOn() {
    CMainController* mc = Slots().Get<CMainController>(ESlot::MainController);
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

AppGlobals::MessageBoxHandler& AppGlobals::MessageBoxHook() {
    static MessageBoxHandler handler;
    return handler;
}

void AppGlobals::SetMessageBoxHandler(MessageBoxHandler handler) { MessageBoxHook() = std::move(handler); }

// Runs the hooks of other subsystems too, not just the one above.
void AppGlobals::Clear() { engine::ResetRegistry::RunAll(); }

std::shared_ptr<engine::Prefab> AppGlobals::LoadPrefab(std::string_view name) {
    if (name.empty()) return nullptr;
    try {
        std::string_view folder = kDefaultPrefabFolder;
        // The first marker found wins, in table order: "EffectModel" loads "Effects/EffectModel",
        // and "Shop" with no marker loads "UI/Shop". The marker may stand anywhere in the name.
        for (const TPrefabFolder& f : kPrefabFolders)
            if (name.find(f.marker) != std::string_view::npos) {
                folder = f.folder;
                break;
            }
        return engine::Resources::Load<engine::Prefab>(std::string(folder) + std::string(name));
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("LoadPrefab {}: {}", name, e.what()));
        return nullptr;
    }
}

std::string AppGlobals::BuildClientTag() {
    // The length goes out as a single byte, so a longer tag could not be described. For "native"
    // the result is 8 bytes: 6, the six letters, 3.
    static_assert(kClientTag.size() <= 255);
    std::string tag(1, static_cast<char>(kClientTag.size()));
    tag += kClientTag;
    tag += static_cast<char>(3);
    return tag;
}

void AppGlobals::TraceStart(std::string_view label, std::int32_t kind, std::source_location where) {
    CMainController* mc = GetMainController();
    // With the switch off nothing is stored, and the label is not even formatted.
    if (!mc || !mc->traceSwitch) return;
    Traces().push_back(
        TTrace{fmt::format("{} [{}] {}", where.function_name(), kind, label), engine::Time::realtimeSinceStartup()});
}

void AppGlobals::TraceStop() {
    // A stop without a running trace does nothing, which is the normal case while tracing is off.
    if (Traces().empty()) return;
    // The traces form a stack, so nested ones must be stopped in reverse order. The entry is moved
    // out before the pop destroys it.
    const TTrace trace = std::move(Traces().back());
    Traces().pop_back();
    // Seconds to milliseconds: a difference of 0.0125 is printed as 12.500 ms.
    const double ms = (engine::Time::realtimeSinceStartup() - trace.start) * 1000.0;
    CScreenLogger::ConsoleLog(fmt::format("trace {}: {:.3f} ms", trace.name, ms));
}
