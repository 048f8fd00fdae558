// The table 40 lists of the module 10 window sort the table's rows into
// reached and still-ahead rows by the player's progress value and the
// completion of the current module 19 entry; a grid cell hands its row to
// the window.

#include <gtest/gtest.h>

#include <vector>

#include "core/CManagerHub.h"
#include "data/DesignTablesFixture.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable40.h"
#include "features/module10/CTable40ProgressLists.h"
#include "features/module19/CModule19Controller.h"
#include "player/CPlayerInfo.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module10/CTable40RowCell.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "engine/objects/Transform.h"

namespace {

// Codes 1001, 2005, 2006, 3001, 0 (first field 0) of kind 1, 2010 of kind 2,
// and one row whose entry has no table 21 row.
constexpr const char* kTable40 = R"(7
[{"id":1,"pointFlag":1,"major":1,"minor":1,"key":101},
 {"id":2,"pointFlag":1,"major":2,"minor":5,"key":205},
 {"id":3,"pointFlag":1,"major":2,"minor":6,"key":206},
 {"id":4,"pointFlag":1,"major":3,"minor":1,"key":301},
 {"id":0,"pointFlag":1,"major":5,"minor":5,"key":900},
 {"id":6,"pointFlag":2,"major":2,"minor":10,"key":210},
 {"id":7,"pointFlag":1,"major":4,"minor":1,"key":999}])";
// Entry rows: group 11, each linked to the entry before it.
constexpr const char* kTable21 = R"(6
[{"id":101,"group":11,"secondKey":0},
 {"id":205,"group":11,"secondKey":101},
 {"id":206,"group":11,"secondKey":205},
 {"id":301,"group":12,"secondKey":206},
 {"id":900,"group":13,"secondKey":0},
 {"id":210,"group":11,"secondKey":0}])";

// The fixture loads tables 40 and 21, creates a hub, and takes the progress lists from the main
// controller. Each rebuild combines three inputs: the player's threshold points, the table rows,
// and the module 19 controller's groups, which are found through the hub. Tests set these inputs
// first, call RebuildLists, and compare the two lists by row code. The last test leaves the lists
// aside and checks how a clicked cell passes its row to a hand-built window.
class Table40ListsTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        player = Player();
        table40 = Load<CDataTable40>(40, kTable40);
        ASSERT_TRUE(table40->IsLoaded());
        ASSERT_TRUE(Load<CDataTable21>(21, kTable21)->IsLoaded());
        hub = engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
        // A frame runs after the hub is created and before its module 19 controller is asked for.
        Frame();
        controller = hub->GetModule19Controller();
        ASSERT_NE(controller, nullptr);
        // The main controller's start-up makes the map model.
        lists = mainController->GetMapModel();
        ASSERT_NE(lists, nullptr);
    }

    // A row's code is major * 1000 + minor, so major 2 and minor 5 give 2005, but a row with id 0
    // gets code 0 whatever its other fields hold. The rows' order is kept, so the comparisons
    // check order as well as content.
    static std::vector<int> Codes(const std::vector<CDataTable40Row>& rows) {
        std::vector<int> codes;
        for (const CDataTable40Row& row : rows) codes.push_back(CDataTable40::MakeKey(row.Data()));
        return codes;
    }

    CPlayerInfo* player = nullptr;
    CDataTable40* table40 = nullptr;
    CManagerHub* hub = nullptr;
    CModule19Controller* controller = nullptr;
    CTable40ProgressLists* lists = nullptr;
};

