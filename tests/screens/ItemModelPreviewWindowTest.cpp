// The item model preview, opened by its class name: its first page, the item
// page with item 20001's model, text and count (a second press keeps the
// model), the default model of an item without one, a page number it does
// not know, and the go button that closes every window on its way to table
// 07 row 10013's event.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/CDataTable07.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "features/FeatureFixture.h"
#include "feedback/CWaitIndicator.h"
#include "screens/items/CItemModelPreviewWindow.h"
#include "screens/settings/CSettingsWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CPrefabSpawner.h"

namespace item_model_preview_test {

using W = CItemModelPreviewWindow;

class ItemModelPreviewWindowTest : public FeatureFixture {
protected:
    static constexpr std::int32_t kUnlockEvent = 5001;
    // Nothing names the window's type: it is opened by its class name.
    static constexpr std::string_view kClassName = "CItemModelPreviewWindow";
    static void Open() { AppGlobals::GetWindowRegistry()->Open(kClassName); }

    void SetUp() override {
        FeatureFixture::SetUp();
        LoadItems(R"(2
[{"id":20001,"name":"Lantern Boat","prefabSpec":"model_7,Body"},{"id":20003,"name":"Plain Boat","prefabSpec":""}])");
        // Row 10013's event value is the unlock event; its reward id is no event.
        LoadTable<CDataTable07>(7, R"(1
{"id":10013,"name":"Boat unlock","reverseFlag":5001,"windowValue":5002})");
        events = engine::GameObject::Create("EventManager")->AddComponent<CEventManager>();
        std::vector<TEventContent> rows(1);
        rows[0].Id = kUnlockEvent;
        events->InstallEvents(1, &rows);
        // The fixture's table loads leave their wait behind; it would hold the event back.
        CWaitIndicator* indicator = mc->GetWaitIndicator();
        while (indicator->GetLocalWaitCount() > 0) indicator->EndWait(indicator->GetLocalWait().GetKeys()[0]);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        Open();
        const CWindowRegistry::TEntry* entry = AppGlobals::GetWindowRegistry()->FindEntry(kClassName);
        ASSERT_NE(entry, nullptr);
        window = dynamic_cast<W*>(entry->window.get());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    engine::GameObject* Part(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    bool Shows(std::string_view path) const {
        const engine::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    void PressNext() const {
        Part(std::string(W::kFirstPagePath) + "/" + std::string(W::kContentChild) + "/" +
             std::string(W::kContentObject) + "/" + std::string(W::kNextButton))
            ->SendMessage("OnClick");
    }
    void Press(std::string_view button) const {
        Part(std::string(W::kItemPagePath) + "/" + std::string(button))->GetComponent<CImageButton>()->OnClick();
    }

    CEventManager* events = nullptr;
    W* window = nullptr;
};

TEST_F(ItemModelPreviewWindowTest, TheNextButtonShowsItem20001AndASecondPressKeepsItsModel) {
    EXPECT_TRUE(Shows(W::kFirstPagePath));
    EXPECT_FALSE(Shows(W::kItemPagePath));
    PressNext();
    EXPECT_EQ(window->GetPage(), 2);
    EXPECT_FALSE(Shows(W::kFirstPagePath));
    EXPECT_TRUE(Shows(W::kItemPagePath));
    EXPECT_EQ(window->GetLabel(3)->text(), "Lantern Boat");
    EXPECT_EQ(window->GetLabel(4)->text(), "100");
    EXPECT_EQ(window->GetModelName(), "model_7");
    const CPrefabSpawnEntry* model = window->GetModelEntry();
    ASSERT_NE(model, nullptr);
    PressNext();
    EXPECT_EQ(window->GetModelEntry(), model) << "the same model stays";
    Press(W::kBackButton);
    EXPECT_EQ(window->GetPage(), 1);
    EXPECT_TRUE(Shows(W::kFirstPagePath));

    window->SetPage(3);
    EXPECT_EQ(window->GetPage(), 3);
    EXPECT_TRUE(Shows(W::kFirstPagePath)) << "an unknown page changes nothing shown";
    EXPECT_FALSE(Shows(W::kItemPagePath));

    window->ShowItemModel(20003);
    EXPECT_EQ(window->GetModelName(), W::kDefaultPrefab) << "an item without a model shows the default one";
}

TEST_F(ItemModelPreviewWindowTest, GoClosesEveryWindowAndRunsTheUnlockRowsEventWithoutAnError) {
    CSettingsWindow* settings = hub->GetSettingsWindow();
    ASSERT_NE(settings, nullptr);
    settings->RequestOpen();
    ASSERT_TRUE(settings->IsShown());
    ASSERT_TRUE(window->IsShown());
    Press(W::kGoButton);
    EXPECT_FALSE(window->GetRoot() && window->IsShown());
    EXPECT_FALSE(settings->IsShown()) << "every shown window closes";
    const auto& reported = events->GetRunner()->GetReportedEvents();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), kUnlockEvent) << "row 10013's event value";
    EXPECT_EQ(Lines().size(), LinesWith("info: ").size()) << testing::PrintToString(Lines());
}

}  // namespace item_model_preview_test
