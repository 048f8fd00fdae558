// Kind 6 from the sample content: the restart's countdown, the falling
// items, the figure's collector and its score, the stun, the result, and
// the game-wide item lists that must not keep the objects of a game gone.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ArcadeFixture.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiState.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "engine/objects/Transform.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "minigames/CMiniGameC.h"
#include "minigames/CMiniGameCCollector.h"

// Plays the catching game as opened by the panel: SetUp opens kind 6, StartPlay restarts it and
// waits until the first item falls, and the tests then spawn items, hand them to the collector or
// let frames move them. The figure, the item and popup lists, the score and the stun are static
// members of CMiniGameC, so tests read and set them without the game object, and entries could
// reach from one game into the next. The result of a finished game is read from the panel, since
// the game itself is destroyed by then.
class CatchingGameTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        // A fixed seed makes the random spawns the same on each run. It is set before the game
        // opens, so draws made while opening are covered too.
        engine::Random::InitState(67);
        game = Open<CMiniGameC>(6);
        ASSERT_NE(game, nullptr);
        collector = CMiniGameC::Player->GetComponent<CMiniGameCCollector>();
        ASSERT_NE(collector, nullptr);
    }
    void StartPlay() {
        game->Restart();
        // Waits for the first item rather than for a fixed time, so callers start with the
        // countdown over and at least one entry in the list.
        ASSERT_TRUE(FramesUntil([&] { return !CMiniGameC::FallingItems.empty(); }));
    }
    // A falling item of that kind, as the spawn makes it.
    engine::GameObject* ItemOfKind(std::size_t kind) {
        // The spawn picks the kind itself, so this spawns until the wanted one comes up. The
        // misses stay in the list, which is why callers take its size after this call. Null means
        // 200 spawns without a hit.
        for (int i = 0; i < 200; ++i) {
            game->SpawnItem();
            // A spawn appends, so the newest item is the last entry.
            engine::GameObject* go = CMiniGameC::FallingItems.back().object.get();
            if (go && go->name() == CMiniGameC::kItemNames[kind]) return go;
        }
        return nullptr;
    }

    CMiniGameC* game = nullptr;
    CMiniGameCCollector* collector = nullptr;
};

TEST_F(CatchingGameTest, NothingFallsBeforeTheRestartAndItsCountdown) {
    Seconds(5.0);
    EXPECT_TRUE(CMiniGameC::FallingItems.empty());
    game->Restart();
    Seconds(3.5);
    EXPECT_TRUE(CMiniGameC::FallingItems.empty()) << "the countdown runs first";
    // Restarts once more, so the countdown begins anew and is waited out here.
    StartPlay();
}

