#include <gtest/gtest.h>

#include "core/CClientConfig.h"
#include "CoreFixture.h"
#include "engine/platform/PlayerPrefs.h"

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

TEST_F(Globals, TheMainControllerIsFoundInTheSceneAndKept) {
    auto* go = engine::GameObject::Create("Main");
    go->AddComponent<CMainController>();
    CMainController* found = AppGlobals::GetMainController();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), go);
    // The logger is made through it on first use.
    CScreenLogger* logger = AppGlobals::GetLogger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->gameObject(), go);
    EXPECT_TRUE(AppGlobals::IsHeartbeatOn());  // on by default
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
    AppGlobals::DebugFlag = 1;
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
    EXPECT_TRUE(mc->LoadOptions("DEV", "open-sesame"));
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
