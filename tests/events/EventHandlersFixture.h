/*
 * Builds a small game world on top of PlayerFixture and lets tests call single event handlers
 * without running a whole event. SetUp fills the session, bag and design tables first, then makes
 * the hub and the scene components, and last the manager, whose runner supplies both the handler
 * table and the handler arrays. Condition and Action pick a handler from those arrays by number
 * and pass it a copy of the event. A derived fixture calls this SetUp first and returns if it
 * failed fatally, because the pointers may then still be null.
 */
#pragma once
// A main controller after its start-up with the local player's record, a bag
// holding three of item 101, design tables 02, 05 and 07, the hub with the
// scene parts the actions reach, and the event manager whose handler table
// is under test. Handlers are called through the runner's arrays by number.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable07.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CMessageHandlerTable.h"
#include "events/TEventContent.h"
#include "minigames/CEffectSpot.h"
#include "minigames/CGameResultReporter.h"
#include "minigames/CMiniGamePanel.h"
#include "player/PlayerFixture.h"
#include "scenes/CAnimPopupPlayer.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CHudLabel.h"
#include "scenes/CModelViewer.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module3/CModule3Sub91Window.h"
#include "screens/notices/CEventChoiceWindow.h"
#include "support/TableBundles.h"
#include "toolkit/UILabel.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

class EventHandlersFixture : public PlayerFixture {
protected:
    // Chosen to fall between the rows of table 07 below: level 12 is above the required 10 of row
    // 1 but under the 20 and 30 of rows 2 and 3, and 50 is above row 1's thresholdA of 40.
    static constexpr std::int32_t kStat1 = 50;
    static constexpr std::int32_t kLevel = 12;

