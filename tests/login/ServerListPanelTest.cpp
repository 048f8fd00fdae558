// The server list panel against the loopback bundle server: the sample
// prefab downloaded on the first open, rows listed last first with their
// labels and markers, the grid's collider grown for more than two rows, the
// stored server checked, and a row's press that stores its server.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../assets/AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CStartupDataSequence.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "login/CServerListPanel.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

// Runs the server list panel over a real download: SetUp writes the sample prefab into the folder
// the bundle server serves and shows the login view, and each test then fills the downloaded
// server table before opening the panel. Opening returns before the root object exists, so the
// tests go through OpenAndWait and look at the built objects by their path below the root. The
// chosen server is kept outside the panel, in CSceneFlow and PlayerPrefs, which is why it can be
// set before an open and read after the panel has closed.
class ServerListPanelTest : public AssetsFixture {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(dataDir.path());
        mc = MakeMainController();
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        mc->GetDownloadManager()->SetBaseAddress(false, Base());
        // A single attempt, so a download that fails is not tried again while a test waits for it.
        mc->GetDownloadManager()->SetMaxAttempts(1);
        // The sample content's prefab, as the bundle server serves it.
        std::ifstream in(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "bundles" /
                         "ServerListPanel" / "ServerListPanel.prefab");
        std::stringstream prefab;
        prefab << in.rdbuf();
        engine::BundleWriter writer;
        writer.Add(std::string(CServerListPanel::kPrefabName), engine::Prefab::kTypeName, prefab.str());
        writer.SetMain(std::string(CServerListPanel::kPrefabName));
        // The first character of the bundle path is cut off because std::filesystem takes a
        // right-hand side with a leading slash as absolute and would drop the site folder.
        writer.WriteTo(site.path() / BundlePath(CServerListPanel::kPrefabName).substr(1));
        panel = mc->GetServerListPanel();
        ASSERT_NE(panel, nullptr);
        // The login view has to be up first: the tests later read the panel type from the scene
        // flow's panel controller.
        ASSERT_TRUE(mc->GetSceneFlow()->ShowPanel(CPanelController::kViewLogin));
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    // Each line is id, marker flag, name, host. A call replaces the rows of the one before: the
    // collider test lists 5 and 7, then 1 to 5, and expects the growth of five rows, not of six.
    void Servers(const std::string& lines) {
        mc->GetTableRegistry()->GetTextLineTable()->ParseLines(lines, CTextLineTable::ETarget::Downloaded);
    }
    // Opens the panel and waits for its bundle and its rows.
    void OpenAndWait() {
        panel->Open();
        // A failed ASSERT leaves just this helper; the calling test still runs on.
        ASSERT_TRUE(FramesUntil([&] { return panel->GetRoot() != nullptr; }));
        Frame();
    }
    // Gives null while the panel has no root, and also when the path leads nowhere.
    engine::GameObject* Part(const std::string& path) const {
        engine::Transform* t = panel->GetRoot() ? panel->GetRoot()->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The rows under the grid in creation order, by name.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> out;
        engine::GameObject* rows = Part("Rows");
        for (int i = 0; rows && i < rows->transform()->childCount(); ++i) {
            engine::GameObject* child = rows->transform()->GetChild(i)->gameObject();
            // The template the rows are made from stays under the grid beside them, so it is left
            // out by its name.
            if (child->name() != CServerListPanel::kTemplateName) out.push_back(child->name());
        }
        return out;
    }

    CMainController* mc = nullptr;
    CServerListPanel* panel = nullptr;
};

