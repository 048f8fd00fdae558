// The layout grid panel: which cells of the current layout are shown, how
// the rows' texts become cells, and how layouts are selected and reloaded.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/CLayoutCellList.h"
#include "battle/CLayoutGridPanel.h"
#include <fstream>

#include "core/CDownloadRouter.h"
#include "core/CLoadingController.h"
#include "core/CMainController.h"
#include "engine/io/Resources.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "data/DesignTablesFixture.h"
#include "data/tables/CDataTable13.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "data/tables/CDataTable07.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

namespace {

using engine::GameObject;

// An unlock tree whose entries the test writes down.
class CScriptedUnlockTree : public CUnlockTree {
public:
    struct TEntry {
        bool chain = true;
        int requiredLevel = 1;
        int state = 1;
        bool available = true;
        std::set<int> stages;
    };
    std::map<int, TEntry> entries;

    bool IsChainUnlocked(std::int32_t id, bool) const override { return Find(id) && Find(id)->chain; }
    std::int32_t GetEntryState(std::int32_t id) const noexcept override { return Find(id) ? Find(id)->state : 0; }
    bool HasValue(std::int32_t id, std::uint8_t stage, bool) const override {
        return Find(id) && Find(id)->stages.contains(stage);
    }

    // The unlock table's rows of the entries: the required level, and a
    // module 18 condition the player does not meet for an entry that is not
    // available.
    std::string Table07() const {
        std::string text = std::to_string(entries.size()) + "\n";
        if (entries.size() != 1) text += "[";
        bool first = true;
        for (const auto& [id, entry] : entries) {
            text += (first ? "" : ",") + std::string("{\"id\":") + std::to_string(id) +
                    ",\"key2\":" + std::to_string(id) + ",\"pairKeyB\":" + std::to_string(id) +
                    ",\"pairKeyA\":" + std::to_string(entry.available ? 0 : 9000) +
                    ",\"requiredLevel\":" + std::to_string(entry.requiredLevel) + "}";
            first = false;
        }
        if (entries.size() != 1) text += "]";
        return text;
    }

private:
    const TEntry* Find(int id) const {
        const auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    }
};

std::string Row(int key, int unlockId, const std::string& stages, int icon, const std::string& layout,
                const std::string& position, int rotY = 0, int rotZ = 0) {
    return "{\"key\":" + std::to_string(key) + ",\"unlockId\":" + std::to_string(unlockId) + ",\"stageList\":\"" +
           stages + "\",\"iconNumber\":" + std::to_string(icon) + ",\"name\":\"" + layout + "\",\"position\":\"" +
           position + "\",\"rotationY\":" + std::to_string(rotY) + ",\"rotationZ\":" + std::to_string(rotZ) + "}";
}

// A count of 1 is followed by the one row itself, more by an array of rows.
std::string Table(const std::vector<std::string>& rows) {
    if (rows.size() == 1) return "1\n" + rows.front();
    std::string text = std::to_string(rows.size()) + "\n[";
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
    return text + "]";
}

class LayoutGridPanelTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        CPlayerInfo* player = Player();
        player->SetLevel(10);
        auto scripted = std::make_unique<CScriptedUnlockTree>();
        tree = scripted.get();
        player->SetUnlockTree(std::move(scripted));
        host = GameObject::Create("WindowHost")->AddComponent<CWindowHost>();
    }

    // Loads the table, makes the hub (and with it the panel) and gives the panel its template.
    void MakePanel(const std::vector<std::string>& rows) {
        table13 = Load<CDataTable13>(13, Table(rows));
        Load<CDataTable07>(7, tree->Table07());
        hub = GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        panel = hub->GetLayoutGridPanel();
        ASSERT_NE(panel, nullptr);
        GameObject* cell = GameObject::Create("cell");
        GameObject* icon = GameObject::Create(std::string(CLayoutGridPanel::kIconChild));
        icon->transform()->SetParent(cell->transform(), false);
        icon->AddComponent<UISprite>();
        panel->SetTemplate(cell);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        const CLayoutCellList* layout = panel->GetCurrentLayout();
        for (std::size_t i = 0; layout && i < layout->Count(); ++i)
            shown.push_back(panel->GetCellObject(static_cast<std::int32_t>(i)) != nullptr);
        return shown;
    }

    CScriptedUnlockTree* tree = nullptr;
    CWindowHost* host = nullptr;
    CDataTable13* table13 = nullptr;
    CManagerHub* hub = nullptr;
    CLayoutGridPanel* panel = nullptr;
};

