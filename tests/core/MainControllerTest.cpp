#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "core/CIdleMonitor.h"
#include "data/CNamedObjectSource.h"
#include "net/CNetConnection.h"
#include "CoreFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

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

}  // namespace
