#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "AssetsFixture.h"
#include "assets/CStartupDataSequence.h"
#include "assets/CVersionList.h"
#include "engine/io/WWW.h"

namespace {

class DownloadManagerTest : public AssetsFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        manager = mc->GetDownloadManager();
        ASSERT_NE(manager, nullptr);
        // Only this test's downloads: the start-up data stays away.
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        manager->SetBaseAddress(false, Base());
        manager->Init(5, [this](COneDownloadRec& r) { done.push_back(r.GetName()); },
                      [this](COneDownloadRec& r) { failed.push_back(r.GetName()); });
        manager->SetBaseAddress(false, Base());
    }

    CMainController* mc = nullptr;
    CDownloadManager* manager = nullptr;
    std::vector<std::string> done;
    std::vector<std::string> failed;
};

// A name keeps failing: it is tried to its limit, then the failure callback runs once.
TEST_F(DownloadManagerTest, AFailingNameIsRetriedToItsLimitThenFailsOnce) {
    struct TCase {
        const char* name;
        int listedVersion;  // 0: not in the version list
        int requests;
    };
    for (const TCase& c : {TCase{"listed", 3, 6}, TCase{"unlisted", 0, 2}}) {
        if (c.listedVersion) manager->GetVersionList()->Add(c.name, c.listedVersion);
        server.SetStatus(BundlePath(c.name), 404);
        failed.clear();
        ASSERT_TRUE(AppGlobals::RequestBundle(c.name, 5, true, 30, true));
        ASSERT_TRUE(FramesUntil([&] { return !failed.empty() && manager->GetWorkCount() == 0; })) << c.name;
        Frames(3);
        EXPECT_EQ(server.RequestCount(BundlePath(c.name)), c.requests) << c.name;
        EXPECT_EQ(failed, std::vector<std::string>{c.name});
        EXPECT_TRUE(done.empty());
    }
}

TEST_F(DownloadManagerTest, ANameThatKeepsAnsweringAnErrorPageIsBlockedForTheRun) {
    manager->SetMaxAttempts(1);
    WriteFile(BundlePath("page"), "<html><body>maintenance</body></html>");
    ASSERT_TRUE(AppGlobals::RequestBundle("page", 5, true, 30, false));
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    Frame();
    EXPECT_TRUE(manager->IsBlocked("page"));
    EXPECT_FALSE(AppGlobals::RequestBundle("page", 5, true, 30, false));
    EXPECT_EQ(server.RequestCount(BundlePath("page")), 1);
}

// Names come from the network: none of these reaches the server or the disk.
TEST_F(DownloadManagerTest, ANameThatCouldLeaveTheFolderIsRefusedWithAWarning) {
    for (const std::string& name : {std::string("../escape"), std::string("a/b"), std::string("a\\b"),
                                   std::string(".."), std::string("nul\0name", 8)}) {
        EXPECT_FALSE(AppGlobals::RequestBundle(name, 5, true, 30, true)) << name;
        EXPECT_FALSE(manager->IsKnown(name)) << name;
    }
    EXPECT_EQ(manager->GetWorkCount(), 0);
    EXPECT_TRUE(HasLine("warning: bundle name refused"));
}

