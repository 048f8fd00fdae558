#include "BenchWorld.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchContent.h"
#include "ContentServer.h"
#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/bundles/SceneList.h"
#include "engine/io/Caching.h"
#include "engine/io/Resources.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CWaitIndicator.h"
#include "login/CSceneFlow.h"
#include "net/CNetProtocol.h"
#include "screens/main/CMainWindow.h"
#include "support/HeadlessDriver.h"
#include "support/LoginServerScript.h"
#include "support/ScriptedGameServer.h"
#include "support/TempDir.h"
#include "support/TestEventMessages.h"
#include "support/TestPlayerMessages.h"

namespace bench_support {

namespace {
using testing_support::HeadlessDriver;
}  // namespace

// Either object may be missing, as before the first scene is up, and a missing one counts as idle.
// Waiting loops therefore end at once when there is nothing to ask.
bool ClientWorld::Transferring() {
    const CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    if (wait && wait->IsBusy()) return true;
    CMainController* mc = AppGlobals::GetMainController();
    const CDownloadManager* downloads = mc ? mc->GetDownloadManager() : nullptr;
    return downloads && downloads->GetWorkCount() > 0;
}

// Members go in reverse order, and the order here counts on it: the world goes first, while its
// input source and both servers still stand, and the temporary data folder goes last.
struct ClientWorld::Impl {
    Impl(engine::ManualClock& clock, std::uint16_t contentPort)
        : content(BENCH_CONTENT_SERVER_DIR, contentPort), world(clock) {}

