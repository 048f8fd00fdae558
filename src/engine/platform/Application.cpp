/*
 * Holds the process-wide application settings and forwards level requests to the level loader. The
 * settings sit in file-level variables and function-local statics and are read and written without
 * a lock. OpenURL passes an address to the installed handler or, when there is none, to a check
 * followed by a spawned desktop opener. Both LoadLevel forms go through LoadLevelAsync, which
 * turns a name into a scene list index and requests it from the World's LevelLoader. The level
 * queries have a ready answer for when no loader exists.
 */
#include "engine/platform/Application.h"
#include "engine/lib/TextCompare.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "engine/objects/Debug.h"
#include "engine/bundles/LevelLoader.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/World.h"
#include "engine/objects/ResetRegistry.h"

extern char** environ;

namespace engine {

namespace {

bool g_runInBackground = false;
RuntimePlatform g_platform = RuntimePlatform::IPhonePlayer;

}  // namespace

ENGINE_RESET_SLOTS("application switches", detail::g_frameCounts.targetFrameRate, g_runInBackground,
                   detail::g_frameCounts.quit, g_platform)

namespace {

struct Paths {
    std::string data;
    std::string persistent;
    std::string streamingAssets;
};

// A function-local static is built on the first call, so the paths can be used from another file's
// static initialiser, whatever the order of initialisation.
Paths& ThePaths() {
    static Paths paths;
    return paths;
}

// An empty function here means the default opener: OpenURL tests for it on each call.
Application::UrlHandler& TheHandler() {
    static Application::UrlHandler handler;
    return handler;
}

}  // namespace

ENGINE_RESET_HOOK("application URL handler", [] { TheHandler() = nullptr; })

namespace {

// Control characters would garble the log line.
std::string Printable(std::string_view text) {
    std::string out;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // count as below 0x20 and be replaced. The cut is in bytes, so a 250-byte text gives 203
    // characters with the dots.
    for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 200) out += "...";
    return out;
}

// Starts the desktop's opener with the address as its one argument (no
// shell), and reaps it off the main thread.
void OpenWithDesktop(const std::string& url) {
    // Only this default path applies the test; an installed handler receives the address as it
    // came.
    if (!Application::IsOpenableUrl(url)) {
        Debug::LogWarning(fmt::format("Application.OpenURL: '{}' was not opened: only http and https addresses are",
                                      Printable(url)));
        return;
    }
    // The argument list of posix_spawnp takes pointers to non-const characters, hence the writable
    // copies of both strings.
    char opener[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {opener, argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number rather than reporting it through errno, so strerror
    // takes rc.
    if (rc != 0) {
        Debug::LogError(fmt::format("Application.OpenURL: the desktop opener could not start: {}", std::strerror(rc)));
        return;
    }
    // An ended child stays a zombie until it is waited for. The pid is captured by value because
    // this function returns before the thread is done, and a wait interrupted by a signal is tried
    // again.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool Application::runInBackground() { return g_runInBackground; }
void Application::set_runInBackground(bool value) { g_runInBackground = value; }

void Application::Configure(std::string dataPath, std::string persistentDataPath,
                            std::string streamingAssetsPath) {
    Paths& paths = ThePaths();
    paths.data = std::move(dataPath);
    paths.persistent = std::move(persistentDataPath);
    paths.streamingAssets = std::move(streamingAssetsPath);
}

const std::string& Application::dataPath() { return ThePaths().data; }
const std::string& Application::persistentDataPath() { return ThePaths().persistent; }
const std::string& Application::streamingAssetsPath() { return ThePaths().streamingAssets; }

void Application::OpenURL(std::string_view url) {
    const UrlHandler& handler = TheHandler();
    if (handler) handler(std::string(url));
    else OpenWithDesktop(std::string(url));
}

void Application::SetOpenURLHandler(UrlHandler handler) { TheHandler() = std::move(handler); }

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::string_view rest;
    if (engine::text::StartsWithIgnoreCase(url, "https://"))
        rest = url.substr(8);
    else if (engine::text::StartsWithIgnoreCase(url, "http://"))
        rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Spaces and control bytes are refused anywhere in the address, while bytes from 0x80 up pass,
    // so unescaped UTF-8 is accepted.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

RuntimePlatform Application::platform() { return g_platform; }
void Application::set_platform(RuntimePlatform value) { g_platform = value; }

int Application::loadedLevel() {
    LevelLoader* loader = LevelLoader::Existing();
    return loader ? loader->loadedLevel() : 0;
}

std::string Application::loadedLevelName() {
    LevelLoader* loader = LevelLoader::Existing();
    return loader ? loader->loadedLevelName() : SceneList::NameOf(0);
}

// The operation is dropped here; a caller of this form can follow the load through isLoadingLevel.
void Application::LoadLevel(int index) { LoadLevelAsync(index); }

void Application::LoadLevel(std::string_view name) { LoadLevelAsync(name); }

std::shared_ptr<AsyncOperation> Application::LoadLevelAsync(int index) {
    return LevelLoader::For(World::Get()).Request(index);
}

std::shared_ptr<AsyncOperation> Application::LoadLevelAsync(std::string_view name) {
    World& world = World::Get();
    int index = SceneList::IndexOf(name);
    if (index < 0) {
        world.Log(LogType::Error,
                  fmt::format("Level '{}' couldn't be loaded because it is not in the scene list", name));
        // An unknown name still gives the caller a non-null operation, already finished, so the
        // result can be used without a null check.
        auto operation = std::make_shared<AsyncOperation>();
        operation->Finish(0.0f);
        return operation;
    }
    return LevelLoader::For(world).Request(index);
}

bool Application::isLoadingLevel() {
    LevelLoader* loader = LevelLoader::Existing();
    return loader && loader->isLoading();
}

}  // namespace engine
