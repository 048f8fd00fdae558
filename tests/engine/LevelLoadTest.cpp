/*
 * Checks how scenes are listed, loaded and built. The fixture fills the static SceneList with two
 * small documents, and LevelProbe components write their lifecycle messages into one list, whose
 * order the tests compare. A load is only a request: the current scene stays until the next frame,
 * which swaps the objects and updates the level number and name. Requests for unknown levels are
 * logged and dropped, and a document that cannot be read leaves the scene as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/bundles/SceneDocument.h"
#include "engine/bundles/SceneList.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// Notes the lifecycle messages it gets, in one list for the whole test.
class LevelProbe : public MonoBehaviour {
    ENGINE_COMPONENT(LevelProbe, MonoBehaviour)
public:
    // Shared by all probes, because those built from a scene document are never handed to the
    // test. While it is null, messages are dropped.
    static inline std::vector<std::string>* events = nullptr;
    std::shared_ptr<AsyncOperation> awaited;
    Ref<GameObject> partner;
    bool resumed = false;
    int levelSeenOnResume = -1;

    // Takes the level number at the moment of resuming, which shows whether the new level was
    // already in place when the wait ended.
    Routine AwaitLoad() {
        co_await awaited;
        resumed = true;
        levelSeenOnResume = Application::loadedLevel();
    }

protected:
    void Note(const std::string& what) {
        if (events) events->push_back(what + " " + name());
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnLevelWasLoaded(int level) override { Note("Loaded" + std::to_string(level)); }
};

}  // namespace

ENGINE_REGISTER(LevelProbe);
// Lets a scene document set partner under "fields", where the value is the path of an object.
ENGINE_FIELDS(LevelProbe, ENGINE_FIELD(partner));

namespace {

class LevelLoadTest : public testing_support::WorldFixture {
protected:
    LevelLoadTest() {
        LevelProbe::events = &events;
        // The list is static and would otherwise still hold entries from elsewhere. The order of
        // adding gives the indices the tests use: Start is 0 and Game is 1.
        SceneList::Clear();
        SceneList::Add("Start", SceneDocument::Parse("Start", R"({"objects": [{"name": "Boot"}]})"));
        SceneList::Add("Game", SceneDocument::Parse("Game", R"({"objects": [
            {"name": "Hub", "components": [{"type": "LevelProbe"}],
             "children": [{"name": "Panel", "components": [{"type": "LevelProbe"}]}]},
            {"name": "Sky", "active": false, "components": [{"type": "LevelProbe"}]}]})"));
    }
    ~LevelLoadTest() override {
        // The events list goes before the base fixture does, so the pointer is cleared first; a
        // message sent while the fixture is taken down then finds null and not a dead list.
        LevelProbe::events = nullptr;
        SceneList::Clear();
    }

    std::vector<std::string> events;
};

TEST_F(LevelLoadTest, LoadLevelReplacesTheSceneButKeepsSurvivors) {
    GameObject* kept = GameObject::Create("Controller");
    kept->AddComponent<LevelProbe>();
    Object::DontDestroyOnLoad(kept);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<GameObject> doomed = GameObject::Create("Old");
    doomed->AddComponent<LevelProbe>();
    Frame();
    // Drops the messages from setting up, so the list below holds only what the load causes.
    events.clear();

    EXPECT_EQ(Application::loadedLevel(), 0);
    EXPECT_EQ(Application::loadedLevelName(), "Start");
    Application::LoadLevel(1);
    // The load happens at the start of the next frame.
    EXPECT_TRUE(Application::isLoadingLevel());
    EXPECT_TRUE(doomed);

    Frame();
    EXPECT_FALSE(Application::isLoadingLevel());
    EXPECT_FALSE(doomed);
    EXPECT_EQ(GameObject::Find("Controller"), kept);
    ASSERT_NE(GameObject::Find("Hub"), nullptr);
    EXPECT_NE(GameObject::Find("Hub/Panel"), nullptr);
    EXPECT_EQ(GameObject::Find("Sky"), nullptr);  // built switched off
    EXPECT_EQ(Application::loadedLevel(), 1);
    EXPECT_EQ(Application::loadedLevelName(), "Game");
    // The old objects go first, then the new ones wake, parent before child. The loaded message
    // reaches the survivor before the newcomers, and Start comes last. Controller gets no second
    // Awake, and Sky, being inactive, gets no message.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy Old", "Awake Hub", "Awake Panel", "Loaded1 Controller",
                                                "Loaded1 Hub", "Loaded1 Panel", "Start Hub", "Start Panel"}));
}

TEST_F(LevelLoadTest, LoadsByNameAndLogsUnknownLevels) {
    Application::LoadLevel("Game");
    Frame();
    EXPECT_NE(GameObject::Find("Hub"), nullptr);

    Application::LoadLevel("Nowhere");
    Application::LoadLevel(7);
    // A refused request leaves nothing pending, so the next frame keeps Hub and level 1.
    EXPECT_FALSE(Application::isLoadingLevel());
    Frame();
    EXPECT_TRUE(Logged("Level 'Nowhere' couldn't be loaded because it is not in the scene list"));
    EXPECT_TRUE(Logged("Level 7 couldn't be loaded"));
    EXPECT_NE(GameObject::Find("Hub"), nullptr);
    EXPECT_EQ(Application::loadedLevel(), 1);
}

TEST_F(LevelLoadTest, ACoroutineAwaitsAnAsyncLoad) {
    GameObject* kept = GameObject::Create("Controller");
    auto* probe = kept->AddComponent<LevelProbe>();
    // The coroutine belongs to this object, so it must survive the load in order to resume.
    Object::DontDestroyOnLoad(kept);
    Frame();

    probe->awaited = Application::LoadLevelAsync(Application::loadedLevel() + 1);
    probe->StartCoroutine(probe->AwaitLoad());
    EXPECT_FALSE(probe->awaited->isDone());
    EXPECT_EQ(probe->awaited->progress(), 0.0f);
    EXPECT_TRUE(Application::isLoadingLevel());

    // One frame both finishes the load and resumes the waiting coroutine, which already sees level
    // 1.
    Frame();
    EXPECT_TRUE(probe->awaited->isDone());
    EXPECT_EQ(probe->awaited->progress(), 1.0f);
    EXPECT_TRUE(probe->resumed);
    EXPECT_EQ(probe->levelSeenOnResume, 1);
    EXPECT_NE(GameObject::Find("Hub"), nullptr);
}

TEST_F(LevelLoadTest, AnUnreadableLevelLeavesTheSceneInPlace) {
    // Adding a path does not read it, so the missing file comes to light only when the level is
    // loaded.
    int broken = SceneList::Add("Broken", dataDir.path() / "missing.scene.json");
    Ref<GameObject> current = GameObject::Create("Current");
    auto operation = Application::LoadLevelAsync(broken);
    Frame();
    // The operation is done even though the load failed, so a coroutine awaiting it would not wait
    // forever. Success has to be judged by the loaded level.
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(current);
    EXPECT_EQ(Application::loadedLevel(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LoadLevel"), std::string::npos);
}

TEST_F(LevelLoadTest, SceneReferencesStartAtARootName) {
    SceneList::Add("Linked", SceneDocument::Parse("Linked", R"({"objects": [
        {"name": "Left", "children": [{"name": "Hand"}]},
        {"name": "Right", "components": [{"type": "LevelProbe", "fields": {"partner": "Left/Hand"}}]},
        {"name": "Lost", "components": [{"type": "LevelProbe", "fields": {"partner": "Hand"}}]}]})"));
    // Index 2 comes after the fixture's two scenes. Build returns only root objects, in document
    // order: three here, although Hand is a fourth object.
    std::vector<GameObject*> built = SceneList::DocumentOf(2)->Build();
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0]->name(), "Left");
    EXPECT_EQ(built[1]->GetComponent<LevelProbe>()->partner.get(), built[0]->transform()->Find("Hand")->gameObject());
    // Hand exists, but only below Left, and a path has to begin at a root. The field stays null
    // and the problem is logged, while the rest of the scene is still built.
    EXPECT_EQ(built[2]->GetComponent<LevelProbe>()->partner.get(), nullptr);
    EXPECT_TRUE(Logged("scene 'Linked': object 'Lost': component LevelProbe: field 'partner': no object at 'Hand'"));
}

TEST_F(LevelLoadTest, TheSceneListFileNamesDocumentsBesideIt) {
    auto folder = dataDir.path() / "scenes";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "scenes.json")
        << R"({"scenes": [{"name": "First", "document": "First.scene.json"}, {"name": "Second", "document": "Second.scene.json"}]})";
    std::ofstream(folder / "First.scene.json") << R"({"name": "First", "objects": [{"name": "Root"}]})";
    std::ofstream(folder / "Second.scene.json") << R"({"objects": [{"name": "Arena"}]})";
    SceneList::Load(folder / "scenes.json");
    // Loading replaces the list: the fixture's two scenes are gone, otherwise the count would be
    // 4.
    EXPECT_EQ(SceneList::count(), 2);
    EXPECT_EQ(SceneList::IndexOf("Second"), 1);
    EXPECT_EQ(SceneList::NameOf(0), "First");
    // An index past the end gives an empty name and no error.
    EXPECT_EQ(SceneList::NameOf(5), "");

    Application::LoadLevel("Second");
    Frame();
    EXPECT_NE(GameObject::Find("Arena"), nullptr);

    // Each text breaks one rule: a document path may not climb out of the list's folder or be
    // absolute, every scene needs a document, the "scenes" key must be there, and the text must be
    // JSON. A file that is absent is an IOError instead.
    for (const char* text : {R"({"scenes": [{"name": "Up", "document": "../secret.json"}]})",
                             R"({"scenes": [{"name": "Abs", "document": "/etc/passwd"}]})",
                             R"({"scenes": [{"name": "NoDoc"}]})", R"({"levels": []})", "not json"}) {
        std::ofstream(folder / "bad.json") << text;
        EXPECT_THROW(SceneList::Load(folder / "bad.json"), FormatError) << text;
    }
    EXPECT_EQ(SceneList::count(), 2);  // a bad list leaves the old one
    EXPECT_THROW(SceneList::Load(folder / "none.json"), IOError);
}

TEST_F(LevelLoadTest, TheShippedFirstSceneLoads) {
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    ASSERT_NE(content, nullptr) << "CLIENT_CONTENT_DIR is not set";
    std::filesystem::path folder = std::filesystem::path(content) / "scenes";
    SceneList::Load(folder / "scenes.json");
    ASSERT_GE(SceneList::count(), 1);
    EXPECT_FALSE(SceneList::DocumentOf(0)->objects().empty());
    Application::LoadLevel(0);
    Frame();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The game's classes are not in the engine's own suite: only they are skipped.
    for (const auto& line : logs) EXPECT_NE(line.find("no component class"), std::string::npos) << line;
    // The name has to come from the list just loaded, not from the fixture's Start, which had the
    // same index 0.
    EXPECT_EQ(Application::loadedLevelName(), SceneList::NameOf(0));
    EXPECT_NE(engine::GameObject::Find("MainController"), nullptr);
}

}  // namespace
}  // namespace engine
