#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/CIdleMonitor.h"
#include "data/CNamedObjectSource.h"
#include "net/CNetConnection.h"
#include "CoreFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GuiState.h"
#include "support/InputInjector.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Time.h"

namespace {

class Startup : public CoreFixture {};

std::vector<std::string> g_ran;

void StepOk(CMainController&) { g_ran.push_back("ok"); }
void StepFails(CMainController&) {
    g_ran.push_back("fails");
    throw engine::NullReferenceError("the download manager is missing");
}
void StepAfter(CMainController&) { g_ran.push_back("after"); }

TEST_F(Startup, AFailingStepLogsItsNumberAndTheNextRuns) {
    CMainController* mc = MakeMainController();
    g_ran.clear();
    const CMainController::TStartupStep steps[] = {
        {10, "download manager", &StepOk}, {11, "version list", &StepFails}, {12, "loader", &StepAfter}};
    mc->RunStartupSteps(steps);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"ok", "fails", "after"}));
    EXPECT_TRUE(HasLine(
        "error: start-up step 11 (version list): NullReferenceError: the download manager is missing"));
}

TEST_F(Startup, AFailingResetStepIsLoggedAndTheNextRuns) {
    CMainController* mc = MakeMainController();
    g_ran.clear();
    const CMainController::TResetStep steps[] = {{10, "windows", &StepOk}, {21, "inventory", &StepFails}, {80, "music", &StepAfter}};
    mc->RunResetSteps(steps);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"ok", "fails", "after"}));
    EXPECT_TRUE(HasLine("error: reset step 21 (inventory): NullReferenceError"));
}

TEST_F(Startup, WakeUpAndTheNumberedStartUpRunOnce) {
    engine::Application::set_targetFrameRate(0);
    engine::Application::set_runInBackground(false);
    engine::Input::set_multiTouchEnabled(true);
    engine::Screen::set_sleepTimeout(30);
    auto* mc = engine::GameObject::Create("Main")->AddComponent<CMainController>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_NE(mc->GetLogger(), nullptr);  // made at wake-up
    EXPECT_FALSE(mc->IsInitialized());
    Frame();  // Start runs the numbered start-up
    EXPECT_TRUE(mc->IsInitialized());
    CIdleMonitor* monitor = mc->GetIdleMonitor();
    ASSERT_NE(monitor, nullptr);
    mc->Initialize();
    EXPECT_EQ(mc->gameObject()->GetComponents<CIdleMonitor>().size(), 1u);
    EXPECT_NE(mc->GetComponent<CNetConnection>(), nullptr);

    // The controller and what it made outlive a level change.
    world->UnloadSceneObjects();
    Frame();
    EXPECT_EQ(AppGlobals::GetMainController(), mc);
    EXPECT_EQ(mc->GetIdleMonitor(), monitor);
}

// Each subsystem adds its own steps; the table runs them in number order and
// what they made is reachable through the main controller.
TEST_F(Startup, EverySubsystemsStepsJoinTheTableInNumberOrder) {
    const auto steps = CMainController::StartupSteps();
    std::vector<int> numbers;
    for (const auto& step : steps) numbers.push_back(step.number);
    EXPECT_TRUE(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()) == numbers.end())
        << "step numbers must rise strictly";
    for (int number : {CMainController::kConnectionStep, CMainController::kNetMsgHandlersStep,
                       CMainController::kIdleMonitorStep, CMainController::kTableRegistryStep,
                       CMainController::kNamedObjectSourceStep})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end()) << number;

    CMainController* mc = MakeMainController();
    EXPECT_EQ(AppGlobals::GetConnection(), mc->GetComponent<CNetConnection>());
    EXPECT_NE(AppGlobals::GetNetMsgHandlers(), nullptr);
    EXPECT_NE(mc->GetTableRegistry(), nullptr);
    ASSERT_NE(mc->GetNamedObjectSource(), nullptr);
    EXPECT_TRUE(mc->GetNamedObjectSource()->IsInitialized());
}

TEST_F(Startup, TheGameClockIsSampledOncePerFrame) {
    MakeMainController();
    clock.Advance(1.25);
    const float before = AppGlobals::GetGameClock();
    EXPECT_LT(before, 1.25f);
    Frame();
    EXPECT_NEAR(AppGlobals::GetGameClock(), engine::Time::realtimeSinceStartup(), 1e-6);
    EXPECT_TRUE(AppGlobals::HasElapsed(before, 1.25f));
    EXPECT_FALSE(AppGlobals::HasElapsed(AppGlobals::GetGameClock(), 0.5f));
}

// Notes the game clock as each kind of reader meets it in a frame: a fixed
// step and a Start come before every Update, an Update and a LateUpdate at
// their place in the pass.
class ClockReader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ClockReader, engine::MonoBehaviour)
public:
    float start = -1, fixed = -1, update = -1, late = -1;
    std::function<void()> onStart, onUpdate;

protected:
    void Start() override {
        start = AppGlobals::GetGameClock();
        if (onStart) std::exchange(onStart, nullptr)();
    }
    void FixedUpdate() override { fixed = AppGlobals::GetGameClock(); }
    void Update() override {
        update = AppGlobals::GetGameClock();
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { late = AppGlobals::GetGameClock(); }
};
ENGINE_REGISTER(ClockReader);

ClockReader* MakeReader(const char* name) { return engine::GameObject::Create(name)->AddComponent<ClockReader>(); }