TEST_F(CatchingGameTest, ACatchAddsTheValueWithinZeroTo999AndTakesOnlyThatItem) {
    StartPlay();
    struct Case {
        std::int32_t before;
        std::size_t kind;
        std::int32_t after;
    };
    // Kind 2 is worth 3: 0 becomes 3, and 998 + 3 = 1001 is held at 999. Kind 0 is worth 1 and
    // cannot lift 999. Kind 3 leaves 0 at 0.
    const Case cases[] = {{0, 2, 3}, {998, 2, 999}, {999, 0, 999}, {0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        CMiniGameC::Score = c.before;
        engine::GameObject* item = ItemOfKind(c.kind);
        ASSERT_NE(item, nullptr);
        // Taken after the item is made, because the search for its kind may have added others.
        const std::size_t listed = CMiniGameC::FallingItems.size();
        collector->Catch(item);
        EXPECT_EQ(CMiniGameC::Score, c.after);
        // Checked without a frame in between: the catch itself takes the entry out of the list.
        EXPECT_EQ(CMiniGameC::FallingItems.size(), listed - 1);
        EXPECT_TRUE(collector->IsHit());
    }
    engine::GameObject* stranger = engine::GameObject::Create("Stranger");
    CMiniGameC::Score = 5;
    collector->Catch(stranger);
    EXPECT_EQ(CMiniGameC::Score, 5) << "an object of no item name is ignored";
}

TEST_F(CatchingGameTest, AWorthlessItemStunsForOneSecondAndASecondDoesNotLengthenIt) {
    StartPlay();
    collector->Catch(ItemOfKind(3));
    EXPECT_TRUE(CMiniGameC::IsHurt);
    Seconds(0.5);
    // The first stun runs from 0 to 1 second and this catch comes at 0.5. If it started the time
    // again, the stun would last until 1.5; instead it still holds at 0.95 and is over at 1.05.
    collector->Catch(ItemOfKind(3));
    Seconds(0.45);
    EXPECT_TRUE(CMiniGameC::IsHurt);
    Seconds(0.1);
    EXPECT_FALSE(CMiniGameC::IsHurt);
    collector->Catch(ItemOfKind(0));
    EXPECT_FALSE(CMiniGameC::IsHurt) << "a value of 1 only gains";
}

TEST_F(CatchingGameTest, TwoItemsLeavingTheBottomTogetherAreBothRemoved) {
    StartPlay();
    game->TogglePause();
    // Emptied so that the count below covers just the items spawned from here on.
    CMiniGameC::FallingItems.clear();
    engine::GameObject* first = ItemOfKind(0);
    engine::GameObject* second = ItemOfKind(1);
    ASSERT_TRUE(first && second);
    first->transform()->set_localPosition({0, -10000, 0});
    second->transform()->set_localPosition({50, -10000, 0});
    const std::size_t listed = CMiniGameC::FallingItems.size();
    game->TogglePause();
    Frame();
    // Two items leave, and the same frame may spawn a new one: from 5 listed, 3 or 4 remain.
    // Removing just one of the pair could also give 4, so the loop below looks for both by
    // address.
    EXPECT_LE(CMiniGameC::FallingItems.size(), listed - 1);
    for (const TFallingItem& item : CMiniGameC::FallingItems) {
        // The pointers are only compared, not followed, as their objects may be destroyed by now.
        EXPECT_NE(item.object.get(), first);
        EXPECT_NE(item.object.get(), second);
    }
}

TEST_F(CatchingGameTest, ItemsGoneElsewhereAreDroppedAndTheGameGoingEmptiesTheLists) {
    StartPlay();
    engine::GameObject* item = ItemOfKind(1);
    // A copy of a list entry whose object is about to go: its reference turns empty, while the 2
    // stays.
    const TFallingItem held{engine::Ref<engine::GameObject>(item), 2};
    engine::Object::DestroyImmediate(item);
    CMiniGameC::CollectItem(held);  // the popup shows, nothing else is touched
    Frame();
    // One frame is enough for the game to drop entries whose object was destroyed by someone else.
    for (const TFallingItem& entry : CMiniGameC::FallingItems) EXPECT_TRUE(entry.object);
    game->Restart();
    // The restart empties the list at once, with no frame needed.
    EXPECT_TRUE(CMiniGameC::FallingItems.empty());

    StartPlay();
    collector->Catch(ItemOfKind(0));
    // Both lists must hold something before the close, or finding them empty afterwards would
    // prove nothing.
    ASSERT_FALSE(CMiniGameC::FallingItems.empty());
    ASSERT_FALSE(CMiniGameC::ScorePopups.empty());
    game->Close();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(CMiniGameC::FallingItems.empty()) << "no entry outlives the destroyed game";
    EXPECT_TRUE(CMiniGameC::ScorePopups.empty());
    // The old pointer went with the destroyed game, so it is taken anew, and a second game must
    // start normally after the first.
    game = Open<CMiniGameC>(6);
    ASSERT_NE(game, nullptr);
    StartPlay();
}

TEST_F(CatchingGameTest, ThirtyPointsWinAndTheGameClosesThreeSecondsAfterTheEnd) {
    struct Case {
        std::int32_t score;
        std::int32_t result;
    };
    // The two sides of the limit: 30 is a win and reports 1, 29 is a loss and reports 0.
    for (const Case c : {Case{30, 1}, Case{29, 0}}) {
        SCOPED_TRACE(c.score);
        // The first case ends with its game destroyed, so the second has to open another.
        if (!panel->GetGame()) {
            game = Open<CMiniGameC>(6);
            ASSERT_NE(game, nullptr);
        }
        StartPlay();
        // With no item left in the air, a late catch is less likely to turn 29 into a win.
        CMiniGameC::FallingItems.clear();
        CMiniGameC::Score = c.score;
        game->SetTimeLeft(1);
        ASSERT_TRUE(FramesUntil([&] { return !game->IsPlaying(); }));
        EXPECT_EQ(game->IsWon(), c.result == 1);
        // Nearly three seconds after the end the game is still there; Ended then waits for the
        // panel to remove it.
        Seconds(2.9);
        EXPECT_NE(panel->GetGame(), nullptr);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(panel->GetLastKind(), 6);
        EXPECT_EQ(panel->GetLastResult(), c.result);
    }
}

TEST_F(CatchingGameTest, TheArrowKeysWalkTheFigureWithinItsBounds) {
    StartPlay();
    engine::Transform* figure = CMiniGameC::Player->transform();
    input->KeyDown(engine::KeyCode::LeftArrow);
    // Long enough to reach the left bound and keep pushing against it.
    Seconds(20.0);
    input->KeyUp(engine::KeyCode::LeftArrow);
    const float bound = static_cast<float>(game->GetHalfWidth());
    EXPECT_LT(figure->localPosition().x, -bound + 1.0f);
    // The figure may pass the bound by up to one step. With a half width of 300 and a step of 4,
    // it has to end between -304 and -299.
    EXPECT_GE(figure->localPosition().x, -bound - game->GetWalkStep().x);
}

TEST_F(CatchingGameTest, TheFigureWalksTowardsThePointerAndTheOverlayShowsTheSteering) {
    // The texts of the boxes drawn in the current frame, in drawing order; the checks below rely
    // on that order.
    const auto boxes = [] {
        std::vector<std::string> texts;
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.kind == engine::GuiDrawKind::Box) texts.push_back(d.text);
        return texts;
    };
    StartPlay();
    engine::Transform* figure = CMiniGameC::Player->transform();
    // Halved as an integer before the cast, the same middle the overlay is expected to print.
    const float half = static_cast<float>(engine::Screen::width() / 2);
    // The pointer 200 right of the middle: the figure walks until it is within 10 of it.
    input->Move({half + 200.0f, 100.0f});
    Seconds(10.0);
    // The figure stops once inside the dead zone, and its last step may carry it a little further,
    // hence both are allowed.
    EXPECT_NEAR(figure->localPosition().x, 200.0f, CMiniGameC::kPointerDeadZone + game->GetWalkStep().x);
    EXPECT_TRUE(boxes().empty()) << "the overlay is off unless the prefab sets it";

    game->SetShowDebugOverlay(true);
    // The figure stands near 200 and the pointer is now at -300 from the middle, so it has to
    // steer left.
    input->Move({half - 300.0f, 100.0f});
    Frame();
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], fmt::format("{}", half - 300.0f));
    EXPECT_EQ(shown[1], std::to_string(engine::Screen::width() / 2));
    EXPECT_EQ(shown[2], CMiniGameC::kLeftPressedText);
}

