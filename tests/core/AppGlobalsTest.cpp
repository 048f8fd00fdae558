#include <gtest/gtest.h>

#include <functional>

#include "core/CClientConfig.h"
#include "core/CNameRegistry.h"
#include "CoreFixture.h"
#include "data/CTableRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "net/CRequestThrottle.h"
#include "toolkit/UICamera.h"
#include "tween/CTweenDefaults.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

class Globals : public CoreFixture {};

TEST_F(Globals, SlotsAnswerNoneWhileTheirObjectsDoNotExist) {
    EXPECT_EQ(AppGlobals::GetMainController(), nullptr);
    EXPECT_EQ(AppGlobals::GetHub(), nullptr);
    EXPECT_EQ(AppGlobals::GetLogger(), nullptr);
    EXPECT_FALSE(AppGlobals::IsNetLogOn());
    EXPECT_FALSE(AppGlobals::IsHeartbeatOn());
    EXPECT_FALSE(AppGlobals::IsFlagD());
    EXPECT_FALSE(AppGlobals::GetPanelSwitch());
    EXPECT_FALSE(AppGlobals::GetDisabledSwitch());
}

TEST_F(Globals, TheMainControllerRegistersWhenItWakes) {
    auto* go = engine::GameObject::Create("Main");
    go->SetActive(false);
    go->AddComponent<CMainController>();
    // Not yet woken: the slot is empty and nothing searches the scene for it.
    EXPECT_EQ(AppGlobals::GetMainController(), nullptr);
    EXPECT_FALSE(AppGlobals::IsHeartbeatOn());
    go->SetActive(true);
    CMainController* found = AppGlobals::GetMainController();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), go);
    // The logger is made through it on first use.
    CScreenLogger* logger = AppGlobals::GetLogger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->gameObject(), go);
    EXPECT_TRUE(AppGlobals::IsHeartbeatOn());  // on by default
}

TEST_F(Globals, ADestroyedObjectsSlotAnswersNone) {
    CMainController* mc = MakeMainController();
    CManagerHub* hub = MakeHub();
    auto* host = engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    EXPECT_EQ(AppGlobals::GetWindowHost(), host);
    EXPECT_NE(AppGlobals::GetConnection(), nullptr);
    engine::Object::DestroyImmediate(hub->gameObject());
    engine::Object::DestroyImmediate(host->gameObject());
    EXPECT_EQ(AppGlobals::GetHub(), nullptr);
    EXPECT_EQ(AppGlobals::GetWindowHost(), nullptr);
    EXPECT_EQ(AppGlobals::GetWindowRegistry(), nullptr);
    engine::Object::DestroyImmediate(mc->gameObject());
    EXPECT_EQ(AppGlobals::GetMainController(), nullptr);
    EXPECT_EQ(AppGlobals::GetConnection(), nullptr);
    EXPECT_EQ(AppGlobals::GetNetMsgHandlers(), nullptr);
}

// The main controller's parts are the ones on its own object, whatever woke later elsewhere.
TEST_F(Globals, TheTableRegistryIsTheMainControllersNotTheLastOneWoken) {
    CMainController* mc = MakeMainController();
    CTableRegistry* own = mc->GetTableRegistry();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject(), mc->gameObject());
    engine::GameObject::Create("Elsewhere")->AddComponent<CTableRegistry>();
    Frame();
    EXPECT_EQ(CTableRegistry::Get(), own);
    EXPECT_EQ(mc->GetTableRegistry(), own);
    engine::Object::DestroyImmediate(own);
    EXPECT_EQ(CTableRegistry::Get(), nullptr);
}

