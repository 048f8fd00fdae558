#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CBundleObjectCache.h"
#include "assets/CBundleTextStore.h"
#include "assets/CResourcePreloader.h"
#include "assets/CStartupDataSequence.h"
#include "assets/CVersionList.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "engine/io/Caching.h"
#include "login/CSceneFlow.h"
#include "screens/loading/CLoadingProgressView.h"

namespace {

constexpr int kPreloadCount = 8;

std::string ReadContent(const std::string& relative) {
    std::ifstream in(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundle server's folder as the stand-in content server fills it: the
// server text, the version list, the text lines, the setting texts, the
// table bundle (with its preload list) and the bundles to preload.
class StartupDataTest : public AssetsFixture {
protected:
    void SetUp() override {
        WriteFile("/server.txt", "{live|7|" + Base() + "}");
        std::string versions = "tables=2\n";
        std::string preload = "# type, bundle\n";
        for (int i = 0; i < kPreloadCount; ++i) {
            const std::string name = "pre" + std::to_string(i);
            WriteBundle(name, {{"asset" + std::to_string(i), "x"}});
            versions += name + "=1\n";
            preload += "5, " + name + "\n";
        }
        preload += "5, pre0\n";      // a repeat: one warning, one entry
        preload += "5, ../evil\n";   // refused by the request: skipped, not waited for
        WriteBundle("versions", {{"versions", versions}});
        WriteBundle("settings_texts", {{"settings", "ServiceText=downloaded\n"}});
        WriteFile(Path("text_lines"), "7,1,Downloaded server,10.0.0.7\n");
        WriteBundle("tables", {{"texts", ReadContent("bundles/tables/texts.txt")},
                               {"preload_bundles", preload},
                               {"preload_lines", "only line\n"}});
    }

    // The splash and the start dialog are the front end's; here they are
    // reported as a player who watched and accepted them would.
    bool Ready(std::uint8_t bits) {
        CSceneFlow* flow = CSceneFlow::Get();
        if (flow) flow->AddReadyFlag(CSceneFlow::kSplashDone | CSceneFlow::kStartDialogDone);
        return flow && (flow->GetReadyFlags() & bits) == bits;
    }

    // The start-up stops at `step` with the retry offer shown, never waiting for good.
    void ExpectRetryOfferAt(CMainController* mc, CStartupDataSequence::EStep step) {
        CStartupDataSequence* sequence = mc->GetStartupDataSequence();
        ASSERT_TRUE(FramesUntil([&] { return !shown.empty(); }));
        EXPECT_EQ(sequence->GetStep(), step);
        EXPECT_EQ(sequence->GetStepState(), CStartupDataSequence::kMessageShown);
        EXPECT_NE(shown.front().find("could not be downloaded"), std::string::npos) << shown.front();
    }
};

TEST_F(StartupDataTest, TheSequenceFetchesEachFileInTurnThenThePreloaderFillsTheCache) {
    CMainController* mc = MakeMainController();
    std::size_t mostRequested = 0;
    ASSERT_TRUE(FramesUntil([&] {
        if (CResourcePreloader* p = mc->GetResourcePreloader())
            mostRequested = std::max(mostRequested, p->GetRequested().size());
        return Ready(8);
    }));
    CStartupDataSequence* sequence = mc->GetStartupDataSequence();
    EXPECT_TRUE(sequence->IsDone());
    EXPECT_TRUE(Ready(2));
    for (const char* path : {"/server.txt", "/linux/versions.bundle", "/linux/text_lines",
                             "/linux/settings_texts.bundle", "/linux/tables.bundle"})
        EXPECT_GE(server.RequestCount(path), 1) << path;
    // The server text moved the base; the downloads took their parts.
    EXPECT_EQ(mc->GetServerValue(), "7");
    EXPECT_EQ(mc->GetDownloadManager()->GetVersionList()->GetVersion("tables"), 2);
    EXPECT_NE(mc->GetTableRegistry()->GetTextLineTable()->GetLine(7), nullptr);
    EXPECT_TRUE(mc->GetTableRegistry()->GetTablesLoaded());
    // Six at a time; every listed bundle is in the version cache, none kept in memory.
    EXPECT_EQ(mostRequested, 6u);
    for (int i = 0; i < kPreloadCount; ++i)
        EXPECT_TRUE(AppGlobals::IsBundleCached("pre" + std::to_string(i))) << i;
    EXPECT_EQ(mc->GetBundleCache()->Count(), 0u);
    EXPECT_TRUE(HasLine("warning: preload list repeats an object bundle: pre0"));
    EXPECT_TRUE(HasLine("warning: bundle name refused"));
    EXPECT_TRUE(shown.empty());
    // One line wraps onto itself.
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    EXPECT_EQ(preloader->NextLine(), "only line");
    EXPECT_EQ(preloader->NextLine(), "only line");
    EXPECT_EQ(preloader->NextLine(), "only line");
}

TEST_F(StartupDataTest, ACachedBundleTouchesNoNetwork) {
    for (int i = 0; i < kPreloadCount; ++i) {
        const std::string name = "pre" + std::to_string(i);
        std::ifstream in(site.path() / BundlePath(name).substr(1), std::ios::binary);
        engine::Caching::Store(Base() + "linux/" + name + ".bundle", 1,
                               std::string(std::istreambuf_iterator<char>(in), {}));
    }
    MakeMainController();
    ASSERT_TRUE(FramesUntil([&] { return Ready(8); }));
    for (int i = 0; i < kPreloadCount; ++i)
        EXPECT_EQ(server.RequestCount(BundlePath("pre" + std::to_string(i))), 0) << i;
}

// The preloader asks for the table bundle again: while the store holds the
// one the start-up loaded, of the listed version, it answers from that one
// and the preload lists come out of it; once the store has let its bundles
// go (the retry's start), the bundle is fetched.
TEST_F(StartupDataTest, ThePreloaderIsAnsweredWithTheTableBundleTheStoreHolds) {
    CMainController* mc = MakeMainController();
    ASSERT_TRUE(FramesUntil([&] { return Ready(8); }));
    EXPECT_EQ(server.RequestCount(BundlePath("tables")), 1);
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    EXPECT_TRUE(preloader->AreListsRead());
    for (int i = 0; i < kPreloadCount; ++i)
        EXPECT_TRUE(AppGlobals::IsBundleCached("pre" + std::to_string(i))) << i;
    CTableRegistry* registry = mc->GetTableRegistry();
    EXPECT_TRUE(registry->GetTablesLoaded());
    EXPECT_FALSE(registry->BundleTextStore()->HasBundle("tables"));

    preloader->Begin();
    ASSERT_TRUE(FramesUntil([&] { return preloader->GetDisplay() == CResourcePreloader::EDisplay::Completion; }));
    EXPECT_EQ(server.RequestCount(BundlePath("tables")), 2);
    EXPECT_TRUE(registry->GetTablesLoaded());
    EXPECT_TRUE(shown.empty());
}

TEST_F(StartupDataTest, AMissingVersionListShowsTheRetryAndTheStepRunsAgainOnceConfirmed) {
    server.SetStatus(BundlePath("versions"), 404);
    CMainController* mc = MakeMainController();
    CStartupDataSequence* sequence = mc->GetStartupDataSequence();
    ASSERT_TRUE(FramesUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(sequence->GetStep(), CStartupDataSequence::kVersionList);
    EXPECT_EQ(sequence->GetStepState(), CStartupDataSequence::kMessageShown);
    EXPECT_NE(shown.front().find("could not be downloaded"), std::string::npos) << shown.front();
    // Waiting on the player: nothing more is asked for.
    const int asked = server.RequestCount(BundlePath("versions"));
    Frames(20);
    EXPECT_EQ(server.RequestCount(BundlePath("versions")), asked);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(sequence->updateAsleep());

    server.SetStatus(BundlePath("versions"), 0);
    confirmBox();
    ASSERT_TRUE(FramesUntil([&] { return sequence->IsDone(); }));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Ready(2));
}

TEST_F(StartupDataTest, AFailedTableBundleStopsThePreloaderWithItsRetryDisplay) {
    CMainController* mc = MakeMainController();
    ASSERT_TRUE(FramesUntil([&] { return Ready(2); }));
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    ASSERT_TRUE(FramesUntil([&] { return Ready(8); }));
    EXPECT_EQ(preloader->GetDisplay(), CResourcePreloader::EDisplay::Completion);
    // A later failure of the table bundle: the retry, not the completion prompt.
    mc->OnDownloadFailed({3, 2, "tables", nullptr});
    EXPECT_EQ(preloader->GetDisplay(), CResourcePreloader::EDisplay::Retry);
    EXPECT_FALSE(preloader->IsRunning());
}

// The server's reload order (module 30, command 1) with a new table version listed.
TEST_F(StartupDataTest, AReloadOrderFetchesTheTableBundleOnceTheNewListShowsItOutdated) {
    CMainController* mc = MakeMainController();
    ASSERT_TRUE(FramesUntil([&] { return Ready(8); }));
    CTableRegistry* registry = mc->GetTableRegistry();
    const int before = server.RequestCount(BundlePath("tables"));
    WriteBundle("versions", {{"versions", "tables=3\n"}});
    EXPECT_TRUE(registry->updateAsleep());
    registry->HandleReloadMessage(std::string("\x1e\x01\x05\x00\x00", 5));
    EXPECT_TRUE(registry->IsReloadPending());
    EXPECT_FALSE(registry->updateAsleep());
    ASSERT_TRUE(FramesUntil([&] { return !registry->IsReloadPending(); }));
    ASSERT_TRUE(FramesUntil([&] { return registry->BundleTextStore()->GetLoadedVersion() == 3; }));
    EXPECT_GT(server.RequestCount(BundlePath("tables")), before);

    // Up to date: the order clears without a download.
    const int after = server.RequestCount(BundlePath("tables"));
    registry->HandleReloadMessage(std::string("\x1e\x01\x05\x00\x00", 5));
    ASSERT_TRUE(FramesUntil([&] { return !registry->IsReloadPending(); }));
    Frames(20);
    EXPECT_EQ(server.RequestCount(BundlePath("tables")), after);
}

// Once the start-up data and the preload are in, the scripts that fetched
// them have nothing to do each frame and leave the Update pass.
TEST_F(StartupDataTest, OnceEverythingIsInTheStartUpScriptsSleep) {
    CMainController* mc = MakeMainController();
    CDownloadManager* downloads = mc->GetDownloadManager();
    ASSERT_TRUE(FramesUntil([&] { return Ready(8); }));
    // The front end's music is asked for then, and fails here after its retry.
    ASSERT_TRUE(FramesUntil(
        [&] { return server.RequestCount(BundlePath("frontend")) == 2 && downloads->GetWorkCount() == 0; }));
    Frame();
    CResourcePreloader* preloader = mc->GetResourcePreloader();
    const std::pair<const char*, engine::MonoBehaviour*> scripts[] = {
        {"start-up data", mc->GetStartupDataSequence()},
        {"preloader", preloader},
        {"loading view", preloader->GetView()},
        {"tables", mc->GetTableRegistry()},
        {"downloads", downloads},
        {"shared objects", mc->GetBundleObjectCache()},
    };
    for (const auto& [name, script] : scripts) {
        ASSERT_NE(script, nullptr) << name;
        EXPECT_TRUE(script->updateAsleep()) << name;
    }
}

// Text lines that arrive empty (a 200 with no body) and a version-list bundle
// without its text give their owner nothing to load: each goes the failure
// path, and the retry is offered.
TEST_F(StartupDataTest, EmptyTextLinesOfferTheRetry) {
    WriteFile(Path("text_lines"), "");
    CMainController* mc = MakeMainController();
    ExpectRetryOfferAt(mc, CStartupDataSequence::kTextLines);
    EXPECT_TRUE(HasLine("warning: text lines text_lines arrived empty"));
}

TEST_F(StartupDataTest, AVersionListBundleWithoutItsTextOffersTheRetry) {
    WriteBundle("versions", {});
    CMainController* mc = MakeMainController();
    ExpectRetryOfferAt(mc, CStartupDataSequence::kVersionList);
    EXPECT_TRUE(HasLine("warning: version list bundle versions holds no text"));
}

// Each start-up download kind has its own body limit: above it the download
// fails at once and the step offers the retry (the server text is optional:
// without it the start-up goes on under the configured base).
struct TLimitCase {
    const char* what;
    std::uint64_t CClientConfig::TDownloadLimits::*limit;
    CStartupDataSequence::EStep retryAt;  // kServerText: no retry, the step goes on
    friend void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.what; }
};

class StartupLimitTest : public StartupDataTest, public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(StartupLimitTest, ABodyAboveItsKindsLimitFailsAndTheStepOffersTheRetry) {
    CClientConfig config = AppGlobals::GetConfig();
    config.downloads.*GetParam().limit = 8;  // below every file the site holds
    AppGlobals::SetConfig(config);
    CMainController* mc = MakeMainController();
    if (GetParam().retryAt == CStartupDataSequence::kServerText) {
        ASSERT_TRUE(FramesUntil([&] { return mc->GetStartupDataSequence()->GetStep() > CStartupDataSequence::kServerText; }));
        EXPECT_EQ(mc->GetServerValue(), "");
        return;
    }
    ExpectRetryOfferAt(mc, GetParam().retryAt);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StartupLimitTest,
    ::testing::Values(TLimitCase{"server_text", &CClientConfig::TDownloadLimits::serverTextBytes, CStartupDataSequence::kServerText},
                      TLimitCase{"version_list", &CClientConfig::TDownloadLimits::versionListBytes, CStartupDataSequence::kVersionList},
                      TLimitCase{"text_lines", &CClientConfig::TDownloadLimits::textLinesBytes, CStartupDataSequence::kTextLines},
                      TLimitCase{"setting_texts", &CClientConfig::TDownloadLimits::settingTextsBytes, CStartupDataSequence::kTextAssets},
                      TLimitCase{"tables", &CClientConfig::TDownloadLimits::tablesBytes, CStartupDataSequence::kTables}),
    [](const ::testing::TestParamInfo<TLimitCase>& info) { return std::string(info.param.what); });

}  // namespace
