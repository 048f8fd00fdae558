// The drop target board: its pieces are wired by child index at start, a
// release near the target snaps the piece onto it, a double click glides the
// last examined piece there.

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UISprite.h"
#include "ui/CButtonMessage.h"
#include "widgets/CDropTargetBoard.h"
#include "widgets/CLinearMover.h"

namespace {

using engine::Vector3;

// Builds a board of one target and two pieces, then drives it by sending its methods the values
// stored in the pieces' own message components. No mouse input is involved, so the tests cover the
// wiring made at start and the board's reaction to it, not the click detection.
class DropTargetBoardTest : public testing_support::WorldFixture {
protected:
    // Children in order: the target at (100, 50), then two pieces.
    void SetUp() override {
        // The children are made before the board component and in this order, since the start
        // wires them by child index: target 0, first piece 1, second piece 2. The pieces' depths
        // of -2 and -3 differ from the target's 0, which lets the tests see whether a move changes
        // z.
        engine::GameObject* go = engine::GameObject::Create("Board");
        Child(go, std::string(CDropTargetBoard::kTargetName), Vector3(100, 50, 0));
        first = Child(go, "Piece1", Vector3(0, 0, -2));
        second = Child(go, "Piece2", Vector3(-50, 0, -3));
        board = go->AddComponent<CDropTargetBoard>();
        Frame();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->set_localPosition(at);
        go->AddComponent<UISprite>();
        return go;
    }
    // The piece dropped where it lies: the release message it sends.
    void DropAt(engine::GameObject* piece, const Vector3& at) {
        // The place is set before the message, as the board judges the piece by where it lies when
        // the release arrives.
        piece->transform()->set_localPosition(at);
        board->gameObject()->SendMessage(CDropTargetBoard::kDropMethod, MessageValue(piece, 4));
    }
    // Gives the value of the first message component with this trigger, or -1, which is no child
    // index, when the piece has none.
    static int MessageValue(engine::GameObject* piece, int trigger) {
        for (UIButtonMessage* m : piece->GetComponents<UIButtonMessage>())
            if (static_cast<int>(m->trigger) == trigger) return m->value;
        return -1;
    }
    CDropTargetBoard* board = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

TEST_F(DropTargetBoardTest, EachPieceIsDraggableAndSendsItsChildIndexCountingTheTarget) {
    for (engine::GameObject* piece : {first, second}) {
        EXPECT_NE(piece->GetComponent<UIDragObject>(), nullptr);
        EXPECT_NE(piece->GetComponent<CLinearMover>(), nullptr);
        EXPECT_EQ(piece->GetComponents<CButtonMessage>().size(), 2u);
    }
    EXPECT_EQ(MessageValue(first, 4), 1);
    EXPECT_EQ(MessageValue(first, 5), 1);
    EXPECT_EQ(MessageValue(second, 4), 2);
    EXPECT_EQ(board->GetTarget()->gameObject()->GetComponents<CButtonMessage>().size(), 0u) << "the target is no piece";
}

TEST_F(DropTargetBoardTest, AReleaseInsideTheSquareSnapsAndItsMaximumIsExclusive) {
    struct Case {
        const char* what;
        Vector3 at;
        bool snaps;
    };
    // The square reaches 20 units from the target at (100, 50): x from 80 up to but not including
    // 120, y from 30 up to but not including 70. So (80, 30) snaps, while x = 120 or y = 70 alone
    // is enough to miss.
    const Case cases[] = {
        {"19 right, 19 below", Vector3(119, 31, -2), true},
        {"20 left, 20 below (minimum edges)", Vector3(80, 30, -2), true},
        {"20 right", Vector3(120, 50, -2), false},
        {"20 above", Vector3(100, 70, -2), false},
    };
    for (const Case& c : cases) {
        DropAt(first, c.at);
        // A snap takes the target's x and y but keeps the piece's own depth of -2.
        const Vector3 expected = c.snaps ? Vector3(100, 50, -2) : c.at;
        EXPECT_EQ(first->transform()->localPosition(), expected) << c.what;
    }
}

TEST_F(DropTargetBoardTest, ADoubleClickGlidesTheLastExaminedPieceOntoTheTargetInAFifthOfASecond) {
    // This release is far outside the square, so the piece stays put, yet examining it makes it
    // the last piece, the one the glide moves.
    DropAt(second, Vector3(-50, 10, -3));
    EXPECT_EQ(board->GetLastPiece()->gameObject(), second);
    board->gameObject()->SendMessage(CDropTargetBoard::kGlideMethod, MessageValue(second, 5));
    Seconds(0.1);
    const Vector3 half = second->transform()->localPosition();
    // Half of the 0.2 seconds covers half the way: x from -50 to 100 passes 25, y from 10 to 50
    // passes 30.
    EXPECT_NEAR(half.x, 25.0f, 3.0f);
    EXPECT_NEAR(half.y, 30.0f, 1.0f);
    Seconds(0.15);
    // After 0.25 seconds the glide is over and the piece is exactly on the target. Unlike a snap,
    // it takes the target's depth as well, so z goes from -3 to 0.
    EXPECT_EQ(second->transform()->localPosition(), Vector3(100, 50, 0));
}

}  // namespace
