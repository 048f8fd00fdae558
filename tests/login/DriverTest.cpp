// The headless driver: its step file, and driving the real front end and
// the message box through the UI camera.

#include <fstream>
#include <sstream>

#include "LoginFixture.h"
#include "engine/objects/Time.h"
#include "support/HeadlessDriver.h"
#include "engine/objects/World.h"
#include "ui/CMessageBox.h"

using testing_support::HeadlessDriver;

TEST(DriveFileTest, StepsAndTheirRefusals) {
    const auto steps = HeadlessDriver::Parse(
        "# comment\n\nwait A/B 2.5\nclick A/C\ntype A/D two words\nconfirm\nsleep 1\nquit\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, HeadlessDriver::EKind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 2.5);
    EXPECT_EQ(steps[1].path, "A/C");
    EXPECT_EQ(steps[2].text, "two words");
    EXPECT_EQ(steps[3].path, HeadlessDriver::kConfirmPath);
    EXPECT_EQ(steps[5].kind, HeadlessDriver::EKind::Quit);
    struct TCase {
        const char* script;
        const char* reason;
    };
    const TCase bad[] = {{"wait", "line 1"},        {"click A 3", "line 1"},   {"\ntype A", "line 2"},
                         {"sleep -1", "line 1"},    {"jump A", "not a step"}, {"wait A soon", "seconds"},
                         {"quit now", "nothing"}};
    for (const TCase& c : bad) {
        SCOPED_TRACE(c.script);
        try {
            HeadlessDriver::Parse(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

class DriverTest : public LoginFixture {
protected:
    // Frames with the driver ticking first, until it is done or fails.
    HeadlessDriver::EStatus Drive(const std::string& script, double limit = 20.0) {
        HeadlessDriver driver(*input);
        driver.SetSteps(HeadlessDriver::Parse(script));
        for (double t = 0; t < limit; t += kFrame) {
            if (driver.Tick(engine::Time::realtimeSinceStartup()) != HeadlessDriver::EStatus::Running) break;
            Frame();
        }
        failure = driver.Failure();
        return driver.Status();
    }
    std::string failure;
};

TEST_F(DriverTest, ClickingTheStartDialogsAcceptButtonReportsItsReadinessBit) {
    flow->ShowPanel(CPanelController::kViewNone);
    EXPECT_EQ(Drive("click StartDialog/AcceptButton\n"), HeadlessDriver::EStatus::Done) << failure;
    EXPECT_TRUE(flow->GetReadyFlags() & CSceneFlow::kStartDialogDone);
    EXPECT_EQ(engine::GameObject::Find("StartDialog"), nullptr) << "the dialog hides";
}

TEST_F(DriverTest, TypingGoesThroughTheSelectedInputAndAMissingObjectFailsWithItsLine) {
    flow->ShowPanel(CPanelController::kViewLogin);
    ASSERT_EQ(Drive("type LoginGroup/Account tester\n"), HeadlessDriver::EStatus::Done) << failure;
    EXPECT_EQ(flow->GetPanelController()->GetTypedAccount(), "tester");
    EXPECT_EQ(Drive("\nwait Nowhere/Else 0.5\n"), HeadlessDriver::EStatus::Failed);
    EXPECT_NE(failure.find("line 2"), std::string::npos) << failure;
}

TEST_F(DriverTest, ConfirmPressesTheMessageBoxsConfirmButton) {
    int confirmed = 0;
    AppGlobals::ShowMessageBox(nullptr, "retry?", [&] { ++confirmed; }, 1);
    Frame();
    ASSERT_EQ(Drive("confirm\n"), HeadlessDriver::EStatus::Done) << failure;
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DriverTest, TheLoginDriveFileLogsTheTestAccountIn) {
    ServeLogin();
    std::ifstream file(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "drive" / "login.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::string script = text.str();
    // The game scene is the stand-in's; here the front end's way in is enough.
    script = script.substr(0, script.find("wait ManagerHub"));
    // No content server here: the failed start-up download's box is put away.
    AppGlobals::SetMessageBoxHandler([](engine::GameObject*, std::string_view, std::function<void()>, int) {});
    if (CMessageBox* box = mc->GetMessageBox()) box->Hide();
    // The first scene carries the panel; one server is chosen.
    flow->ShowPanel(CPanelController::kViewNone);
    CSceneFlow::SetSelectedServerId(1);
    flow->AddReadyFlag(CSceneFlow::kStepsDone | CSceneFlow::kPreloadDone);
    EXPECT_EQ(Drive(script), HeadlessDriver::EStatus::Done) << failure;
    ASSERT_TRUE(Received(1));
    ASSERT_TRUE(Received(21));
    AppGlobals::SetMessageBoxHandler(nullptr);
}
