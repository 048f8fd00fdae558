#include "core/CMainController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CIdleMonitor.h"
#include "core/CManagerHub.h"
#include "core/CNameRegistry.h"
#include "core/COrderedRows.h"
#include "core/CScreenLogger.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/lib/TextCompare.h"
#include "engine/math/Rect.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/UpdateWake.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"

ENGINE_REGISTER(CMainController, ENGINE_METHOD(Initialize), ENGINE_METHOD(ResetGame),
                ENGINE_METHOD(CallExternalHook));

// The steps' bodies of the core itself; each subsystem adds its own steps
// at their numbers from its own folder.
struct CMainControllerSteps {
    static void AddIdleMonitor(CMainController& mc) {
        CIdleMonitor* monitor = mc.GetComponent<CIdleMonitor>();
        if (!monitor) monitor = mc.gameObject()->AddComponent<CIdleMonitor>();
        mc.idleMonitor_ = monitor;
    }

    static void ResetIdleMonitor(CMainController& mc) {
        if (CIdleMonitor* monitor = mc.GetIdleMonitor()) monitor->Reset();
    }
};

namespace {

// Made on first use, so steps can be added from any static initialiser. The
// numbers given to subsystems that are not built yet stay free for them: 5
// disconnect handler, 10-13 downloads, 21 icon list, 23 tip manager, 28-34
// login-side and feature handlers, 39 preloader, 42, 53 download callbacks,
// 63, 66 first remote file.
COrderedRows<CMainController::TStartupStep>& StartupTable() {
    static COrderedRows<CMainController::TStartupStep> table;
    return table;
}

COrderedRows<CMainController::TStartupStep>& WakeUpTable() {
    static COrderedRows<CMainController::TStartupStep> table;
    return table;
}

COrderedRows<CMainController::TFrameStep>& FrameTable() {
    static COrderedRows<CMainController::TFrameStep> table;
    return table;
}

[[maybe_unused]] const bool kIdleMonitorStep = CMainController::AddStartupStep(
    {CMainController::kIdleMonitorStep, "idle monitor", &CMainControllerSteps::AddIdleMonitor});

// The return to the start: each subsystem adds its steps at their numbers.
COrderedRows<CMainController::TResetStep>& ResetTable() {
    static COrderedRows<CMainController::TResetStep> table;
    return table;
}

[[maybe_unused]] const bool kIdleMonitorReset = CMainController::AddResetStep(
    {CMainController::kResetIdleMonitor, "idle monitor", &CMainControllerSteps::ResetIdleMonitor});

std::string HexOf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char b : bytes) out += fmt::format("{}{:02x}", out.empty() ? "" : " ", b);
    return out;
}

void LogFields(std::string_view handler, std::string_view fields) {
    if (AppGlobals::IsNetLogOn()) CScreenLogger::Log(fmt::format("{}: [{}]", handler, HexOf(fields)));
}

}  // namespace

