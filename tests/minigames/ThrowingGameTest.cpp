// Kind 5 from the sample content: the menu, the countdown, the gauge, three
// throws against the 800 mark and the result the panel keeps.

#include <cmath>

#include "ArcadeFixture.h"
#include "minigames/CThrowingGame.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

// Checks the throwing game's distance formula by itself and then whole games through the panel.
// The gauge rises to 0.5 over half a second and falls again, and the level at the press decides
// the throw: 200 plus 4 for each sixtieth. ThrowAt therefore times its press to a given frame, and
// three such throws give a total known in advance. A throw needs the countdown to be over and the
// cooldown to have re-armed. The music playing at the opening is kept by the game and returns when
// it closes.
TEST(ThrowingGameDistance, IsTheGaugeLevelOn240PlusTwoHundredHalvesToEven) {
    struct Case {
        float gauge;
        std::int32_t distance;
    };
    // The last three levels fall on exact halves: 0.28125 × 240 = 67.5 goes to 68, 0.09375 × 240 =
    // 22.5 goes to 22, and 0.03125 × 240 = 7.5 goes to 8. Plain rounding up would make the 222 a
    // 223.
    const Case cases[] = {{0.0f, 200}, {0.5f, 320}, {0.3125f, 275}, {0.28125f, 268}, {0.09375f, 222},
                          {0.03125f, 208}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        EXPECT_EQ(CThrowingGame::DistanceOf(c.gauge), c.distance);
    }
}

class ThrowingGameTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        // Set before Open, because the game saves the current music when it opens and then starts
        // its own.
        sound->SetCurrentMusicName("town");
        game = Open<CThrowingGame>(5);
        ASSERT_NE(game, nullptr);
    }
    UILabel* Label(std::string_view name) const {
        return CCommonUtil::FindChildComponent<UILabel>(panel->GetInstance(), std::string("PlayPanel/") += name);
    }
    // From the menu into play, the countdown run out.
    void Begin() {
        Seconds(1.1);
        ReleaseFrame();
        game->StartPlay();
        ASSERT_TRUE(game->IsPlaying());
        ASSERT_TRUE(FramesUntil([&] { return !game->IsCountdownActive(); }));
    }
    // Presses in the frame the rising gauge reaches `frames` sixtieths of a
    // second (0: the frame it turns to fall, the gauge full) and waits for
    // the next attempt.
    void ThrowAt(int frames) {
        const std::int32_t attempt = game->GetAttempt();
        // Looks one frame ahead, because the gauge still moves during the frame of the press. With
        // frames at 17 it stops when the level plus 1/60 rounds to 17 sixtieths.
        ASSERT_TRUE(FramesUntil([&] {
            if (!game->IsThrowReady() || !game->IsGaugeRunning() || game->IsFalling()) return false;
            const double next = game->GetPower() + kFrame;
            return frames == 0 ? next >= 0.5 : std::lround(next * 60.0) == frames;
        }));
        PressFrame();
        // The input press and the press event are separate, and a throw is given both within the
        // same frame.
        game->OnPress(true);
        ASSERT_TRUE(game->IsThrowPending());
        ASSERT_TRUE(FramesUntil([&] { return game->GetAttempt() == attempt + 1; }));
    }

    CThrowingGame* game = nullptr;
};