// Every layer's process-wide slots start over, as in a fresh process.
TEST_F(Globals, ClearPutsEveryLayersSlotsBack) {
    struct TCase {
        const char* slot;
        std::function<void()> change;
        std::function<bool()> fresh;
    };
    const TCase cases[] = {
        {"debug flag", [] { AppGlobals::SetDebugFlag(1); }, [] { return AppGlobals::DebugFlag == 0; }},
        {"input gate", [] { AppGlobals::inputGateOn = true; }, [] { return !AppGlobals::inputGateOn; }},
        {"developer host", [] { AppGlobals::SetDeveloperHostOn(true); }, [] { return !AppGlobals::IsDeveloperHostOn(); }},
        {"configuration", [] { CClientConfig c; c.debug = true; AppGlobals::SetConfig(c); },
         [] { return !AppGlobals::GetConfig().debug; }},
        {"name registry", [] { AppGlobals::GetNameRegistry().SetKind("bundle", 1); },
         [] { return !AppGlobals::GetNameRegistry().Contains("bundle"); }},
        {"hub", [this] { MakeHub(); }, [] { return AppGlobals::GetHub() == nullptr; }},
        {"logger console", [] { CScreenLogger::SetConsoleEnabled(true); },
         [] { return !CScreenLogger::IsConsoleEnabled(); }},
        {"tween defaults", [] { CTweenDefaults::duration = 3.0f; }, [] { return CTweenDefaults::duration == 1.0f; }},
        {"image button switch", [] { CImageButton::alphaTestSwitch = true; },
         [] { return !CImageButton::alphaTestSwitch; }},
        {"throttle status view", [] { CRequestThrottle::statusViewSource = [] { return nullptr; }; },
         [] { return !CRequestThrottle::statusViewSource; }},
        {"toolkit fall-through", [] { UICamera::fallThrough = engine::GameObject::Create("Catch"); },
         [] { return !UICamera::fallThrough; }},
        {"screen", [] { engine::Screen::set_sleepTimeout(30); },
         [] { return engine::Screen::sleepTimeout() == engine::Screen::kSystemSetting; }},
    };
    for (const TCase& c : cases) {
        c.change();
        ASSERT_FALSE(c.fresh()) << c.slot;
        AppGlobals::Clear();
        EXPECT_TRUE(c.fresh()) << c.slot;
    }
}

TEST_F(Globals, SwitchesComeFromTheConfiguration) {
    CClientConfig config;
    config.log.network = true;
    config.log.downloads = true;
    config.loggerDisplay = true;
    AppGlobals::SetConfig(config);
    CMainController* mc = MakeMainController();
    EXPECT_TRUE(AppGlobals::IsNetLogOn());
    EXPECT_TRUE(AppGlobals::IsDownloadLogOn());
    EXPECT_FALSE(AppGlobals::IsTableLogOn());
    EXPECT_TRUE(mc->GetLogger()->displayOn());
    mc->SetLoggerEnabled(false);
    EXPECT_FALSE(mc->GetLogger()->displayOn());
    EXPECT_EQ(AppGlobals::DebugFlag, 0);
}

TEST_F(Globals, TheIdOverlaySwitchesOnlyUnderTheDebugFlag) {
    AppGlobals::SetShowIds(true);
    EXPECT_EQ(AppGlobals::ShowIdsFlag, 0);
    AppGlobals::SetDebugFlag(1);
    AppGlobals::SetShowIds(true);
    EXPECT_EQ(AppGlobals::ShowIdsFlag, 1);
}

TEST_F(Globals, DeveloperLoginTurnsTheDeveloperHostOn) {
    CClientConfig config;
    config.SetSecret(std::string(CMainController::kDeveloperAccountSecret), "Dev");
    config.SetSecret(std::string(CMainController::kDeveloperCredentialSecret), "Open-Sesame");
    AppGlobals::SetConfig(config);
    CMainController* mc = MakeMainController();
    EXPECT_FALSE(mc->LoadOptions("dev", "wrong"));
    EXPECT_FALSE(mc->LoadOptions("", ""));
    EXPECT_FALSE(AppGlobals::IsFixedServerMode());
    // Honoured only with the debug flag; the account without case, the credential exactly.
    EXPECT_FALSE(mc->LoadOptions("DEV", "Open-Sesame"));
    AppGlobals::SetDebugFlag(1);
    EXPECT_FALSE(mc->LoadOptions("DEV", "open-sesame"));
    EXPECT_FALSE(AppGlobals::IsDeveloperHostOn());
    EXPECT_TRUE(mc->LoadOptions("DEV", "Open-Sesame"));
    AppGlobals::SetDebugFlag(0);
    EXPECT_TRUE(AppGlobals::IsFixedServerMode());
    EXPECT_TRUE(AppGlobals::IsDeveloperHostOn());
    for (const auto& line : Lines()) EXPECT_EQ(line.find("esame"), std::string::npos) << line;
}

TEST_F(Globals, WithoutConfiguredDeveloperSecretsNoLoginIsADeveloper) {
    CMainController* mc = MakeMainController();
    EXPECT_FALSE(mc->LoadOptions("a", ""));
    EXPECT_FALSE(AppGlobals::IsDeveloperHostOn());
}

TEST_F(Globals, SavedNumbersAreWrittenAtOnceAndFailuresLogged) {
    MakeMainController();
    CMainController::SetPrefInt("volume", 3);  // no store open yet
    EXPECT_TRUE(HasLine("error: CMainController.SetPrefInt: InvalidOperationError"));

    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
    EXPECT_EQ(CMainController::GetPrefInt("volume"), 0);
    CMainController::SetPrefInt("volume", 7);
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / engine::PlayerPrefs::kFileName));
    EXPECT_EQ(CMainController::GetPrefInt("volume"), 7);
    engine::PlayerPrefs::Close();
}

}  // namespace