void CMainController::Awake() {
    AppGlobals::RegisterMainController(this);
    // The world notes this update's place in each frame, for the game clock
    // and the frames its steps count while it sleeps.
    if (engine::World* world = engine::World::Current(); world && AppGlobals::GetMainController() == this)
        world->SetTurnMark(this);
    engine::Application::set_targetFrameRate(kTargetFrameRate);
    engine::Application::set_runInBackground(true);
    engine::Input::set_multiTouchEnabled(false);
    engine::Screen::set_sleepTimeout(engine::Screen::kNeverSleep);
    engine::Object::DontDestroyOnLoad(gameObject());
    ApplyConfig(AppGlobals::GetConfig());
    AddEarlyComponents();
    for (const TStartupStep& step : WakeUpSteps()) {
        try {
            step.run(*this);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
}

std::span<const CMainController::TStartupStep> CMainController::WakeUpSteps() { return WakeUpTable().Rows(); }

bool CMainController::AddWakeUpStep(const TStartupStep& step) { return WakeUpTable().Add(step); }

std::span<const CMainController::TFrameStep> CMainController::FrameSteps() { return FrameTable().Rows(); }

bool CMainController::AddFrameStep(const TFrameStep& step) { return FrameTable().Add(step); }

void CMainController::ApplyConfig(const CClientConfig& config) {
    AppGlobals::SetDebugFlag(config.debug);
    CScreenLogger::SetConsoleEnabled(config.debug);
    AppGlobals::SetOverlaySwitch(developerPanel, config.debug);
    // A developer's run starts the item lessons from their reported codes too.
    guideSwitch = config.debug;
    AppGlobals::SetOverlaySwitch(netLog, config.log.network);
    AppGlobals::SetOverlaySwitch(downloadLog, config.log.downloads);
    AppGlobals::SetOverlaySwitch(sceneFlowLog, config.log.sceneFlow);
    tableLog = config.log.tables;
    resourceLog = config.log.resources;
    resourceLogFilter = config.log.resourceFilter;
    soundLog = config.log.sound;
    guideLog = config.log.guide;
    battleLog = config.log.battle;
    AppGlobals::SetOverlaySwitch(loggerEnabled_, config.loggerDisplay);
}

void CMainController::AddEarlyComponents() {
    // The start-up data sequence, the wait indicator and the message box
    // come with their folders' wake-up steps; the logger comes first so that
    // every later failure has somewhere to go.
    GetLogger();
}

CScreenLogger* CMainController::GetLogger() {
    if (CScreenLogger* logger = logger_.get()) return logger;
    if (!gameObject()) return nullptr;
    CScreenLogger* logger = GetComponent<CScreenLogger>();
    if (!logger) logger = gameObject()->AddComponent<CScreenLogger>();
    logger->SetDisplay(loggerEnabled_);
    logger_ = logger;
    AppGlobals::RegisterLogger(logger);
    return logger;
}

CIdleMonitor* CMainController::GetIdleMonitor() const { return idleMonitor_.get(); }

void CMainController::RegisterPartSlot(EPart part, engine::Component* component, void* typed) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !component || component->gameObject() != mc->gameObject()) return;
    if (mc->parts_.Has(part)) return;
    mc->parts_.SetRaw(part, component, typed);
    // A new part may be one the update ticks.
    mc->WakeUpdate();
}

void CMainController::RegisterChildPartSlot(EPart part, engine::Component* component, void* typed) {
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc || !component || !component->gameObject()) return;
    const engine::Transform* parent = component->gameObject()->transform()->parent();
    if (!parent || parent != mc->transform() || mc->parts_.Has(part)) return;
    mc->parts_.SetRaw(part, component, typed);
    mc->WakeUpdate();
}

void CMainController::SetLoggerEnabled(bool on) {
    AppGlobals::SetOverlaySwitch(loggerEnabled_, on);
    if (CScreenLogger* logger = logger_.get()) logger->SetDisplay(on);
}

namespace {
CMainController::LensSwitchHook& LensHook() {
    static CMainController::LensSwitchHook hook = nullptr;
    return hook;
}
}  // namespace

bool CMainController::SetLensSwitchHook(LensSwitchHook hook) {
    LensHook() = hook;
    return true;
}

void CMainController::SetLensSwitch(bool on) {
    if (on == lensSwitch_) return;
    lensSwitch_ = on;
    if (LensSwitchHook hook = LensHook()) hook(on);
}

void CMainController::Start() { Initialize(); }

void CMainController::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    RunStartupSteps(StartupSteps());
}

std::span<const CMainController::TStartupStep> CMainController::StartupSteps() { return StartupTable().Rows(); }

bool CMainController::AddStartupStep(const TStartupStep& step) { return StartupTable().Add(step); }

void CMainController::RunStartupSteps(std::span<const TStartupStep> steps) {
    for (const TStartupStep& step : steps) {
        try {
            step.run(*this);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(fmt::format("start-up step {} ({})", step.number, step.name), e);
        }
    }
}

void CMainController::Update() {
    // Following the device's orientation joins once the engine reports one.
    const std::int32_t frame = engine::Time::frameCount();
    const std::int32_t frames = framesOwed_ + (updateSleeps_ ? frame - lastUpdateFrame_ : 1);
    framesOwed_ = 0;
    updateSleeps_ = false;
    lastUpdateFrame_ = frame;
    AppGlobals::SampleGameClock();
    // An address the server asked for opens through the platform's handler.
    if (!pendingUrl_.empty()) {
        const std::string url = std::move(pendingUrl_);
        pendingUrl_.clear();
        engine::Application::OpenURL(url);
    }
    // The subsystems' own per-frame steps (the connection, the wait indicator
    // and the preloader run their own updates).
    double due = std::numeric_limits<double>::infinity();
    for (const TFrameStep& step : FrameSteps()) {
        try {
            due = std::min(due, step.run(*this, frames));
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
            due = -std::numeric_limits<double>::infinity();
        }
    }
    SleepUntilDue(due);
}