TEST_F(DownloadManagerTest, WithOneAtATimeTheSecondWaitsInTheQueueAndStartsWhenTheFirstLeaves) {
    WriteBundle("first", {{"a", "1"}});
    WriteBundle("second", {{"b", "2"}});
    manager->SetMaxActive(1);
    ASSERT_TRUE(AppGlobals::RequestBundle("first", 5, true, 30, false));
    ASSERT_TRUE(AppGlobals::RequestBundle("second", 5, true, 30, false));
    EXPECT_EQ(manager->GetActiveCount(), 1);
    EXPECT_EQ(manager->GetWorkCount(), 2);
    // Only queued: a second ask is refused as known and the queue keeps one entry.
    EXPECT_FALSE(manager->Submit("second", 5, true, 30, false, false));
    EXPECT_EQ(manager->GetWorkCount(), 2);
    ASSERT_TRUE(FramesUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DownloadManagerTest, ACancelledRequestStillArrivesWithParamZero) {
    WriteBundle("late", {{"a", "1"}});
    std::int32_t param = -1;
    manager->Init(5, [&](COneDownloadRec& r) { param = r.GetParam(); }, {});
    manager->SetBaseAddress(false, Base());
    ASSERT_TRUE(AppGlobals::RequestBundle("late", 5, true, 30, false));
    EXPECT_TRUE(AppGlobals::CancelBundle("late"));
    ASSERT_TRUE(FramesUntil([&] { return param != -1; }));
    EXPECT_EQ(param, 0);
}

// No time-out is given to downloads: a stalled body leaves the request
// pending, and the frames go on at their pace.
TEST_F(DownloadManagerTest, AStalledServerLeavesTheRequestPendingWithoutStallingTheFrame) {
    WriteBundle("stalled", {{"a", "1"}});
    server.SetDelay(BundlePath("stalled"), std::chrono::seconds(3));
    ASSERT_TRUE(AppGlobals::RequestBundle("stalled", 5, true, 30, false));
    double slowest = 0;
    for (int i = 0; i < 30; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Frame();
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A frame that waited for the body would take the server's 3 s; a loaded
    // machine slows a frame by far less.
    EXPECT_LT(slowest, 1.0);
    ASSERT_NE(manager->FindRecord("stalled"), nullptr);
    EXPECT_EQ(manager->FindRecord("stalled")->GetState(), COneDownloadRec::kStateLoading);
    EXPECT_TRUE(done.empty() && failed.empty());
    EXPECT_GE(manager->GetProgress(), 0.0f);
    EXPECT_LE(manager->GetProgress(), 1.0f);
}

// Any other bundle is held to the bundle limit: above it the download fails
// (after its one restart) instead of growing for as long as the server sends.
TEST_F(DownloadManagerTest, ABundleAboveTheBundleLimitFails) {
    CClientConfig config = AppGlobals::GetConfig();
    config.downloads.bundleBytes = 64;
    AppGlobals::SetConfig(config);
    WriteBundle("large", {{"a", std::string(256, 'x')}});
    ASSERT_TRUE(AppGlobals::RequestBundle("large", 5, true, 30, false));
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty() && manager->GetWorkCount() == 0; }));
    EXPECT_EQ(failed, std::vector<std::string>{"large"});
    EXPECT_EQ(server.RequestCount(BundlePath("large")), 2);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(CDownloadManager::BodyLimitFor(5, 30), 64u);
}

// Idle, the manager leaves the Update pass; whatever gives the pump work
// brings it back in that frame: a request started anywhere (read from disk on
// its first pump), a bundle asked for, the end of a pause with a queue.
TEST_F(DownloadManagerTest, IdleItSleepsAndEachNewRequestWakesItToBePumpedInThatFrame) {
    ASSERT_TRUE(FramesUntil([&] { return manager->updateAsleep(); }));
    Frames(3);
    EXPECT_TRUE(manager->updateAsleep());

    WriteFile(Path("plain.txt"), "hello");
    auto request = std::make_shared<engine::WWW>("file://" + (site.path() / "linux/plain.txt").string());
    EXPECT_FALSE(manager->updateAsleep());
    Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "hello");
    Frame();
    EXPECT_TRUE(manager->updateAsleep());

    WriteBundle("woken", {{"a", "1"}});
    ASSERT_TRUE(AppGlobals::RequestBundle("woken", 5, true, 30, false));
    EXPECT_FALSE(manager->updateAsleep());
    ASSERT_TRUE(FramesUntil([&] { return done.size() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return manager->updateAsleep(); }));

    WriteBundle("held", {{"a", "1"}});
    manager->SetPaused(true);
    ASSERT_TRUE(AppGlobals::RequestBundle("held", 5, true, 30, false));
    Frames(3);
    EXPECT_TRUE(manager->updateAsleep());
    EXPECT_EQ(manager->GetActiveCount(), 0);
    manager->SetPaused(false);
    Frame();
    EXPECT_EQ(manager->GetActiveCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done.back(), "held");
}

