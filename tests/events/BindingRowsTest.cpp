// Binding rows reach the binding components: a panel's start gives every
// component under it the event id and widget value of its row (a cloned
// parent still matches by its key), and an install reaches the components
// that registered themselves, by their names as they are.

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "widgets/CUiBinding.h"
#include "support/WorldFixture.h"
#include "toolkit/UISprite.h"

namespace {

class BindingRowsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
    }

    // A binding named `name` under `parent` with its visual child's sprite.
    CUiBinding* MakeBinding(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        engine::GameObject* visual = engine::GameObject::Create(std::string(CUiBinding::kChildName));
        visual->transform()->SetParent(go->transform(), false);
        visual->AddComponent<UISprite>();
        return go->AddComponent<CUiBinding>();
    }

    void Install(const std::vector<TUiBindingRow>& rows) {
        manager->InstallBindingRows(static_cast<std::int32_t>(rows.size()), &rows);
    }

    CEventManager* manager = nullptr;
};

TEST_F(BindingRowsTest, APanelsBindingsTakeTheFirstRowOfTheirKeyEvenUnderAClonedParent) {
    Install({{.Key = 4, .ObjectName = "Ok", .ParentName = "Box", .EventId = 40},
             {.Key = 5, .ObjectName = "Ok", .ParentName = "Box", .EventId = 50},
             {.Key = 6, .ObjectName = "Cancel", .ParentName = "Box", .EventId = 60}});
    engine::GameObject* box = engine::GameObject::Create("Box(Clone)");
    CUiBinding* ok = MakeBinding(box, "Ok");
    CUiBinding* cancel = MakeBinding(box, "Cancel");
    CUiBinding* other = MakeBinding(box, "Other");
    cancel->gameObject()->SetActive(false);  // inactive ones are bound too
    manager->RegisterPanelObjects(box);
    EXPECT_EQ(ok->GetId(), 40);
    ASSERT_NE(ok->GetTarget(), nullptr);
    EXPECT_EQ(ok->GetTarget()->visibleFlag(), 4);
    EXPECT_EQ(cancel->GetId(), 60);
    EXPECT_EQ(other->GetId(), 0);
}

TEST_F(BindingRowsTest, AnInstallReachesRegisteredBindingsWhoseNamesMatchAsTheyAre) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    engine::GameObject* cloned = engine::GameObject::Create("Menu(Clone)");
    CUiBinding* ok = MakeBinding(box, "Ok");
    CUiBinding* open = MakeBinding(cloned, "Open");
    // A panel that starts before any rows gets nothing.
    manager->RegisterPanelObjects(box);
    Frame();  // the components' start registers them
    EXPECT_EQ(ok->GetId(), 0);
    EXPECT_EQ(manager->GetBindingRegistry().size(), 2u);

    Install({{.Key = 7, .ObjectName = "Ok", .ParentName = "Box", .EventId = 70},
             {.Key = 8, .ObjectName = "Open", .ParentName = "Menu", .EventId = 80}});
    EXPECT_EQ(ok->GetId(), 70);
    EXPECT_EQ(ok->GetTarget()->visibleFlag(), 7);
    // Its key matches, but the raw parent name carries the clone suffix.
    EXPECT_EQ(open->GetId(), 0);
    manager->RegisterPanelObjects(cloned);
    EXPECT_EQ(open->GetId(), 80);
}

}  // namespace