TEST_F(ThrowingGameTest, ThreeThrowsWinOnlyAbove800) {
    struct Case {
        int frames[3];
        std::int32_t total;
        std::int32_t result;
    };
    // 204 × 3 = 612 and 320 × 3 = 960. The close pair is 268 + 268 + 264 = 800, which does not
    // win, and 268 × 3 = 804, which does.
    const Case cases[] = {
        {{1, 1, 1}, 612, 0}, {{0, 0, 0}, 960, 1}, {{17, 17, 16}, 800, 0}, {{17, 17, 17}, 804, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        if (!game) game = Open<CThrowingGame>(5);
        ASSERT_NE(game, nullptr);
        Begin();
        for (int f : c.frames) ThrowAt(f);
        EXPECT_EQ(game->GetTotalThrown(), c.total);
        // Not held at zero: a total of 960 leaves -160, and the label shows it so.
        EXPECT_EQ(game->GetRemaining(), 800 - c.total);
        EXPECT_EQ(Label("Remaining")->text(), std::to_string(800 - c.total));
        // A frames value of 0 means the full gauge, which is 30 sixtieths and so 320m.
        EXPECT_EQ(Label("Distance3")->text(), std::to_string(200 + 4 * (c.frames[2] ? c.frames[2] : 30)) + "m");
        ASSERT_TRUE(FramesUntil([&] { return game->IsFinished(); }));
        Seconds(2.9);
        EXPECT_NE(panel->GetGame(), nullptr) << "the finale stays 3 s";
        ASSERT_TRUE(Ended());
        EXPECT_EQ(panel->GetLastKind(), 5);
        EXPECT_EQ(panel->GetLastResult(), c.result);
        // The next case depends on this as well, since its game saves whatever plays when it
        // opens.
        EXPECT_EQ(sound->GetCurrentMusicName(), "town");
        game = nullptr;
    }
}

TEST_F(ThrowingGameTest, TheCountdownAndTheCooldownHoldPressesBack) {
    EXPECT_EQ(game->GetSavedMusic(), "town");
    EXPECT_EQ(sound->GetCurrentMusicName(), CThrowingGame::kMusic);
    Seconds(1.1);
    ReleaseFrame();
    game->StartPlay();
    auto* countdown = CCommonUtil::FindChildComponent<UISprite>(panel->GetInstance(), "PlayPanel/Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->spriteName(), "count_3");
    // Each sign stands for one second, so 1.05 s is just inside the second one.
    Seconds(1.05);
    EXPECT_EQ(countdown->spriteName(), "count_2");
    PressFrame();
    game->OnPress(true);
    EXPECT_FALSE(game->IsThrowPending()) << "a press during the countdown";
    Seconds(2.0);
    EXPECT_EQ(countdown->spriteName(), "count_go");
    ASSERT_TRUE(FramesUntil([&] { return !game->IsCountdownActive(); }));
    // The sprite is set back to its first picture for the next play and hidden by its depth.
    EXPECT_EQ(countdown->spriteName(), "count_3");
    EXPECT_EQ(countdown->depth(), -1);

    ThrowAt(10);
    EXPECT_EQ(Label("Distance1")->text(), "240m");
    EXPECT_FALSE(game->IsThrowReady()) << "the cooldown re-arms at 3 s from the start of play";
    PressFrame();
    game->OnPress(true);
    EXPECT_FALSE(game->IsThrowPending()) << "a press before the cooldown has re-armed";
    // The gauge goes on from the frozen level, up to 0.5 s, then down.
    EXPECT_NEAR(game->GetPower(), 11.0 / 60.0, 1e-4);
    // 0.183 + 0.25 is about 0.43, still rising; another 0.1 s takes it past 0.5, where it turns.
    Seconds(0.25);
    EXPECT_FALSE(game->IsFalling());
    Seconds(0.1);
    EXPECT_TRUE(game->IsFalling());
    ASSERT_TRUE(FramesUntil([&] { return game->IsThrowReady(); }));
}

TEST_F(ThrowingGameTest, AnExitCloseReportsTheThrowsOfThatMomentAndRestartKeepsTheMusic) {
    Begin();
    // A full throw of 320 gives the restart something to clear.
    ThrowAt(0);
    // Restart is the developer command: it asks for a press in its frame.
    PressFrame();
    panel->RunCommandA();
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_EQ(game->GetTotalThrown(), 0);
    // Saving again on a restart would store the game's own music, and closing would then bring
    // that back instead of the town's.
    EXPECT_EQ(game->GetSavedMusic(), "town");
    EXPECT_EQ(Label("Distance1")->text(), "--");
    ReleaseFrame();
    game->CloseButton();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastResult(), 0);
    EXPECT_EQ(sound->GetCurrentMusicName(), "town");
}
