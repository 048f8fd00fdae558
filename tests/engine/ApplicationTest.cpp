/*
 * Checks the process-wide services a game asks of its platform: opening addresses, data paths, the
 * platform name, full-screen movies and debug lines. These are static calls whose settings outlive
 * a single test, so the tests that change them put them back or clear them. Tests that read the
 * log use the world fixture, which collects the lines; the others run without it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/platform/Handheld.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class ApplicationTest : public testing_support::WorldFixture {
protected:
    // One test installs a handler that refers to its own local vector. Removing it here keeps a
    // later OpenURL from calling into a vector that is gone.
    ~ApplicationTest() override { Application::SetOpenURLHandler({}); }
};

// An address passes only with an http or https scheme, in either case, followed by a host that is
// not empty, and with no space or line break in it. Thus three slashes in a row fail, as the host
// between the second and third is empty, and httpx fails although it begins with http.
TEST(ApplicationUrls, TheDefaultHandlerOpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/pay?order=1&sign=abc", true},
        {"HTTPS://Example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"http://", false},
        {"http:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\nrm", false},
        {"", false},
        {"httpx://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.openable) << c.url;
    // The address is well formed apart from its size: the prefix plus kMaxUrlLength letters is
    // over the limit, so only its length can have it refused.
    EXPECT_FALSE(Application::IsOpenableUrl("http://example.com/" + std::string(Application::kMaxUrlLength, 'a')));
}

// The installed handler receives the addresses as given and in order, including one with an app
// scheme. The web-only rule belongs to the default handler, so an installed one has to do its own
// checking.
TEST_F(ApplicationTest, OpenURLGoesToTheInstalledHandler) {
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.com/notice");
    Application::OpenURL("weixin://pay");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/notice", "weixin://pay"}));
}

// No handler is installed here, so the default one decides. A refusal does not throw; its only
// trace is a warning that quotes the address.
TEST_F(ApplicationTest, TheDefaultHandlerRefusesAndLogsOtherAddresses) {
    Application::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(Logged("warning: Application.OpenURL: 'file:///etc/passwd' was not opened"));
}

TEST(ApplicationPaths, ComeFromTheSettings) {
    Application::Configure("/opt/game/Data", "/home/player/.local/share/game", "/opt/game/Data/Raw");
    EXPECT_EQ(Application::dataPath(), "/opt/game/Data");
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/game");
    EXPECT_EQ(Application::streamingAssetsPath(), "/opt/game/Data/Raw");
    // The paths are shared by the whole process and this test has no fixture to reset them, so it
    // empties them itself.
    Application::Configure("", "", "");
}

TEST(ApplicationPlatform, ReportsThePhoneUnlessTold) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    Application::set_platform(RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    // Put back to the default, which the first check of this test relies on when the tests are
    // repeated in one process.
    Application::set_platform(RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Application::isEditor());
    Application::ExternalCall("OnPageReady", 1, "two");  // nothing to call on this platform
}

TEST(HandheldMovies, FinishAtOnceAndAreRecorded) {
    // The record is shared between tests, so it is emptied before counting and again at the end.
    Handheld::ClearPlayedMovies();
    EXPECT_TRUE(Handheld::PlayFullScreenMovie("intro.mp4"));
    EXPECT_TRUE(Handheld::PlayFullScreenMovie("ending.mp4", Color(0, 0, 0, 1), FullScreenMovieControlMode::Hidden,
                                              FullScreenMovieScalingMode::AspectFit));
    const auto& played = Handheld::playedMovies();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, "intro.mp4");
    // The first call gave only a path, so this is the default control mode.
    EXPECT_EQ(played[0].controlMode, FullScreenMovieControlMode::Full);
    EXPECT_EQ(played[1].path, "ending.mp4");
    EXPECT_EQ(played[1].controlMode, FullScreenMovieControlMode::Hidden);
    Handheld::ClearPlayedMovies();
    EXPECT_TRUE(Handheld::playedMovies().empty());
}

TEST_F(ApplicationTest, DebugLinesGoToTheWorldsLog) {
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // An engine error is logged under its own type name, while a standard exception appears under
    // the general name Exception. Both come out at error level.
    Debug::LogException(FormatError("bad row"));
    Debug::LogException(std::runtime_error("plain"));
    EXPECT_EQ(logs, (std::vector<std::string>{"log: hello", "warning: careful", "error: broken",
                                              "error: FormatError: bad row", "error: Exception: plain"}));
}

}  // namespace
}  // namespace engine
