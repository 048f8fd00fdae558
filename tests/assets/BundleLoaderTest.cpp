/*
 * Drives the developer's bundle loader through a hand-built screen of labels, sprites and
 * checkboxes, with bundle files written to a temporary data folder. A test sets the debug flag,
 * builds the screen, starts a load or changes the log, and then runs frames until the result
 * shows. Results are read from the loader's lists, from the children of the instance parent and
 * from the label texts. The requests advance only when they are pumped, so waiting for a load
 * means alternating pumps and frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/CBundleLoader.h"
#include "core/AppGlobals.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Url.h"
#include "engine/io/WWW.h"
#include "support/WorldFixture.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

using engine::GameObject;

namespace {

// The pointers stay null until MakeScreen runs, so FramesUntilLogged, which reads logLabel, must
// not be called before it. The test without a screen sets only the loader.
class BundleLoaderTest : public testing_support::WorldFixture {
protected:
    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    UILabel* LabelUnder(GameObject* parent, const std::string& name, const std::string& text = {}) {
        auto* label = Child(parent, name)->AddComponent<UILabel>();
        label->set_text(text);
        return label;
    }

    // The screen as the loader expects it, then the loader itself.
    void MakeScreen(const std::vector<std::string>& parts, const std::string& first, const std::string& second) {
        parent = GameObject::Create(std::string(CBundleLoader::kInstanceParentName));
        GameObject* root = GameObject::Create(std::string(CBundleLoader::kRootName));
        GameObject* log = Child(root, "Log");
        logLabel = LabelUnder(log, "Label");
        // The width the background test builds on: 400 plus a margin of 10 on both sides gives a
        // background 420 wide.
        logLabel->set_lineWidth(400);
        background = Child(log, "Background")->AddComponent<UISprite>();
        urlLabel = LabelUnder(root, "Url");
        Child(root, "Spare")->AddComponent<UISprite>();
        Child(root, "Panel")->AddComponent<UISprite>();
        LabelUnder(Child(root, "FirstChoice"), "Label", first);
        LabelUnder(Child(root, "SecondChoice"), "Label", second);
        GameObject* items = Child(root, "PathParts");
        // Each part becomes one item with a checkbox and a label, and the order here is the order
        // of the folders in the built address. An empty list leaves PathParts without children.
        for (const std::string& part : parts) {
            GameObject* item = Child(items, "Item");
            item->AddComponent<UICheckbox>();
            LabelUnder(item, "Label", part);
        }
        loader = GameObject::Create("Loader")->AddComponent<CBundleLoader>();
    }

    // A bundle file whose main asset is a prefab with a scale of its own.
    std::string WriteBundle(const std::string& folder) {
        engine::BundleWriter writer;
        // The unusual scale serves as a fingerprint: an instance that shows (2, 3, 4) was built
        // from this prefab and kept the prefab's own transform.
        writer.Add("Probe", engine::Prefab::kTypeName, R"({"transform": {"scale": [2, 3, 4]}})");
        writer.SetMain("Probe");
        const auto dir = dataDir.path() / folder;
        std::filesystem::create_directories(dir);
        writer.WriteTo(dir / "probe.bundle");
        return (dir / "probe.bundle").string();
    }

    // Frames with the requests pumped as the client's loop does, until the log shows `text`.
    void FramesUntilLogged(std::string_view text) {
        // Gives up after 1000 frames without failing, so the caller's next checks must notice a
        // load that never finished. If the log already shows the text, no frame runs at all.
        for (int i = 0; i < 1000 && logLabel->text().find(text) == std::string::npos; ++i) {
            engine::WWW::PumpAll();
            Frame();
        }
    }

    // The addresses the log says were requested.
    static std::string SentAddress(const std::string& log) {
        // Returns what stands between the first loading text and the end of its line, or an empty
        // string when the log has no such text. If no line break follows, the length computed from
        // npos is still huge and substr cuts it to the end of the log.
        const std::size_t at = log.find(CBundleLoader::kLoadingText);
        if (at == std::string::npos) return {};
        const std::size_t start = at + CBundleLoader::kLoadingText.size();
        return log.substr(start, log.find('\n', start) - start);
    }

    GameObject* parent = nullptr;
    UILabel* logLabel = nullptr;
    UILabel* urlLabel = nullptr;
    UISprite* background = nullptr;
    CBundleLoader* loader = nullptr;
};

// The same path is loaded twice. Both addresses must start with the escaped path and "?t=", yet
// differ after it, and the second load must destroy the bundle and the instance of the first.
TEST_F(BundleLoaderTest, TwoLoadsOfOneFileSendDifferentAddressesAndKeepOnlyTheSecond) {
    AppGlobals::SetDebugFlag(1);
    MakeScreen({}, "", "");
    const std::string path = WriteBundle("my bundles");
    loader->set_filePath(path);

    loader->LoadFromFile();
    FramesUntilLogged(CBundleLoader::kLoadedText);
    const std::string firstSent = SentAddress(logLabel->text());
    ASSERT_EQ(loader->LoadedBundles().size(), 1u);
    // This shared pointer keeps the first bundle object alive after the loader lets go of it, so
    // that IsDestroyed can still be asked below. The Ref beside it turns false once its object is
    // destroyed, where a plain pointer would dangle.
    std::shared_ptr<engine::AssetBundle> firstBundle = loader->LoadedBundles().front();
    engine::Ref<GameObject> firstInstance = loader->Instances().front();
    ASSERT_TRUE(firstInstance);

    loader->LoadFromFile();
    FramesUntilLogged(CBundleLoader::kLoadedText);
    Frame();
    // SentAddress takes the first loading line it finds, so the comparison below also fails if the
    // line of the first load is still the one found.
    const std::string secondSent = SentAddress(logLabel->text());

    const std::string escaped = "file://" + engine::Url::EscapeUriString(path);
    // Guards the test itself: the space in "my bundles" must really come out as %20 while the
    // slashes stay, or the prefix checks below would prove nothing about escaping.
    EXPECT_NE(escaped.find("my%20bundles/probe.bundle"), std::string::npos) << escaped;
    // A result of 0 from rfind with position 0 means that the text starts with the prefix.
    EXPECT_EQ(firstSent.rfind(escaped + "?t=", 0), 0u) << firstSent;
    EXPECT_EQ(secondSent.rfind(escaped + "?t=", 0), 0u) << secondSent;
    EXPECT_NE(firstSent, secondSent);

    EXPECT_TRUE(firstBundle->IsDestroyed());
    EXPECT_FALSE(firstInstance);
    ASSERT_EQ(loader->LoadedBundles().size(), 1u);
    EXPECT_FALSE(loader->LoadedBundles().front()->IsDestroyed());
    // One child after two loads shows that the second instance replaced the first instead of
    // joining it.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    GameObject* second = parent->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(second->name(), "Probe");
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->localScale(), engine::Vector3(2, 3, 4));
}

TEST_F(BundleLoaderTest, SelectedAddressDropsLineBreaksOfTheChoices) {
    AppGlobals::SetDebugFlag(1);
    MakeScreen({"li\nnux", "ui\n"}, "\nmain", "hd\n\nx");
    // The parts "li\nnux" and "ui\n" become "linux/ui", joined by a slash. The choices "\nmain"
    // and "hd\n\nx" become "main" and "hdx", each put after an underscore.
    const std::string expected = std::string(CBundleLoader::kUrlPrefix) + "linux/ui_main_hdx" +
                                 std::string(CBundleLoader::kUrlSuffix);
    EXPECT_EQ(loader->BuildSelectedUrl(), expected);
    Frame();
    EXPECT_EQ(urlLabel->text(), std::string(CBundleLoader::kUrlLabelPrefix) + expected);
    EXPECT_FALSE(loader->updateAsleep()) << "the view follows the choices";
}

// A run whose content has no loader screen: the view has nothing to follow.
TEST_F(BundleLoaderTest, WithoutItsScreenTheLoaderSleeps) {
    AppGlobals::SetDebugFlag(1);
    loader = GameObject::Create("Loader")->AddComponent<CBundleLoader>();
    Frame();
    EXPECT_TRUE(loader->updateAsleep());
}

TEST_F(BundleLoaderTest, LogBackgroundGrowsByALineHeightPerLineWithinItsMargin) {
    AppGlobals::SetDebugFlag(1);
    MakeScreen({}, "", "");
    std::vector<float> heights;
    for (int line = 0; line < 3; ++line) {
        // The first round logs nothing and measures the untouched log. The line is logged before
        // the frame because the background is resized in the frame, so the heights run 20, 50, 80.
        if (line > 0) loader->Log("line");
        Frame();
        heights.push_back(background->transform()->localScale().y);
        EXPECT_EQ(background->transform()->localScale().x, 400.0f + 2 * 10);
    }
    // The first text is one line: only the margins.
    EXPECT_EQ(heights[0], 2 * 10);
    EXPECT_EQ(heights[1] - heights[0], 30.0f);
    EXPECT_EQ(heights[2] - heights[1], 30.0f);
}

TEST_F(BundleLoaderTest, WithoutTheDebugFlagNothingLoads) {
    AppGlobals::SetDebugFlag(0);
    MakeScreen({}, "", "");
    loader->set_filePath(WriteBundle("off"));
    loader->LoadFromFile();
    loader->LoadFromFile();
    // Ten pumped frames give a load that was wrongly started the time to show up in the lists,
    // under the parent or in the log.
    for (int i = 0; i < 10; ++i) {
        engine::WWW::PumpAll();
        Frame();
    }
    EXPECT_TRUE(loader->LoadedBundles().empty());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(logLabel->text(), "");
    EXPECT_TRUE(loader->updateAsleep());
    // Two refused loads leave a single message, and it goes to the captured log lines, not to the
    // label on the screen.
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.find(CBundleLoader::kNoDebugText) != std::string::npos; }),
              1);
}

}  // namespace
