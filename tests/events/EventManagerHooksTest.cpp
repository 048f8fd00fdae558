// The UI reaches the event manager: shown windows and started sprite
// animations land in its handler table's registries (never the manager's own
// object), a finished animation's report value is reported as an event token,
// and an event-token button runs its event.

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "events/CMessageHandlerTable.h"
#include "events/CEventTokenButton.h"
#include "support/WorldFixture.h"
#include "toolkit/UIPanel.h"
#include "ui/CPanelRegistry.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CUiRegistries.h"

namespace {

// Uses the plain world without a main controller. The manager is started and given events 31 and
// 32, because a reported id is queued only when the list holds it.
class EventManagerHooksTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        // After its first frame the manager answers under both global names, and the hooks in
        // these tests depend on that.
        ASSERT_EQ(AppGlobals::GetEventManager(), manager);
        ASSERT_EQ(AppGlobals::GetUIManager(), manager);
        std::vector<TEventContent> rows(2);
        rows[0].Id = 31;
        rows[1].Id = 32;
        manager->InstallEvents(2, &rows);
    }
    // Follows the runner without a null check, so it may be called only after the frame in SetUp.
    CMessageHandlerTable& Table() { return *manager->GetRunner()->GetHandlerTable(); }
    CEventManager* manager = nullptr;
};

TEST_F(EventManagerHooksTest, ShownWindowsAndAnimationsJoinTheHandlerTablesRegistries) {
    // The name carries the suffix of an instantiated copy, but the registries are asked for Shop:
    // the suffix is not part of the key.
    engine::GameObject* window = engine::GameObject::Create("Shop(Clone)");
    UIPanel* panel = window->AddComponent<UIPanel>();
    auto* anim = window->AddComponent<CSpriteFrameAnim>();
    AppGlobals::ShowObject(window, true);
    CUiRegistries::RegisterSpriteAnimation(anim);

    engine::GameObject* found = nullptr;
    ASSERT_TRUE(Table().GetPanelRegistry().TryGetPanel("Shop", found));
    EXPECT_EQ(found, window);
    // The panel keeps the registry as a std::any, so the cast must name the exact pointer type or
    // it throws.
    EXPECT_EQ(std::any_cast<CPanelRegistry*>(panel->depthRegistry), &Table().GetPanelRegistry());
    EXPECT_EQ(&CUiRegistries::GetPanelRegistry(), &Table().GetPanelRegistry());
    CSpriteFrameAnim* kept = nullptr;
    ASSERT_TRUE(manager->GetRunner()->GetState()->GetSpriteAnimRegistry().TryGet("Shop", kept));
    EXPECT_EQ(kept, anim);

    // The manager's own object and objects without a panel are not windows.
    manager->gameObject()->AddComponent<UIPanel>();
    // This object has a panel, so only the rule about the manager's own object can keep it out.
    // The plain object below tests the other rule, the missing panel.
    manager->RegisterWindow(manager->gameObject());
    // The variable still holds the shop window from above, so the returned answer is what counts.
    EXPECT_FALSE(Table().GetPanelRegistry().TryGetPanel(std::string(CEventManager::kObjectName), found));
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    manager->RegisterWindow(plain);
    EXPECT_FALSE(Table().GetPanelRegistry().TryGetPanel("Plain", found));
    auto* ownAnim = manager->gameObject()->AddComponent<CSpriteFrameAnim>();
    manager->RegisterSpriteAnimation(ownAnim);
    EXPECT_FALSE(Table().GetSpriteAnimRegistry().TryGet(std::string(CEventManager::kObjectName), kept));
}

TEST_F(EventManagerHooksTest, AnAnimationsReportAndATokenButtonReachTheRunner) {
    // The hook is a static member shared by all animations, and calling an empty one would throw,
    // hence the check first.
    ASSERT_TRUE(CSpriteFrameAnim::reportHook);
    CSpriteFrameAnim::reportHook(31);
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents(), std::deque<std::int32_t>{31});

    auto* button = engine::GameObject::Create("Button")->AddComponent<CEventTokenButton>();
    button->eventId = 32;
    // Event 31 stays queued through this frame, which is why the next comparison expects 31 before
    // 32.
    Frame();  // its start finds the manager
    button->Trigger();
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents(), (std::deque<std::int32_t>{31, 32}));
    // The id is read when the button is triggered, so changing it after the start takes effect.
    // The queue stays at two entries because 33 is refused.
    button->eventId = 33;  // not in the list
    button->Trigger();
    EXPECT_EQ(manager->GetRunner()->GetReportedEvents().size(), 2u);
}

}  // namespace