TEST_F(DownloadManagerTest, AddressesAreBuiltUnderTheBaseWithThePlatformFolderAndSuffix) {
    struct TCase {
        const char* base;
        const char* name;
        bool nameIsUrl;
        bool addSuffix;
        const char* address;
    };
    const TCase cases[] = {
        {"http://h/b", "ui", false, true, "http://h/b/linux/ui.bundle"},
        {"http://h/b/", "ui", false, true, "http://h/b/linux/ui.bundle"},
        {"http://h/b/", "ui.bundle", false, true, "http://h/b/linux/ui.bundle"},
        {"http://h/b/", "text_lines", false, false, "http://h/b/linux/text_lines"},
        {"http://h/b/", "http://h/b/linux/x", false, true, "http://h/b/linux/x.bundle"},
        {"http://h/b/", "http://other/file.txt", true, false, "http://other/file.txt"},
    };
    for (const TCase& c : cases) {
        manager->SetBaseAddress(false, c.base);
        EXPECT_EQ(manager->BuildAddress(c.name, c.nameIsUrl, c.addSuffix), c.address) << c.base << " " << c.name;
    }
    mc->primaryAddress = true;
    manager->SetBaseAddress(true, "http://primary");
    EXPECT_EQ(manager->GetBaseAddress(), "http://primary/linux/");
}

TEST(VersionListText, EachLineGivesANameAndVersionOrNothing) {
    struct TCase {
        const char* line;
        const char* name;  // nullptr: no entry
        int version;
    };
    const TCase cases[] = {
        {"ui=3", "ui", 3},
        {"  ui = 12  # since the spring", "ui", 12},
        {"ui=-4", "ui", -4},
        {"# only a comment", nullptr, 0},
        {"   ", nullptr, 0},
        {"ui", nullptr, 0},
        {"ui=", nullptr, 0},
        {"ui=3x", nullptr, 0},
        {"ui=99999999999", nullptr, 0},
    };
    for (const TCase& c : cases) {
        CVersionList list;
        list.ParseLine(c.line);
        const auto* entries = list.GetEntries();
        if (!c.name) {
            EXPECT_TRUE(entries->empty()) << c.line;
            continue;
        }
        ASSERT_EQ(entries->size(), 1u) << c.line;
        EXPECT_EQ(entries->front().GetName(), c.name);
        EXPECT_EQ(entries->front().GetVersion(), c.version);
    }
    CVersionList list;
    list.Load("a=1\nb=2\na=5\n");
    EXPECT_EQ(list.GetVersion("a"), 1);
    EXPECT_EQ(list.GetVersion("b"), 2);
    EXPECT_EQ(list.GetVersion("A"), 0);
}

// A full list (60000 lines, the most read) is read in one pass: each line's
// name is looked up, not searched for along the list (which took one frame
// of 12 seconds). Order and the first line of a name are kept, and the lines
// past the limit are not read.
TEST(VersionListText, AFullListIsReadInOnePassKeepingOrderAndTheFirstLineOfAName) {
    std::string text;
    for (int i = 0; i < CVersionList::kMaxLines - 1; ++i) text += fmt::format("bundle_{}={}\n", i, i + 1);
    text += "bundle_7=999\nafter_the_limit=1\n";
    CVersionList list;
    const auto start = std::chrono::steady_clock::now();
    list.Load(text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    const auto* entries = list.GetEntries();
    ASSERT_EQ(entries->size(), static_cast<std::size_t>(CVersionList::kMaxLines - 1));
    for (std::size_t i : {std::size_t{0}, std::size_t{7}, entries->size() - 1}) {
        EXPECT_EQ((*entries)[i].GetName(), fmt::format("bundle_{}", i));
        EXPECT_EQ(list.IndexOf(fmt::format("bundle_{}", i)), static_cast<int>(i));
    }
    EXPECT_EQ(list.GetVersion("bundle_7"), 8);
    EXPECT_EQ(list.GetVersion("after_the_limit"), 0);
    // A reset forgets the names with the entries.
    list.Load("bundle_7=3\n");
    EXPECT_EQ(list.GetVersion("bundle_7"), 3);
    EXPECT_EQ(list.GetVersion("bundle_8"), 0);
}

}  // namespace
