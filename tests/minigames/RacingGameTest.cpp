// Kind 1 from the sample content: the intro and countdown, the speed and
// distance of the race, crashes and the continue after them, the finish and
// the end of the 30 s, and the obstacles of the lanes.

#include <string>

#include "ArcadeFixture.h"
#include "engine/media/Camera.h"
#include "engine/objects/Random.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "minigames/CMiniGameA.h"
#include "minigames/CMiniGameBall.h"
#include "toolkit/UISprite.h"

// Drives the racing game through the intro, the countdown, the race and its ways of ending. Time
// passes in whole frames of 1/60 s, and the tests steer by moving the pointer, cause crashes
// through the car's hit state, and set the distance to reach the finish quickly. After a crash the
// game passes through kCrashed, a press on the continue sign and a single frame of kCountdown
// before it races again, which Resume walks through. Time and distance carry over such a crash,
// while the speed starts again.
class RacingGameTest : public ArcadeFixture {
  protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        engine::Random::InitState(67);
        // A camera is made only where none is the main one yet.
        if (!engine::Camera::main()) MakeUiCameraObject();
        // The pointer over the road's middle: the car stays in its lane.
        Centre();
        game = Open<CMiniGameA>(1);
        ASSERT_NE(game, nullptr);
    }
    void Centre() {
        input->Move({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    }
    void BeginRace() {
        EXPECT_FALSE(game->IsBegun()) << "the intro waits for its begin button";
        // The intro already has the state kCountdown, so a second of waiting shows that only Begin
        // sets the counting going.
        Seconds(1.0);
        EXPECT_EQ(game->GetState(), CMiniGameA::kCountdown);
        game->Begin();
        ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameA::kRacing; }));
    }
    engine::GameObject* Car() const { return game->GetCar(); }
    // No obstacle reaches a car without its box.
    void NoCrashes() { Car()->GetComponent<engine::BoxCollider>()->set_enabled(false); }
    CMiniGameBall* CarBall() const { return Car()->GetComponent<CMiniGameBall>(); }
    // A touch of the car, as an obstacle's box gives it.
    void HitCar() {
        CarBall()->SetHit(true);
        // The game acts on the hit state in its next frame, so the crash is visible only after
        // this one.
        Frame();
    }
    // After a crash: the crash animation, the continue sign, a press.
    void Resume() {
        ASSERT_EQ(game->GetState(), CMiniGameA::kCrashed);
        // A press counts only once the continue sign is up, so the helper waits for it before
        // pressing.
        ASSERT_TRUE(FramesUntil([&] { return game->GetContinueSign() != nullptr; }));
        PressFrame();
        ASSERT_EQ(game->GetState(), CMiniGameA::kCountdown);
        Frame();
        ASSERT_EQ(game->GetState(), CMiniGameA::kRacing) << "a resumed race needs no new countdown";
    }

    CMiniGameA* game = nullptr;
};

TEST_F(RacingGameTest, TheRaceStartsAfterFourSecondsAndSpeedsUpFromOneToSix) {
    NoCrashes();
    game->Begin();
    Seconds(3.9);
    EXPECT_EQ(game->GetState(), CMiniGameA::kCountdown)
        << "three counts and the GO sign, a second each";
    ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameA::kRacing; }));
    // One frame of racing, after which the speed stands at its starting value.
    Frame();
    EXPECT_FLOAT_EQ(game->GetSpeed(), 1.0f);
    Seconds(3.0);
    // From the first second on the speed equals the seconds raced, so 3 s give 3, and the road's
    // period is then about a third of a second.
    EXPECT_NEAR(game->GetSpeed(), 3.0f, 0.05f);
    EXPECT_NEAR(game->GetRoadPeriod(), 1.0f / game->GetSpeed(), 1e-5f);
    // 60 a second at speed 1 for the first second, then 60 × t: 60 + 240.
    EXPECT_NEAR(game->GetDistance(), 300.0f, 8.0f);
    // Eight seconds of racing in all, past the sixth, so the speed is held at its top of 6.
    Seconds(5.0);
    EXPECT_FLOAT_EQ(game->GetSpeed(), 6.0f);
    EXPECT_LE(game->GetSpawnTimer(), 2.0f) << "at full speed the spawns come 2 s apart";
    EXPECT_EQ(game->GetStartLine(), nullptr) << "the start line has rolled away";
}