// Opened as the panel opens it: an item falling onto the figure touches it
// and is caught, its value added; one falling beside it is not.
TEST_F(CatchingGameTest, AnItemFallingOntoTheFigureIsCaught) {
    const engine::Vector3 at = game->transform()->localPosition();
    game->transform()->set_localPosition({at.x, at.y, CMiniGamePanel::kSpawnZ});
    StartPlay();
    CMiniGameC::Score = 0;
    engine::GameObject* item = ItemOfKind(2);
    ASSERT_NE(item, nullptr);
    const engine::Vector3 figure = CMiniGameC::Player->transform()->position();
    const engine::Vector3 spawned = item->transform()->position();
    // Placed 80 above the figure in world coordinates, with the depth the spawn gave it, so
    // falling alone has to bring the two together.
    item->transform()->set_position({figure.x, figure.y + 80.0f, spawned.z});
    engine::GameObject* aside = ItemOfKind(0);
    ASSERT_NE(aside, nullptr);
    aside->transform()->set_position({figure.x + 200.0f, figure.y + 80.0f, spawned.z});
    // References turn empty when their object is destroyed, so they can be tested after the catch,
    // when the raw pointer can no longer be used.
    const engine::Ref<engine::GameObject> watched(item);
    const engine::Ref<engine::GameObject> missed(aside);
    EXPECT_TRUE(FramesUntil([&] { return !watched; }, std::chrono::seconds(2)));
    // The score began at 0, so a catch of the item beside the figure would show here as a higher
    // sum.
    EXPECT_EQ(CMiniGameC::Score, CMiniGameC::kItemScores[2]) << "only the item that touched the figure";
    EXPECT_TRUE(missed);
}
