/*
 * Runs bundle downloads end to end against a local HTTP server and a cache folder in a temporary
 * directory. Publish writes a bundle where the server finds it, LoadText requests it by address
 * and version, pumps until it is done and waits for the cache's write, and the tests then read the
 * server's request count to tell a cached answer from a fetched one. Damage is put into the cached
 * file or into the served one; the first must lead to a new fetch, the second to an error with
 * nothing kept.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/io/Caching.h"
#include "engine/io/TextAsset.h"
#include "engine/io/WWW.h"
#include "support/HttpFileServer.h"
#include "support/PumpRequests.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing_support::PumpUntilDone;

class CachingTest : public testing_support::WorldFixture {
protected:
    // The cache root is static state, so it is set for each test here and cleared in the
    // destructor, whose body runs before dir is destroyed.
    CachingTest() {
        std::filesystem::create_directories(dir.path() / "served");
        Caching::SetCacheRoot(dir.path() / "cache");
    }
    ~CachingTest() override { Caching::SetCacheRoot({}); }

    // The path has to start with a slash: substr(1) drops it, because joining an absolute path
    // would replace the folder, and /tables.bundle would be written at the root instead of in
    // served.
    void Publish(const std::string& path, const std::string& text) {
        BundleWriter writer;
        writer.Add("versions", TextAsset::kTypeName, text);
        writer.SetMain("versions");
        writer.WriteTo(dir.path() / "served" / path.substr(1));
    }

    // Loads through the cache and answers the main asset's text, once the
    // cache's file is written (the tests read and damage the files themselves).
    std::string LoadText(const std::string& url, int version) {
        auto request = WWW::LoadFromCacheOrDownload(url, version);
        EXPECT_TRUE(PumpUntilDone(*request));
        Caching::WaitForWrites();
        EXPECT_EQ(request->error(), "");
        auto bundle = request->assetBundle();
        // A missing bundle or text comes back as a marker string, so the caller's comparison fails
        // with a readable value instead of a null access.
        if (!bundle)
            return "<no bundle>";
        auto text = std::dynamic_pointer_cast<TextAsset>(bundle->mainAsset());
        return text ? text->text() : "<no text>";
    }

    testing_support::TempDir dir;
    // Declared after dir, whose path it uses: members are built in this order and destroyed in
    // reverse, so the server goes before its folder does.
    testing_support::HttpFileServer server{dir.path() / "served"};
};

TEST_F(CachingTest, SecondLoadOfAVersionStaysOffTheNetwork) {
    Publish("/tables.bundle", "tables v3");
    const std::string url = server.Url("/tables.bundle");
    EXPECT_FALSE(Caching::IsVersionCached(url, 3));

    EXPECT_EQ(LoadText(url, 3), "tables v3");
    EXPECT_EQ(server.RequestCount("/tables.bundle"), 1);
    EXPECT_TRUE(Caching::IsVersionCached(url, 3));
    EXPECT_FALSE(Caching::IsVersionCached(url, 4));

    auto cached = WWW::LoadFromCacheOrDownload(url, 3);
    // Even a cached version is not finished inside the call; it completes in a pump, and a single
    // one is enough here.
    EXPECT_FALSE(cached->isDone());
    WWW::PumpAll();
    ASSERT_TRUE(cached->isDone());
    EXPECT_EQ(cached->error(), "");
    ASSERT_NE(cached->assetBundle(), nullptr);
    EXPECT_EQ(cached->assetBundle()->Load<TextAsset>("versions")->text(), "tables v3");
    EXPECT_EQ(server.RequestCount("/tables.bundle"), 1);
}

TEST_F(CachingTest, NewVersionReplacesTheOld) {
    const std::string url = server.Url("/tables.bundle");
    Publish("/tables.bundle", "old");
    EXPECT_EQ(LoadText(url, 1), "old");
    // Taken now to check that the file itself disappears, not just the cache's answer about
    // version 1.
    const auto oldFile = Caching::FileFor(url, 1);
    EXPECT_TRUE(std::filesystem::exists(oldFile));

    Publish("/tables.bundle", "new");
    EXPECT_EQ(LoadText(url, 2), "new");
    EXPECT_EQ(server.RequestCount("/tables.bundle"), 2);
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    EXPECT_FALSE(Caching::IsVersionCached(url, 1));
    EXPECT_TRUE(Caching::IsVersionCached(url, 2));
    // Only the new file remains in the address's folder: no temporary left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(Caching::FolderFor(url)))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(CachingTest, CacheFilesAreNamedByHashNotByAddress) {
    Publish("/secret-name.bundle", "x");
    const std::string url = server.Url("/secret-name.bundle?user=me");
    LoadText(url, 7);
    // Recursive, to cover both the address's folder and the file in it.
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path() / "cache")) {
        std::string name = item.path().filename().string();
        EXPECT_EQ(name.find("secret"), std::string::npos) << name;
        EXPECT_EQ(name.find("user"), std::string::npos) << name;
    }
    EXPECT_EQ(Caching::FolderFor(url).filename().string().size(), 40u);
}

TEST_F(CachingTest, FailedOrForeignDownloadsAreNotKept) {
    const std::string missing = server.Url("/missing.bundle");
    auto notFound = WWW::LoadFromCacheOrDownload(missing, 1);
    ASSERT_TRUE(PumpUntilDone(*notFound));
    EXPECT_EQ(notFound->error(), "404 Not Found");
    EXPECT_FALSE(Caching::IsVersionCached(missing, 1));

    std::ofstream(dir.path() / "served/page.html") << "<html>maintenance</html>";
    const std::string page = server.Url("/page.html");
    // The page exists on the server, so the refusal has to come from its content, not from a 404
    // as above.
    auto foreign = WWW::LoadFromCacheOrDownload(page, 1);
    ASSERT_TRUE(PumpUntilDone(*foreign));
    EXPECT_NE(foreign->error().find("not an asset bundle"), std::string::npos) << foreign->error();
    EXPECT_EQ(foreign->assetBundle(), nullptr);
    EXPECT_FALSE(Caching::IsVersionCached(page, 1));
}

TEST_F(CachingTest, DamagedCacheFileIsFetchedAgain) {
    Publish("/tables.bundle", "good");
    const std::string url = server.Url("/tables.bundle");
    LoadText(url, 1);
    // The file keeps its name, so only opening it can show the damage; the second request on the
    // server proves it was fetched anew.
    std::ofstream(Caching::FileFor(url, 1), std::ios::trunc) << "torn";

    EXPECT_EQ(LoadText(url, 1), "good");
    EXPECT_EQ(server.RequestCount("/tables.bundle"), 2);
    EXPECT_TRUE(Caching::IsVersionCached(url, 1));
}

// Every single-bit flip of a cached file that opening alone would not see
// (the archive's directory and manifest intact, an entry's bytes not) is
// caught by the entries' checksums: the file is dropped with a warning and
// fetched again.
TEST_F(CachingTest, EveryFlippedBitOfACachedFileIsCaughtAndFetchedAgain) {
    Publish("/tables.bundle", std::string(300, 'g') + " good tables " + std::string(300, 'h'));
    const std::string url = server.Url("/tables.bundle");
    const std::string good = LoadText(url, 1);
    std::ifstream in(Caching::FileFor(url, 1), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int hidden = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        // One bit per byte, always in a fresh copy, so no damage adds up.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        try {
            AssetBundle::LoadFromMemory(flipped);
        } catch (const FormatError&) {
            continue;  // opening sees this one already
        }
        try {
            // Reached when the flip left the archive openable. If the checksums pass too, the flip
            // harms no entry and is skipped; what throws here is the hidden damage the test is
            // about.
            AssetBundle::LoadFromMemory(flipped)->VerifyEntries();
            continue;  // a byte nothing reads (a time stamp, say)
        } catch (const FormatError&) {
        }
        ++hidden;
        SCOPED_TRACE(at);
        std::ofstream(Caching::FileFor(url, 1), std::ios::binary | std::ios::trunc) << flipped;
        // Cleared so that the warning found below belongs to this flip, not to an earlier one.
        logs.clear();
        const int requests = server.RequestCount("/tables.bundle");
        EXPECT_EQ(LoadText(url, 1), good);
        EXPECT_EQ(server.RequestCount("/tables.bundle"), requests + 1);
        EXPECT_TRUE(Logged("warning: Caching: version 1 of " + url + " is damaged in the cache"));
    }
    // Guards against an empty pass: had every flip been skipped, the checks above would not have
    // run.
    EXPECT_GT(hidden, 0);
}

TEST_F(CachingTest, ADamagedDownloadIsRefusedAndNotKept) {
    Publish("/tables.bundle", std::string(600, 'd'));
    const std::filesystem::path served = dir.path() / "served" / "tables.bundle";
    std::ifstream in(served, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first flip that only the checksums see.
    for (std::size_t at = 0;; ++at) {
        // The loop has no end of its own; running out of bytes fails the test here.
        ASSERT_LT(at, bytes.size());
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        std::shared_ptr<AssetBundle> opened;
        try {
            opened = AssetBundle::LoadFromMemory(flipped);
            opened->VerifyEntries();
        } catch (const FormatError&) {
            // Tells the two throwing calls apart: opened is still null if opening failed, and set
            // if VerifyEntries did, which is the damage wanted.
            if (!opened) continue;
            std::ofstream(served, std::ios::binary | std::ios::trunc) << flipped;
            break;
        }
    }
    const std::string url = server.Url("/tables.bundle");
    auto request = WWW::LoadFromCacheOrDownload(url, 1);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_NE(request->error().find("is damaged"), std::string::npos) << request->error();
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_FALSE(Caching::IsVersionCached(url, 1));
}

// Stores follow one another in order off the frame, and every question to
// the cache answers as if each had finished when it was made.
TEST_F(CachingTest, StoresAnswerAtOnceAndLeaveOneWholeFilePerAddress) {
    Publish("/tables.bundle", "kept");
    const std::string url = server.Url("/tables.bundle");
    std::ifstream in(dir.path() / "served/tables.bundle", std::ios::binary);
    const std::string bundle((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string other = server.Url("/other.bundle");
    for (int version = 1; version <= 20; ++version) {
        // Only version 20 of url is a real bundle; Store takes the fillers as they come, so a load
        // that met an earlier version would fail to open.
        Caching::Store(url, version, version == 20 ? bundle : std::string(64 * 1024, 'x'));
        Caching::Store(other, version, std::string(1000, 'o'));
    }
    // Asked before WaitForWrites, so the answers have to hold while writes may still be under way.
    EXPECT_TRUE(Caching::IsVersionCached(url, 20));
    EXPECT_FALSE(Caching::IsVersionCached(url, 19));
    EXPECT_TRUE(Caching::IsVersionCached(other, 20));
    // The version just stored is read from the cache, not fetched.
    auto request = WWW::LoadFromCacheOrDownload(url, 20);
    ASSERT_TRUE(PumpUntilDone(*request));
    ASSERT_NE(request->assetBundle(), nullptr);
    EXPECT_EQ(request->assetBundle()->Load<TextAsset>("versions")->text(), "kept");
    EXPECT_EQ(server.RequestCount("/tables.bundle"), 0);

    // Needed because the listing below looks at the disk directly, where unfinished writes would
    // show.
    Caching::WaitForWrites();
    for (const std::string& address : {url, other}) {
        std::vector<std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(Caching::FolderFor(address)))
            files.push_back(item.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"20.bundle"}) << address;
    }
    std::ifstream kept(Caching::FileFor(other, 20), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()),
              std::string(1000, 'o'));
}

TEST_F(CachingTest, CleanCacheForgetsEveryVersion) {
    Publish("/a.bundle", "a");
    Publish("/b.bundle", "b");
    LoadText(server.Url("/a.bundle"), 1);
    LoadText(server.Url("/b.bundle"), 1);
    // Two addresses are cached by now, so clearing the folder of just one would not be enough.
    EXPECT_TRUE(Caching::CleanCache());
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/a.bundle"), 1));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/b.bundle"), 1));
}

}  // namespace
}  // namespace engine
