#pragma once
// Process-wide application state the game sets and reads: frame pacing, the
// device folders, opening addresses, the platform and level loading.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/AsyncOperation.h"
#include "engine/objects/FrameCounts.h"
#include "engine/platform/RuntimePlatform.h"

namespace engine {

class Application {
public:
    // Frames per second the client paces itself to; 0 or less runs unpaced.
    static int targetFrameRate() noexcept { return detail::g_frameCounts.targetFrameRate; }
    static void set_targetFrameRate(int fps) noexcept { detail::g_frameCounts.targetFrameRate = fps; }
    static bool runInBackground();
    static void set_runInBackground(bool value);
    static bool isEditor() { return false; }
    // Asks the client to end after the current frame.
    static void Quit() noexcept { detail::g_frameCounts.quit = true; }
    static bool quitRequested() noexcept { return detail::g_frameCounts.quit; }
    static void ResetQuit() noexcept { detail::g_frameCounts.quit = false; }

    // The folders the client's settings give: the game's own data, the
    // device folder that survives updates, and the shipped assets folder.
    static void Configure(std::string dataPath, std::string persistentDataPath,
                          std::string streamingAssetsPath);
    static const std::string& dataPath();
    static const std::string& persistentDataPath();
    static const std::string& streamingAssetsPath();

    // Hands the address to the platform's handler. The client's default
    // handler opens http and https addresses with the desktop's opener and
    // refuses (and logs) anything else.
    using UrlHandler = std::function<void(const std::string& url)>;
    static void OpenURL(std::string_view url);
    // An empty handler restores the default.
    static void SetOpenURLHandler(UrlHandler handler);
    // The default handler's test: an http or https address of printable
    // characters with something after the scheme.
    static bool IsOpenableUrl(std::string_view url);
    static constexpr std::size_t kMaxUrlLength = 8192;

    // The phone platform the game was made for, so that its platform checks
    // (plugin bindings, which forward to the local service stand-ins) take
    // the phone's path; tests may report another.
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform value);

    // The browser page call of the engine; there is no page here, so it does nothing.
    template <class... Args>
    static void ExternalCall(std::string_view /*functionName*/, const Args&... /*args*/) {}

    // The scene list index and name of the level loaded last (the first
    // level's until a load happens).
    static int loadedLevel();
    static std::string loadedLevelName();
    // Loads a level of the scene list at the start of the next frame: the
    // scene's objects go except those kept across loads, the level's objects
    // are made and woken, then every script hears OnLevelWasLoaded. An
    // unknown level is logged and nothing happens.
    static void LoadLevel(int index);
    static void LoadLevel(std::string_view name);
    // The same, with an operation to follow or await.
    static std::shared_ptr<AsyncOperation> LoadLevelAsync(int index);
    static std::shared_ptr<AsyncOperation> LoadLevelAsync(std::string_view name);
    // True from a load's request until the level is in place.
    static bool isLoadingLevel();
};

}  // namespace engine
