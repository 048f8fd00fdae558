// Kind 3 from the sample content: the seven holes, the countdown before
// play, the chain's scoring, the bad mole's cost, the rising pace and the
// result at the end.

#include <optional>
#include <string>
#include <string_view>

#include "ArcadeFixture.h"
#include "engine/gui/GUI.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/gui/GuiState.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Random.h"
#include "minigames/CMiniGameD.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIButtonMessage.h"

// Plays the mole game through the panel and checks its scoring, clock and closing. Moles are put
// up by hand with Raise and struck with Hit, so the scoring checks don't depend on which moles the
// game spawns by chance. StartPlay has to come first where a test needs a running clock, since an
// opened game stays idle until its restart. The final result is read from the panel once Ended has
// seen the game close.
class MoleGameTest : public ArcadeFixture {
protected:
    // The seed is set before Open, so that random draws made from the opening onward repeat from
    // run to run. A failed ASSERT in SetUp keeps the test body from running, so the tests may use
    // game without a null check.
    void SetUp() override {
        ArcadeFixture::SetUp();
        engine::Random::InitState(67);
        game = Open<CMiniGameD>(3);
        ASSERT_NE(game, nullptr);
    }
    // The restart, then the countdown's four seconds until the clock runs.
    void StartPlay() {
        game->Restart();
        // On return at least one frame of play has already been taken off the clock, so callers
        // can't expect exactly kPlaySeconds.
        ASSERT_TRUE(FramesUntil([&] { return game->GetTimeLeft() < CMiniGameD::kPlaySeconds; }));
    }

    CMiniGameD* game = nullptr;
};

TEST_F(MoleGameTest, BuildsSevenHolesOfEachSpriteAndNumberedHitAreas) {
    ASSERT_EQ(game->GetSceneObjectCount(), 46u);
    // Sprites lie in blocks of one kind, indexed by block start plus hole. Holes count from 0, so
    // kBadUp + 4 is the object named BadUp4.
    engine::GameObject* holeFour = game->GetSceneObject(CMiniGameD::kBadUp + 4);
    ASSERT_NE(holeFour, nullptr);
    EXPECT_EQ(holeFour->name(), "BadUp4");
    EXPECT_EQ(holeFour->transform()->localPosition(), engine::Vector3(240, 45, 0));
    auto* area = CCommonUtil::FindChildComponent<UIButtonMessage>(game->gameObject(), "HitArea2");
    ASSERT_NE(area, nullptr);
    // The value carried by the button message matches the number in the object's name, which ties
    // a tap to its hole.
    EXPECT_EQ(area->value, 2);
    EXPECT_EQ(area->transform()->localPosition(), engine::Vector3(-240, 0, -1));
    EXPECT_FALSE(game->IsPlaying()) << "the game waits for its restart";
    // Five seconds outlast the four-second countdown, so a clock that started by itself on opening
    // would show here.
    Seconds(5.0);
    EXPECT_EQ(game->GetTimeLeft(), CMiniGameD::kPlaySeconds);
}

TEST_F(MoleGameTest, TheClockRunsOnlyAfterTheCountdown) {
    game->Restart();
    Seconds(3.5);
    EXPECT_EQ(game->GetTimeLeft(), CMiniGameD::kPlaySeconds);
    // StartPlay restarts a second time in the middle of the countdown, so the countdown must also
    // work when begun anew.
    StartPlay();
}

