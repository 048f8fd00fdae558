// The headless driver: its step file, and driving the real front end and
// the message box through the UI camera.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "LoginFixture.h"
#include "engine/objects/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "support/HeadlessDriver.h"
#include "support/TempDir.h"
#include "engine/objects/World.h"
#include "ui/CMessageBox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

using testing_support::HeadlessDriver;

namespace {

// Counts the pointer notifications the UI camera sends it.
class DriveProbe : public engine::MonoBehaviour {
    ENGINE_COMPONENT(DriveProbe, engine::MonoBehaviour)
public:
    int presses = 0;
    int releases = 0;
    int drags = 0;
    // Set on the object that receives the drop, to the name of the dragged one. Empty means no
    // drop came; "none" means one came with a null object.
    std::string droppedOn;
    // One handler feeds both counters: true raises presses, false raises releases.
    void OnPress(bool down) { ++(down ? presses : releases); }
    void OnDrag(engine::Vector2) { ++drags; }
    void OnDrop(engine::GameObject* dragged) { droppedOn = dragged ? dragged->name() : "none"; }
};

}  // namespace

// Stands outside the unnamed namespace but in the same source file, so DriveProbe can still be
// named here. A new handler on the probe needs its own entry beside these three.
ENGINE_REGISTER(DriveProbe, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnDrag), ENGINE_METHOD(OnDrop));

