/*
 * Checks that a sorted vertical grid places its active children by name, and that a call to
 * Reposition shows its effect only after the next frame.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UITools.h"

using namespace engine;

class UIGridTest : public ToolkitFixture {};

TEST_F(UIGridTest, GridLaysActiveChildrenOutByNameAtItsNextUpdate) {
    GameObject* gridGo = GameObject::Create("Grid");
    UIGrid* grid = gridGo->AddComponent<UIGrid>();
    grid->cellHeight = 50;
    grid->arrangement = UIGrid::Arrangement::Vertical;
    grid->sorted = true;
    // The children are added out of name order and away from their cells, so only sorting and
    // layout can give the expected rows.
    for (const char* n : {"row2", "row0", "hidden", "row1"}) {
        GameObject* c = UITools::AddChild(gridGo);
        c->set_name(n);
        c->transform()->set_localPosition(Vector3(7, 7, 3));
    }
    gridGo->transform()->Find("hidden")->gameObject()->SetActive(false);
    Frame();  // start lays out once

    gridGo->transform()->Find("row0")->set_localPosition(Vector3(9, 9, 3));
    grid->Reposition();
    EXPECT_EQ(gridGo->transform()->Find("row0")->localPosition(), Vector3(9, 9, 3));  // not yet
    Frame();
    // Row n goes to y = -50 × n, so row2 lands at -100. z keeps its 3, and the inactive child
    // takes up no cell.
    EXPECT_EQ(gridGo->transform()->Find("row0")->localPosition(), Vector3(0, 0, 3));
    EXPECT_EQ(gridGo->transform()->Find("row1")->localPosition(), Vector3(0, -50, 3));
    EXPECT_EQ(gridGo->transform()->Find("row2")->localPosition(), Vector3(0, -100, 3));
    EXPECT_EQ(gridGo->transform()->Find("hidden")->localPosition(), Vector3(7, 7, 3));
}