// The controller's update sleeps between the frames its steps name, and the
// game clock reads what its sample would have in every frame: the last
// frame's before its turn (frame pumps, fixed steps, Starts, the scripts
// ahead of it in the pass), this frame's from its turn on.
TEST_F(Startup, WhileItsUpdateSleepsTheGameClockReadsWhatItsSampleWouldHave) {
    ClockReader* ahead = MakeReader("Ahead");
    CMainController* mc = MakeMainController();
    ClockReader* behind = MakeReader("Behind");
    float pumped = -1;
    world->AddFramePump([&pumped] { pumped = AppGlobals::GetGameClock(); });
    Frame();
    float last = engine::Time::realtimeSinceStartup();
    const double steps[] = {1.0 / 60, 0.02, 1.0 / 30, 0.25, 1.0 / 60, 0.5, 1.0 / 60, 1.0 / 60};
    int asleep = 0;
    for (int frame = 0; frame < 160; ++frame) {
        SCOPED_TRACE(frame);
        ClockReader* starter = MakeReader("Starter");  // made between frames, it starts in the next one
        ahead->fixed = -1;
        Frame(steps[frame % std::size(steps)]);
        const float now = engine::Time::realtimeSinceStartup();
        ASSERT_NE(now, last);
        EXPECT_EQ(pumped, last);
        EXPECT_EQ(starter->start, last);
        if (ahead->fixed != -1) {
            EXPECT_EQ(ahead->fixed, last);
        }
        EXPECT_EQ(ahead->update, last);
        EXPECT_EQ(behind->update, now);
        EXPECT_EQ(behind->late, now);
        EXPECT_EQ(ahead->late, now);
        EXPECT_EQ(AppGlobals::GetGameClock(), now);
        asleep += mc->updateAsleep() ? 1 : 0;
        engine::Object::DestroyImmediate(starter->gameObject());
        last = now;
    }
    EXPECT_GT(asleep, 140) << "awake only about the frame rate display's once-a-second count";
    // Switched off, the clock stands at its last turn, as it did when the update stopped sampling it.
    mc->set_enabled(false);
    Frames(3);
    EXPECT_EQ(AppGlobals::GetGameClock(), last);
    mc->set_enabled(true);
    Frame();
    EXPECT_EQ(AppGlobals::GetGameClock(), engine::Time::realtimeSinceStartup());
}

// A URL asked for opens at the controller's next turn, asleep or not: in the
// same frame when asked before it, in the next when asked after it.
TEST_F(Startup, APendingUrlOpensAtTheUpdatesNextTurn) {
    std::vector<std::string> opened;
    engine::Application::SetOpenURLHandler([&opened](const std::string& url) { opened.push_back(url); });
    struct TRestore {
        ~TRestore() { engine::Application::SetOpenURLHandler(nullptr); }
    } restore;
    CMainController* mc = MakeMainController();
    ClockReader* behind = MakeReader("Behind");
    Frames(2);
    ASSERT_TRUE(mc->updateAsleep());

    mc->OpenURLLater("https://example.org/between");  // between frames, as a message handler after its turn
    Frame();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/between"}));

    ClockReader* starter = MakeReader("Starter");
    starter->onStart = [mc] { mc->OpenURLLater("https://example.org/start"); };
    Frame();
    EXPECT_EQ(opened.back(), "https://example.org/start") << "a Start comes before its turn";

    behind->onUpdate = [mc] { mc->OpenURLLater("https://example.org/later"); };
    Frame();
    EXPECT_EQ(opened.size(), 2u) << "asked after its turn";
    Frame();
    EXPECT_EQ(opened.back(), "https://example.org/later");
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(mc->updateAsleep());
}

std::uint64_t g_menuAsks = 0;
std::uint64_t CountedMenuRowShown() {
    ++g_menuAsks;
    return 1;
}
void CountedMenuRowDraw() { engine::GUILayout::Label("counted row"); }

// The developer menu asks its rows' states as it is laid out, once in a
// frame its GUI is woken (by a change of a row's state or of the settings,
// or an input event) and sleeps between; a frame with an input event asks
// again for its Repaint, so that what the event changed shows in that frame.
TEST_F(Startup, TheDeveloperMenuAsksItsRowsOnceAFrameItWakesAndAgainAfterAnInputEvent) {
    [[maybe_unused]] static const bool added =
        CMainController::DeveloperMenuRows().Add({99, "counted row", &CountedMenuRowDraw, &CountedMenuRowShown});
    testing_support::InputInjector input{*world};
    MakeMainController();
    // After the wake-up, which takes it from the configuration; a change of
    // the settings wakes what they show.
    AppGlobals::SetDebugFlag(1);
    engine::GUI::WakeSleepingScripts();
    const auto drawn = [] {
        for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
            if (call.text == "counted row") return true;
        return false;
    };
    g_menuAsks = 0;
    Frame();
    EXPECT_EQ(g_menuAsks, 1u);
    EXPECT_TRUE(drawn());
    Frames(5);
    EXPECT_EQ(g_menuAsks, 1u) << "asleep, it asks nothing";
    EXPECT_TRUE(drawn()) << "the menu stands as it was drawn";
    input.Click(testing_support::InputInjector::GuiPoint(500, 500));
    Frame();
    EXPECT_EQ(g_menuAsks, 3u);
    EXPECT_TRUE(drawn());
    Frame();
    EXPECT_EQ(g_menuAsks, 3u);
    engine::GUI::WakeSleepingScripts();
    Frame();
    EXPECT_EQ(g_menuAsks, 4u);
    EXPECT_TRUE(drawn());
}

}  // namespace
