/*
 * Checks how Resources turns a path without extension into an asset, and when that asset is read,
 * shared or released. A fresh folder of small files is built for each test and set as the
 * process-wide root, which the destructor clears again. The tests then load through the cache and
 * use pointer identity to tell a cached asset from one read anew.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/bundles/Prefab.h"
#include "engine/objects/Errors.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // The root is a subfolder, so that secret.txt can lie beside it: inside the temporary
        // directory, yet outside what Load may reach. Each temporary stream closes at the end of
        // its statement, so the contents are on disk before a test loads them.
        std::filesystem::create_directories(root() / "Tables");
        std::ofstream(root() / "Tables/items.txt") << "1\tsword";
        std::ofstream(root() / "Tables/config.json") << "{\"a\":1}";
        std::ofstream(root() / "Tables/blob.bytes") << std::string("\0\1", 2);
        std::ofstream(dir.path() / "secret.txt") << "outside";
        Resources::SetRoot(root());
    }
    ~ResourcesTest() override { Resources::SetRoot({}); }
    std::filesystem::path root() const { return dir.path() / "resources"; }

    testing_support::TempDir dir;
};

TEST_F(ResourcesTest, PathsLeaveOutTheExtension) {
    auto items = Resources::Load<TextAsset>("Tables/items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->name(), "items");
    EXPECT_EQ(items->text(), "1\tsword");
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/config")->text(), "{\"a\":1}");
    EXPECT_EQ(Resources::Load<TextAsset>("Tables/blob")->bytes(), std::string("\0\1", 2));

    EXPECT_EQ(Resources::Load("Tables/items.txt"), nullptr);
    // A missing file or a type that doesn't match gives null; a path leading outside the root
    // throws instead.
    EXPECT_EQ(Resources::Load("Tables/weapons"), nullptr);
    EXPECT_EQ(Resources::Load("Tables/items", "Prefab"), nullptr);
}

TEST_F(ResourcesTest, LoadsAreCachedByPath) {
    auto first = Resources::Load("Tables/items");
    EXPECT_EQ(Resources::Load("Tables/items"), first);
    EXPECT_EQ(Resources::Load("Tables/items", TextAsset::kTypeName), first);
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefused) {
    // Both links have harmless-looking paths under the root, so checking the text for ".." would
    // miss them: "up/secret" resolves to secret.txt beside the root.
    std::filesystem::create_symlink(dir.path() / "secret.txt", root() / "Tables/link.txt");
    std::filesystem::create_directory_symlink(dir.path(), root() / "up");
    for (const char* path : {"../secret", "Tables/../../secret", "/etc/passwd", "Tables\\..\\..\\secret",
                             "Tables/link", "up/secret", ""}) {
        EXPECT_THROW(Resources::Load(path), ArgumentError) << path;
    }
}

TEST_F(ResourcesTest, UnloadUnusedAssetsReleasesWhatNobodyHolds) {
    auto held = Resources::Load("Tables/items");
    // The returned pointer dies with this statement, leaving the cache as the sole owner; Ref
    // observes the object without keeping it alive.
    Ref<Object> dropped = Resources::Load("Tables/config").get();
    ASSERT_TRUE(dropped);
    // The count belongs to the class and may include earlier sweeps, so the difference is
    // compared.
    const auto before = Resources::unloadUnusedAssetsCount();

    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), before + 1);
    EXPECT_FALSE(dropped);  // released: its handle reads null
    EXPECT_EQ(Resources::cachedCount(), 1u);
    EXPECT_EQ(Resources::Load("Tables/items"), held);
}

TEST_F(ResourcesTest, PrefabsStayCachedThroughASweepOfUnusedAssets) {
    std::filesystem::create_directories(root() / "UI");
    std::ofstream(root() / "UI/unit.prefab") << R"({"name": "unit"})";
    const Object* first = Resources::Load<Prefab>("UI/unit").get();
    ASSERT_NE(first, nullptr);
    Resources::UnloadUnusedAssets();
    // Not read from the file again: the next battle's units come from the same template.
    std::filesystem::remove(root() / "UI/unit.prefab");
    EXPECT_EQ(Resources::Load<Prefab>("UI/unit").get(), first);
}

TEST_F(ResourcesTest, UnloadAssetMakesTheNextLoadReadAgain) {
    auto first = Resources::Load<TextAsset>("Tables/items");
    Resources::UnloadAsset(first.get());
    std::ofstream(root() / "Tables/items.txt") << "2\tshield";
    auto second = Resources::Load<TextAsset>("Tables/items");
    // While first is held its address can't be reused, so a different pointer proves a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), "2\tshield");
    EXPECT_EQ(first->text(), "1\tsword");  // the holder's copy stays usable
}

}  // namespace
}  // namespace engine