TEST_F(RacingGameTest, ACrashCarriesTheClockAndTheThirdEndsTheRun) {
    BeginRace();
    Seconds(2.0);
    HitCar();
    ASSERT_EQ(game->GetState(), CMiniGameA::kCrashed);
    EXPECT_EQ(game->GetCrashCount(), 1);
    const float carried = game->GetCarriedTime();
    const float distance = game->GetDistance();
    EXPECT_NEAR(carried, 2.0f, 0.05f);
    // Pressed while the crash still plays and the sign is not there yet.
    PressFrame();
    EXPECT_EQ(game->GetState(), CMiniGameA::kCrashed)
        << "a press during the crash animation does nothing";
    EXPECT_EQ(game->GetContinueSign(), nullptr);
    Resume();
    Frame();
    EXPECT_FLOAT_EQ(game->GetSpeed(), 1.0f) << "the speed starts again at 1";
    // Two frames have run since the crash: the last one in Resume and the one above. The two
    // seconds already raced are kept.
    EXPECT_NEAR(game->GetElapsed(), carried + 2.0f / 60.0f, 0.02f)
        << "the clock goes on from the crash";
    EXPECT_GE(game->GetDistance(), distance);

    HitCar();
    Resume();
    // No Resume follows: the first two crashes may be continued, the third goes straight to
    // kGameOver.
    HitCar();
    EXPECT_EQ(game->GetState(), CMiniGameA::kGameOver) << "the third crash ends the run at once";
    EXPECT_EQ(game->GetPhase(), CMiniGameA::kRunOver);
    EXPECT_TRUE(Car()->activeSelf()) << "the car is still shown crashing";
    // Long enough for the crash animation to finish, after which the car is hidden and the
    // game-over sign appears.
    Seconds(0.6);
    EXPECT_FALSE(Car()->activeSelf());
    EXPECT_NE(game->GetGameOverSign(), nullptr);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastKind(), 1);
    EXPECT_EQ(panel->GetLastResult(), 0);
}

TEST_F(RacingGameTest, TheCarFollowsThePointerAndTheRoadsideIsACrash) {
    BeginRace();
    input->Move({0.0f, engine::Screen::height() / 2.0f});
    Frame();
    // A fortieth of the way to the pointer a frame.
    EXPECT_NEAR(Car()->transform()->localPosition().x, -engine::Screen::width() / 2.0f / 40.0f,
                0.01f);
    ASSERT_TRUE(FramesUntil([&] { return game->GetState() != CMiniGameA::kRacing; }));
    EXPECT_EQ(game->GetState(), CMiniGameA::kCrashed);
    EXPECT_EQ(game->GetCrashCount(), 1);
    // This crash comes from the car's position and not from an obstacle. The second bound shows
    // that it is noticed within 8 units of crossing the edge.
    EXPECT_LE(Car()->transform()->localPosition().x, CMiniGameA::kLeftRoadside);
    EXPECT_GT(Car()->transform()->localPosition().x, CMiniGameA::kLeftRoadside - 8.0f);
}

TEST_F(RacingGameTest, SevenThousandWinsEvenAsTheClockPassesThirtyAndARestartKeepsTheWin) {
    NoCrashes();
    BeginRace();
    // Held short of the finish until the last frame before the clock passes 30.
    ASSERT_TRUE(FramesUntil(
        [&] {
            game->SetDistance(0.0f);
            return game->GetElapsed() + 1.0f / 60.0f > CMiniGameA::kRaceSeconds;
        },
        std::chrono::seconds(31)));
    ASSERT_EQ(game->GetState(), CMiniGameA::kRacing);
    // At speed 6 the car covers 6 × 60 / 60 = 6 units a frame, so the missing 1 is passed in the
    // same frame in which the time runs out.
    game->SetDistance(CMiniGameA::kWinDistance - 1.0f);
    Frame();
    EXPECT_EQ(game->GetState(), CMiniGameA::kGameOver) << "out of time in the frame of the finish";
    // Both endings fall in one frame: the state is that of a run out of time, yet the win counts.
    EXPECT_TRUE(game->IsWon());
    ASSERT_TRUE(FramesUntil([&] { return game->GetGameOverSign() != nullptr; }));
    engine::GameObject* flag = game->GetFinishFlag();
    ASSERT_NE(flag, nullptr);

    game->Restart();
    EXPECT_EQ(game->GetState(), CMiniGameA::kCountdown);
    EXPECT_TRUE(game->IsWon()) << "a restart keeps the won flag";
    Frame();
    EXPECT_EQ(game->GetGameOverSign(), nullptr);
    EXPECT_EQ(game->GetFinishFlag(), flag) << "the finish flag is not removed by a restart";
    // Closed during the countdown after the restart, the game still reports 1, because the won
    // flag outlived it.
    game->Close();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastResult(), 1);
}

