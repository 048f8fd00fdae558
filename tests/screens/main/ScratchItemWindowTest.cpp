// The scratch item window: its cover starts when it shows and comes off when
// it closes, and an arrived icon bundle of the item it shows shows that item
// again. The second item list window holds icon requests back while its list
// moves, as the slot list window does.

#include <gtest/gtest.h>

#include "assets/CDownloadManager.h"
#include "features/FeatureFixture.h"
#include "data/tables/CItemTable.h"
#include "player/CItemIconList.h"
#include "player/CScratchCover.h"
#include "screens/inventory/CItemGridWindow.h"
#include "screens/main/CScratchItemWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UITools.h"
#include "ui/CWindowHost.h"
#include "widgets/CItemPageView.h"
#include "widgets/CItemSlot.h"

namespace {

constexpr const char* kScratchItems = R"(2
[{"id":201,"name":"Blade","itemClass":1,"valueA":5,"valueB":5,"listText":"sharp"},
 {"id":202,"name":"Stone","itemClass":2,"valueA":3,"valueB":3,"listText":"round"}])";

class ScratchItemWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadItems(kScratchItems);
        DeliverSlotTemplate();
        window = hub->GetScratchItemWindow();
        ASSERT_NE(window, nullptr);
    }
    CItemSlot* Slot() const {
        return CCommonUtil::FindChildComponent<CItemSlot>(window->GetRoot(), CScratchItemWindow::kSlotWidgetName);
    }
    CScratchItemWindow* window = nullptr;
};

TEST_F(ScratchItemWindowTest, TheCoverStartsWithTheWindowAndComesOffWhenItCloses) {
    window->ShowItem(201);
    ASSERT_TRUE(window->IsShown());
    ASSERT_NE(Slot(), nullptr);
    EXPECT_EQ(Slot()->GetItemId(), 201);
    CScratchCover* cover = window->GetCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->GetAtlasCopy(), nullptr) << "the cover shows its own copy of the atlas";
    engine::Ref<engine::GameObject> root(window->GetRoot());
    window->RequestClose();
    Frame();
    EXPECT_FALSE(root) << "the root is released";
    EXPECT_EQ(window->GetCover(), nullptr);
}

TEST_F(ScratchItemWindowTest, AnArrivedIconOfTheShownItemShowsItAgain) {
    CItemIconList* icons = CItemIconList::Find();
    ASSERT_NE(icons, nullptr);
    // Item 202's icon bundle is nowhere yet: a bag cell showing it waits for it.
    window->ShowItem(202);
    ASSERT_NE(Slot(), nullptr);
    engine::GameObject* cell = UITools::AddChild(window->GetRoot(), icons->GetSlotTemplate());
    cell->SetActive(true);
    TItemSlot shown;
    shown.ItemId = 202;
    cell->GetComponent<CItemSlot>()->SetItem(shown);
    Slot()->Clear();
    icons->OnBundleLoaded(std::string(CItemIconList::kIconPrefix) + "5", nullptr);
    EXPECT_EQ(Slot()->GetItemId(), 0) << "another item's icon";
    icons->OnBundleLoaded(std::string(CItemIconList::kIconPrefix) + "3", nullptr);
    EXPECT_EQ(Slot()->GetItemId(), 202);
}

// While the second list window is open, as while the slot list window is,
// only the queued icon bundles a shown slot needs go out; with neither open
// every queued bundle does.
TEST_F(ScratchItemWindowTest, WithTheSecondListWindowOpenOnlyShownIconsAreRequested) {
    CItemIconList* icons = CItemIconList::Find();
    CItemGridWindow* grid = hub->GetItemGridWindow();
    ASSERT_NE(grid, nullptr);
    engine::GameObject* root = engine::GameObject::Create("GridRoot");
    engine::GameObject* list = engine::GameObject::Create(std::string(CItemGridWindow::kListName));
    list->transform()->SetParent(root->transform());
    list->AddComponent<CItemPageView>();
    EXPECT_FLOAT_EQ(grid->GetListMotion(), 0.0f) << "no root, no list";
    grid->Attach(root, true);
    ASSERT_NE(grid->GetList(), nullptr);
    EXPECT_FLOAT_EQ(grid->GetListMotion(), 0.0f);

    CDownloadManager* downloads = mc->GetDownloadManager();
    const std::string unseen = std::string(CItemIconList::kIconPrefix) + "77";
    icons->QueueBundle(unseen);
    Frame();
    EXPECT_FALSE(downloads->IsKnown(unseen, true)) << "no shown slot needs it";

    grid->Attach(nullptr, true);
    icons->QueueBundle(unseen);
    Frame();
    EXPECT_TRUE(downloads->IsKnown(unseen, true));
}

}  // namespace