    // Stays empty when the caller names a data folder, so that folder is not tied to this world's
    // lifetime.
    std::optional<testing_support::TempDir> freshData;
    devserver::ContentServer content;
    std::optional<testing_support::LoginServerScript> login;
    testing_support::TTestPlayer player;
    // Keeps the ports as loaded; Start changes them only in the copy it hands to the client.
    CNetProtocol protocol;
    // After what its answers read, so that it stops before they go.
    std::optional<testing_support::ScriptedGameServer> server;
    // Shared with engine::Input, while HeadlessDriver feeds the same source in Start and Drive.
    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();
    engine::World world;
};

ClientWorld::ClientWorld() : ClientWorld(TOptions{}) {}

// The resets come first because an earlier world in this process may have left entries behind. The
// exception is caught here, so the object counts as built and its destructor still takes down
// whatever Start had set up.
ClientWorld::ClientWorld(TOptions options) {
    engine::ResetRegistry::RunAll();
    AppGlobals::Clear();
    try {
        Start(std::move(options));
    } catch (const std::exception& e) {
        failure_ = std::string("the client did not start: ") + e.what();
    }
}

// The world hears of the quit while it is still whole, and the preferences close while their
// folder still exists. Only then does impl_ go, and the globals after it, since objects being
// destroyed may still look them up. impl_ is null when building it threw, hence the check.
ClientWorld::~ClientWorld() {
    if (impl_) impl_->world.SendApplicationQuit();
    try {
        engine::PlayerPrefs::Close();
    } catch (const std::exception&) {
        // A benchmark's data folder goes with it.
    }
    impl_.reset();
    AppGlobals::Clear();
    // The cache root lay inside this world's data folder, which may have gone with impl_ just now.
    engine::Caching::SetCacheRoot({});
    engine::ResetRegistry::RunAll();
}

// The clock moves before the step, so the whole step sees the new time. A `dt` of 0 runs a frame
// in which no game time passes.
void ClientWorld::Frame(double dt) {
    clock_.Advance(dt);
    impl_->world.Step();
}

// Tells which port was taken when the options left it at 0, so that a warm start can ask for the
// same one; 0 when impl_ was never built.
std::uint16_t ClientWorld::ContentPort() const { return impl_ ? impl_->content.Port() : 0; }

// Game time stands still here, so timeouts on the game clock cannot run out while the sockets
// catch up; for the same reason the limit has to be wall time. With nothing under way it returns
// true without running a frame.
bool ClientWorld::SettleTransfers() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Transferring()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        Frame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Each tick acts on the state the last frame left, and the frame after it lets the client react.
// With 1/60 s of game time for every millisecond or more slept, game time runs up to about 16
// times as fast as real time; the one-minute limit is real time.
bool ClientWorld::Drive(std::string_view steps) {
    HeadlessDriver driver(*impl_->input);
    driver.SetSteps(HeadlessDriver::Parse(steps));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (driver.Tick(clock_.Now()) == HeadlessDriver::EStatus::Running) {
        if (std::chrono::steady_clock::now() >= until) {
            failure_ = "the drive steps took over a minute";
            return false;
        }
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop ends on a failed step just as on a finished drive, so the two are told apart here.
    if (driver.Status() == HeadlessDriver::EStatus::Failed) {
        failure_ = "a drive step failed: " + driver.Failure();
        return false;
    }
    return true;
}

// The servers come first because the client's settings need their ports, then the settings, then
// level 0, then the drive. An early return leaves the reason in failure_, except with
// stopAtMainPlay, where returning early is the normal end.
void ClientWorld::Start(TOptions options) {
    const std::filesystem::path content = ContentDir();
    impl_ = std::make_unique<Impl>(clock_, options.contentPort);
    Impl& w = *impl_;
    if (options.dataFolder.empty()) {
        w.freshData.emplace();
        dataFolder_ = w.freshData->path();
    } else {
        dataFolder_ = options.dataFolder;
    }

    // The stand-in game server: the key board and the greeting on accept,
    // the test account's login, the player's data after it, the mark lists
    // and guide flags after the level-ready answer, and every event's first
    // branch.
    w.protocol = CNetProtocol::Load(content / CNetProtocol::kFileName);
    w.server.emplace(0, w.protocol);
    w.server->SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
    w.login.emplace(testing_support::LoginServerScript::LoadAccounts(content / "devserver" / "accounts.txt"));
    w.login->SetAfterLogin({testing_support::PlayerInfoMessage(w.player),
                            testing_support::FullSlotListMessage(w.player.bag),
                            testing_support::GroupListMessage(w.player.groups),
                            testing_support::UnlockListMessage({})});
    std::vector<std::string> afterLevelReady{testing_support::MarkListsMessage(w.player.markLists),
                                             testing_support::GuideFlagsMessage(w.player.guideFlags)};
    afterLevelReady.insert(afterLevelReady.end(), options.afterLevelReady.begin(), options.afterLevelReady.end());
    w.login->SetAfterLevelReady(std::move(afterLevelReady));
    w.server->SetMessagesAfterKeyBoard({testing_support::LoginServerScript::GreetingMessage()});
    // Replies are gathered in a fixed order: the login script's, then those of the caller's
    // `answer`, then the decision if the payload decodes as an event request. One payload may draw
    // from all three. Holding `w` by reference works because the Impl owns the server that keeps
    // this responder.
    w.server->SetResponder([&w, answer = std::move(options.answer)](std::string_view payload) {
        std::vector<std::string> replies = w.login->Answer(payload);
        if (answer)
            if (auto more = answer(payload)) replies.insert(replies.end(), more->begin(), more->end());
        if (const auto id =
                testing_support::DecodeEventRequest(std::string(payload), w.player.playerId, w.player.name, w.protocol))
            replies.push_back(
                testing_support::EventDecisionMessage(*id, 1, w.player.playerId, w.player.name, w.protocol));
        return replies;
    });
    w.server->SetAnswerHeartbeat(true);

    // The client's own start, as its main() does it with the local-run
    // settings pointed at the content server.
    CClientConfig config = CClientConfig::Load(content / "client.json");
    config.bundleBaseAddress = w.content.BaseAddress();
    config.dataFolder = dataFolder_;
    engine::Resources::SetRoot(content / "resources");
    engine::Application::Configure(std::filesystem::absolute(content).string(), dataFolder_.string(),
                                   std::filesystem::absolute(content / "streaming").string());
    engine::Caching::SetCacheRoot(dataFolder_ / "cache");
    engine::PlayerPrefs::Open(dataFolder_);
    CNetProtocol protocol = w.protocol;
    protocol.loginPrimaryPort = w.server->Port();
    protocol.loginSecondaryPort = w.server->Port();
    CNetProtocol::SetCurrent(std::move(protocol));
    CSceneFlow::SetHostOverride("127.0.0.1");
    AppGlobals::SetConfig(config);
    CScreenLogger::InstallWorldHooks(w.world);
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    engine::Input::Attach(w.world, w.input);
    engine::SceneList::Load(content / "scenes" / "scenes.json");
    engine::Application::LoadLevel(0);
    Frame();
    // The main controller has switched the console on for the debug
    // settings; the benchmark's own output stays clean.
    CScreenLogger::SetConsoleEnabled(false);
    if (!AppGlobals::GetMainController()) {
        failure_ = "the first scene made no main controller";
        return;
    }

    // The login drive, step by step, so that the frames of the drive's own
    // steps are known; its closing pause and quit are the benchmark's. The
    // start is paced as the client paces it: 60 frames a second of real
    // time, the game clock following the wall clock.
    std::vector<HeadlessDriver::TStep> steps = HeadlessDriver::Load((content / "drive" / "login.txt").string());
    HeadlessDriver driver(*w.input);
    const auto start = std::chrono::steady_clock::now();
    // The first frame has already moved the game clock, so game time is measured from this value,
    // not from 0.
    const double startTime = clock_.Now();
    // When the next frame is due, in seconds after `start`; kept across steps so that the pacing
    // does not begin anew with each.
    double next = 0;
    for (const HeadlessDriver::TStep& step : steps) {
        // Ends the drive at the first such step; whatever the file holds after it is not run.
        if (step.kind == HeadlessDriver::EKind::Sleep || step.kind == HeadlessDriver::EKind::Quit) break;
        if (options.stopAtMainPlay && secondsToMainPlay_ > 0) break;
        driver.SetSteps({step});
        const bool own = step.kind == HeadlessDriver::EKind::Click || step.kind == HeadlessDriver::EKind::Type;
        for (;;) {
            // A click or typing step waits for its target like a wait step;
            // from the frame its target is shown, the frames are the drive's.
            const bool acting = own && HeadlessDriver::FindActive(step.path) != nullptr;
            if (driver.Tick(clock_.Now()) != HeadlessDriver::EStatus::Running) break;
            // A frame due at 0.500 s but reached at 0.530 s moves `next` to 0.530, and the
            // following one is due at about 0.547. A slow frame thus becomes one long game step,
            // not a burst of short ones.
            next += 1.0 / 60;
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(next)));
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (wall > next) next = wall;  // behind: no catching up
            const double before = clock_.Now();
            // The step is the distance to the target time rather than a fixed amount, so rounding
            // does not add up over the drive.
            Frame(startTime + next - before);
            // `acting` was read before the tick, as the click itself may make its target vanish.
            if (acting) driveSeconds_ += clock_.Now() - before;
            hub_ = AppGlobals::GetHub();
            // A time of 0 doubles as "not reached yet", so only the first arrival is recorded. The
            // break leaves just the inner loop; the check at the top of the step loop ends the
            // rest.
            if (hub_ && secondsToMainPlay_ == 0 && hub_->GetGameState() == CManagerHub::kStateMainPlay) {
                secondsToMainPlay_ = clock_.Now() - startTime;
                if (options.stopAtMainPlay) break;
            }
        }
        if (driver.Status() == HeadlessDriver::EStatus::Failed) {
            failure_ = "the login drive failed: " + driver.Failure();
            return;
        }
    }
    hub_ = AppGlobals::GetHub();
    if (!hub_) {
        failure_ = "no game scene";
        return;
    }
    if (options.stopAtMainPlay) {
        if (secondsToMainPlay_ == 0) failure_ = "the hub did not reach main play";
        return;
    }
    // Main play's entry effects and its first refreshes settle, and what it
    // fetches in the background is in before any timing.
    for (int i = 0; i < 60; ++i) Frame();
    // The first check that fails gives the reason, and failure_ stays empty when they all pass.
    // The state is looked at again because the frames just run may have moved it on.
    if (!SettleTransfers()) failure_ = "main play's transfers did not finish";
    else if (hub_->GetGameState() != CManagerHub::kStateMainPlay)
        failure_ = "the hub is in game state " + std::to_string(hub_->GetGameState()) + ", not main play";
    else if (CMainWindow* window = hub_->GetMainWindow(); !window || !window->GetRoot() || !window->GetRoot()->activeSelf())
        failure_ = "the main window is not shown";
}

}  // namespace bench_support
