// The item information view keeps a copy of the item on show and asks the
// window registry for the item information window.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "data/tables/CItemTable.h"
#include "player/CSlotInfoView.h"
#include "engine/objects/GameObject.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace {

class SlotInfoViewTest : public PlayerFixture {};

TEST_F(SlotInfoViewTest, ShowingARecordOrARowKeepsACopyAndOpensTheWindow) {
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    ASSERT_NE(registry, nullptr);
    CSlotInfoView* view = CSlotInfoView::Find();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsShown());
    TItemSlot slot;
    slot.ItemId = 102;
    slot.Level = 9;
    view->SetSlot(slot);
    EXPECT_FALSE(view->IsShown());
    slot.Level = 3;
    view->ShowSlot(slot);
    slot.Level = 5;  // the caller's copy, not the view's
    EXPECT_EQ(view->GetSlot().Level, 3);
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(registry->IsShown(CSlotInfoView::kWindowName));

    view->SetShown(false);
    view->ShowItem(CTableRegistry::GetItemTable()->GetRow(105));
    EXPECT_EQ(view->GetSlot().ItemId, 105);
    EXPECT_EQ(view->GetSlot().Name, "Ring");
    EXPECT_EQ(view->GetSlot().Level, 1);
    EXPECT_TRUE(view->IsShown());
}

}  // namespace