TEST_F(ServerListPanelTest, RowsListTheServersLastFirstWithTheirLabelsAndMarkers) {
    Servers("5,1,Five,127.0.0.1\n7,0,Seven,127.0.0.1\n9,1,Nine,127.0.0.1\n");
    OpenAndWait();
    EXPECT_EQ(panel->GetRowCount(), 3);
    // The table holds 5, 7, 9 in this order and the children are created as 9, 7, 5.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ServerRow9", "ServerRow7", "ServerRow5"}));
    EXPECT_EQ(Part("Rows/ServerRow7/Label")->GetComponent<UILabel>()->text(), "7 - Seven");
    EXPECT_EQ(Part("Rows/ServerRow5/Label")->GetComponent<UILabel>()->text(), "5 - Five");
    // The marker follows the second field of the line: 1 for server 5 shows it, 0 for server 7
    // hides it.
    EXPECT_TRUE(Part("Rows/ServerRow5/Marker")->activeSelf());
    EXPECT_FALSE(Part("Rows/ServerRow7/Marker")->activeSelf());
    for (const char* row : {"Rows/ServerRow5/Checkbox", "Rows/ServerRow7/Checkbox", "Rows/ServerRow9/Checkbox"})
        EXPECT_FALSE(Part(row)->GetComponent<UICheckbox>()->isChecked()) << "stored server 0 checks no row";
    CSceneFlow* flow = mc->GetSceneFlow();
    ASSERT_NE(flow->GetPanelController(), nullptr);
    EXPECT_EQ(flow->GetPanelController()->GetPanelType(), CServerListPanel::kNoViewState);
}

TEST_F(ServerListPanelTest, TheGridsColliderGrowsByACellForEachRowPastTwo) {
    struct TCase {
        const char* lines;
        // Counted in grid cells: rows minus two, and not below zero, so one or two rows give 0 and
        // five rows give 3.
        float growth;
    };
    const TCase cases[] = {{"5,1,A,h\n", 0.0f}, {"5,1,A,h\n7,1,B,h\n", 0.0f},
                           {"1,1,A,h\n2,1,B,h\n3,1,C,h\n4,1,D,h\n5,1,E,h\n", 3.0f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.lines);
        Servers(c.lines);
        OpenAndWait();
        auto* box = Part("Rows")->GetComponent<engine::BoxCollider>();
        // Read from the grid itself, so the expected size follows the cell height set in the
        // prefab.
        const float cell = Part("Rows")->GetComponent<UIGrid>()->cellHeight;
        // The box grows downwards only. With a cell of 40 and five rows the height is 80 + 120 =
        // 200 and the centre is at -60, so the top edge stays at -60 + 100 = 40, where it is for
        // the plain box of 80 around 0.
        EXPECT_FLOAT_EQ(box->size().y, 80.0f + c.growth * cell);
        EXPECT_FLOAT_EQ(box->center().y, -c.growth * cell / 2.0f);
        EXPECT_FLOAT_EQ(box->center().x, 200.0f);
        // Closed between the cases, so that the next open builds its rows and collider from the
        // new table instead of adding to the last growth.
        panel->Close();
        Frame();
    }
}

TEST_F(ServerListPanelTest, APressOnAListedRowStoresItAndClosesThePanel) {
    Servers("5,1,Five,127.0.0.1\n7,0,Seven,127.0.0.1\n9,1,Nine,127.0.0.1\n");
    // Stored before the open, because the checkmarks are looked at as soon as the rows are there.
    CSceneFlow::SetSelectedServerId(9);
    OpenAndWait();
    EXPECT_TRUE(Part("Rows/ServerRow9/Checkbox")->GetComponent<UICheckbox>()->isChecked());
    EXPECT_FALSE(Part("Rows/ServerRow7/Checkbox")->GetComponent<UICheckbox>()->isChecked());

    panel->OnRowClicked(8);
    EXPECT_NE(panel->GetRoot(), nullptr) << "an id out of the list is ignored";
    // Sent to the checkbox as a message, so the way from the row's control to the panel is tested
    // as well, not just the panel's own handler.
    Part("Rows/ServerRow7/Checkbox")->SendMessage("OnClick");
    EXPECT_EQ(CSceneFlow::GetSelectedServerId(), 7);
    // The choice must reach both the value in memory and the stored preferences.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(CSceneFlow::kSelectedServerKey)), 7);
    EXPECT_EQ(mc->GetSceneFlow()->GetPanelController()->GetPanelType(), CServerListPanel::kLoginState);
    // No frame runs between the press and this check: the panel lets go of its root within the
    // press.
    EXPECT_EQ(panel->GetRoot(), nullptr);
    EXPECT_FALSE(mc->GetBundleCache()->Contains(CServerListPanel::kPrefabName)) << "its bundle is unloaded";
    // The next open downloads it anew.
    OpenAndWait();
    EXPECT_EQ(panel->GetRowCount(), 3);
}
