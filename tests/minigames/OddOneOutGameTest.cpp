// Kind 4 from the sample content: the intro's begin button, the countdown,
// the deal of three alike and one odd picture, the scored picks and their
// marks, and the result at game over.

#include <set>
#include <string>

#include "ArcadeFixture.h"
#include "engine/objects/Random.h"
#include "minigames/CMiniGameB.h"

// Plays the odd-one-out game from its intro to the closing of the panel. BeginPicking brings the
// game to its first deal, and Pick then makes one choice and waits for the deal after it. Cards
// are numbered 1 to 4, and the odd position changes with the deals, so tests ask for it again
// before each pick.
class OddOneOutGameTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        engine::Random::InitState(67);
        game = Open<CMiniGameB>(4);
        ASSERT_NE(game, nullptr);
    }
    void BeginPicking() {
        EXPECT_FALSE(game->IsBegun()) << "the intro waits for its begin button";
        // The state is kCountdown even before Begin, so only IsBegun tells the intro from the
        // running countdown.
        Seconds(1.0);
        EXPECT_EQ(game->GetState(), CMiniGameB::kCountdown);
        game->Begin();
        ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameB::kPicking; }));
    }
    // Gives the card after the odd one, wrapping at the end: 1 gives 2, 3 gives 4, and 4 gives 4 %
    // 4 + 1 = 1.
    std::int32_t WrongCard() const { return game->GetOddPosition() % 4 + 1; }
    // A pick, then the marks' half second until the next deal.
    void Pick(std::int32_t card) {
        game->Select(card);
        ASSERT_EQ(game->GetState(), CMiniGameB::kMarks);
        game->Select(card);  // ignored while the marks show
        // Waits for kPicking alone, so a game that reaches its end during the marks fails here.
        ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameB::kPicking; }));
    }

    CMiniGameB* game = nullptr;
};

TEST_F(OddOneOutGameTest, EveryDealHasOneOddVariantAmongThreeAlike) {
    BeginPicking();
    for (int deal = 0; deal < 20; ++deal) {
        // A multiset keeps duplicates, which is what lets the counts tell three alike from one
        // odd.
        std::multiset<std::string> pictures;
        for (std::int32_t card = 1; card <= 4; ++card) pictures.insert(game->GetPicture(card));
        const std::string odd = game->GetPicture(game->GetOddPosition());
        EXPECT_EQ(pictures.count(odd), 1u);
        // With the single odd picture these three account for all four cards.
        EXPECT_EQ(pictures.count(game->GetPicture(WrongCard())), 3u);
        Pick(WrongCard());
    }
}

TEST_F(OddOneOutGameTest, AWrongPickCostsFiveButNeverBelowZero) {
    BeginPicking();
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    // 1 - 5 and 4 - 5 would go negative and are held at 0, while 7 - 5 leaves 2.
    const Case cases[] = {{0, 0}, {1, 0}, {4, 0}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        game->SetScore(c.before);
        Pick(WrongCard());
        EXPECT_EQ(game->GetScore(), c.after);
    }
}

TEST_F(OddOneOutGameTest, FiveRightPicksWinAtGameOver) {
    // Made before Begin; the helper's IsBegun check then also shows that this pick didn't start
    // the game.
    game->Select(1);
    EXPECT_EQ(game->GetState(), CMiniGameB::kCountdown) << "a pick in the countdown is ignored";
    BeginPicking();
    // The position is read anew on each pass, because the deal has changed. Five picks at 10
    // points make 50.
    for (int i = 0; i < 5; ++i) Pick(game->GetOddPosition());
    EXPECT_EQ(game->GetScore(), 50);
    ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameB::kGameOver; }));
    game->Select(game->GetOddPosition());
    EXPECT_EQ(game->GetScore(), 50) << "a pick after game over is ignored";
    Seconds(2.9);
    EXPECT_NE(panel->GetGame(), nullptr);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastKind(), 4);
    EXPECT_EQ(panel->GetLastResult(), 1);
}

TEST_F(OddOneOutGameTest, LeavingBeforeGameOverReportsZeroAndAReleaseEndsTheGameOver) {
    BeginPicking();
    // Six picks make 60, more than the 50 that wins above, so the 0 reported below comes from
    // leaving early and not from a low score.
    for (int i = 0; i < 6; ++i) Pick(game->GetOddPosition());
    game->Close();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastResult(), 0) << "60 points, but the game was not over";

    game = Open<CMiniGameB>(4);
    ASSERT_NE(game, nullptr);
    game->Begin();
    // The longer limit covers the countdown and a whole play without a single pick, which also
    // leaves the score too low to win.
    ASSERT_TRUE(FramesUntil([&] { return game->GetState() == CMiniGameB::kGameOver; },
                            std::chrono::seconds(30)));
    ReleaseFrame();
    ASSERT_TRUE(Ended()) << "a release closes the game-over screen";
    EXPECT_EQ(panel->GetLastResult(), 0);
}
