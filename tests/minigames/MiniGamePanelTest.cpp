// The mini-game host: opening a kind from the built-in resources or, when
// the prefab is not loaded, from its bundle; the game attached by its class;
// a hidden game ended and the panel reset; the result reported as the local
// player's event token with the saved music playing again.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../widgets/WidgetsFixture.h"
#include "assets/sound/CSoundManager.h"
#include "core/CManagerHub.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "minigames/CMiniGamePanel.h"
#include "minigames/IMiniGame.h"
#include "support/TempDir.h"

class CTestMiniGame : public engine::MonoBehaviour, public IMiniGame {
    ENGINE_COMPONENT(CTestMiniGame, engine::MonoBehaviour)
public:
    void TogglePause() override {
        ++paused;
        // Counted twice: the static counter can still be read after the panel has destroyed this
        // object.
        ++pausesSeen;
    }
    void Restart() override { ++restarted; }
    void Close() override { ++closed; }
    int paused = 0;
    int restarted = 0;
    int closed = 0;
    // Outlives the game's object, which the panel destroys.
    static inline int pausesSeen = 0;
};
// The prefabs and the kind table name the class as a string, which this registration resolves.
ENGINE_REGISTER(CTestMiniGame);

namespace {

constexpr const char* kLoadedPrefab = "TestGameLoaded";
constexpr const char* kBundledPrefab = "TestGameBundled";
constexpr const char* kBarePrefab = "TestGameBare";

// Each row gives the kind, the prefab, the game class and two places for a support component the
// instance must have, with an empty string for none. Kind 1 uses the second place and kind 2 the
// first.
constexpr CMiniGamePanel::TKindRow kTestKinds[] = {
    {1, kLoadedPrefab, "CTestMiniGame", "", "BoxCollider"},
    {2, kBundledPrefab, "CTestMiniGame", "AudioSource", ""},
    {3, kBarePrefab, "CTestMiniGame", "", ""},
};

// With withGame false the component list is empty, which gives a valid prefab without a game.
std::string GamePrefab(const std::string& name, bool withGame) {
    return R"({"name": ")" + name + R"(", "components": [)" + (withGame ? R"({"type": "CTestMiniGame"})" : "") +
           "]}";
}

}  // namespace

class MiniGamePanelTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        hub = MakeHub();
        panel = hub->GetMiniGamePanel();
        ASSERT_NE(panel, nullptr) << "the hub's creation rows make the panel";
        // Replaces the panel's kinds before anything opens. The table is a constant of this file,
        // so it outlives the panel.
        panel->SetKinds(kTestKinds);
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        events.resize(2);
        // The ids are the report codes the tests use, so a reported code belongs to an installed
        // event.
        events[0].Id = 70;
        events[1].Id = 71;
        manager->InstallEvents(2, &events);
        sound = CSoundManager::Get();
        ASSERT_NE(sound, nullptr);
        // The loaded kinds' prefabs sit in a resources folder of their own.
        previousRoot = engine::Resources::root();
        std::filesystem::create_directories(resources.path() / "UI");
        // The prefab of kind 2 is left out on purpose: not finding it here is what sends the panel
        // to the bundle. Each temporary stream closes at the end of its statement, so the files
        // are complete before the root changes.
        std::ofstream(resources.path() / "UI" / (std::string(kLoadedPrefab) + ".prefab"))
            << GamePrefab(kLoadedPrefab, true);
        std::ofstream(resources.path() / "UI" / (std::string(kBarePrefab) + ".prefab"))
            << GamePrefab(kBarePrefab, false);
        // Switched last, so whatever the hub and the managers loaded above came from the former
        // root.
        engine::Resources::SetRoot(resources.path());
    }
    void TearDown() override { engine::Resources::SetRoot(previousRoot); }

    // Null with no game open, and also if the game is of another class.
    CTestMiniGame* Game() const { return dynamic_cast<CTestMiniGame*>(panel->GetGame()); }

    CManagerHub* hub = nullptr;
    CMiniGamePanel* panel = nullptr;
    CEventManager* manager = nullptr;
    CSoundManager* sound = nullptr;
    std::vector<TEventContent> events;
    testing_support::TempDir resources;
    std::filesystem::path previousRoot;
};