TEST(DriveFileTest, StepsAndTheirRefusals) {
    const auto steps = HeadlessDriver::Parse(
        "# comment\n\nwait A/B 2.5\nclick A/C\ntype A/D two words\nconfirm\nsleep 1\nquit\n");
    // The script has eight lines, but the comment and the blank line make no step, so wait is step
    // 0 and quit is step 5.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, HeadlessDriver::EKind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 2.5);
    EXPECT_EQ(steps[1].path, "A/C");
    // The text is the whole rest of the line after the path, spaces included.
    EXPECT_EQ(steps[2].text, "two words");
    // confirm takes no argument; the parser fills in a fixed path for it.
    EXPECT_EQ(steps[3].path, HeadlessDriver::kConfirmPath);
    EXPECT_EQ(steps[5].kind, HeadlessDriver::EKind::Quit);
    struct TCase {
        const char* script;
        const char* reason;
    };
    const TCase bad[] = {{"wait", "line 1"},
                         {"click A 3", "line 1"},
                         {"\ntype A", "line 2"},
                         {"sleep -1", "line 1"},
                         {"jump A", "not a step"},
                         {"wait A soon", "seconds"},
                         {"quit now", "nothing"},
                         {"drag A", "where it ends"},
                         {"drag A B 0", "frames from 1"},
                         {"drag A B many", "frames from 1"},
                         {"\n\nkey", "line 3: wants a key name"},
                         {"key Hyper", "key name"},
                         {"key F13", "key name"},
                         {"hold A", "seconds"},
                         {"hold A -2", "seconds"},
                         // Control bytes of the file are shown escaped, never written raw.
                         {"ju\x1b[2Jmp A", "'ju\\x1B[2Jmp' is not a step"}};
    // Each script must throw a runtime_error whose message contains the reason. A script that is
    // accepted records a failure and the loop goes on, so one bad case doesn't hide the rest.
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

TEST(DriveFileTest, DragKeyAndHoldSteps) {
    // Either end of a drag may be an object path or an x,y pair. A pair leaves the path empty and
    // fills the point; the two steps here try the point at each end in turn.
    const auto steps = HeadlessDriver::Parse("drag A/B 10,-20.5 4\ndrag 1,2 C\nkey Return\nkey q\nkey F5\nhold A/B 1.5\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, HeadlessDriver::EKind::Drag);
    EXPECT_EQ(steps[0].from.path, "A/B");
    EXPECT_TRUE(steps[0].to.path.empty());
    EXPECT_FLOAT_EQ(steps[0].to.point.y, -20.5f);
    EXPECT_EQ(steps[0].frames, 4);
    EXPECT_EQ(steps[1].from.path, "");
    EXPECT_EQ(steps[1].to.path, "C");
    // The second drag names no frame count and gets the default. An explicit count must be at
    // least 1, as the refusals above show.
    EXPECT_EQ(steps[1].frames, HeadlessDriver::kDefaultDragFrames);
    EXPECT_EQ(steps[2].key, engine::KeyCode::Return);
    EXPECT_EQ(steps[3].key, engine::KeyCode::Q);
    // A letter key carries the typed character as well as the key code, and the character keeps
    // the lower case of the script.
    EXPECT_EQ(steps[3].character, U'q');
    EXPECT_EQ(steps[4].key, engine::KeyCode::F5);
    EXPECT_EQ(steps[5].kind, HeadlessDriver::EKind::Hold);
    EXPECT_DOUBLE_EQ(steps[5].seconds, 1.5);
}

TEST(DriveFileTest, AFileThatIsNoDriveIsRefused) {
    testing_support::TempDir dir;
    // Returns the full path so that a file can be written inside the table below. The stream is a
    // temporary, closed at the end of its statement, so the bytes are on disk before Load opens
    // the file; binary mode keeps them unchanged.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return (dir.path() / name).string();
    };
    struct TCase {
        std::string path;
        std::string reason;
    };
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the f of folder would join the escape and give byte 7F instead of 07.
    std::filesystem::create_directory(dir.path() / "bad\x07" "folder");
    // One byte past the limit, of steps that would each parse.
    std::string longDrive;
    while (longDrive.size() + 7 <= HeadlessDriver::kMaxFileBytes + 1) longDrive += "wait A\n";
    // The limit is 1048576. Seven bytes at a time the loop reaches 1048572, as one more step would
    // pass 1048577; five newlines then fill it to exactly one byte too many. Blank lines are
    // legal, so size is the only ground for refusal.
    longDrive.resize(HeadlessDriver::kMaxFileBytes + 1, '\n');
    const std::string tooLong = write("long.txt", longDrive);
    const TCase cases[] = {
        {dir.path().string(), "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {tooLong, "drive file " + tooLong + " is 1048577 bytes; at most 1048576 are read"},
        {write("empty.txt", ""), "holds no step"},
        {write("comments.txt", "# nothing but a comment\n\n"), "holds no step"},
        {(dir.path() / "missing.txt").string(), "cannot be read"},
        {(dir.path() / "bad\x07" "folder").string(), "bad\\x07folder is not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            HeadlessDriver::Load(c.path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // Checked for every case, though only the folder with byte 07 in its name can break
            // it: a path must be escaped before it goes into the message.
            EXPECT_EQ(std::string(e.what()).find('\x07'), std::string::npos) << "a raw control byte";
        }
    }
    // A byte-order mark before the first step is not part of it.
    const auto steps = HeadlessDriver::Load(write("bom.txt", "\xEF\xBB\xBFwait A\nquit\n"));
    // If the three mark bytes stayed, the first word would not read as wait and the file would be
    // refused.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, HeadlessDriver::EKind::Wait);
    EXPECT_EQ(steps[0].path, "A");
}

// A sleep ends at the first tick its time has passed since the tick it began
// at, and the next step begins at the tick after; new steps start afresh.
TEST(DriveFileTest, ASleepEndsAtTheFirstTickItsTimeHasPassed) {
    engine::InputSource input;
    HeadlessDriver driver(input);
    driver.SetSteps(HeadlessDriver::Parse("sleep 0.5\nsleep 0.25\n"));
    using S = HeadlessDriver::EStatus;
    // The 0.5 sleep begins at 8.0 and ends at 8.5. The 0.25 sleep begins only at the next tick,
    // 8.625, so at 8.75 just 0.125 has passed and it ends at 8.875. All these times are exact in
    // binary, so no rounding blurs the limits.
    const std::pair<double, S> ticks[] = {{8.0, S::Running},   {8.25, S::Running}, {8.5, S::Running},
                                          {8.625, S::Running}, {8.75, S::Running}, {8.875, S::Done}};
    for (const auto& [now, status] : ticks) EXPECT_EQ(driver.Tick(now), status) << now;
    driver.SetSteps(HeadlessDriver::Parse("sleep 1\n"));
    EXPECT_EQ(driver.Tick(20.0), S::Running);
    // Replaces a sleep that is still running. Had its start at 20.0 been kept, 0.5 would have
    // passed at the next tick and the new sleep would be done at once; instead it runs from 20.5
    // to 20.75.
    driver.SetSteps(HeadlessDriver::Parse("sleep 0.25\n"));
    EXPECT_EQ(driver.Tick(20.5), S::Running) << "the new sleep begins here";
    EXPECT_EQ(driver.Tick(20.625), S::Running);
    EXPECT_EQ(driver.Tick(20.75), S::Done);
}

class DriverTest : public LoginFixture {
protected:
    // Frames with the driver ticking first, until it is done or fails.
    HeadlessDriver::EStatus Drive(const std::string& script, double limit = 20.0) {
        HeadlessDriver driver(*input);
        driver.SetSteps(HeadlessDriver::Parse(script));
        // The limit counts frame lengths. If it runs out first, the status is still Running, which
        // matches neither Done nor Failed, so a stuck script fails the caller's check.
        for (double t = 0; t < limit; t += kFrame) {
            // Ticking before the frame lets that same frame see the input the driver has just set.
            if (driver.Tick(engine::Time::realtimeSinceStartup()) != HeadlessDriver::EStatus::Running) break;
            Frame();
        }
        // The driver ends with this call, so its failure text is copied to the fixture for the
        // caller's message.
        failure = driver.Failure();
        return driver.Status();
    }
    std::string failure;
};

namespace {

// Two probes on the UI camera's screen: From at world (-100, 0), To at (100, 0).
class DriverStepsTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        from = MakeProbe("From", -100.0f);
        to = MakeProbe("To", 100.0f);
        Frame();
    }
    static DriveProbe* MakeProbe(const char* name, float x) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->set_position(engine::Vector3(x, 0.0f, 0.0f));
        // Boxes 50 wide centred at -100 and 100 leave a wide gap, so a pointer is never over both
        // probes at once.
        go->AddComponent<engine::BoxCollider>()->set_size(engine::Vector3(50.0f, 50.0f, 1.0f));
        return go->AddComponent<DriveProbe>();
    }
    DriveProbe* from = nullptr;
    DriveProbe* to = nullptr;
};

