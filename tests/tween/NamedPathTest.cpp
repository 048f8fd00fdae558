/*
 * Checks named tween paths in two places: the registry that finds nodes by name, and the text
 * files that WriteToFile produces and CTweenPathLoader reads. A path registers its name when it
 * wakes, so MakePath fills it in while the object is inactive. The file tests compare exact text
 * and then load it again, and the failure tests separate files that throw from those that simply
 * create nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TweenFixture.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"
#include "tween/CNamedTweenPath.h"
#include "tween/CTweenPathLoader.h"

using engine::GameObject;
using engine::Vector3;

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps each "\n" as one byte on every platform, and the stream closes on return,
    // so the text is on disk before a loader opens it.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace

class NamedPathTest : public TweenTest {
  protected:
    CNamedTweenPath* MakePath(const std::string& name, std::vector<Vector3> nodes) {
        GameObject* go = Make("Path");
        go->SetActive(false);  // so the name is set before the path wakes
        auto* path = go->AddComponent<CNamedTweenPath>();
        path->routeName = name;
        path->nodeList() = std::move(nodes);
        // The size is taken from the path's own list because `nodes` has been moved from. The
        // stored count has to agree with the list.
        path->storedNodeCount = static_cast<int>(path->nodeList().size());
        go->SetActive(true);
        return path;
    }
    std::filesystem::path File(const std::string& name) const { return dataDir.path() / name; }
};

TEST_F(NamedPathTest, PathsAreFoundByNameInAnyLetterCase) {
    MakePath("RiverRoute", {{0, 0, 0}, {1, 2, 3}});
    auto nodes = CNamedTweenPath::NodesOf("riverROUTE");
    ASSERT_TRUE(nodes.has_value());
    EXPECT_EQ(nodes->size(), 2u);
    EXPECT_EQ((*nodes)[1], Vector3(1, 2, 3));
    EXPECT_FALSE(CNamedTweenPath::NodesOf("NoSuchRoute").has_value());
    // The single console line comes from the failed lookup; the successful one logs nothing.
    EXPECT_EQ(console.size(), 1u);
}

TEST_F(NamedPathTest, ADestroyedPathStillAnswersWithTheNodesItHad) {
    CNamedTweenPath* path = MakePath("GoneRoute", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    engine::Object::Destroy(path->gameObject());
    // The frame lets the destruction take effect before the lookup, so the nodes cannot come from
    // a live component.
    Frame();
    // Read through the registry after the component is gone (the sanitizer
    // build would catch a dangling read).
    auto nodes = CNamedTweenPath::NodesOf("goneroute");
    ASSERT_TRUE(nodes.has_value());
    EXPECT_EQ(nodes->size(), 3u);
    EXPECT_EQ((*nodes)[2], Vector3(4, 4, 0));
}

TEST_F(NamedPathTest, TheFirstPathKeepsItsName) {
    MakePath("SharedRoute", {{0, 0, 0}, {1, 0, 0}});
    // This name differs only in letter case and so counts as a duplicate. It is reported as an
    // error, and the lookup still gives (1, 0, 0), not (9, 0, 0).
    MakePath("sharedroute", {{0, 0, 0}, {9, 0, 0}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("same key"), std::string::npos);
    EXPECT_EQ((*CNamedTweenPath::NodesOf("SharedRoute"))[1], Vector3(1, 0, 0));
}

TEST_F(NamedPathTest, RelativePathsRoundTripThroughANodeFile) {
    GameObject* reference = Make("Reference");
    reference->transform()->set_position(Vector3(10, 0, 0));
    CNamedTweenPath* path = MakePath("Relative", {{11, 0, 0}, {12, 1, 0}});
    path->relative = true;
    path->referenceTransform = reference->transform();
    path->WriteToFile(File("relative.txt"));
    // The layout is name, mode, node count, then one node per line. Relative nodes are written
    // minus the reference position: 11 - 10 = 1 and 12 - 10 = 2.
    EXPECT_EQ(engine::FileIO::ReadAll(File("relative.txt")), "Relative\nrelative\n2\n1,0,0\n2,1,0\n");

    GameObject* loaderObject = Make("Loader");
    auto* loader = loaderObject->AddComponent<CTweenPathLoader>();
    // The loader adds its own reference back while reading, so it must be set before LoadFile for
    // 1,0,0 to return as 11,0,0.
    loader->referenceTransform = reference->transform();
    loader->LoadFile(File("relative.txt"));
    auto loaded = loaderObject->GetComponents<CNamedTweenPath>();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->routeName, "Relative");
    EXPECT_EQ(loaded[0]->nodeList()[0], Vector3(11, 0, 0));
    EXPECT_EQ(loaded[0]->nodeList()[1], Vector3(12, 1, 0));

    // Without its reference a path is written in world coordinates.
    path->referenceTransform = nullptr;
    path->WriteToFile(File("world.txt"));
    // The test never clears this flag; writing without a reference does.
    EXPECT_FALSE(path->relative);
    EXPECT_EQ(engine::FileIO::ReadAll(File("world.txt")), "Relative\nabsolute\n2\n11,0,0\n12,1,0\n");
}

TEST_F(NamedPathTest, ANodeFileOfTwoBlocksMakesTwoPathsThatRegisterUnderTheirNames) {
    // The text starts with a UTF-8 byte order mark, which must not become part of the first name
    // or the lookup of "hilla" fails. The last hex escape ends at the H; a name starting with A to
    // F would be swallowed by it.
    WriteText(File("two.txt"), "\xEF\xBB\xBFHillA\nabsolute\n3\n0,0,0\n1,0,0\n2,0.5,0\nHillB\nabsolute\n2\n0,0,0\n0,3,0\n");
    GameObject* loaderObject = Make("Loader");
    auto* loader = loaderObject->AddComponent<CTweenPathLoader>();
    loader->LoadFile(File("two.txt"));
    auto paths = loaderObject->GetComponents<CNamedTweenPath>();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->nodeList().size(), 3u);
    EXPECT_EQ(paths[0]->nodeList()[2], Vector3(2, 0.5f, 0));
    EXPECT_EQ(paths[1]->nodeList().size(), 2u);
    // The names are looked up after a frame, once the loaded paths have had the chance to wake and
    // register.
    Frame();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(CNamedTweenPath::NodesOf("hilla").has_value());
    EXPECT_EQ((*CNamedTweenPath::NodesOf("HILLB"))[1], Vector3(0, 3, 0));
}

TEST_F(NamedPathTest, BadNodeFilesAreFormatErrors) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text breaks one rule of the layout, including a count of 9 with a single node line
    // behind it.
    const Case cases[] = {
        {"negative count", "Loop\nabsolute\n-3\n0,0,0\n"},
        {"count not a number", "Loop\nabsolute\nthree\n0,0,0\n"},
        {"too few parts", "Loop\nabsolute\n1\n0,0\n"},
        {"part not a number", "Loop\nabsolute\n1\n0,x,0\n"},
        {"count beyond the file", "Loop\nabsolute\n9\n0,0,0\n"},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, as opening the stream empties it.
        WriteText(File("bad.txt"), c.text);
        GameObject* loaderObject = Make("Loader");
        auto* loader = loaderObject->AddComponent<CTweenPathLoader>();
        EXPECT_THROW(loader->LoadFile(File("bad.txt")), engine::FormatError) << c.name;
    }
}

TEST_F(NamedPathTest, ShortOrMissingFilesCreateNothing) {
    WriteText(File("short.txt"), "Only\nabsolute\n0\n");
    GameObject* loaderObject = Make("Loader");
    auto* loader = loaderObject->AddComponent<CTweenPathLoader>();
    // A block with zero nodes and a missing file are both passed over quietly; an exception from
    // either would fail the test.
    loader->LoadFile(File("short.txt"));
    loader->LoadFile(File("missing.txt"));
    EXPECT_TRUE(loaderObject->GetComponents<CNamedTweenPath>().empty());
}

TEST_F(NamedPathTest, ANodeFileLargerThanTheLoaderReadsIsNotWritten) {
    CNamedTweenPath* path = MakePath("Long", {{0, 0, 0}, {1, 0, 0}});
    // A small file is written first, so there is earlier content that the refused write could
    // damage.
    path->WriteToFile(File("long.txt"));
    const std::string before = engine::FileIO::ReadAll(File("long.txt"));
    // "0.125,0.125,0.125\n" for each node.
    path->nodeList().assign(CTweenPathLoader::kMaxFileBytes / 18 + 1, Vector3(0.125f, 0.125f, 0.125f));
    path->storedNodeCount = static_cast<int>(path->nodeList().size());
    // A plain try block is used because the message is checked too: it has to name the size limit.
    try {
        path->WriteToFile(File("long.txt"));
        ADD_FAILURE() << "written";
    } catch (const engine::IOError& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(CTweenPathLoader::kMaxFileBytes)), std::string::npos)
            << e.what();
    }
    // The refusal must come before the old file is touched.
    EXPECT_EQ(engine::FileIO::ReadAll(File("long.txt")), before);
}