TEST_F(MiniGamePanelTest, ALoadedPrefabOpensAtOnceWithItsGameAndSupport) {
    // Set before the opening, which is the moment the panel notes the music to return to.
    sound->SetCurrentMusicName("town");
    panel->SetReportCode(70);
    panel->Open(1);
    // No frame has run: a prefab from the resources opens within the call.
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(panel->GetKind(), 1);
    EXPECT_EQ(panel->GetSavedMusic(), "town");
    engine::GameObject* instance = panel->GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->GetComponent<engine::BoxCollider>(), nullptr) << "the kind's support when missing";

    // A second opening while it runs starts nothing but reads the music again.
    sound->SetCurrentMusicName("minigame");
    panel->Open(3);
    EXPECT_EQ(panel->GetKind(), 1);
    EXPECT_EQ(panel->GetInstance(), instance);
    EXPECT_EQ(panel->GetSavedMusic(), "minigame");

    // Command A reaches the game as a restart and command B as a close. The test game just counts
    // its close, so it is still there to be asked.
    panel->RunCommandA();
    panel->RunCommandB();
    EXPECT_EQ(Game()->restarted, 1);
    EXPECT_EQ(Game()->closed, 1);
}

TEST_F(MiniGamePanelTest, KindsOutsideTheTableOpenNothing) {
    struct Case {
        std::int32_t kind;
        bool logged;
    };
    // None of these has a row. For 0 and 6 the panel logs a line, while 7 and 40 are passed over
    // silently; in neither case does it keep the kind.
    const Case cases[] = {{0, true}, {6, true}, {7, false}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        panel->Open(c.kind);
        EXPECT_EQ(panel->GetKind(), 0);
        EXPECT_EQ(panel->GetInstance(), nullptr);
        EXPECT_EQ(HasLine(std::string(CMiniGamePanel::kNoKindLine) + std::to_string(c.kind)), c.logged);
    }
}

