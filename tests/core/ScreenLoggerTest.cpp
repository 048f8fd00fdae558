/*
 * Exercises the logger that a main controller carries: the capped ring of lines, the console
 * mirror, the text callback, the wording of exceptions and the drawing on screen. Lines go in
 * through the static CScreenLogger calls and come back through the logger's own line() and
 * lineCount(), the fixture's Lines() and HasLine(), or the captured console list. Waking the
 * controller may leave lines behind, so tests that count or compare the kept lines clear the
 * logger first. The drawing tests run whole frames and read what the GUI recorded for the latest
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/CClientConfig.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Input.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "support/AllocationCounter.h"
#include "widgets/CFrameRateDisplay.h"

namespace {

class ScreenLogger : public CoreFixture {
protected:
    // The assertion ties the two ways in together: the static calls go to the logger that
    // AppGlobals holds, and the tests read through this pointer, so both must be the same object.
    void SetUp() override {
        mc = MakeMainController();
        logger = mc->GetLogger();
        ASSERT_EQ(AppGlobals::GetLogger(), logger);
    }
    CMainController* mc = nullptr;
    CScreenLogger* logger = nullptr;
};

TEST_F(ScreenLogger, KeepsTheNewestLinesUpToItsCap) {
    logger->ClearLines();
    const std::size_t total = CScreenLogger::kLineCap + 5;
    for (std::size_t i = 0; i < total; ++i) CScreenLogger::Log("line " + std::to_string(i));
    ASSERT_EQ(logger->lineCount(), CScreenLogger::kLineCap);
    EXPECT_EQ(logger->line(0).text, "line 5");
    EXPECT_EQ(logger->line(CScreenLogger::kLineCap - 1).text, "line " + std::to_string(total - 1));
    EXPECT_THROW(logger->line(CScreenLogger::kLineCap), engine::IndexOutOfRangeError);
}

// The on-screen log under a steady stream of lines: lines of a usual length
// fill the ring's slots without touching the heap, and once it is full
// every line takes the storage of the oldest, which it replaces.
TEST_F(ScreenLogger, LinesOfASteadyStreamAllocateNothingOnceTheRingHoldsThem) {
    // Without a counting build the differences below would be zero whatever the logger did, so the
    // test skips instead of passing for nothing.
    if (!testing_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    char text[64];
    // Formats into one stack buffer so that making the text never touches the heap and cannot
    // disturb the count. The returned view is valid only until the next call, which overwrites the
    // buffer.
    const auto numbered = [&text](const char* form, std::size_t i) {
        const int n = std::snprintf(text, sizeof text, form, i);
        return std::string_view(text, static_cast<std::size_t>(n));
    };
    // One line is logged and cleared before counting starts, which keeps any first-use allocation
    // out of the measured loop.
    logger->ClearLines();
    CScreenLogger::Log("warm");
    logger->ClearLines();
    long before = testing_support::HeapAllocations();
    // Even indexes get a text too long for a typical string's inline storage, odd ones a short
    // text, so both kinds must fit the room the slots already have.
    for (std::size_t i = 0; i < CScreenLogger::kLineCap; ++i)
        CScreenLogger::Log(numbered(i % 2 ? "line %zu" : "a line longer than a short text's own room %04zu", i));
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(logger->line(1).text, "line 1");
    // This pass is not counted: it leaves the ring full, so that in the next one each line
    // replaces an old one. That pass logs exactly one cap of lines numbered from 5000, which puts
    // 5000 at index 0.
    for (std::size_t i = 0; i < CScreenLogger::kLineCap; ++i)
        CScreenLogger::Log(numbered("a line long enough to need storage of its own %04zu", i));
    before = testing_support::HeapAllocations();
    for (std::size_t i = 0; i < CScreenLogger::kLineCap; ++i)
        CScreenLogger::Log(numbered("a line long enough to need storage of its own %04zu", i + 5000));
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(logger->line(0).text, "a line long enough to need storage of its own 5000");

    // Lines past a slot's room, a few at a time in the ring, take the kept
    // long rooms, before the ring is full and after.
    const std::string longLine(CScreenLogger::kLineRoom * 3, 'x');
    // Clearing must keep the storage, since counting starts right after it. One line in twenty is
    // the long one, and three times the cap goes through, so the ring is filled once and then
    // overwritten twice.
    logger->ClearLines();
    before = testing_support::HeapAllocations();
    for (std::size_t i = 0; i < 3 * CScreenLogger::kLineCap; ++i)
        CScreenLogger::Log(i % 20 == 7 ? std::string_view(longLine) : numbered("line %zu", i));
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(logger->line(7).text, longLine);
    EXPECT_EQ(logger->line(8).text, "line 408");
}

TEST_F(ScreenLogger, LinesCarryTheirLevels) {
    logger->ClearLines();
    CScreenLogger::Log("a");
    CScreenLogger::LogWarning("b");
    CScreenLogger::LogError("c");
    CScreenLogger::LogVerbose("not kept");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"info: a", "warning: b", "error: c"}));
}

// The switch is off at first, so plain information stays off the console while warnings and errors
// still reach it. The second half shows that the switch does not double them: "loud" appears once.
TEST_F(ScreenLogger, MirrorsWarningsAndErrorsAlwaysAndInformationWhileItsSwitchIsOn) {
    CScreenLogger::Log("quiet");
    CScreenLogger::ConsoleLog("console only, quiet");
    EXPECT_TRUE(console.empty());
    CScreenLogger::LogWarning("warned");
    CScreenLogger::ConsoleError("failed");
    EXPECT_EQ(console, (std::vector<std::string>{"warning: warned", "error: failed"}));
    console.clear();
    CScreenLogger::SetConsoleEnabled(true);
    logger->ClearLines();
    CScreenLogger::LogWarning("loud");
    CScreenLogger::ConsoleError("console only");
    EXPECT_EQ(console, (std::vector<std::string>{"warning: loud", "error: console only"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"warning: loud"}));  // console lines are not kept
}

TEST_F(ScreenLogger, TheDebugFlagSetsTheConsoleSwitchAtWakeUp) {
    CClientConfig config;
    config.debug = true;
    // The configuration has to be in place before the component is added, because the flag is read
    // as the controller wakes. The fixture's own controller woke earlier, hence a second one.
    AppGlobals::SetConfig(config);
    engine::GameObject::Create("second")->AddComponent<CMainController>();
    EXPECT_TRUE(CScreenLogger::IsConsoleEnabled());
    EXPECT_EQ(AppGlobals::DebugFlag, 1);
}

// An error whose what() gives no text at all.
struct SilentError : std::exception {
    // A null here makes the logger fall back to "(no message)" instead of building a string from a
    // null pointer.
    const char* what() const noexcept override { return nullptr; }
};

// Covers the three kinds of context: an object gives its name and class, a text is used as it
// stands, and null becomes "(none)". Engine errors appear under their short type name, other types
// with their full scope.
TEST_F(ScreenLogger, LogExceptionNamesTheContextTheTypeAndTheMessage) {
    logger->ClearLines();
    CScreenLogger::LogException(mc, engine::FormatError("bad row 3"));
    CScreenLogger::LogException("table 22", std::out_of_range("key"));
    CScreenLogger::LogException(nullptr, SilentError{});
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "error: Main (CMainController): FormatError: bad row 3",
                           "error: table 22: std::out_of_range: key",
                           "error: (none): (anonymous namespace)::SilentError: (no message)",
                       }));
}

TEST_F(ScreenLogger, LogErrorWithContextAddsTheSeparatorAndTheOperation) {
    logger->ClearLines();
    CScreenLogger::LogErrorWithContext(mc, "no table");
    ASSERT_EQ(logger->lineCount(), 1u);
    // The operation is taken from the calling function, which GoogleTest names TestBody inside a
    // generated class. The test therefore checks the start and the end part separately instead of
    // the whole text.
    const std::string& text = logger->line(0).text;
    EXPECT_EQ(text.rfind("Main (CMainController) :: ", 0), 0u) << text;
    EXPECT_NE(text.find("TestBody: no table"), std::string::npos) << text;
    EXPECT_EQ(CScreenLogger::OperationName("void CInventory::Reset(int)"), "CInventory::Reset");
}

TEST_F(ScreenLogger, WithoutALoggerLinesStillReachTheConsole) {
    // Destroying the controller's object also clears the global logger. The fixture's mc and
    // logger pointers are not to be used from here on, so the rest goes through static calls only.
    engine::Object::DestroyImmediate(mc->gameObject());
    ASSERT_EQ(AppGlobals::GetLogger(), nullptr);
    CScreenLogger::Log("nobody listens");
    CScreenLogger::LogError("nobody");
    EXPECT_EQ(console, (std::vector<std::string>{"error: nobody"}));
    CScreenLogger::SetConsoleEnabled(true);
    CScreenLogger::Log("early");
    CScreenLogger::LogException("late", engine::IOError("gone"));
    EXPECT_EQ(console, (std::vector<std::string>{"error: nobody", "info: early", "error: late: IOError: gone"}));
}

TEST_F(ScreenLogger, TheTextCallbackSeesEveryLine) {
    std::vector<std::string> seen;
    // The callback logs from inside itself and then throws. The inner line must be kept without
    // calling back again, which would recurse without end, and the exception must not reach the
    // caller of Log.
    logger->SetTextCallback([&](ELogLevel, std::string_view text) {
        seen.emplace_back(text);
        CScreenLogger::Log("from the callback");  // kept, not seen again
        throw std::runtime_error("the callback fails");
    });
    CScreenLogger::Log("x");
    EXPECT_EQ(seen, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(HasLine("info: from the callback"));
}

// The margins at top and bottom come off the height before it is divided by the line height. A
// height of 0 must give 0 rather than a negative number turned into a huge unsigned one, and a
// huge height stops at the cap.
TEST_F(ScreenLogger, LinesThatFitTheScreen) {
    EXPECT_EQ(CScreenLogger::LinesThatFit(0), 0u);
    EXPECT_EQ(CScreenLogger::LinesThatFit(2 * CScreenLogger::kMargin + 10 * CScreenLogger::kLineHeight), 10u);
    EXPECT_EQ(CScreenLogger::LinesThatFit(1e7f), CScreenLogger::kLineCap);
}

class CFaultyScript : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFaultyScript, engine::MonoBehaviour)
public:
    void Fail() { throw engine::ArgumentError("invoked and failed"); }
    engine::Routine FailLater() {
        // Waiting one frame makes the throw happen while the world resumes the routine, not inside
        // the StartCoroutine call.
        co_await engine::NextFrame{};
        throw engine::InvalidOperationError("the routine failed");
    }
};
// Invoke and StartCoroutine look these methods up by name, so both have to be registered.
ENGINE_REGISTER(CFaultyScript, ENGINE_METHOD(Fail), ENGINE_METHOD(FailLater));

TEST_F(ScreenLogger, IsTheEndOfTheWorldsCaughtErrorsAndLogLines) {
    CScreenLogger::InstallWorldHooks(*world);
    logger->ClearLines();
    auto* script = engine::GameObject::Create("faulty")->AddComponent<CFaultyScript>();
    script->Invoke("Fail", 0.0f);
    script->StartCoroutine("FailLater");
    script->SendMessage("NoSuchMethod");
    Frames(2);
    EXPECT_TRUE(HasLine("ArgumentError: invoked and failed"));
    EXPECT_TRUE(HasLine("InvalidOperationError: the routine failed"));
    EXPECT_TRUE(HasLine("NoSuchMethod"));
}

}  // namespace

namespace {

// The log alone on a screen three lines high, emptied.
void DrawTheLogAlone(engine::World& world, CScreenLogger& logger) {
    engine::Input::Attach(world, nullptr);
    // The frame rate display draws as well when the scene has no label for it.
    if (CMainController* mc = AppGlobals::GetMainController())
        if (CFrameRateDisplay* rate = mc->GetFrameRateDisplay()) engine::Object::DestroyImmediate(rate);
    // The height is worked out backwards from LinesThatFit: two margins plus three line heights
    // leave room for exactly three rows.
    engine::Screen::SetResolution(640, static_cast<int>(2 * CScreenLogger::kMargin + 3 * CScreenLogger::kLineHeight));
    logger.ClearLines();
}

TEST_F(ScreenLogger, DrawsTheNewestLinesThatFitWhileItsDisplayIsOn) {
    DrawTheLogAlone(*world, *logger);
    for (const char* text : {"one", "two", "three", "four"}) CScreenLogger::Log(text);
    CScreenLogger::LogError("five");
    logger->SetDisplay(false);
    Frame();
    EXPECT_TRUE(engine::GUI::DrawnThisFrame().empty());

    logger->SetDisplay(true);
    Frame();
    std::vector<std::string> drawn;
    engine::Color last;
    // Calls are recorded from top to bottom, so after the loop the colour kept is that of the
    // newest line, the error.
    for (const auto& call : engine::GUI::DrawnThisFrame()) {
        drawn.push_back(call.text);
        last = call.color;
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(last, engine::Color(1.0f, 0.0f, 0.0f));  // errors in red
}

TEST_F(ScreenLogger, DrawsTheLinesOfEachFrameAsTheyStandThen) {
    DrawTheLogAlone(*world, *logger);
    logger->SetDisplay(true);
    for (const char* text : {"one", "two", "three"}) CScreenLogger::Log(text);
    // Turns the level into a suffix, so one comparison of texts checks the colours too: an error
    // "six" becomes "six!".
    const auto mark = [](ELogLevel level) { return level == ELogLevel::Error ? "!" : level == ELogLevel::Warning ? "?" : ""; };
    const auto drawn = [&] {
        std::vector<std::string> texts;
        for (const auto& call : engine::GUI::DrawnThisFrame()) {
            const bool error = call.color == engine::Color(1.0f, 0.0f, 0.0f);
            const bool warning = call.color == engine::Color(1.0f, 0.92f, 0.016f);
            texts.push_back(call.text + mark(error ? ELogLevel::Error : warning ? ELogLevel::Warning : ELogLevel::Info));
        }
        return texts;
    };
    // The newest kept lines that fit, as they stand (the world logs its own too).
    const auto kept = [&] {
        std::vector<std::string> texts;
        if (!logger->displayOn()) return texts;
        const std::size_t rows = CScreenLogger::LinesThatFit(static_cast<float>(engine::Screen::height()));
        const std::size_t count = logger->lineCount();
        // Taking the smaller of the two keeps the unsigned subtraction from wrapping when fewer
        // lines are kept than fit: with 3 rows and 1 line the loop starts at 0.
        for (std::size_t i = count - std::min(rows, count); i < count; ++i)
            texts.push_back(logger->line(i).text + mark(logger->line(i).level));
        return texts;
    };
    // Each change, then what the frame after it (and the one after that) draws.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string newest;
    } cases[] = {
        {"nothing new", [] {}, "three"},
        {"a new line", [] { CScreenLogger::LogError("six"); }, "six!"},
        {"cleared and one line", [&] { logger->ClearLines(); CScreenLogger::Log("seven"); }, "seven"},
        {"the display off", [&] { logger->SetDisplay(false); }, ""},
        {"the display on", [&] { logger->SetDisplay(true); CScreenLogger::Log("nine"); }, "nine"},
        {"a taller screen", [] { engine::Screen::SetResolution(640, 480); CScreenLogger::Log("eight"); }, "eight"},
        {"a shorter screen alone", [] { engine::Screen::SetResolution(640, 100); }, "eight"},
    };
    for (const Case& c : cases) {
        c.change();
        Frame();
        const std::vector<std::string> first = drawn();
        EXPECT_EQ(first, kept()) << c.what;
        EXPECT_EQ(c.newest.empty(), first.empty()) << c.what;
        if (!c.newest.empty()) {
            // Searched for anywhere in the drawing, because lines logged by the world may come
            // after it.
            EXPECT_NE(std::find(first.begin(), first.end(), c.newest), first.end()) << c.what;
        }
        // In between it is not asked: its drawing stands until the next change.
        EXPECT_TRUE(logger->guiAsleep()) << c.what;
        // Nothing changes before this second frame, so the stored drawing must still match the
        // kept lines.
        Frame();
        EXPECT_EQ(drawn(), kept()) << c.what;
    }
}

}  // namespace