TEST_F(LayoutGridPanelTest, ACellShowsOnlyWhenEveryTestPasses) {
    using TEntry = CScriptedUnlockTree::TEntry;
    struct Case {
        const char* what;
        TEntry entry;
        std::string stages;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"every test passes", TEntry{true, 5, 1, true, {3}}, "3", true},
        {"the chain cannot be gathered", TEntry{false, 5, 1, true, {3}}, "3", false},
        {"the level is below the entry's", TEntry{true, 11, 1, true, {3}}, "3", false},
        {"the level just meets it", TEntry{true, 10, 1, true, {3}}, "3", true},
        {"the entry is in state 2", TEntry{true, 5, 2, true, {3}}, "3", false},
        {"the entry is absent (state 0) but passes the rest", TEntry{true, 5, 0, true, {3}}, "3", true},
        {"the entry is not available", TEntry{true, 5, 1, false, {3}}, "3", false},
        {"one of two stages fails", TEntry{true, 5, 1, true, {3}}, "3,4", false},
        {"both stages pass", TEntry{true, 5, 1, true, {3, 4}}, "3,4", true},
    };
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int id = static_cast<int>(100 + i);
        tree->entries[id] = cases[i].entry;
        rows.push_back(Row(static_cast<int>(i + 1), id, cases[i].stages, 7, "grid_a", "0,0"));
    }
    MakePanel(rows);
    panel->SelectLayout("grid_a");
    const std::vector<bool> shown = Shown();
    ASSERT_EQ(shown.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(shown[i], cases[i].shown) << cases[i].what;
}

TEST_F(LayoutGridPanelTest, AShownCellTakesItsPlaceRotationAndIcon) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 42, "grid_a", " -30 , 17 ", 2, 3)});
    panel->SelectLayout("grid_a");
    GameObject* go = panel->GetCellObject(0);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), host->transform());
    const engine::Vector3 p = go->transform()->localPosition();
    EXPECT_EQ(p.x, -30.0f);
    EXPECT_EQ(p.y, 17.0f);
    EXPECT_EQ(p.z, CLayoutGridPanel::kCellZ);
    const engine::Quaternion q = go->transform()->localRotation();
    EXPECT_EQ(q.y, 2.0f);
    EXPECT_EQ(q.z, 3.0f);
    UISprite* sprite = go->transform()->Find(std::string(CLayoutGridPanel::kIconChild))->gameObject()->GetComponent<UISprite>();
    EXPECT_EQ(sprite->spriteName(), std::string(CLayoutGridPanel::kIconPrefix) + "42");
}

TEST_F(LayoutGridPanelTest, ARefreshHidesACellWhoseTestNowFails) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 1, "grid_a", "0,0"), Row(2, 5, "1", 2, "grid_a", "10,0")});
    panel->SelectLayout("grid_a");
    GameObject* kept = panel->GetCellObject(1);
    ASSERT_NE(kept, nullptr);
    tree->entries[5].state = 2;
    panel->Refresh(false);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    tree->entries[5].state = 1;
    panel->Refresh(false);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
}

TEST_F(LayoutGridPanelTest, SelectingTheSameLayoutKeepsItsObjectsAndAnUnknownOneRemovesThem) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 1, "grid_a", "0,0"), Row(2, 5, "1", 1, "grid_b", "0,0")});
    panel->SelectLayout("grid_a");
    GameObject* first = panel->GetCellObject(0);
    ASSERT_NE(first, nullptr);
    panel->SelectLayout("grid_a");
    EXPECT_EQ(panel->GetCellObject(0), first);  // only refreshed

    panel->SelectLayout("grid_b");  // the same key 0, but a rebuild
    ASSERT_NE(panel->GetCellObject(0), nullptr);
    EXPECT_NE(panel->GetCellObject(0), first);

    panel->SelectLayout("no_such_layout");
    EXPECT_EQ(panel->GetCurrentLayout(), nullptr);
    EXPECT_TRUE(panel->GetCells().empty());
    panel->SelectLayout("");
    EXPECT_TRUE(panel->GetCells().empty());
}

TEST_F(LayoutGridPanelTest, ANewRouteSelectsTheLayoutOfItsName) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 1, "grid_a", "0,0"), Row(2, 5, "1", 1, "grid_town", "0,0")});
    auto* route = GameObject::Create("town")->AddComponent<CLoadingRoute>();
    route->SetName("grid_town");
    hub->GetLoadingController()->SetRoute(route);
    EXPECT_EQ(panel->GetCurrentLayout(), &panel->GetLayouts().at("grid_town"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
    route->SetName("no_layout_here");
    hub->GetLoadingController()->SetRoute(route);
    EXPECT_EQ(panel->GetCurrentLayout(), nullptr);
    EXPECT_TRUE(panel->GetCells().empty());
}

TEST_F(LayoutGridPanelTest, WithoutTheTemplateOrThePlayerNothingShows) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 1, "grid_a", "0,0")});
    GameObject* cell = panel->GetTemplate();
    panel->SetTemplate(nullptr);
    panel->SelectLayout("grid_a");
    EXPECT_TRUE(panel->GetCells().empty());
    panel->SetTemplate(cell);
    panel->Refresh(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
    RemovePlayer();
    panel->Refresh(true);  // the rebuild still clears
    EXPECT_TRUE(panel->GetCells().empty());
}