TEST_F(MiniGamePanelTest, AMissingPrefabComesFromItsBundleAndOpensByName) {
    WritePrefabBundle(kBundledPrefab, GamePrefab(kBundledPrefab, true));
    panel->Open(2);
    // While the bundle is on its way the panel already holds the kind but has no game yet.
    EXPECT_EQ(panel->GetGame(), nullptr);
    EXPECT_EQ(panel->GetKind(), 2);
    ASSERT_EQ(mc->GetWaitingBundles(), std::vector<std::string>{kBundledPrefab});
    ASSERT_TRUE(FramesUntil([&] { return panel->GetGame() != nullptr; }));
    // A search from the end limited to position 0 is a test for the beginning of the name, so a
    // suffix on the instance's name does no harm.
    EXPECT_EQ(panel->GetInstance()->name().rfind(kBundledPrefab, 0), 0u);
    // The prefab carries nothing but the game, so the audio source was added from the kind's row.
    EXPECT_NE(panel->GetInstance()->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_TRUE(mc->GetWaitingBundles().empty());
}

TEST_F(MiniGamePanelTest, ABundleWithoutThePrefabResetsThePanel) {
    // Kind 2's bundle is not on the server: the request fails.
    panel->SetReportCode(71);
    panel->Open(2);
    ASSERT_EQ(panel->GetKind(), 2);
    // The failed request itself frees the panel; nothing in the test closes it. The report code
    // goes too, so it cannot reach a later game.
    ASSERT_TRUE(FramesUntil([&] { return panel->GetKind() == 0; }));
    EXPECT_EQ(panel->GetReportCode(), 0);
    EXPECT_EQ(panel->GetGame(), nullptr);
}

TEST_F(MiniGamePanelTest, APrefabWithoutTheGameClassResets) {
    panel->SetReportCode(70);
    // The prefab is found, but without the game class, so the panel undoes the opening before the
    // call returns.
    panel->Open(3);
    EXPECT_EQ(panel->GetGame(), nullptr);
    EXPECT_EQ(panel->GetKind(), 0);
    EXPECT_EQ(panel->GetReportCode(), 0);
    EXPECT_EQ(panel->GetInstance(), nullptr);
}

TEST_F(MiniGamePanelTest, AHiddenGameIsEndedAndTheResultOutlivesTheReset) {
    sound->SetCurrentMusicName("town");
    panel->SetReportCode(71);
    // The counter is static and may hold counts from earlier tests.
    CTestMiniGame::pausesSeen = 0;
    panel->Open(1);
    CTestMiniGame* game = Game();
    ASSERT_NE(game, nullptr);
    engine::GameObject* instance = panel->GetInstance();
    // Differs from the music saved at the opening, so the return to "town" below can come only
    // from the report.
    sound->SetCurrentMusicName("minigame");

    // The game reports as it closes: the code goes to the event manager as a token.
    panel->ReportResult(1);
    EXPECT_EQ(sound->GetCurrentMusicName(), "town");
    ASSERT_EQ(manager->GetRunner()->GetReportedEvents().size(), 1u);
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents().back(), 71);

    // This hides the object and no more; the panel notices in its next update and ends the game
    // there.
    panel->SetGameVisible(false);
    EXPECT_FALSE(instance->activeSelf());
    Frame();
    EXPECT_EQ(CTestMiniGame::pausesSeen, 1) << "ended before its object goes";
    EXPECT_EQ(panel->GetGame(), nullptr);
    EXPECT_EQ(panel->GetKind(), 0);
    // The running result is cleared with the game, but the last kind and result are kept for
    // whoever asks later.
    EXPECT_EQ(panel->GetResult(), 0);
    EXPECT_EQ(panel->GetLastKind(), 1);
    EXPECT_EQ(panel->GetLastResult(), 1);
    // The instance is given one more frame to go, after the panel has already let go of the game.
    Frame();
    EXPECT_EQ(panel->GetInstance(), nullptr);
    panel->ClearLast();
    EXPECT_EQ(panel->GetLastKind(), 0);
    EXPECT_EQ(panel->GetLastResult(), 0);
}

TEST_F(MiniGamePanelTest, CommandsWithNoGameChangeNothing) {
    // The idle line is checked with the debug flag on. The flag is global, so it is set back at
    // the end.
    AppGlobals::SetDebugFlag(1);
    panel->SetGameVisible(true);
    panel->RunCommandA();
    EXPECT_TRUE(HasLine(std::string(CMiniGamePanel::kIdleLine)));
    EXPECT_TRUE(panel->IsIdle(false));
    AppGlobals::SetDebugFlag(0);
}

TEST_F(MiniGamePanelTest, TheIdlePanelSleepsAndAGameHiddenLaterIsStillEndedInThatFrame) {
    Frame();
    // With nothing to watch, the panel's update is not run each frame.
    EXPECT_TRUE(panel->updateAsleep()) << "no game";
    panel->Open(1);
    ASSERT_NE(Game(), nullptr);
    Frames(2);
    EXPECT_TRUE(panel->updateAsleep()) << "a shown game";
    EXPECT_NE(panel->GetGame(), nullptr);

    CTestMiniGame::pausesSeen = 0;
    // Hidden behind the panel's back, not through SetGameVisible. The sleeping update must still
    // be woken in time to end the game within the one frame that follows.
    panel->GetInstance()->SetActive(false);
    Frame();
    EXPECT_EQ(CTestMiniGame::pausesSeen, 1);
    EXPECT_EQ(panel->GetGame(), nullptr);
    EXPECT_EQ(panel->GetKind(), 0);
}