void CMainController::SleepUntilDue(double due) {
    // With nothing to do before `due`, the update sleeps until then or until
    // a URL is asked for or a part joins; the game clock meanwhile reads the
    // world's note of this update's turn.
    engine::World* world = engine::World::Current();
    if (!pendingUrl_.empty() || !world || AppGlobals::GetMainController() != this ||
        due <= world->time().realtimeSinceStartup)
        return;
    SleepUpdate(engine::kWakeNone, due);
    if (!updateAsleep()) return;
    updateSleeps_ = true;
    AppGlobals::FollowUpdatePass(true);
}

CMainController::~CMainController() {
    // Gone with the world, it keeps the clock where its last turn left it.
    if (updateSleeps_) AppGlobals::FollowUpdatePass(false);
}

void CMainController::OnDisable() {
    if (!updateSleeps_) return;
    // Its turns went on while it slept; the steps get them with the first
    // frame it runs again.
    updateSleeps_ = false;
    if (const engine::World* world = engine::World::Current())
        framesOwed_ += world->markedTurnFrame() - lastUpdateFrame_;
    AppGlobals::FollowUpdatePass(false);
}

COrderedRows<CMainController::TDeveloperMenuRow>& CMainController::DeveloperMenuRows() {
    static COrderedRows<TDeveloperMenuRow> rows;
    return rows;
}

void CMainController::AskMenuRows() {
    const std::span<const TDeveloperMenuRow> rows = DeveloperMenuRows().Rows();
    if (menuShown_.size() != rows.size()) {
        menuShown_.assign(rows.size(), 0);
        ++menuChanges_;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint64_t shown = rows[i].shown ? rows[i].shown() : 0;
        if (shown != menuShown_[i]) {
            menuShown_[i] = shown;
            ++menuChanges_;
        }
    }
}

void CMainController::OnGUI() {
    // Without the debug setting there is nothing to draw until the settings
    // change, which wakes the GUI.
    if (!AppGlobals::DebugFlag) return SleepGUI();
    // The developer menu; the features add their own rows (the command
    // panel's button among them). While no row's state changed, it stands
    // as it was laid out and drawn in the last frame. The rows' states are
    // asked once a frame, as it is laid out: the Repaint draws what the
    // Layout laid out, unless an input event came between them.
    const engine::Event* event = engine::Event::current();
    const engine::EventType type = event ? event->type() : engine::EventType::Layout;
    const bool layout = type == engine::EventType::Layout;
    const bool repaint = type == engine::EventType::Repaint;
    if (layout || (repaint && menuInputSeen_)) AskMenuRows();
    menuInputSeen_ = !layout && !repaint;
    // The menu then sleeps until its rows' states change (they wake the GUI).
    if (menuDrawn_.Unchanged(menuChanges_)) return SleepGUI();
    engine::GUILayout::BeginArea(engine::Rect(kDebugMenuX, kDebugMenuY, kDebugMenuWidth, kDebugMenuHeight));
    engine::GUILayout::Label(kDebugMenuTitle);
    for (const TDeveloperMenuRow& row : DeveloperMenuRows().Rows()) row.draw();
    engine::GUILayout::EndArea();
    menuDrawn_.Keep();
    SleepGUI();
}

bool CMainController::OpenWaitingBundle(std::string_view name, std::int32_t kind, std::int32_t mode,
                                        std::int32_t value) {
    (void)value;  // the hub keeps one field: the mode
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return false;
    // Kind 7 stays 7, every other becomes 5; the completion code is `kind`.
    const std::int32_t requestKind = kind == kSceneBundleKind ? kSceneBundleKind : kObjectBundleKind;
    if (!AppGlobals::RequestBundle(name, requestKind, true, kind, true)) return false;
    // The wait ends as the download does, arrived or failed.
    AppGlobals::BeginLocalWait(name);
    if (std::find(waitingBundles_.begin(), waitingBundles_.end(), name) == waitingBundles_.end())
        waitingBundles_.emplace_back(name);
    hub->SetGameState(CManagerHub::kStateWaitingBundle);
    hub->SetWaitMode(mode);
    return true;
}