TEST_F(LayoutGridPanelTest, Table13sReloadReachesThePanelAndSelectsTheRoutesLayout) {
    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 1, "grid_a", "0,0"), Row(2, 5, "1", 1, "grid_town", "0,0"),
               Row(3, 5, "1", 1, "grid_town", "5,5")});
    panel->SelectLayout("grid_a");
    auto* route = GameObject::Create("town")->AddComponent<CLoadingRoute>();
    route->SetName("grid_town");
    ASSERT_NE(hub->GetLoadingController(), nullptr);
    hub->GetLoadingController()->SetRoute(route);

    table13->Reload();  // its bundle is gone: the rows stay, the panel reloads from them
    ASSERT_NE(panel->GetCurrentLayout(), nullptr);
    EXPECT_EQ(panel->GetCurrentLayout(), &panel->GetLayouts().at("grid_town"));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
}

TEST_F(LayoutGridPanelTest, TheTemplateBundlesArrivalMakesTheTemplateAndShowsTheCells) {
    // The template as the bundle would bring it, here from the built-in resources.
    const std::filesystem::path root = dataDir.path() / "resources";
    std::filesystem::create_directories(root / "UI");
    std::ofstream(root / "UI" / (std::string(CLayoutGridPanel::kTemplateBundle) + ".prefab"))
        << R"({"name": "layout_grid_cell", "children": [{"name": "Icon", "components": [{"type": "UISprite"}]}]})";
    engine::Resources::SetRoot(root);
    GameObject* linked = GameObject::Create("Linked");
    host->SetLinkedObject(linked);

    tree->entries[5] = {true, 1, 1, true, {1}};
    MakePanel({Row(1, 5, "1", 8, "grid_a", "3,4")});
    panel->SetTemplate(nullptr);
    panel->SelectLayout("grid_a");
    EXPECT_TRUE(panel->GetCells().empty());

    TDownloadResult done;
    done.kind = CLayoutGridPanel::kRequestKind;
    done.param = CLayoutGridPanel::kRequestParam;
    done.name = CLayoutGridPanel::kTemplateBundle;
    mainController->OnDownloadDone(done);
    GameObject* made = panel->GetTemplate();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), linked->transform());
    EXPECT_EQ(made->transform()->localPosition(), engine::Vector3(-512, 0, 100));
    EXPECT_EQ(Shown(), (std::vector<bool>{true}));
}

TEST_F(LayoutGridPanelTest, RowTextsBecomeCellsAsTheyRead) {
    struct Case {
        const char* what;
        const char* stages;
        const char* position;
        bool added;
        std::vector<std::uint8_t> stagesRead;
        float x, y;
    };
    const Case cases[] = {
        {"plain", "1,2,3", "4,5", true, {1, 2, 3}, 4, 5},
        {"values wrap to their low 8 bits", "300,44,256", "0,0", true, {44, 0}, 0, 0},
        {"a repeated value is kept once", "7,7,8,7", "0,0", true, {7, 8}, 0, 0},
        {"an empty stage list adds no cell", "", "0,0", false, {}, 0, 0},
        {"an empty first piece adds no cell", ",5", "0,0", false, {}, 0, 0},
        {"reading stops at an empty piece", "1,,2", "0,0", true, {1}, 0, 0},
        {"bad numbers count as 0", "x", "a,b", true, {0}, 0, 0},
        {"a position without separator has y 0", "1", "12", true, {1}, 12, 0},
    };
    for (const Case& c : cases) {
        CLayoutCellList list;
        CDataTable13Row row;
        row.key = 1;
        row.unlockId = 9;
        row.iconNumber = 3;
        row.name = "grid";
        row.stageList = c.stages;
        row.position = c.position;
        list.AddFromRow(row);
        ASSERT_EQ(list.Count(), c.added ? 1u : 0u) << c.what;
        if (!c.added) continue;
        const CLayoutCell& cell = list.GetCells().front();
        EXPECT_EQ(cell.GetStages(), c.stagesRead) << c.what;
        EXPECT_EQ(cell.GetPosition().x, c.x) << c.what;
        EXPECT_EQ(cell.GetPosition().y, c.y) << c.what;
        EXPECT_EQ(cell.GetUnlockId(), 9) << c.what;
    }
}

TEST_F(LayoutGridPanelTest, AtMostTheFirst249StagePiecesAreRead) {
    std::string stages;
    for (int i = 0; i < 300; ++i) stages += std::to_string(i) + ",";
    CLayoutCellList list;
    CDataTable13Row row;
    row.stageList = stages;
    list.AddFromRow(row);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.GetCells().front().GetStages().size(), 249u);
}

}  // namespace