TEST_F(RacingGameTest, TheFinishLineComesDownAndTheGameClosesWon) {
    BeginRace();
    Seconds(1.0);
    // Reaching the distance exactly is enough for the finish.
    game->SetDistance(CMiniGameA::kWinDistance);
    Frame();
    ASSERT_EQ(game->GetState(), CMiniGameA::kFinish);
    const float carY = Car()->transform()->localPosition().y;
    Seconds(2.0);
    // The car drives up 6 units a frame for 120 frames, 720 in all, but stops at 460. The
    // tolerance is a little over one frame's step.
    EXPECT_NEAR(Car()->transform()->localPosition().y, std::min(carY + 6.0f * 120.0f, 460.0f),
                7.0f);
    // 390 / 169 is about 2.3 s, so the game is still open after 2.
    EXPECT_NE(panel->GetGame(), nullptr) << "the finish line needs 390 / 169 s to come down";
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastResult(), 1);
}

TEST_F(RacingGameTest, AHitCarTurnsIntoAWreckThatGoesHalfASecondLater) {
    BeginRace();
    // Filling the lanes gives the search below more chances to find an obstacle that is a car.
    for (std::int32_t lane = 1; lane <= CMiniGameA::kLaneCount; ++lane)
        ASSERT_TRUE(game->SpawnInLane(lane));
    EXPECT_FALSE(game->SpawnInLane(1)) << "a lane holds one obstacle";
    Frames(2);  // the obstacles' hit states are added and start
    // The first lane whose obstacle is a car.
    std::int32_t lane = 1;
    while (lane <= CMiniGameA::kLaneCount && game->GetSlot(lane).kind == TLaneSlot::kStatic) ++lane;
    ASSERT_LE(lane, CMiniGameA::kLaneCount) << "three static obstacles: another seed";
    // Held by reference, so the checks after the hit see what the game has changed in the slot.
    const TLaneSlot& slot = game->GetSlot(lane);
    ASSERT_NE(slot.object.get(), nullptr);
    // Lanes count from 1 and kLaneX from 0. The tolerance is two frames of swerving at 3 each.
    EXPECT_NEAR(slot.object->transform()->localPosition().x,
                CMiniGameA::kLaneX[static_cast<std::size_t>(lane - 1)], 6.0f)
        << "spawned in its lane, swerving at most 3 a frame";
    auto* ball = slot.object->GetComponent<CMiniGameBall>();
    ASSERT_NE(ball, nullptr) << "every obstacle gets its hit state";
    ball->SetHit(true);
    Frame();
    // The hit car becomes a static object and its lane counts as free at once, though the wreck is
    // still there.
    EXPECT_EQ(slot.kind, TLaneSlot::kStatic);
    EXPECT_EQ(slot.occupied, 0);
    ASSERT_NE(slot.object.get(), nullptr);
    const float y = slot.object->transform()->localPosition().y;
    Seconds(0.3);
    EXPECT_LT(slot.object->transform()->localPosition().y, y)
        << "the wreck moves down with the road";
    // 0.6 s since the hit, past the half second after which the wreck goes.
    Seconds(0.3);
    EXPECT_EQ(slot.object.get(), nullptr) << "the wreck is cleared once its ball disarms";
    EXPECT_EQ(game->GetState(), CMiniGameA::kRacing) << "an obstacle's hit is no crash of the car";
}