TEST_F(MoleGameTest, AChainOfThreeGoodHitsScoresThreeHundredSixty) {
    StartPlay();
    for (std::int32_t hole : {0, 1, 2}) {
        game->Raise(hole, CMiniGameD::kGood);
        game->Hit(hole);
    }
    // The total fits steps that grow by 10 along the chain: 110 + 120 + 130 = 360.
    EXPECT_EQ(game->GetScore(), 360);
    EXPECT_EQ(game->GetChain(), 3);
    game->Hit(0);
    EXPECT_EQ(game->GetScore(), 360) << "a mole already hit scores nothing";
    EXPECT_EQ(game->GetChain(), 0) << "and breaks the chain";
    // 360 + 110 = 470 shows that the step went back to its first value along with the chain; a
    // fourth hit at the same growth would have given 500.
    game->Raise(3, CMiniGameD::kGood);
    game->Hit(3);
    EXPECT_EQ(game->GetScore(), 470) << "a new chain starts at 110";
    game->Hit(5);
    EXPECT_EQ(game->GetChain(), 0) << "an empty hole breaks the chain";
}

TEST_F(MoleGameTest, ABadMoleCostsAHundredButNeverBelowZero) {
    StartPlay();
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // 60 - 100 is held at 0, 100 - 100 lands on 0 by itself, and 250 - 100 leaves 150.
    const Case cases[] = {{60, 0}, {100, 0}, {250, 150}};
    std::int32_t hole = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        game->SetScore(c.before);
        game->Raise(hole, CMiniGameD::kBad);
        game->Hit(hole);
        EXPECT_EQ(game->GetScore(), c.after);
        EXPECT_EQ(game->GetChain(), 0);
        EXPECT_TRUE(game->IsLeaving(hole));
        // The mole just hit is still leaving its hole, so the next case takes a fresh one.
        ++hole;
    }
}

TEST_F(MoleGameTest, AHitWhilePausedStillScores) {
    StartPlay();
    game->Raise(6, CMiniGameD::kGood);
    game->TogglePause();
    // Read after the pause is set, so the comparison below can be exact.
    const float time = game->GetTimeLeft();
    Seconds(1.0);
    EXPECT_EQ(game->GetTimeLeft(), time) << "the clock stops while paused";
    game->Hit(6);
    EXPECT_EQ(game->GetScore(), 110);
}

TEST_F(MoleGameTest, AMoleStaysThenLeavesAndFreesItsHole) {
    StartPlay();
    game->Raise(3, CMiniGameD::kGood);
    EXPECT_TRUE(game->IsUp(3));
    ASSERT_TRUE(FramesUntil([&] { return game->IsLeaving(3); }));
    // Index 3 with no block offset is the up sprite of the good mole in hole 3.
    EXPECT_FALSE(game->GetSceneObject(3)->activeSelf()) << "the up sprite goes as the mole leaves";
    // Leaving and being gone are separate stages: the hole is free only once IsUp turns false.
    ASSERT_TRUE(FramesUntil([&] { return !game->IsUp(3); }));
}

TEST_F(MoleGameTest, ThePaceRisesAsTheClockRunsDown) {
    StartPlay();
    // The tolerances allow for the play time StartPlay has already used.
    EXPECT_NEAR(game->GetBadChance(), 0.0f, 0.01f);
    EXPECT_NEAR(game->GetStayTime(), 2.1f, 0.01f);
    game->SetTimeLeft(1.0f);
    // Chance and stay time are read after a frame, which lets the game work them out from the new
    // clock value.
    Frame();
    EXPECT_GT(game->GetBadChance(), 0.48f);
    // Compared without tolerance. The float nearest to 0.7 lies just below it and 0.70000005f is
    // the next one up, so even reordering the game's float arithmetic can fail this line.
    EXPECT_EQ(game->GetStayTime(), 0.70000005f);
    // The timer may pass zero by one frame at most, 1/60 s or about 0.0167.
    EXPECT_GE(game->GetSpawnTimer(), -0.02f);
}