TEST_F(DriverStepsTest, ADragPressesAtOneEndMovesOverItsFramesAndReleasesAtTheOther) {
    ASSERT_EQ(Drive("drag From To 6\n"), HeadlessDriver::EStatus::Done) << failure;
    EXPECT_EQ(from->presses, 1);
    EXPECT_EQ(from->releases, 1);
    EXPECT_GE(from->drags, 3) << "the pointer moved while pressed";
    EXPECT_EQ(to->droppedOn, "From");
    // The pointer is let go over To, yet the release goes to From, where the press began; To is
    // told only of the drop.
    EXPECT_EQ(to->presses, 0);
    // A point as one end: the press starts on nothing and the drop lands on To.
    ASSERT_EQ(Drive("drag 100,100 To 3\n"), HeadlessDriver::EStatus::Done) << failure;
    // Still 1 from the first drag: the second one never touched From.
    EXPECT_EQ(from->presses, 1);
}

TEST_F(DriverStepsTest, AHoldKeepsThePressForItsTime) {
    HeadlessDriver driver(*input);
    driver.SetSteps(HeadlessDriver::Parse("hold From 0.5\n"));
    const double start = engine::Time::realtimeSinceStartup();
    // Written out instead of calling Drive, because the probe is checked after each frame. The 5
    // second bound ends the loop if the hold never does.
    while (driver.Tick(engine::Time::realtimeSinceStartup()) == HeadlessDriver::EStatus::Running &&
           engine::Time::realtimeSinceStartup() - start < 5.0) {
        Frame();
        if (from->releases == 0) {
            EXPECT_EQ(from->presses, 1) << "pressed from the first frame";
        }
    }
    EXPECT_EQ(driver.Status(), HeadlessDriver::EStatus::Done) << driver.Failure();
    EXPECT_EQ(from->releases, 1);
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 0.5);
    // The upper bound leaves 0.1 s for the frames around the hold, so a release that comes late
    // fails too.
    EXPECT_LT(engine::Time::realtimeSinceStartup() - start, 0.6);
}

