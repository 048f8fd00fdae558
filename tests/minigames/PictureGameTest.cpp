// Kind 2 from the sample content: the deal beside the board, drops strictly
// inside a piece's own cell, the clock stopped by the twentieth piece, and
// the pieces frozen when it runs out.

#include <string>

#include "ArcadeFixture.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "minigames/CJigsawPiece.h"
#include "minigames/CMiniGameE.h"

// Plays the picture puzzle, from the dealt pieces to the result kept by the panel. Pieces are
// dealt in an order of their own, while cells are numbered by PictureNames, so a test goes from a
// piece to its cell through the picture's name. Drops are tried directly with TryPlace, or by
// moving a piece while the pointer is pressed and then letting go. BeginPlay must come before
// either, since pieces are hidden until play.
class PictureGameTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        game = Open<CMiniGameE>(2);
        ASSERT_NE(game, nullptr);
    }
    void BeginPlay() {
        game->Begin();
        ASSERT_TRUE(FramesUntil([&] { return game->GetTimeLeft() < CMiniGameE::kPlaySeconds; }));
        // The pieces become active only when play begins and need this frame to start before they
        // can follow a press.
        Frame();  // the pieces shown start
    }
    // Finds the cell a picture belongs to; -1 means the name is not among the pictures, which the
    // caller checks before asking for a centre.
    static std::int32_t IndexOf(const std::string& picture) {
        for (std::int32_t k = 0; k < CMiniGameE::kPieceCount; ++k)
            if (CMiniGameE::PictureNames()[static_cast<std::size_t>(k)] == picture) return k;
        return -1;
    }

    CMiniGameE* game = nullptr;
};

TEST_F(PictureGameTest, TheDealZigZagsTwoColumnsBesideTheBoard) {
    ASSERT_EQ(game->GetPieces().size(), 20u);
    for (std::size_t g = 0; g < 20; ++g) {
        SCOPED_TRACE(g);
        const engine::Vector3 p = game->GetPieces()[g]->transform()->localPosition();
        const auto row = static_cast<float>(g % 10);
        // Pieces 0 to 9 stand left of the board and 10 to 19 right of it, odd ones shifted by 30.
        // Piece 11 is in row 1 at x = 310 + 30 = 340 and y = 245 - 55 = 190.
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(g % 2) * 30.0f + (g < 10 ? -345.0f : 310.0f));
        EXPECT_FLOAT_EQ(p.y, 245.0f - 55.0f * row);
        EXPECT_FALSE(game->GetPieces()[g]->activeSelf()) << "hidden until play";
    }
}

TEST_F(PictureGameTest, OnlyADropStrictlyInsideItsOwnCellSnaps) {
    BeginPlay();
    // 5 = 1 × 4 + 1 with four cells to a row, so this cell has neighbours on both its left and its
    // right.
    const std::string name = CMiniGameE::PictureNames()[5];  // column 1, row 1
    const engine::Vector3 centre = game->CellCentre(5);
    const float halfW = game->GetCellWidth() / 2.0f;
    struct Case {
        const char* what;
        engine::Vector3 at;
        bool placed;
    };
    // The refused drops come first and the accepted one last, so the count of 1 at the end also
    // shows that no refusal was counted.
    const Case cases[] = {
        {"on the left border", {centre.x - halfW, centre.y, 0}, false},
        {"on the top border", {centre.x, centre.y + game->GetCellHeight() / 2.0f, 0}, false},
        {"in another piece's cell", game->CellCentre(6), false},
        {"just inside", {centre.x - halfW + 0.5f, centre.y + 10.0f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TryPlace writes the cell's centre into its argument when it accepts the drop and leaves
        // it alone otherwise, so each case hands over a copy.
        engine::Vector3 at = c.at;
        EXPECT_EQ(game->TryPlace(name, at), c.placed);
        EXPECT_FLOAT_EQ(at.x, c.placed ? centre.x : c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.placed ? centre.y : c.at.y);
    }
    EXPECT_EQ(game->GetPlaced(), 1);
}

TEST_F(PictureGameTest, ADraggedPieceSnapsOnTheRelease) {
    BeginPlay();
    engine::GameObject* piece = game->GetPieces()[0].get();
    auto* jigsaw = piece->GetComponent<CJigsawPiece>();
    ASSERT_NE(jigsaw, nullptr);
    // The first piece dealt need not belong to cell 0, so its cell is looked up by name.
    const std::int32_t k = IndexOf(jigsaw->GetPictureName());
    ASSERT_GE(k, 0);
    PressFrame();
    // Stands in for the drag: 5 units off the centre on both axes is inside the cell but not yet
    // snapped, so the equal x below can only come from the snap.
    piece->transform()->set_localPosition(game->CellCentre(k) + engine::Vector3(5, -5, -100));
    Frame();  // released
    EXPECT_TRUE(jigsaw->IsPlaced());
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().x, game->CellCentre(k).x);
    EXPECT_EQ(game->GetPlaced(), 1);
}

TEST_F(PictureGameTest, TwentyPlacedStopTheClockAndWin) {
    BeginPlay();
    for (std::int32_t k = 0; k < 20; ++k) {
        // A fresh variable for each piece, because TryPlace takes it by reference and may change
        // it.
        engine::Vector3 at = game->CellCentre(k);
        ASSERT_TRUE(game->TryPlace(CMiniGameE::PictureNames()[static_cast<std::size_t>(k)], at));
    }
    const float stopped = game->GetTimeLeft();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(game->GetTimeLeft(), stopped);
    // With the second above this makes 7.5 s, just short of the 8 s the picture stays.
    Seconds(6.5);
    EXPECT_NE(panel->GetGame(), nullptr) << "the picture shows 8 s";
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastKind(), 2);
    EXPECT_EQ(panel->GetLastResult(), 1);
}