TEST_F(MoleGameTest, ReachingFifteenHundredWinsAndClosesAfterThreeSeconds) {
    struct Case {
        std::int32_t score;
        std::int32_t result;
    };
    // The two scores sit on either side of the bar: 1500 itself wins, 1490 does not.
    for (const Case c : {Case{1500, 1}, Case{1490, 0}}) {
        SCOPED_TRACE(c.score);
        // The first case has closed its game, so the second opens another and replaces the old
        // pointer.
        if (!panel->GetGame()) {
            game = Open<CMiniGameD>(3);
            ASSERT_NE(game, nullptr);
        }
        StartPlay();
        game->SetScore(c.score);
        // Less than one frame of 1/60 s, so the clock runs out in the next frame.
        game->SetTimeLeft(0.01f);
        ASSERT_TRUE(FramesUntil([&] { return !game->IsPlaying(); }));
        EXPECT_EQ(game->IsWon(), c.result == 1);
        for (std::int32_t hole = 0; hole < CMiniGameD::kHoleCount; ++hole) EXPECT_FALSE(game->IsHit(hole));
        Seconds(2.9);
        EXPECT_NE(panel->GetGame(), nullptr);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(panel->GetLastKind(), 3);
        EXPECT_EQ(panel->GetLastResult(), c.result);
    }
}

TEST_F(MoleGameTest, TheDebugOverlayShowsTheValuesAndTheHolesOnlyWhenSet) {
    // Returns a copy of the first draw call whose text starts as given. The list covers the
    // current frame only, so a test must run a frame after a change before it looks.
    const auto find = [](std::string_view start) -> std::optional<engine::GuiDrawCall> {
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.text.starts_with(start)) return d;
        return std::nullopt;
    };
    // The overlay's background is recognised by its size of 220 by 180.
    const auto box = [] {
        for (const auto& d : engine::GUI::DrawnThisFrame())
            if (d.kind == engine::GuiDrawKind::Box && d.rect.width == 220.0f && d.rect.height == 180.0f) return true;
        return false;
    };
    // One good hit gives the overlay values to show: score 110, an active chain and a set flag for
    // hole 2.
    StartPlay();
    game->Raise(2, CMiniGameD::kGood);
    game->Hit(2);
    Frame();
    EXPECT_FALSE(box());
    EXPECT_FALSE(find(CMiniGameD::kOverlayTitle)) << "the overlay is off unless the prefab sets it";

    game->SetShowDebugOverlay(true);
    Frame();
    EXPECT_TRUE(box());
    EXPECT_TRUE(find(CMiniGameD::kOverlayTitle));
    const auto score = find("score: ");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text, "score: 110");
    // 60 + 4 × 20 = 140, so the score is the fifth line; a line added above it moves this number.
    EXPECT_FLOAT_EQ(score->rect.y, 140.0f) << "one line each 20 units from 60";
    EXPECT_TRUE(find("chain active: True"));
    const auto hit = find("hit:");
    ASSERT_TRUE(hit);
    // Flags run from hole 0 to hole 6, so hole 2 is the third word.
    EXPECT_EQ(hit->text, "hit: False False True False False False False");
}

// Opened as the panel opens it, before the main camera: a tap on each hole
// reaches its hit area.
TEST_F(MoleGameTest, EveryHitAreaStandsBeforeTheCamera) {
    engine::Camera* cam = MakeUiCameraObject()->GetComponent<engine::Camera>();
    const engine::Vector3 at = game->transform()->localPosition();
    // Only the depth changes. It decides whether the hit areas lie in front of the camera, and the
    // test would prove nothing about real play at another depth.
    game->transform()->set_localPosition({at.x, at.y, CMiniGamePanel::kSpawnZ});
    for (std::int32_t hole = 0; hole < CMiniGameD::kHoleCount; ++hole) {
        SCOPED_TRACE(hole);
        auto* area = CCommonUtil::FindChildComponent<engine::BoxCollider>(game->gameObject(),
                                                                          "HitArea" + std::to_string(hole));
        ASSERT_NE(area, nullptr);
        // The centre goes to the screen and back out as a ray, the way a tap travels. The ray must
        // meet this very area, so one covered by another collider fails.
        const engine::Vector3 screen = cam->WorldToScreenPoint(area->bounds().center);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit));
        EXPECT_EQ(hit.gameObject(), area->gameObject());
    }
}