TEST_F(DriverStepsTest, AKeyIsDownInOneFrameAndUpInTheNext) {
    HeadlessDriver driver(*input);
    driver.SetSteps(HeadlessDriver::Parse("key Escape\n"));
    // The key takes three ticks: this one puts it down, the second lifts it, and the third reports
    // Done. Each of the first two needs its own frame, as the down and up states are read per
    // frame.
    driver.Tick(engine::Time::realtimeSinceStartup());
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    driver.Tick(engine::Time::realtimeSinceStartup());
    Frame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_EQ(driver.Tick(engine::Time::realtimeSinceStartup()), HeadlessDriver::EStatus::Done);
}

TEST_F(DriverStepsTest, EveryStepWithATargetRefusesOneThatIsNotShownWithItsLine) {
    for (const char* script : {"\ndrag Nowhere To\n", "\ndrag From Nowhere\n", "\nhold Nowhere 1\n"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Drive(script), HeadlessDriver::EStatus::Failed);
        // The line, its text, the reason with whole seconds and what was shown instead.
        const std::string step = std::string(script).substr(1, std::string(script).size() - 2);
        EXPECT_NE(failure.find("drive line 2 (" + step + "): Nowhere was not shown within 10 s; shown: "),
                  std::string::npos)
            << failure;
        EXPECT_NE(failure.find("From"), std::string::npos) << "the shown roots: " << failure;
        // In the second script From is shown and only the far end is missing, so a drag must find
        // both ends before it presses.
        EXPECT_EQ(from->presses, 0) << "nothing was pressed";
    }
}