void CMainController::EndBundleWait(std::string_view name) {
    const auto it = std::find(waitingBundles_.begin(), waitingBundles_.end(), name);
    if (it == waitingBundles_.end()) return;
    waitingBundles_.erase(it);
    AppGlobals::EndLocalWait(name);
    // With nothing left to wait for, play goes on (the hub then lets go of
    // the bundles it marked meanwhile).
    CManagerHub* hub = AppGlobals::GetHub();
    if (waitingBundles_.empty() && hub && hub->GetGameState() == CManagerHub::kStateWaitingBundle)
        hub->SetGameState(CManagerHub::kStateMainPlay);
}

const std::shared_ptr<UIFont>& CMainController::GetDefaultFont() const { return UIFont::defaultFontAsset(); }

void CMainController::GiveDefaultFont(UILabel* label) const {
    if (label && !label->fontAsset()) label->set_font(GetDefaultFont());
}

bool CMainController::OnModule1(std::uint8_t command, std::string_view message, std::int32_t position) {
    LogFields(fmt::format("module 1 command {}", command), message.substr(static_cast<std::size_t>(
                                                               std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(message.size())))));
    // Commands 13 and 47 are the command panel's replies.
    if (command != 13 && command != 47) return true;
    return PassPanelReply(command, message, position);
}

void CMainController::OnModule2Cmd36(std::string_view fields) { LogFields("module 2 command 36", fields); }
void CMainController::OnModule2Cmd54(std::string_view fields) { LogFields("module 2 command 54", fields); }
void CMainController::OnModule3Cmd19(std::string_view fields) { LogFields("module 3 command 19", fields); }
void CMainController::OnModule36Cmd1() {
    if (AppGlobals::IsNetLogOn()) CScreenLogger::Log("module 36 command 1");
}

bool CMainController::OnDownloadDone(const TDownloadResult& result) {
    try {
        AppGlobals::GetNameRegistry().SetKind(result.name, CNameRegistry::kSourceBundle);
        const bool routed = downloadRouter_.Route(result, true);
        EndBundleWait(result.name);
        return routed;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

bool CMainController::OnDownloadFailed(const TDownloadResult& result) {
    try {
        CScreenLogger::LogError(fmt::format("{}{}", AppGlobals::GetText(kDownloadFailedTextId), result.name));
        const bool routed = downloadRouter_.Route(result, false);
        EndBundleWait(result.name);
        return routed;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

namespace {
CMainController::TResetEnding g_resetEnding = nullptr;
}  // namespace

bool CMainController::SetResetEnding(TResetEnding ending) {
    g_resetEnding = ending;
    return true;
}

void CMainController::ResetGame(std::int32_t reason) {
    RunResetSteps(ResetSteps());
    if (!g_resetEnding) {
        CScreenLogger::LogError(
            fmt::format("ResetGame({}): no front-end panel controller; the game stays where it is", reason));
        return;
    }
    try {
        g_resetEnding(*this, reason);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

std::span<const CMainController::TResetStep> CMainController::ResetSteps() { return ResetTable().Rows(); }

bool CMainController::AddResetStep(const TResetStep& step) { return ResetTable().Add(step); }

void CMainController::RunResetSteps(std::span<const TResetStep> steps) {
    for (const TResetStep& step : steps) {
        try {
            step.run(*this);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(fmt::format("reset step {} ({})", step.number, step.name), e);
        }
    }
}

int CMainController::GetPrefInt(std::string_view key) {
    try {
        return engine::PlayerPrefs::GetInt(key, 0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CMainController.GetPrefInt", e);
        return 0;
    }
}

void CMainController::SetPrefInt(std::string_view key, int value) {
    try {
        engine::PlayerPrefs::SetInt(key, value);
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CMainController.SetPrefInt", e);
    }
}

bool CMainController::LoadOptions(std::string_view account, std::string_view credential) {
    try {
        // Both empty: the most recent saved login joins with the login flow.
        if (account.empty() && credential.empty()) return false;
        const CClientConfig& config = AppGlobals::GetConfig();
        std::string_view devAccount = config.GetSecret(kDeveloperAccountSecret);
        std::string_view devCredential = config.GetSecret(kDeveloperCredentialSecret);
        if (devAccount.empty() || devCredential.empty()) return false;
        // Only a debug build honours the developer login; the account name
        // is matched without case, the credential exactly.
        if (!AppGlobals::DebugFlag) return false;
        if (!engine::text::EqualsIgnoreCase(account, devAccount) || credential != devCredential) return false;
        AppGlobals::SetDeveloperHostOn(true);
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}
