/*
 * Compares two ways of turning a tree off before UITools::SetActive turns it on again, and checks
 * which parts come back.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/UITools.h"

using namespace engine;

class UIToolsTest : public testing_support::WorldFixture {};

// A window root with a shown page (and its cell) and a panel its owner hid.
TEST_F(UIToolsTest, ActivationKeepsTheHiddenPartsOfATreeAndRestoresATreeTurnedOffWhole) {
    struct Case {
        const char* what;
        bool offWhole;  // turned off by UITools (else only the root's own flag)
        bool panelShown;
        bool cellShown;
    };
    const Case cases[] = {
        {"the root alone was off: the hidden panel stays hidden", false, false, true},
        {"the tree was off whole: it comes back whole", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = GameObject::Create("Root");
        GameObject* page = UITools::AddChild(root);
        GameObject* cell = UITools::AddChild(page);
        GameObject* panel = UITools::AddChild(root);
        panel->SetActive(false);
        // The root's own flag leaves the flags below it alone, while UITools turns the tree off as
        // a whole, after which the panel's earlier hiding is no longer kept.
        if (c.offWhole) UITools::SetActive(root, false);
        else root->SetActive(false);
        // The cell is out of sight in both cases, so this alone does not tell them apart.
        EXPECT_FALSE(cell->activeInHierarchy());

        UITools::SetActive(root, true);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_TRUE(page->activeInHierarchy());
        EXPECT_EQ(cell->activeInHierarchy(), c.cellShown);
        // The panel's own flag is read, since that is what its owner set.
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
        // The tree is removed at once so that each case builds a fresh one.
        Object::DestroyImmediate(root);
    }
}