TEST_F(DriverStepsTest, AShowStepLogsEachShownObjectUnderItsPathWithLabelTextAndSpriteName) {
    engine::GameObject* window = engine::GameObject::Create("Window");
    const auto child = [](engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    child(window, "Title")->AddComponent<UILabel>()->set_text("Iron Sword\nx 3");
    engine::GameObject* icon = child(window, "Icon");
    icon->AddComponent<UISprite>()->set_spriteName("item_1001");
    child(icon, "Hidden")->SetActive(false);
    // Row itself has neither label nor sprite, so its line below is the bare path.
    child(child(window, "Row"), "Count")->AddComponent<UILabel>()->set_text("12");
    Frame();

    std::vector<std::string> lines;
    // The second argument receives the driver's log lines, which are collected here for
    // comparison.
    HeadlessDriver driver(*input, [&](const std::string& line) { lines.push_back(line); });
    driver.SetSteps(HeadlessDriver::Parse("show Window\n"));
    // Three ticks are ample for one show step; the loop leaves as soon as the status is no longer
    // Running.
    for (int i = 0; i < 3 && driver.Tick(engine::Time::realtimeSinceStartup()) == HeadlessDriver::EStatus::Running; ++i)
        Frame();
    ASSERT_EQ(driver.Status(), HeadlessDriver::EStatus::Done) << driver.Failure();
    const std::vector<std::string> expected{"drive: show Window",
                                            "drive: show Window/Title label \"Iron Sword\\x0Ax 3\"",
                                            "drive: show Window/Icon sprite item_1001",
                                            "drive: show Window/Row",
                                            "drive: show Window/Row/Count label \"12\"",
                                            "drive: done"};
    // The order is compared as well: a parent comes before its children, children follow in the
    // order they were made, and Icon and Row are each finished before the next sibling. The
    // newline in the title appears as \x0A, which keeps one object to one line.
    EXPECT_EQ(lines, expected) << "the inactive child is left out";

    // A second shown object of the name (a window's component object beside
    // its root, say) is shown too; a path names one object.
    engine::GameObject* host = engine::GameObject::Create("Host");
    child(child(host, "Window"), "Caption")->AddComponent<UILabel>()->set_text("Bag");
    Frame();
    // The bare name matches both Windows, so Caption is listed; the path Window/Title settles on a
    // single object and Caption must be absent.
    for (const char* script : {"show Window\n", "show Window/Title\n"}) {
        lines.clear();
        driver.SetSteps(HeadlessDriver::Parse(script));
        for (int i = 0; i < 3 && driver.Tick(engine::Time::realtimeSinceStartup()) == HeadlessDriver::EStatus::Running; ++i)
            Frame();
        const bool caption = std::find(lines.begin(), lines.end(), "drive: show Window/Caption label \"Bag\"") != lines.end();
        EXPECT_EQ(caption, std::string(script) == "show Window\n") << script;
    }

    EXPECT_THROW(HeadlessDriver::Parse("show\n"), std::runtime_error);
    EXPECT_THROW(HeadlessDriver::Parse("show A 3\n"), std::runtime_error);
    // The limit has to exceed the 10 s that the step waits for its target; with a shorter one the
    // drive would still be Running.
    EXPECT_EQ(Drive("\nshow Nowhere\n", 12.0), HeadlessDriver::EStatus::Failed);
    EXPECT_NE(failure.find("drive line 2 (show Nowhere): Nowhere was not shown within 10 s"), std::string::npos)
        << failure;
}

TEST_F(DriverStepsTest, AWaitGoneStepWaitsUntilItsObjectIsNoLongerShown) {
    EXPECT_EQ(HeadlessDriver::Parse("waitgone A/B 2.5\n")[0].kind, HeadlessDriver::EKind::WaitGone);
    EXPECT_THROW(HeadlessDriver::Parse("waitgone\n"), std::runtime_error);
    // The step asks only that the object is not shown now; it need not have been seen before.
    ASSERT_EQ(Drive("waitgone Nowhere 1\n"), HeadlessDriver::EStatus::Done) << "never there is gone";

    HeadlessDriver driver(*input);
    driver.SetSteps(HeadlessDriver::Parse("waitgone From 5\nwaitgone To\n"));
    // While From is shown the step must go on waiting. These frames have to take less than its 5
    // s, or it would fail by time-out.
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(driver.Tick(engine::Time::realtimeSinceStartup()), HeadlessDriver::EStatus::Running);
        Frame();
    }
    // The tick after this ends the first step, and the second begins at a later tick, when To is
    // already destroyed.
    from->gameObject()->SetActive(false);
    driver.Tick(engine::Time::realtimeSinceStartup());
    Frame();
    // The probe goes with its object, so the pointer must not be read after this.
    engine::Object::Destroy(to->gameObject());
    Frame();
    EXPECT_EQ(driver.Tick(engine::Time::realtimeSinceStartup()), HeadlessDriver::EStatus::Done)
        << "an inactive and a destroyed object are both gone";

    // From is still inactive from above, so this passes; the same script must fail once From is
    // active again.
    EXPECT_EQ(Drive("\nwaitgone From 0.5\n"), HeadlessDriver::EStatus::Done);
    from->gameObject()->SetActive(true);
    EXPECT_EQ(Drive("\nwaitgone From 0.5\n"), HeadlessDriver::EStatus::Failed);
    EXPECT_NE(failure.find("drive line 2 (waitgone From 0.5): From was still shown after 0.5 s"), std::string::npos)
        << failure;
}

}  // namespace