TEST_F(PictureGameTest, TimeUpFreezesThePiecesAndPlacesNothingMore) {
    BeginPlay();
    // Waits for exactly zero, so the clock has to stop at 0 and not run below it.
    ASSERT_TRUE(FramesUntil([&] { return game->GetTimeLeft() == 0.0f; }, std::chrono::seconds(30)));
    // The centre of the piece's own cell is accepted during play, so a refusal here can only come
    // from the time being up.
    engine::Vector3 at = game->CellCentre(0);
    EXPECT_FALSE(game->TryPlace(CMiniGameE::PictureNames()[0], at));
    Seconds(2.5);
    EXPECT_NE(panel->GetGame(), nullptr);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(panel->GetLastResult(), 0);
    // Gives the removal of the pieces a frame to finish before they are counted.
    Frame();
    int left = 0;
    // Searches the whole world from its roots, because the pieces hang beside the game and not
    // under it.
    for (engine::GameObject* go : world->RootObjects())
        for (engine::Transform* t : go->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name().starts_with(CMiniGameE::kPiecePrefix)) ++left;
    EXPECT_EQ(left, 0) << "the pieces go with the game";
}

// The pieces share the game's parent with the windows the game opened over;
// a press on a piece must find the piece, not the main window's buttons.
TEST_F(PictureGameTest, ThePiecesStandInFrontOfTheWindowsBehindTheGame) {
    engine::Transform* parent = game->transform()->parent();
    engine::GameObject* window = engine::GameObject::Create("MainWindowButton");
    window->transform()->SetParent(parent, false);
    // A collider of 2048 by 2048 at depth -21 lies behind all the pieces on the screen and would
    // catch the ray wherever a piece stood deeper.
    window->transform()->set_localPosition({0, 0, -21});
    window->AddComponent<engine::BoxCollider>()->set_size({2048, 2048, 0});
    // Opened over the main window, as the panel places every game.
    const engine::Vector3 at = game->transform()->localPosition();
    game->transform()->set_localPosition({at.x, at.y, CMiniGamePanel::kSpawnZ});
    // The pieces are not children of the game and don't move with it, so they are dealt again
    // after the game has its new depth.
    game->Reset();
    BeginPlay();
    ASSERT_EQ(game->GetPieces().size(), 20u);
    for (const auto& piece : game->GetPieces()) {
        SCOPED_TRACE(piece->name());
        const engine::Vector3 centre = piece->transform()->position();
        engine::RaycastHit hit;
        // The ray starts at z = -1000 and runs towards larger z, so the object with the smallest z
        // at that point is met first. A neighbouring piece covering this centre would fail too.
        ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({centre.x, centre.y, -1000}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.gameObject(), piece.get());
    }
}
