// The event engine in main play: the game scene carries its own event
// manager, so the server's decisions and table-07 reports reach it after the
// first scene is gone; a manager that starts before the design tables are in
// reads them when the registry has loaded them, without warning that they
// have no rows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../core/CoreFixture.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Application.h"
#include "events/CEventManager.h"
#include "net/CNetConnection.h"
#include "net/CNetDispatcher.h"
#include "net/CPacketReader.h"
#include "support/TableBundles.h"
#include "support/TestEventMessages.h"

namespace {

class EventManagerInPlayTest : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        registry = mc->GetTableRegistry();
        ASSERT_NE(registry, nullptr);
    }

    CEventManager* MakeManager() {
        auto* manager =
            engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        return manager;
    }

    void DeliverEventTables(const std::string& events, const std::string& bindings) {
        testing_support::DeliverTableBundle(registry, dataDir.path(), "tables",
                                            {{std::string(CEventManager::kEventTableName), events},
                                             {std::string(CEventManager::kBindingTableName), bindings}});
    }

    static std::vector<std::int32_t> Ids(const CEventManager* manager) {
        std::vector<std::int32_t> ids;
        for (const TEventContent& e : manager->GetEvents()) ids.push_back(e.Id);
        return ids;
    }

    bool Warned() const {
        return HasLine(std::string(CEventManager::kNoEventRows)) ||
               HasLine(std::string(CEventManager::kNoBindingRows));
    }

    static constexpr const char* kEvents = R"(2
[{"Id":800601,"ConditionNo":1},{"Id":800600,"Next1":800601}])";
    static constexpr const char* kBindings = R"(1
{"Key":1,"ObjectName":"StartButton","ParentName":"MainWindow","EventId":800601})";

    CMainController* mc = nullptr;
    CTableRegistry* registry = nullptr;
};

TEST_F(EventManagerInPlayTest, AManagerStartedBeforeTheTablesReadsThemWhenTheyArriveWithoutWarning) {
    CEventManager* early = MakeManager();
    EXPECT_FALSE(Warned()) << "the tables are not in yet: nothing to warn about";
    EXPECT_TRUE(Ids(early).empty());

    DeliverEventTables(kEvents, kBindings);
    ASSERT_TRUE(registry->GetTablesLoaded());
    EXPECT_EQ(Ids(early), (std::vector<std::int32_t>{800600, 800601}));
    EXPECT_EQ(early->GetBindingRows().size(), 1u);
    EXPECT_FALSE(Warned());

    // A manager of a later scene starts with the tables in and reads them at once.
    engine::Object::DestroyImmediate(early->gameObject());
    CEventManager* later = MakeManager();
    EXPECT_EQ(Ids(later), (std::vector<std::int32_t>{800600, 800601}));
    EXPECT_EQ(later->GetBindingRows().size(), 1u);

    // Tables that are in and really hold no rows are worth the warnings.
    DeliverEventTables("0\n[]", "0\n[]");
    EXPECT_TRUE(HasLine(std::string(CEventManager::kNoEventRows)));
    EXPECT_TRUE(HasLine(std::string(CEventManager::kNoBindingRows)));
}

TEST_F(EventManagerInPlayTest, TheGameSceneCarriesTheManagerThatMainPlayMessagesReach) {
    const char* content = std::getenv("CLIENT_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    engine::SceneList::Clear();
    engine::SceneList::Load(std::filesystem::path(content) / "scenes" / "scenes.json");
    DeliverEventTables(kEvents, kBindings);
    MakeManager();  // the first scene's

    engine::Application::LoadLevel("Game");
    Frame();
    Frame();
    ASSERT_EQ(engine::Application::loadedLevelName(), "Game");
    CEventManager* manager = AppGlobals::GetEventManager();
    ASSERT_NE(manager, nullptr) << "the game scene has its own manager";
    EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{800600, 800601}));

    CNetConnection* connection = AppGlobals::GetConnection();
    ASSERT_NE(connection, nullptr);
    const std::string messages[] = {
        testing_support::Module31ReportMessage(7),
        testing_support::EventDecisionMessage(800601, 1, 0, ""),
    };
    for (const std::string& message : messages) {
        CPacketReader reader(message);
        EXPECT_NO_THROW(CNetDispatcher::Route(*connection, reader)) << "module " << int(message[0]);
    }
    EXPECT_FALSE(HasLine("no receiver"));
}

}  // namespace
