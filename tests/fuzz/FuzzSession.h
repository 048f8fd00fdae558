#pragma once
// One headless client session for the fuzz targets that read outside input
// through the game: a world on a manual clock with the main controller, the
// built-in resources of content/, the log kept quiet. It lives for the whole
// run, as one client session meets input after input (a fresh main
// controller per input would spend the run making design tables). With the
// game scene, the level is loaded as the scene flow would load it (the
// manager hub with it) and the sample design tables are read, so handlers
// that look rows up get past their look-up; a target may hold a window of
// it open (KeepGameScene).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <time.h>
#include <unistd.h>

#include <fmt/format.h>

#include <sanitizer/asan_interface.h>

#include "assets/CBundleTextStore.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/SceneList.h"
#include "engine/io/Resources.h"
#include "engine/io/WWW.h"
#include "engine/objects/Clock.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "events/CEventManager.h"
#include "ui/CWindowRegistry.h"

namespace fuzz_support {

constexpr double kFrame = 1.0 / 60.0;

inline std::filesystem::path ContentDir() {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(CLIENT_FUZZ_CONTENT_DIR);
}

// A folder of this process's own for files a target must write, removed at
// exit; in memory where the system has a memory file system, so that an
// input does not wait for the disk.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path root =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                           : std::filesystem::temp_directory_path();
        std::filesystem::path d = root / ("client_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

// The built-in resources, a quiet logger and fresh process-wide slots.
// The slots first: clearing them also drops the console sink.
inline void QuietProcess() {
    AppGlobals::Clear();
    engine::Resources::SetRoot(ContentDir() / "resources");
    CScreenLogger::SetConsoleEnabled(false);
    CScreenLogger::SetConsoleSink([](ELogLevel, std::string_view) {});
}

// The libFuzzer flags of a target that keeps one session for the run, put
// in front of the command line's (libFuzzer reads them in order, so the
// command line has the last word); for LLVMFuzzerInitialize. No leak check
// after each input: an input that leaves more allocated than it freed is
// the rule in a kept world, and each would be run again with a scan of the
// whole heap; a leak is still reported when the run ends. No entropic
// schedule: its bookkeeping per covered feature, many thousands in one
// frame of the game, took most of the time of a run.
inline void KeptSessionFlags(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char noLeakCheck[] = "-detect_leaks=0";
    static char noEntropic[] = "-entropic=0";
    args.assign(*argv, *argv + 1);
    args.push_back(noLeakCheck);
    args.push_back(noEntropic);
    args.insert(args.end(), *argv + 1, *argv + *argc);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

// Called as an input ends, in the target's entry function. The address
// checker keeps frames on a stack of its own (to catch a use after return)
// and frees those an exception unwound only at a later call that starts
// above them; the entry's callees start at one depth input after input, so
// each input that threw left one behind, and with thousands left every call
// searched that stack for a free frame. This is a throw's own clean-up,
// asked for with nothing thrown: the next call frees them.
inline void ReleaseUnwoundFrames() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    __asan_handle_no_return();
#endif
#endif
}

struct TSession {
    engine::ManualClock clock;
    engine::World world{clock};
    CMainController* mainController = nullptr;

    void Frame() {
        clock.Advance(kFrame);
        world.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

// Hands a bundle to the registry's bundle texts as the table download
// would; its name decides whether the tables load. The file is written
// plainly, not replaced and flushed to the disk as a kept file is: a flush
// an input would wait for.
inline void DeliverTextBundle(CTableRegistry& registry, const engine::BundleWriter& writer, const std::string& name) {
    const std::filesystem::path file = ScratchDir() / (name + ".bundle");
    {
        const std::string bytes = writer.Build();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }
    auto request = std::make_shared<engine::WWW>("file://" + file.string());
    engine::WWW::PumpAll();
    if (!request->isDone() || !request->error().empty()) std::abort();
    registry.BundleTextStore()->OnBundleLoaded(name, CBundleTextBase::kKindBundleText, CBundleTextStore::kStateDone,
                                               request);
}

// The game level, the hub with it, as the scene flow loads it.
inline void LoadGameLevel(TSession& session) {
    engine::Application::LoadLevel("Game");
    session.Frames(3);
    if (!AppGlobals::GetHub()) std::abort();
}

// The session, made once. With `gameScene` the game level is loaded (the
// hub with it) and the sample tables are read.
inline TSession& Session(bool gameScene) {
    static TSession* session = [gameScene] {
        QuietProcess();
        auto* s = new TSession;  // lives for the process, as the client's world does
        s->world.SetLogHook([](engine::LogType, std::string_view) {});
        s->world.SetErrorHook([](const std::exception&, std::string_view) {});
        s->mainController = engine::GameObject::Create("Main")->AddComponent<CMainController>();
        s->Frame();
        if (!s->mainController->GetTableRegistry()) std::abort();
        if (gameScene) {
            engine::BundleWriter tables;
            tables.AddFolder(ContentDir() / "bundles" / "tables");
            DeliverTextBundle(*s->mainController->GetTableRegistry(), tables,
                              std::string(CBundleTextStore::kTableBundleName));
            engine::SceneList::Load(ContentDir() / "scenes" / "scenes.json");
            LoadGameLevel(*s);
        }
        return s;
    }();
    return *session;
}

// The scene's event manager, made when it has none: the level loaded
// afresh takes the one before with it.
inline CEventManager* EventManager(TSession& session) {
    if (CEventManager* found = AppGlobals::GetEventManager()) return found;
    auto* made = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    session.Frame();
    if (!made->GetRunner()) std::abort();
    return made;
}

// Every kInputsPerReset inputs the game's state goes back to the start: the
// reset steps, as the game runs them on its way back to the front end, and
// the scene's objects made again (the game level loaded afresh, or those of
// the first scene let go). A kept session gathers what the server sent
// (lists a server may grow without end among it) and what inputs built or
// opened, and every later input paid for it.
constexpr std::uint64_t kInputsPerReset = 4096;
inline void ResetGame(TSession& session) {
    session.mainController->RunResetSteps(CMainController::ResetSteps());
    if (AppGlobals::GetHub()) {
        LoadGameLevel(session);
        return;
    }
    session.world.UnloadSceneObjects();
    session.Frame();
}
inline void ResetNowAndThen(TSession& session) {
    static std::uint64_t inputs = 0;
    if (++inputs % kInputsPerReset == 0) ResetGame(session);
}

// The CPU time this process has spent, in seconds: what a turn took,
// whatever else the machine runs beside it.
inline double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every window of the built-in resources (UI/C...Window), by class name.
inline const std::vector<std::string>& WindowNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "resources" / "UI")) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".prefab" && stem.starts_with('C') && stem.ends_with("Window"))
                found.push_back(stem);
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

// The window the game scene holds open, as a player leaves one open while
// messages come in; one at a time, as a window opened closes those it
// replaces. CLIENT_FUZZ_WINDOW (a class name) holds one for the whole run;
// else each window in turn, for kInputsPerWindow inputs each, said as it
// comes up so that a report's input can be played again with its window.
struct THeldWindow {
    static constexpr std::uint64_t kInputsPerWindow = 1024;
    std::string name;
    std::uint64_t inputs = 0;
    std::uint64_t turnStart = 0;
    std::size_t next = 0;
    std::uint64_t lost = 0;  // times an input closed it and it would not open again
    bool unopened = false;   // not even a fresh game scene opened it: not tried again before the next turn
    double since = 0;        // CPU seconds at the turn's start
};

// Opens the held window when an input closed it. One that will not open
// again (an input left the game in a state that keeps it shut) is lost for
// the rest of the turn unless the game goes back to its start: the game
// scene is made afresh, said with the number of inputs the turn had
// reached, and the window opened in it.
inline void ReopenHeldWindow(TSession& session, THeldWindow& held) {
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    if (!registry || held.unopened || registry->IsShown(held.name)) return;
    registry->OpenWindow(held.name, 0);
    if (registry->IsShown(held.name)) return;
    const std::uint64_t reached = held.inputs - 1 - held.turnStart;
    if (reached > 0) {
        ++held.lost;
        std::fprintf(stderr, "fuzz: the %s window was lost after %llu inputs of its turn: the game scene is made afresh\n",
                     held.name.c_str(), static_cast<unsigned long long>(reached));
    } else {
        std::fprintf(stderr, "fuzz: the %s window does not open: the game scene is made afresh\n", held.name.c_str());
    }
    ResetGame(session);
    registry = AppGlobals::GetWindowRegistry();
    if (registry) registry->OpenWindow(held.name, 0);
    held.unopened = !registry || !registry->IsShown(held.name);
    if (held.unopened)
        std::fprintf(stderr, "fuzz: the %s window does not open in a fresh game scene either\n", held.name.c_str());
}

// Puts back what the last message took from the game scene: the level (a
// message may lead to another scene) and the held window; turns to the next
// window when its time is up.
inline void KeepGameScene() {
    static THeldWindow held;
    TSession& session = Session(true);
    if (!AppGlobals::GetHub()) LoadGameLevel(session);
    if (const char* pinned = std::getenv("CLIENT_FUZZ_WINDOW")) {
        held.name = pinned;
    } else if (held.inputs % THeldWindow::kInputsPerWindow == 0) {
        const double now = CpuSeconds();
        if (!held.name.empty())
            std::fprintf(stderr, "fuzz: %s took %.2f CPU s%s%s\n", held.name.c_str(), now - held.since,
                         held.lost ? fmt::format(", lost {} times", held.lost).c_str() : "",
                         held.unopened ? ", not open" : "");
        held.name = WindowNames()[held.next++ % WindowNames().size()];
        held.turnStart = held.inputs;
        held.lost = 0;
        held.unopened = false;
        held.since = now;
        std::fprintf(stderr, "fuzz: from input %llu the %s window is open (CLIENT_FUZZ_WINDOW=%s holds it)\n",
                     static_cast<unsigned long long>(held.inputs), held.name.c_str(), held.name.c_str());
    }
    ++held.inputs;
    ReopenHeldWindow(session, held);
}

}  // namespace fuzz_support
