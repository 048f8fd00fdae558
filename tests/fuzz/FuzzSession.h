#pragma once
// One headless client session for the fuzz targets that read outside input
// through the game: a world on a manual clock with the main controller, the
// built-in resources of content/, the log kept quiet. It lives for the whole
// run, as one client session meets input after input (a fresh main
// controller per input would spend the run making design tables). With the
// game scene, the level is loaded as the scene flow would load it (the
// manager hub with it) and the sample design tables are read, so handlers
// that look rows up get past their look-up.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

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

namespace fuzz_support {

constexpr double kFrame = 1.0 / 60.0;

inline std::filesystem::path ContentDir() {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(CLIENT_FUZZ_CONTENT_DIR);
}

// A folder of this process's own for files a target must write, removed at exit.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("client_fuzz_" + std::to_string(::getpid()));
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

// Hands a bundle of text assets (from a folder) to the registry's bundle texts
// as the table download would; its name decides whether the tables load.
inline void DeliverTextBundle(CTableRegistry& registry, const std::filesystem::path& folder, const std::string& name) {
    engine::BundleWriter writer;
    writer.AddFolder(folder);
    const std::filesystem::path file = ScratchDir() / (name + ".bundle");
    writer.WriteTo(file);
    auto request = std::make_shared<engine::WWW>("file://" + file.string());
    engine::WWW::PumpAll();
    if (!request->isDone() || !request->error().empty()) std::abort();
    registry.BundleTextStore()->OnBundleLoaded(name, CBundleTextBase::kKindBundleText, CBundleTextStore::kStateDone,
                                               request);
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
            DeliverTextBundle(*s->mainController->GetTableRegistry(), ContentDir() / "bundles" / "tables",
                              std::string(CBundleTextStore::kTableBundleName));
            engine::SceneList::Load(ContentDir() / "scenes" / "scenes.json");
            engine::Application::LoadLevel("Game");
            s->Frames(3);
            if (!AppGlobals::GetHub()) std::abort();
        }
        return s;
    }();
    return *session;
}

}  // namespace fuzz_support