TEST_F(DriverTest, ClickingTheStartDialogsAcceptButtonReportsItsReadinessBit) {
    flow->ShowPanel(CPanelController::kViewNone);
    EXPECT_EQ(Drive("click StartDialog/AcceptButton\n"), HeadlessDriver::EStatus::Done) << failure;
    // Tests the one bit, so other readiness flags may be set or clear.
    EXPECT_TRUE(flow->GetReadyFlags() & CSceneFlow::kStartDialogDone);
    EXPECT_EQ(engine::GameObject::Find("StartDialog"), nullptr) << "the dialog hides";
}

TEST_F(DriverTest, TypingGoesThroughTheSelectedInputAndAMissingObjectFailsWithItsLine) {
    flow->ShowPanel(CPanelController::kViewLogin);
    ASSERT_EQ(Drive("type LoginGroup/Account tester\n"), HeadlessDriver::EStatus::Done) << failure;
    // Read back through the panel, which shows that the text reached the login view and not just
    // the input source.
    EXPECT_EQ(flow->GetPanelController()->GetTypedAccount(), "tester");
    // The step's own 0.5 s replaces the usual wait, so it fails long before the drive's limit.
    EXPECT_EQ(Drive("\nwait Nowhere/Else 0.5\n"), HeadlessDriver::EStatus::Failed);
    EXPECT_NE(failure.find("line 2"), std::string::npos) << failure;
}

TEST_F(DriverTest, ConfirmPressesTheMessageBoxsConfirmButton) {
    int confirmed = 0;
    // The callback refers to a local of this test, so the box has to be answered before the test
    // returns.
    AppGlobals::ShowMessageBox(nullptr, "retry?", [&] { ++confirmed; }, 1);
    Frame();
    ASSERT_EQ(Drive("confirm\n"), HeadlessDriver::EStatus::Done) << failure;
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DriverTest, TheLoginDriveFileLogsTheTestAccountIn) {
    ServeLogin();
    // Needs CLIENT_CONTENT_DIR set in the environment, as its value goes straight into the path.
    std::ifstream file(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "drive" / "login.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::string script = text.str();
    // The game scene is the stand-in's; here the front end's way in is enough.
    script = script.substr(0, script.find("wait ManagerHub"));
    // The preload is reported done below, so the loading view never comes up
    // and its steps go.
    for (std::size_t at; (at = script.find("LoadingView(Clone)")) != std::string::npos;) {
        // Cuts the whole line around the match. In "a\nwait LoadingView(Clone)\nb\n" the match is
        // at 7, start is 2 and the line's newline is at 25, so 24 characters go and "a\nb\n" is
        // left. On the first line rfind finds nothing, and npos + 1 wraps to 0, the right start.
        const std::size_t start = script.rfind('\n', at) + 1;
        script.erase(start, script.find('\n', at) + 1 - start);
    }
    // No content server here: the failed start-up download's box is put away.
    AppGlobals::SetMessageBoxHandler([](engine::GameObject*, std::string_view, std::function<void()>, int) {});
    // The handler set above swallows new messages; this puts away a box that is already up, which
    // could otherwise stand in the way of the clicks.
    if (CMessageBox* box = mc->GetMessageBox()) box->Hide();
    // The first scene carries the panel; one server is chosen.
    flow->ShowPanel(CPanelController::kViewNone);
    CSceneFlow::SetSelectedServerId(1);
    // Both bits are set before the drive starts, so the script finds these stages already
    // finished.
    flow->AddReadyFlag(CSceneFlow::kStepsDone | CSceneFlow::kPreloadDone);
    EXPECT_EQ(Drive(script), HeadlessDriver::EStatus::Done) << failure;
    ASSERT_TRUE(Received(1));
    ASSERT_TRUE(Received(21));
    // The handler belongs to AppGlobals and not to this test, so it is cleared to let later
    // message boxes show again.
    AppGlobals::SetMessageBoxHandler(nullptr);
}
