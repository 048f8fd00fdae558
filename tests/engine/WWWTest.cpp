/*
 * Drives WWW requests against a local file server, scripted peers and files on disk, and checks
 * the body, headers, progress and error text they end with. Transfers advance through
 * WWW::PumpAll(), which serves the live requests together, so a typical test creates a request,
 * pumps until isDone() and then reads the results. The fixture gives each test its own directory
 * and a server over it. The limit and stall tests use peers that send fixed bytes instead, and the
 * stall test steps a manual clock rather than waiting out the window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/bundles/AssetBundle.h"
#include "engine/objects/Errors.h"
#include "engine/io/WWW.h"
#include "engine/io/WWWForm.h"
#include "engine/objects/Clock.h"
#include "engine/objects/World.h"
#include "support/HostilePeer.h"
#include "support/HttpFileServer.h"
#include "support/PumpRequests.h"
#include "support/RefusingPort.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::HostilePeer;
using testing_support::HttpFileServer;
using testing_support::PumpUntilDone;

// The stream is a temporary, destroyed at the end of its statement, so the bytes are written out
// and the file closed before a request can ask for it. Binary mode keeps line breaks and NULs as
// given.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class WWWTest : public ::testing::Test {
protected:
    // Declared before the server, which is built from its path; members are destroyed in reverse
    // order, so the server stops before its directory goes.
    testing_support::TempDir dir;
    HttpFileServer server{dir.path()};
};

TEST_F(WWWTest, GetDeliversTheFileWithItsHeaders) {
    // The explicit length, 5 + 1 + 5 = 11, carries the NUL and the text after it, which shows that
    // the body is not cut like a C string.
    WriteFile(dir.path() / "files/hello.txt", std::string("hello\0world", 11));
    WWW request(server.Url("/files/hello.txt"));
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(request.text(), "");

    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.bytes(), std::string("hello\0world", 11));
    EXPECT_EQ(request.progress(), 1.0f);
    // Header names are looked up in lower case, but the status line is kept under the upper-case
    // key STATUS.
    EXPECT_EQ(request.responseHeaders().at("content-length"), "11");
    EXPECT_EQ(request.responseHeaders().at("STATUS"), "HTTP/1.1 200 OK");
    EXPECT_EQ(request.url(), server.Url("/files/hello.txt"));
    EXPECT_EQ(server.RequestCount("/files/hello.txt"), 1);
}

// A large body is taken a share at a time, so no single frame copies it all.
TEST_F(WWWTest, ALargeBodyArrivesWholeOverSeveralPumps) {
    std::string body(3 << 20, '\0');
    // The product alone repeats every 256 bytes; adding i >> 12 shifts the pattern by one every
    // 4096 bytes, so neighbouring 4 KiB blocks differ and a lost or swapped one breaks the
    // comparison.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 131 + (i >> 12));
    WriteFile(dir.path() / "large.bin", body);
    WWW request(server.Url("/large.bin"));
    int pumps = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
        WWW::PumpAll();
        ++pumps;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the socket fills between frames
    }
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), "");
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 3 MiB.
    EXPECT_TRUE(request.bytes() == body);
    // 3 MiB is twelve quarters of a MiB; the bound is 11 because each pump may run over its share
    // by a chunk.
    EXPECT_GE(pumps, 11) << "at most a quarter MiB (and one chunk) a pump";
}

TEST_F(WWWTest, ProgressClimbsToOne) {
    WriteFile(dir.path() / "big.bin", std::string(4 << 20, 'x'));
    WWW request(server.Url("/big.bin"));
    float last = 0.0f;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
        WWW::PumpAll();
        EXPECT_GE(request.progress(), last);
        last = request.progress();
    }
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.progress(), 1.0f);
    EXPECT_EQ(request.bytes().size(), std::size_t{4 << 20});
}

TEST_F(WWWTest, HttpErrorStatusGivesTheEngineText) {
    struct Case {
        const char* path;
        int status;  // 0: no override, the file is simply missing
        const char* error;
    };
    const Case cases[] = {
        {"/missing.bundle", 0, "404 Not Found"},
        {"/forbidden", 403, "403 Forbidden"},
        {"/broken", 500, "500 Internal Server Error"},
        {"/busy", 503, "503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        // The override must be in place before the pump sends the request; with status 0 the
        // server answers for the absent file by itself.
        if (c.status)
            server.SetStatus(c.path, c.status);
        WWW request(server.Url(c.path));
        ASSERT_TRUE(PumpUntilDone(request)) << c.path;
        EXPECT_EQ(request.error(), c.error) << c.path;
        EXPECT_EQ(request.assetBundle(), nullptr) << c.path;
    }
}

TEST_F(WWWTest, RefusedConnectionGivesAnError) {
    const testing_support::RefusingPort refusing;
    WWW request("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/x");
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_NE(request.error().find("connect"), std::string::npos) << request.error();
    EXPECT_EQ(request.text(), "");
}

TEST_F(WWWTest, PostedBytesAndHeadersArrive) {
    // 5 + 1 + 1 + 6 = 13 bytes. The NUL and the 0xff show that the body is posted as raw bytes,
    // not as text.
    const std::string body("<xml>\0\xff</xml>", 13);
    WWW request(server.Url("/pay"), body, {{"Content-Type", "text/xml"}, {"X-Sign", "abc"}});
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), "ok");

    auto received = server.LastRequest("/pay");
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.headers["content-type"], "text/xml");
    EXPECT_EQ(received.headers["x-sign"], "abc");
}

TEST_F(WWWTest, HeaderWithLineBreakIsRefused) {
    // The line break would end X-A and begin a second header, X-B. The constructor throws, so
    // unlike a failed transfer this does not show up in error().
    EXPECT_THROW(WWW(server.Url("/pay"), "x", {{"X-A", "1\r\nX-B: 2"}}), ArgumentError);
}

TEST_F(WWWTest, FieldOnlyFormIsUrlEncoded) {
    WWWForm form;
    // '&' and '=' separate fields in this encoding, so the value comes back whole only if they are
    // escaped on the way out.
    form.AddField("name", "a b&c=d");
    form.AddField("count", 5);
    WWW request(server.Url("/form"), form);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.error(), "");

    auto received = server.LastRequest("/form");
    EXPECT_EQ(received.headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(received.fields["name"], "a b&c=d");
    EXPECT_EQ(received.fields["count"], "5");
}

TEST_F(WWWTest, FormWithBinaryDataIsMultipart) {
    // The CR LF and the two hyphens resemble the start of a multipart delimiter, so the content
    // survives only if the parts are split at the full boundary.
    const std::string blob("\x89PNG\0\r\n--", 10);
    WWWForm form;
    form.AddField("user", "kim");
    form.AddBinaryData("shot", blob, "shot.png", "image/png");
    WWW request(server.Url("/upload"), form);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.error(), "");

    auto received = server.LastRequest("/upload");
    // rfind with position 0 tests for a prefix; the boundary that follows is left open.
    EXPECT_EQ(received.headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(received.fields["user"], "kim");
    // Asserted first because operator[] below would insert an empty entry for a missing file.
    ASSERT_EQ(received.files.count("shot"), 1u);
    EXPECT_EQ(received.files["shot"].fileName, "shot.png");
    EXPECT_EQ(received.files["shot"].contentType, "image/png");
    EXPECT_EQ(received.files["shot"].content, blob);
}

TEST_F(WWWTest, FileAddressIsReadOnTheFirstPump) {
    WriteFile(dir.path() / "local dir/data.txt", "from disk");
    // The directory name on disk has a real space; the address carries it as %20, so the path must
    // be unescaped before the file is opened.
    WWW request("file://" + (dir.path() / "local%20dir/data.txt").string());
    EXPECT_FALSE(request.isDone());
    WWW::PumpAll();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.text(), "from disk");

    WWW missing("file://" + (dir.path() / "nothing.txt").string());
    WWW::PumpAll();
    ASSERT_TRUE(missing.isDone());
    EXPECT_NE(missing.error().find("nothing.txt"), std::string::npos) << missing.error();
}

// A refused scheme finishes the request in its constructor: isDone() holds without a pump, and the
// reason is in error() rather than thrown. The empty address takes the same path.
TEST_F(WWWTest, OtherSchemesAreRefused) {
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://h/", "no-scheme-at-all", ""}) {
        WWW request(url);
        EXPECT_TRUE(request.isDone()) << url;
        EXPECT_NE(request.error().find("only http, https and file"), std::string::npos) << url;
    }
}

TEST_F(WWWTest, DisposeCancelsARunningTransfer) {
    server.SetDelay("/slow", std::chrono::seconds(10));
    WWW request(server.Url("/slow"));
    // One pump gets the transfer going, and the ten-second delay keeps it unfinished, so Dispose()
    // acts on a running request.
    WWW::PumpAll();
    request.Dispose();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), WWW::kDisposedError);
    EXPECT_EQ(request.text(), "");
    WWW::PumpAll();  // the cancelled transfer is gone from the pump
}

TEST_F(WWWTest, DestroyingARunningRequestLeavesTheOthersWorking) {
    server.SetDelay("/slow", std::chrono::seconds(10));
    WriteFile(dir.path() / "fast.txt", "fast");
    // Held by pointer so that it can be destroyed in mid-transfer while the other request lives
    // on.
    auto slow = std::make_unique<WWW>(server.Url("/slow"));
    WWW fast(server.Url("/fast.txt"));
    WWW::PumpAll();
    slow.reset();
    ASSERT_TRUE(PumpUntilDone(fast));
    EXPECT_EQ(fast.text(), "fast");
}

TEST_F(WWWTest, TransferTimeOutIsAnError) {
    // The time-outs are static and shared by later tests. The request keeps those in force when it
    // is constructed, so the defaults are restored at once, ahead of the assertion that could
    // leave the test early.
    WWW::SetTimeouts(5, 0.3);
    server.SetDelay("/slow", std::chrono::seconds(10));
    WWW request(server.Url("/slow"));
    WWW::SetTimeouts(WWW::kDefaultConnectSeconds, WWW::kDefaultTransferSeconds);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
}

TEST_F(WWWTest, BodyThatIsNoBundleGivesNullAndAnError) {
    WriteFile(dir.path() / "plain.txt", "just text");
    WWW request(server.Url("/plain.txt"));
    ASSERT_TRUE(PumpUntilDone(request));
    // The transfer itself succeeded, so the error is still empty here; it is the assetBundle()
    // call below that tries the body and sets it. The order of these checks matters.
    ASSERT_EQ(request.error(), "");
    EXPECT_EQ(request.assetBundle(), nullptr);
    EXPECT_NE(request.error().find("not an asset bundle"), std::string::npos) << request.error();
}

std::string PeerUrl(const HostilePeer& peer) { return "http://127.0.0.1:" + std::to_string(peer.Port()) + "/data"; }

// A body above the request's limit fails at once, whether its length is
// announced (4 GiB, which once grew the client to gigabytes until the
// transfer time-out) or it passes the limit as it comes (chunked without end).
TEST_F(WWWTest, ABodyAboveTheLimitFailsAtOnce) {
    struct TCase {
        const char* what;
        std::string head;
        std::string flood;  // sent over and over after the head
        const char* error;
    };
    // The announced length fails from the header alone. In the other case 1000 is hexadecimal for
    // the 4096 bytes that follow, so 256 chunks fill the 1 MiB limit exactly and the next one
    // passes it.
    const TCase cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n", "x",
         "announces 4294967296 bytes, above the limit of 1048576"},
        {"chunked without end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "1000\r\n" + std::string(4096, 'x') + "\r\n", "passed the limit of 1048576 bytes"},
    };
    for (const TCase& c : cases) {
        HostilePeer peer = HostilePeer::Floods(c.flood, c.head);
        WWW request(PeerUrl(peer));
        // Set before the first pump, so the limit holds before any of the body is taken; 1 << 20
        // is the 1048576 named in the expected errors.
        request.SetMaxBytes(1 << 20);
        // Well within the transfer time-out that a body growing without a
        // limit would run into; the chunked body's megabyte takes a loaded
        // machine a moment to pass.
        ASSERT_TRUE(PumpUntilDone(request, std::chrono::seconds(30))) << c.what;
        EXPECT_NE(request.error().find(c.error), std::string::npos) << c.what << ": " << request.error();
        EXPECT_LE(request.bytes().size(), std::size_t{1} << 20) << c.what;
    }
    // A local file is held to the limit too; one within it arrives whole.
    WriteFile(dir.path() / "big.txt", std::string(100, 'b'));
    WWW over("file://" + (dir.path() / "big.txt").string());
    // 99 and 100 bracket the 100-byte file: the limit is inclusive, so a body of exactly that size
    // passes.
    over.SetMaxBytes(99);
    WWW within("file://" + (dir.path() / "big.txt").string());
    within.SetMaxBytes(100);
    WWW::PumpAll();
    EXPECT_NE(over.error().find("holds 100 bytes, above the limit of 99"), std::string::npos) << over.error();
    EXPECT_EQ(within.error(), "");
    EXPECT_EQ(within.bytes().size(), 100u);
}

// A server that accepts and never answers, or trickles, no longer holds a
// request for the whole transfer time-out: a window (on the world's clock)
// that brings fewer than the minimum bytes fails it; a window that brings
// enough starts the next one.
TEST_F(WWWTest, ATransferThatStallsFailsOnTheWorldsClock) {
    ManualClock clock;
    // Built on the manual clock and destroyed before it. No later line names the world, yet it has
    // to stay in scope, since its clock is the one that times the stall window.
    World world(clock);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
    struct TCase {
        const char* what;
        std::string sent;    // then silence
        double survives;     // seconds on the clock at which the request still runs
        double failsBy;      // ... and by which it has failed
    };
    // Each case is checked 0.1 s before its deadline and again on it. The third sends enough in
    // the first window to earn a second, which stays silent, so it fails at twice the span. The
    // announced 100000 bytes keep the bodies from completing.
    const TCase cases[] = {
        {"accepts and never answers", "", WWW::kDefaultStallSeconds - 0.1, WWW::kDefaultStallSeconds},
        // A byte a second: one window brings 15 bytes.
        {"trickles", head + std::string(15, 't'), WWW::kDefaultStallSeconds - 0.1, WWW::kDefaultStallSeconds},
        {"a window's worth, then silence", head + std::string(WWW::kDefaultStallMinBytes, 'm'),
         2 * WWW::kDefaultStallSeconds - 0.1, 2 * WWW::kDefaultStallSeconds},
    };
    for (const TCase& c : cases) {
        HostilePeer peer = HostilePeer::SendsThenHolds(c.sent);
        // The clock runs on from case to case, so the times in the table count from here.
        const double start = clock.Now();
        WWW request(PeerUrl(peer));
        // The loopback connect and bytes take real time (a few milliseconds).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The connection advances only while pumping, so waiting and pumping alternate. The manual
        // clock stands still meanwhile, and none of this real time counts towards the stall
        // window.
        while (!peer.WaitForClient(std::chrono::milliseconds(1)) && std::chrono::steady_clock::now() < until)
            WWW::PumpAll();
        ASSERT_TRUE(peer.WaitForClient(std::chrono::milliseconds(0))) << c.what;
        while (peer.BytesSent() < c.sent.size() && std::chrono::steady_clock::now() < until) WWW::PumpAll();
        // BytesSent() speaks for the peer's side only; these pumps give the client time to read
        // what was sent before the clock moves.
        for (int i = 0; i < 20; ++i) {
            WWW::PumpAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Past the first window for the third case, which is then still running.
        for (double at = WWW::kDefaultStallSeconds; at < c.survives; at += WWW::kDefaultStallSeconds) {
            // Advance() takes a step, not a time; subtracting Now() turns the target into the
            // distance still to go.
            clock.Advance(start + at - clock.Now());
            WWW::PumpAll();
        }
        clock.Advance(start + c.survives - clock.Now());
        WWW::PumpAll();
        EXPECT_FALSE(request.isDone()) << c.what << ": " << request.error();
        // Moves the last 0.1 s onto the deadline; a single pump there must be enough to fail the
        // request.
        clock.Advance(start + c.failsBy - clock.Now());
        WWW::PumpAll();
        ASSERT_TRUE(request.isDone()) << c.what;
        EXPECT_NE(request.error().find("stalled"), std::string::npos) << c.what << ": " << request.error();
    }
}

}  // namespace
}  // namespace engine
