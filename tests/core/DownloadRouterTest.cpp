/*
 * Sends finished and failed downloads through the main controller and checks which handlers its
 * router calls. Routes are keyed by kind and param, and a kind can also have routes that see every
 * param, before or after the pair's own. The handlers record their names in one vector, so both
 * the choice of owner and the order of calls can be compared. Failures to find or run an owner are
 * read from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CNameRegistry.h"
#include "CoreFixture.h"

namespace {

class DownloadRouting : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        CDownloadRouter& router = mc->GetDownloadRouter();
        // Kinds the start-up routes leave free; param 2 means a different owner under each.
        router.Add(13, 2, Owner("text store done"), Owner("text store failed"));
        router.Add(15, 2, Owner("prefab spawner done"), Owner("prefab spawner failed"));
        router.Add(15, 9, Owner("battle done"), {});
        router.AddForKind(13, CDownloadRouter::EOrder::AfterParam, Owner("preloader sees table bundle"), {});
        router.AddForKind(15, CDownloadRouter::EOrder::BeforeParam, Owner("bundle cache adds"), {});
        // Serves the test of a handler that throws; its kind also has the "bundle cache adds"
        // route, which runs earlier.
        router.Add(15, 17, [](const TDownloadResult&) -> bool { throw engine::IOError("icon bundle broken"); }, {});
    }

    // Makes a handler that records its own name and the download's. The name is captured by value
    // because the handler outlives this call, and the true it returns lets OnDownloadDone report
    // success.
    CDownloadRouter::Handler Owner(std::string name) {
        return [this, name](const TDownloadResult& r) {
            calls.push_back(name + " " + std::string(r.name));
            return true;
        };
    }

    CMainController* mc = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DownloadRouting, AFinishedRequestReachesTheOwnerOfItsKindAndParam) {
    EXPECT_TRUE(mc->OnDownloadDone({13, 2, "tables", nullptr}));
    EXPECT_TRUE(mc->OnDownloadDone({15, 2, "props", nullptr}));
    EXPECT_TRUE(mc->OnDownloadDone({15, 9, "battle", nullptr}));
    // Kind 13 has its kind-wide route after the pair and kind 15 before it, so the preloader comes
    // second and the bundle cache first.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "text store done tables", "preloader sees table bundle tables",
                         "bundle cache adds props", "prefab spawner done props",
                         "bundle cache adds battle", "battle done battle",
                     }));
    // A successful download enters its name in the registry; a name never downloaded has kind 0.
    EXPECT_EQ(AppGlobals::GetNameRegistry().GetKind("props"), CNameRegistry::kSourceBundle);
    EXPECT_EQ(AppGlobals::GetNameRegistry().GetKind("never"), 0);
}

TEST_F(DownloadRouting, AFailureIsLoggedWithItsNameAndReachesItsOwner) {
    EXPECT_TRUE(mc->OnDownloadFailed({15, 2, "props", nullptr}));
    // The kind-wide routes were added with no failure handler, so only the pair's owner is told.
    EXPECT_EQ(calls, (std::vector<std::string>{"prefab spawner failed props"}));
    EXPECT_TRUE(HasLine("error: Download failed: props")) << "the localized text 501004, then the name";
    EXPECT_EQ(AppGlobals::GetNameRegistry().GetKind("props"), 0);
}

TEST_F(DownloadRouting, AnUnknownPairIsLogged) {
    EXPECT_FALSE(mc->OnDownloadDone({19, 2, "remote.txt", nullptr}));
    EXPECT_TRUE(HasLine("warning: no owner for download 'remote.txt' (kind 19, param 2)"));
    // A kind's every-param route knows each of its params.
    EXPECT_TRUE(mc->GetDownloadRouter().Knows(13, 77));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DownloadRouting, AFailingOwnerIsLoggedAndTheResultIsFalse) {
    EXPECT_FALSE(mc->OnDownloadDone({15, 17, "icons", nullptr}));
    // The kind-wide route ran before the throw and its work stands; the exception becomes a log
    // line and a false result.
    EXPECT_EQ(calls, (std::vector<std::string>{"bundle cache adds icons"}));
    EXPECT_TRUE(HasLine("error: download 'icons' (kind 15, param 17): IOError: icon bundle broken"));
}

TEST_F(DownloadRouting, ASecondRouteForAPairReplacesTheFirst) {
    mc->GetDownloadRouter().Add(15, 9, Owner("new battle owner"), {});
    mc->OnDownloadDone({15, 9, "b", nullptr});
    // Replacing the pair's route leaves the kind-wide route in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"bundle cache adds b", "new battle owner b"}));
}

}  // namespace