    void SetUp() override {
        PlayerFixture::SetUp();
        // A failed ASSERT only returns from the function it stands in, so a failure in the base
        // set-up has to be asked for here.
        if (HasFatalFailure()) return;
        Session().SetName("Hero");
        Session().SetStat1(kStat1);
        Session().SetLevel(kLevel);
        // Item 101 is split over two entries, 2 and 1, so the total of three is reached only by
        // adding them up.
        inventory->OnInventoryMessage(FullList({{1, 101, 2}, {2, 101, 1}, {3, 102, 1}}, false));
        // The ids 1 and 4 leave a gap, so an id differs from a row's position: id 4 is the second
        // row.
        LoadTable(2, "design02", R"(2
[{"name":"Gate","id":1},{"name":"Tower","id":4}])");
        // Keys 10 and 11 carry the {name} placeholder, while key 12 exists with an empty text,
        // which is a different case from a key that is absent.
        LoadTable(5, "design05", R"(3
[{"key":10,"text":"Welcome, {name}!"},{"key":11,"text":"Your bag is full, {name}."},{"key":12,"text":""}])");
        LoadTable(7, "design07", R"(3
[{"id":1,"name":"open","requiredLevel":10,"thresholdA":40,"thresholdB":0},
 {"id":2,"name":"closed","closed":1,"requiredLevel":20},
 {"id":3,"name":"high","requiredLevel":30}])");
        hub = MakeHub();
        engine::GameObject* h = hub->gameObject();
        // The hub's creation rows make the prefab spawner.
        spawner = hub->GetPrefabSpawner();
        // Has to follow the making of the hub, which creates this window.
        dialogue = AppGlobals::GetDialogueWindow();
        ASSERT_NE(dialogue, nullptr) << "made with the hub";
        GiveDialogueLabels();
        // The choice window on its object, with its four lines.
        engine::GameObject* choiceObject = engine::GameObject::Create(std::string(CEventChoiceWindow::kObjectName));
        // The lines are named Choice1 to Choice4, counted from one, and are attached before Bind,
        // which is handed only their parent object.
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* line = engine::GameObject::Create("Choice" + std::to_string(i));
            line->AddComponent<UILabel>();
            line->transform()->SetParent(choiceObject->transform(), false);
        }
        notices = CEventChoiceWindow::Bind(choiceObject);
        labels = h->AddComponent<CHudLabel>();
        effects = hub->GetEffectSpot();
        models = h->AddComponent<CModelViewer>();
        named = h->AddComponent<CNamedObjectRegistry>();
        games = h->AddComponent<CMiniGamePanel>();
        animations = h->AddComponent<CAnimPopupPlayer>();
        // Like the spawner, the effect spot and the module 14 window, this is taken from the hub
        // and not added, so tests work on the same instance the hub hands out.
        reporter = hub->GetGameResultReporter();
        ASSERT_NE(reporter, nullptr) << "made with the hub";
        screenEffects = h->AddComponent<CScreenEffects>();
        module27 = h->AddComponent<CModule27Window>();
        module91 = h->AddComponent<CModule3Sub91Window>();
        module14 = hub->GetModule14Window();
        slotList = h->AddComponent<CSlotListWindow>();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        // The runner is asked for only after this frame, in which the new components start.
        Frame();
        ASSERT_NE(manager->GetRunner(), nullptr);
        table = manager->GetRunner()->GetHandlerTable();
        ASSERT_NE(table, nullptr);
    }

    // The dialogue window's root with the frame, the panel and its two labels.
    void GiveDialogueLabels() {
        // Creates a named object below the given parent; a null parent leaves it at the top, as
        // for the root.
        auto under = [](engine::GameObject* parent, std::string_view name) {
            engine::GameObject* go = engine::GameObject::Create(std::string(name));
            if (parent) go->transform()->SetParent(parent->transform(), false);
            return go;
        };
        engine::GameObject* root = under(nullptr, "DialogueRoot");
        // The inner call puts the frame under the root, the outer one the panel under the frame.
        // Both labels then become children of that same panel.
        engine::GameObject* panel = under(under(root, CDialogueWindow::kFrameName), CDialogueWindow::kPanelName);
        under(panel, CDialogueWindow::kSpeakerName)->AddComponent<UILabel>();
        under(panel, CDialogueWindow::kLineName)->AddComponent<UILabel>();
        // The root must be set before Bind, and the labels must already hang below it.
        dialogue->SetRoot(root);
        dialogue->Bind();
    }

    // Delivers one table text as a bundle, has the loader at the position read it, and then
    // removes the text from the store. A test may call it again for the same position to swap the
    // rows. A failed assertion returns only from this helper, so the caller goes on unless it
    // checks HasFatalFailure.
    void LoadTable(int position, const std::string& name, const std::string& text) {
        CTableRegistry* registry = mc->GetTableRegistry();
        ASSERT_NE(registry, nullptr);
        testing_support::DeliverTableBundle(registry, dataDir.path(), name + "_bundle",
                                            {{name, text}});
        // Gives null when the loader at this position is of another type, which the next line
        // reports with the position.
        auto* loader = dynamic_cast<CTableLoader*>(registry->GetLoaderAt(position));
        ASSERT_NE(loader, nullptr) << position;
        ASSERT_TRUE(loader->Load()) << name;
        registry->BundleTextStore()->Remove(name + "_bundle");
    }

    // The number indexes the array directly and must lie within it. An empty entry is recorded as
    // a failure and answered with -99, so the test goes on without calling an empty handler. The
    // event is a copy, so the caller's own stays as it was.
    std::int32_t Condition(std::int32_t number, TEventContent event) {
        auto handler = manager->GetRunner()->GetConditionHandlers()[static_cast<std::size_t>(number)];
        EXPECT_TRUE(handler) << "no condition " << number;
        return handler ? handler(event) : -99;
    }
    // Works as Condition does, with the branch handed on as well; branch 1 is used when the test
    // names none.
    std::int32_t Action(std::int32_t number, TEventContent event, std::int32_t branch = 1) {
        auto handler = manager->GetRunner()->GetActionHandlers()[static_cast<std::size_t>(number)];
        EXPECT_TRUE(handler) << "no action " << number;
        return handler ? handler(event, branch) : -99;
    }

    // All of these are borrowed: the components belong to their game objects, and the table is
    // reached through the manager's runner.
    CManagerHub* hub = nullptr;
    CEventManager* manager = nullptr;
    CMessageHandlerTable* table = nullptr;
    CPrefabSpawner* spawner = nullptr;
    CDialogueWindow* dialogue = nullptr;
    CEventChoiceWindow* notices = nullptr;
    CHudLabel* labels = nullptr;
    CEffectSpot* effects = nullptr;
    CModelViewer* models = nullptr;
    CNamedObjectRegistry* named = nullptr;
    CMiniGamePanel* games = nullptr;
    CAnimPopupPlayer* animations = nullptr;
    CGameResultReporter* reporter = nullptr;
    CScreenEffects* screenEffects = nullptr;
    CModule27Window* module27 = nullptr;
    CModule3Sub91Window* module91 = nullptr;
    CModule14Window* module14 = nullptr;
    CSlotListWindow* slotList = nullptr;
};