TEST_F(Table40ListsTest, RowsAreReachedByTheProgressValueAndTheCompletedCurrentEntry) {
    struct TCase {
        const char* what;
        std::uint16_t value;
        int progress;  // of entry 205, -1 for no entry
        std::vector<int> reached;
        std::vector<int> unreached;
    };
    // With value 2005 and entry 205 at 100, row 2006 opens too, because its entry 206 names 205 as
    // its secondKey; at 99 it stays ahead. Row 3001 stays ahead in both cases, since its entry
    // hangs on 206. Row 2010 of kind 2 is left out while it is ahead and listed once reached. The
    // row with key 999 appears in neither list, as table 21 has no such entry.
    const TCase cases[] = {
        {"value 0 reaches only code 1001", 0, -1, {1001}, {2005, 2006, 3001, 0}},
        {"the row after a completed current entry opens", 2005, 100, {1001, 2005, 2006, 0}, {3001}},
        {"an unfinished current entry keeps it shut", 2005, 99, {1001, 2005, 0}, {2006, 3001}},
        {"no current entry", 2005, -1, {1001, 2005, 0}, {2006, 3001}},
        {"a value matching no row gives empty lists", 2007, 100, {}, {}},
        {"a reached row of any kind is listed", 3001, -1, {1001, 2005, 2006, 3001, 0, 2010}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the groups removes the entry of the previous case, so the cases without an
        // entry really run without one.
        controller->GetGroups().clear();
        // The -1 that means no entry must not reach the cast below: as an unsigned byte it would
        // become 255 instead of an absent entry.
        if (c.progress >= 0)
            controller->GetGroups()[11][205] = TModule19Entry{205, 0, 0, static_cast<std::uint8_t>(c.progress)};
        player->SetThresholdPoints(c.value);
        lists->RebuildLists();
        EXPECT_EQ(Codes(lists->GetReachedRows()), c.reached);
        EXPECT_EQ(Codes(lists->GetUnreachedRows()), c.unreached);
    }
}

TEST_F(Table40ListsTest, AMissingHubOrControllerEndsTheRebuildWithAnError) {
    // This value matches a row and would normally fill the reached list, so the empty list checked
    // below comes from the failed rebuild.
    player->SetThresholdPoints(2005);
    // The controller goes first, then the hub, then the player, so each rebuild meets one more
    // missing piece. DestroyImmediate makes the object disappear before the next line instead of
    // at a later point in the frame.
    engine::Object::DestroyImmediate(controller);
    EXPECT_THROW(lists->RebuildLists(), engine::NullReferenceError);
    EXPECT_TRUE(lists->GetReachedRows().empty());
    engine::Object::DestroyImmediate(hub->gameObject());
    EXPECT_THROW(lists->RebuildLists(), engine::NullReferenceError);
    RemovePlayer();
    EXPECT_THROW(lists->RebuildLists(), engine::NullReferenceError);

    engine::GameObject* linked = engine::GameObject::Create("Linked");
    lists->SetLinkedObject(linked);
    EXPECT_EQ(lists->GetLinkedObject(), linked);
    // Reset lets go of the linked object, which the lists had simply handed back until then.
    lists->Reset();
    EXPECT_EQ(lists->GetLinkedObject(), nullptr);
}

TEST_F(Table40ListsTest, AClickedCellHandsItsRowToTheWindowWhichShowsTheEnterButtonOnlyForAReachedRow) {
    auto* window = engine::GameObject::Create("Module10")->AddComponent<CModule10Window>();
    engine::GameObject* root = engine::GameObject::Create("Module10Root");
    root->AddComponent<UIPanel>();
    // The window's parts are built by hand: the main area under the root, the button bar under the
    // area, and the enter button under the bar. Names and nesting follow the window's own
    // constants, and the tree has to be complete before Attach and Bind.
    engine::GameObject* area = engine::GameObject::Create(std::string(CModule10Window::kMainAreaName));
    area->transform()->SetParent(root->transform(), false);
    engine::GameObject* bar = engine::GameObject::Create(std::string(CModule10Window::kButtonBarName));
    bar->AddComponent<UIPanel>();
    bar->transform()->SetParent(area->transform(), false);
    engine::GameObject* enter = engine::GameObject::Create(std::string(CModule10Window::kEnterButtonName));
    enter->AddComponent<CImageButton>();
    enter->transform()->SetParent(bar->transform(), false);
    window->Attach(root, false);
    window->Bind();
    auto* cell = engine::GameObject::Create("Cell")->AddComponent<CTable40RowCell>();
    EXPECT_THROW(cell->OnClick(), engine::NullReferenceError) << "no window yet";
    // A window alone is not enough: a click with a null row throws just as one without a window
    // does.
    cell->SetRow(window, nullptr);
    EXPECT_THROW(cell->OnClick(), engine::NullReferenceError);

    player->SetThresholdPoints(2005);
    struct TCase {
        int rowIndex;
        bool enterShown;
    };
    // Both rounds use the same window and cell, so the second must show the enter button again
    // after the first has hidden it.
    for (const TCase c : {TCase{3, false}, TCase{2, true}}) {
        SCOPED_TRACE(c.rowIndex);
        cell->SetRow(window, table40->GetRowAt(c.rowIndex));
        cell->gameObject()->SendMessage("OnClick");
        // The window's selected row is compared by its key, while the highlight is compared by
        // object and must be the clicked cell itself.
        EXPECT_EQ(window->GetSelectedRow().key, table40->GetRowAt(c.rowIndex)->Data().key);
        EXPECT_EQ(window->GetHighlightedCell(), cell->gameObject());
        EXPECT_EQ(enter->activeSelf(), c.enterShown);
    }
}

}  // namespace
