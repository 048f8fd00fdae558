/*
 * Runs the built client binary as a child process against throwaway configuration and content
 * folders, and judges it by its exit status and its printed lines. The fixture writes the files,
 * and ClientProcess starts the child in its constructor, gathers its output through a pipe and
 * reaps it in Finish. A test therefore writes its configuration before it constructs a
 * ClientProcess, and checks the whole output only after Finish, which reads to the end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "support/RefusingPort.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The signals that stop the client, as its lines name them.
constexpr std::pair<int, const char*> kStopSignals[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};

// The client run as a process, its standard output and error read through
// one pipe; a run that outlives the deadline is killed (and answers -1). It
// starts as a shell starts a background job: SIGINT and SIGQUIT ignored.
class ClientProcess {
public:
    // The limit covers the whole run, not a single read. The signal test asks for 60 seconds, so a
    // client that ignores its signal meets this limit first and answers -1.
    static constexpr auto kDeadline = std::chrono::seconds(20);

    // The arguments are taken by value because execv wants pointers to mutable characters; the
    // child's copy of the strings stays alive until the new program replaces it.
    explicit ClientProcess(std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        // In the child both streams go to the pipe. Ignored signals stay ignored across execv, so
        // the client reacts to SIGINT and SIGQUIT only if it sets up its own handling. execv
        // returns only on failure; _exit then leaves without running the test program's exit
        // handlers or flushing its copied buffers.
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::signal(SIGINT, SIG_IGN);
            ::signal(SIGQUIT, SIG_IGN);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(CLIENT_BINARY));
            for (std::string& a : args) argv.push_back(a.data());
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(CLIENT_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent has just closed its copy of the write end. Were it still open, the read would
        // never see the end of the output after the client exits.
        out_ = fds[0];
    }
    ~ClientProcess() {
        // A failed ASSERT_ leaves the test before Finish, with status_ still -1; the client is
        // then killed and reaped here, so that it does not run on into the next test.
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Reads output until `fragment` shows (true) or the output ends.
    bool WaitForOutput(const std::string& fragment) {
        // The search covers all output gathered so far, so a fragment split over two reads is
        // found, and one that has already arrived answers at once.
        while (output_.find(fragment) == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }
    // Reads to the end and answers the exit status (-1 when killed by a signal).
    int Finish() {
        // The output is drained before the wait: a client blocked on a full pipe would never exit.
        while (ReadSome()) {
        }
        // ReadSome answers false both at the end of the output and at the deadline, and the clock
        // tells them apart. A client past its time is killed so that the wait below returns.
        if (std::chrono::steady_clock::now() >= end_) ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A client that catches SIGTERM and exits with 143 answers 143 here, while one that the
        // signal itself kills answers -1. That difference is what lets the signal tests prove that
        // the client handled the stop.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    const std::string& Output() const { return output_; }

private:
    bool ReadSome() {
        // The remaining time is worked out anew for each read, so steady output does not extend
        // the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        // poll also returns when the writing end has closed; the read then yields 0 bytes, which
        // ends the reading below.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string output_;
    // Member initialisers run before the constructor's body, so the time counts from just before
    // the fork.
    std::chrono::steady_clock::time_point end_ = std::chrono::steady_clock::now() + kDeadline;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and the
// default configuration, which it may overwrite before starting a client.
class ClientProcessTest : public ::testing::Test {
protected:
    ClientProcessTest() {
        const char* dir = std::getenv("CLIENT_CONTENT_DIR");
        content = dir ? fs::path(dir) : fs::path("content");
        // The tests below look for this relative data folder beside client.json, not in the
        // working folder of the test run.
        WriteConfig(R"({"dataFolder": "data", "debug": false})");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // client starts. A second call replaces the first text.
    void WriteConfig(const std::string& text) { std::ofstream(temp.path() / "client.json") << text; }
    std::string Config() const { return (temp.path() / "client.json").string(); }
    // A content folder with the real resources and the given scene list.
    fs::path ContentWithScenes(const std::string& list, const std::string& document) {
        fs::path folder = temp.path() / "content";
        fs::create_directories(folder / "scenes");
        // The target is made absolute because a relative link would be resolved from the new
        // folder. Creating a link that exists throws, so this helper can be called once per test.
        fs::create_directory_symlink(fs::absolute(content / "resources"), folder / "resources");
        std::ofstream(folder / "scenes" / "scenes.json") << list;
        std::ofstream(folder / "scenes" / "Start.scene.json", std::ios::binary) << document;
        return folder;
    }

    testing_support::TempDir temp;
    fs::path content;
};

// Each case breaks a single thing and expects both a failing exit status and a message that names
// the cause.
TEST_F(ClientProcessTest, RefusesArgumentsAndStartUpsThatCannotRun) {
    const std::string random = "\x8f\x01\xfe{\"objects\x00\x13\x37";
    const std::string someScene = R"({"scenes": [{"name": "Start", "document": "Start.scene.json"}]})";
    fs::path emptyList = ContentWithScenes(R"({"scenes": []})", "");
    // This folder is built by hand, as ContentWithScenes has already used its one folder for the
    // empty list. The scene list is well formed here; only the document it names is not.
    fs::path badScene = temp.path() / "bad";
    fs::create_directories(badScene / "scenes");
    fs::create_directory_symlink(fs::absolute(content / "resources"), badScene / "resources");
    std::ofstream(badScene / "scenes" / "scenes.json") << someScene;
    std::ofstream(badScene / "scenes" / "Start.scene.json", std::ios::binary) << random;
    const fs::path huge = temp.path() / "huge.json";
    // 2u << 20 is 2097152 characters of padding, about twice the 1048576 bytes that the expected
    // message allows. The text is otherwise well-formed JSON, so only its size can be refused.
    std::ofstream(huge) << "{\"debug\": false, \"pad\": \"" << std::string(2u << 20, 'x') << "\"}";
    // Files that are not files: one is read without end, the others' open
    // would wait for a writer for ever.
    const fs::path fifo = temp.path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path fifoProtocol = temp.path() / "fifo-protocol";
    fs::create_directories(fifoProtocol / "scenes");
    fs::create_directory_symlink(fs::absolute(content / "resources"), fifoProtocol / "resources");
    std::ofstream(fifoProtocol / "scenes" / "scenes.json") << someScene;
    // No scene document is written beside the list: the run is expected to stop at the protocol
    // settings.
    ASSERT_EQ(::mkfifo((fifoProtocol / "protocol.json").c_str(), 0600), 0);

    struct Case {
        // The first two entries are the option under test and its value; the loop below relies on
        // both being there.
        std::vector<std::string> args;
        // A part of the output that must appear. The numeric cases sit just past a limit of their
        // type or well beyond it: 1e999 is larger than any finite double, 99999999999 exceeds the
        // 32-bit maximum of 2147483647, and 70000 exceeds the highest port, 65535.
        std::string reason;
    } cases[] = {
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e999"}, "--seconds: wants a number of seconds from 5e-324 to 1.7976931348623157e+308 (or 0, "
                                 "no limit), got '1e999'"},
        {{"--frames", "-3"}, "--frames: wants a whole number of frames from 0 to 2147483647, got '-3'"},
        {{"--frames", "99999999999"}, "--frames: wants a whole number of frames from 0 to 2147483647, got '99999999999'"},
        {{"--server", "nohost"}, "--server wants host:port"},
        {{"--server", "127.0.0.1:70000"}, "--server wants host:port"},
        {{"--bundle-base", "nowhere"},
         "--bundle-base: wants an http://, https:// or file:// address ending in '/', got 'nowhere'"},
        {{"--payment-base", "file:///srv/"},
         "--payment-base: wants an http:// or https:// address ending in '/', got 'file:///srv/'"},
        {{"--config", huge.string()}, "at most 1048576 are read"},
        {{"--config", "/dev/zero"}, "client: configuration file /dev/zero is not a regular file"},
        {{"--config", fifo.string()}, "client: configuration file " + fifo.string() + " is not a regular file"},
        {{"--content", fifoProtocol.string()},
         "client: protocol settings file " + (fifoProtocol / "protocol.json").string() + " is not a regular file"},
        {{"--content", emptyList.string()}, "holds no scene"},
        {{"--content", badScene.string()}, "no main controller"},
        {{"--content", (temp.path() / "nowhere").string()}, "content folder " + (temp.path() / "nowhere").string() +
                                                                " not found (working folder "},
        // A name that would split the line is written on one.
        {{"--content", (temp.path() / "no\nwhere").string()},
         "content folder " + (temp.path() / "no\\x0Awhere").string() + " not found"},
    };
    for (Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The working configuration and content are added unless the case supplies its own, so
        // that nothing but the tested argument can stop the run.
        if (c.args[0] != "--config") args.insert(args.end(), {"--config", Config()});
        if (c.args[0] != "--content") args.insert(args.end(), {"--content", content.string()});
        // A run that takes a bad frame count as no limit still ends.
        args.insert(args.end(), {c.args[0] == "--frames" ? "--seconds" : "--frames", "5"});
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ClientProcess client(args);
        // A client that hangs until the deadline answers -1 and one that cannot be executed
        // answers 127, and both pass this check; the reason looked for next is what rules them
        // out.
        EXPECT_NE(client.Finish(), 0);
        EXPECT_NE(client.Output().find(c.reason), std::string::npos) << client.Output();
    }
}

TEST_F(ClientProcessTest, ADataFolderThatTakesNoFileStopsTheStartUp) {
    // /proc takes no new file, for root too.
    WriteConfig(R"({"dataFolder": "/proc", "debug": true})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--frames", "5"});
    EXPECT_EQ(client.Finish(), 1);
    EXPECT_NE(client.Output().find("client: data folder /proc cannot be written: "), std::string::npos)
        << client.Output();
    EXPECT_EQ(client.Output().find("configuration: bundles"), std::string::npos) << client.Output();
}

TEST_F(ClientProcessTest, ACacheFolderThatTakesNoFileIsNamedOnceAndTheRunGoesOn) {
    // A file where the cache folder goes: no folder can be made there, for
    // root too (a read-only folder would not stop root).
    fs::create_directories(temp.path() / "data");
    std::ofstream(temp.path() / "data" / "cache") << "not a folder";
    ClientProcess client({"--config", Config(), "--content", content.string(), "--frames", "5"});
    EXPECT_EQ(client.Finish(), 0);
    const std::string line = "client: warning: bundle cache folder " + (temp.path() / "data" / "cache").string() +
                             " cannot be made: ";
    const std::size_t at = client.Output().find(line);
    EXPECT_NE(at, std::string::npos) << client.Output();
    // The search resumes one character after the first match, so it finds only a repeat. If the
    // line is missing altogether, npos + 1 wraps to 0 and this check still holds, leaving the
    // failure to the one above.
    EXPECT_EQ(client.Output().find(line, at + 1), std::string::npos) << client.Output();
    EXPECT_NE(client.Output().find("client: ran 5 frames"), std::string::npos) << client.Output();
}

TEST_F(ClientProcessTest, ASettingNoneReadsIsNamedAtTheStart) {
    WriteConfig(R"({"dataFolder": "data", "debug": false, "log": {"netwrok": true}})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--frames", "2"});
    // A misspelt setting is only a warning, so the run completes and exits with 0. The message
    // gives the nested name by its full path, 'log.netwrok'.
    EXPECT_EQ(client.Finish(), 0);
    EXPECT_NE(client.Output().find("client: warning: " + Config() +
                                   ": configuration: unknown setting 'log.netwrok' is ignored; did you mean "
                                   "'log.network'?"),
              std::string::npos)
        << client.Output();
}

TEST_F(ClientProcessTest, ErrorsReachTheConsoleWithoutTheDebugFlag) {
    // The login connects only when asked; the start-up's first download
    // from a bundle server that refuses fails with an error line.
    const testing_support::RefusingPort refusing;
    WriteConfig(R"({"dataFolder": "data", "debug": false, "bundleBaseFromStart": true, "bundleBaseAddress": "http://127.0.0.1:)" +
                std::to_string(refusing.Port()) + R"(/"})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--server", "127.0.0.1:1",
                          "--frames", "30"});
    // The failed download must be reported, yet it does not change the exit status.
    EXPECT_EQ(client.Finish(), 0);
    EXPECT_NE(client.Output().find("[error] Download failed: versions"), std::string::npos) << client.Output();
}

TEST_F(ClientProcessTest, TheSampleContentStartsFromAFileBundleAddress) {
    // The built bundle folder read from disk: the sample server text keeps
    // the address the settings name, so nothing is refused or fails.
    WriteConfig(R"({"dataFolder": "data", "debug": false, "bundleBaseFromStart": true, "bundleBaseAddress": "file://)" +
                fs::absolute(CLIENT_CONTENT_SERVER_DIR).string() + R"(/"})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--server", "127.0.0.1:1",
                          "--frames", "120"});
    EXPECT_EQ(client.Finish(), 0);
    EXPECT_EQ(client.Output().find("[warning]"), std::string::npos) << client.Output();
    EXPECT_EQ(client.Output().find("[error]"), std::string::npos) << client.Output();
}

TEST_F(ClientProcessTest, ASampleStartUpLogsNothingAmissAndEndsWithItsSummary) {
    WriteConfig(R"({"dataFolder": "data", "debug": true, "log": {"downloads": true}, "bundleBaseFromStart": true,)"
                R"("bundleBaseAddress": "file://)" +
                fs::absolute(CLIENT_CONTENT_SERVER_DIR).string() + R"(/"})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--server", "127.0.0.1:1",
                          "--frames", "120"});
    EXPECT_EQ(client.Finish(), 0);
    const std::string& out = client.Output();
    EXPECT_NE(out.find("tables arrived"), std::string::npos) << out;
    EXPECT_EQ(out.find("has no text"), std::string::npos) << out;
    const std::size_t summary = out.find("client: ran 120 frames in ");
    // This has to be an ASSERT_: without a match the position is npos, and the index just below
    // would be out of range.
    ASSERT_NE(summary, std::string::npos) << out;
    EXPECT_TRUE(summary == 0 || out[summary - 1] == '\n') << out;
    // The first line break after the summary's start must be the last character of the output,
    // which means that the summary ends with a line break and nothing follows it.
    EXPECT_EQ(out.find('\n', summary), out.size() - 1) << "the summary is the last line:\n" << out;
    // find answers the first occurrence, so an earlier line of the same kind would give a smaller
    // position and fail here.
    EXPECT_EQ(out.find("client: ran "), summary) << "the summary is the one line of the frames run:\n" << out;
}

TEST_F(ClientProcessTest, AFailedDownloadNamesTheBundleAddressSettingThatIsMissing) {
    // The built-in bundle address (127.0.0.1:8080) is held refused, so that a
    // server another process runs there cannot answer the downloads.
    // Another test of this machine may hold it for a while.
    std::optional<testing_support::RefusingPort> builtIn;
    // The port is tried every 100 milliseconds for up to 60 seconds. The constructor throws while
    // the port is taken, which leaves builtIn empty and the loop running; after the time is up the
    // test is skipped, not failed.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60); !builtIn;) {
        try {
            builtIn.emplace(8080);
        } catch (const std::runtime_error&) {
            if (std::chrono::steady_clock::now() > until)
                GTEST_SKIP() << "another process holds 127.0.0.1:8080, the built-in bundle address";
            ::usleep(100000);
        }
    }
    // The configuration leaves out bundleBaseAddress on purpose of the check below, which expects
    // the failure line to name that setting.
    WriteConfig(R"({"dataFolder": "data", "debug": false, "log": {"downloads": true}})");
    ClientProcess client({"--config", Config(), "--content", content.string(), "--server", "127.0.0.1:1",
                          "--frames", "30"});
    EXPECT_EQ(client.Finish(), 0);
    EXPECT_NE(client.Output().find("download versions failed: "), std::string::npos) << client.Output();
    // The server text is asked of the built-in bundle server too.
    EXPECT_EQ(client.Output().find("Unsupported address scheme"), std::string::npos) << client.Output();
    EXPECT_NE(client.Output().find("(the configuration names no 'bundleBaseAddress'; the built-in address is used)"),
              std::string::npos)
        << client.Output();
}

TEST_F(ClientProcessTest, AStopSignalRunsTheQuitPathAndExits128PlusItsNumber) {
    WriteConfig(R"({"dataFolder": "data", "debug": true})");
    // A closed terminal's SIGHUP and the quit key's SIGQUIT (Ctrl-\) are stops too.
    for (const auto& [signal, name] : kStopSignals) {
        SCOPED_TRACE(name);
        ClientProcess client({"--config", Config(), "--content", content.string(), "--seconds", "60"});
        // The signal is sent only after this line has shown. Sent too early, SIGTERM would kill
        // the client by default and give -1, and an ignored SIGINT would be lost.
        ASSERT_TRUE(client.WaitForOutput("configuration:")) << client.Output();
        client.Signal(signal);
        // SIGHUP is 1, SIGINT 2, SIGQUIT 3 and SIGTERM 15 on Linux, which makes the expected
        // statuses 129, 130, 131 and 143.
        EXPECT_EQ(client.Finish(), 128 + signal);
        EXPECT_NE(client.Output().find(std::string("stopped by ") + name), std::string::npos) << client.Output();
    }
}

TEST_F(ClientProcessTest, AStopSignalEndsAStartUpThatWaits) {
    // Another process holds the data folder's lock, so the start-up waits in
    // reading the saved preferences; the misspelt setting's warning shows
    // that the client has passed its signal set-up.
    WriteConfig(R"({"dataFolder": "data", "debug": false, "debgu": true})");
    fs::create_directories(temp.path() / "data");
    std::ofstream(temp.path() / "data" / engine::PlayerPrefs::kFileName) << "held";
    // The lock belongs to this open folder, and O_CLOEXEC keeps the descriptor from passing into
    // the client's program. The test process itself is the holder, and it keeps the lock through
    // all four runs, until the close after the loop.
    const int folder = ::open((temp.path() / "data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    for (const auto& [signal, name] : kStopSignals) {
        SCOPED_TRACE(name);
        ClientProcess client({"--config", Config(), "--content", content.string(), "--frames", "5"});
        ASSERT_TRUE(client.WaitForOutput("unknown setting 'debgu'")) << client.Output();
        client.Signal(signal);
        EXPECT_EQ(client.Finish(), 128 + signal) << client.Output();
        // The question mark ends the warning's "did you mean" text. Matching it together with the
        // stop line shows that nothing was printed between the two and nothing after.
        EXPECT_TRUE(client.Output().ends_with(std::string("?\nclient: stopped by ") + name + " during the start-up\n"))
            << client.Output();
    }
    ::close(folder);
}

TEST_F(ClientProcessTest, TheStandInOptionsTakeThePlaceOfTheSettingsAndTheLastGivenHolds) {
    WriteConfig(R"({"dataFolder": "data", "debug": true, "bundleBaseAddress": "http://127.0.0.1:8080/bundles/"})");
    const fs::path fresh = temp.path() / "fresh";
    // The bundle address is given twice with different folders, so the line expected below can
    // only come from the later one. Neither folder needs to exist for a run of one frame to exit
    // with 0.
    ClientProcess client({"--config", Config(), "--content", content.string(), "--frames", "1",
                          "--unserved-bundle-base", "http://127.0.0.1:8080/bundles/", "--bundle-base",
                          "file:///nowhere/a/", "--bundle-base", "file:///nowhere/b/", "--data-folder",
                          fresh.string()});
    EXPECT_EQ(client.Finish(), 0) << client.Output();
    EXPECT_NE(client.Output().find("configuration: bundles 'file:///nowhere/b/' from the start, data '" +
                                   fresh.string() + "'"),
              std::string::npos)
        << client.Output();
    EXPECT_TRUE(fs::is_directory(fresh / "cache"));
    // The folder named in the settings must not even be created, which shows that the option
    // replaced it before the start-up touched the disk.
    EXPECT_FALSE(fs::exists(temp.path() / "data"));
}

}  // namespace
