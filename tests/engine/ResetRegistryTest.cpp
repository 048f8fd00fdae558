/*
 * Checks that ResetRegistry::RunAll puts registered state back to its starting point. The file
 * registers two variables and two hooks of its own, then changes the variables and runs the reset.
 * A second test does the same with the engine's own settings, comparing them with values read
 * beforehand or with known defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/WWW.h"
#include "engine/media/AudioListener.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "support/WorldFixture.h"

namespace {

int g_counter = 5;
std::string g_text = "start";
std::vector<std::string> g_order;

}  // namespace

// RunAll must restore 5 and "start", the initial values above, whatever the variables hold by
// then.
ENGINE_RESET_SLOTS("test slots", g_counter, g_text)
ENGINE_RESET_HOOK("test hook a", [] { g_order.push_back("a"); })
ENGINE_RESET_HOOK("test hook b", [] { g_order.push_back("b"); })

namespace {

class ResetRegistryTest : public testing_support::WorldFixture {};

TEST_F(ResetRegistryTest, SlotsGoBackToTheirStartValuesAndHooksRunInTheOrderAdded) {
    g_counter = 9;
    g_text = "changed";
    // Drops entries left by any earlier reset, so only this run's hooks are compared.
    g_order.clear();
    engine::ResetRegistry::RunAll();
    EXPECT_EQ(g_counter, 5);
    EXPECT_EQ(g_text, "start");
    EXPECT_EQ(g_order, (std::vector<std::string>{"a", "b"}));

    const std::vector<std::string_view> names = engine::ResetRegistry::Names();
    auto at = [&](std::string_view name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("test slots"), at("test hook a"));
    EXPECT_LT(at("test hook a"), at("test hook b"));
    // A missing name gets the index names.size(). This check proves that hook b is present, and
    // the two above then prove the same for the others.
    EXPECT_LT(at("test hook b"), static_cast<std::ptrdiff_t>(names.size()));
}

TEST_F(ResetRegistryTest, TheEnginesOwnSwitchesStartOverLikeAFreshProcess) {
    const int width = engine::Screen::width();
    const int rate = engine::Application::targetFrameRate();
    const bool background = engine::Application::runInBackground();
    // The new values are derived from the current ones, so they are sure to differ and a reset
    // that did nothing would be noticed.
    engine::Screen::SetResolution(width + 10, 100, true);
    engine::Screen::set_sleepTimeout(30);
    engine::Application::set_targetFrameRate(rate + 7);
    engine::Application::set_runInBackground(!background);
    engine::AudioListener::set_volume(0.25f);
    engine::AudioListener::set_pause(true);
    engine::ResetRegistry::RunAll();
    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kSystemSetting);
    EXPECT_EQ(engine::Application::targetFrameRate(), rate);
    EXPECT_EQ(engine::Application::runInBackground(), background);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

}  // namespace
