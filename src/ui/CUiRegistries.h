#pragma once
// The way the UI reaches the panel registry and the sprite animation registry
// of the loaded screens. They belong to the event manager's handler table,
// and registration goes through the event manager; a scene without an event
// manager (the window tests') keeps one of each for the process instead.
// It also connects the toolkit's panel start to the game.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}
class CPanelRegistry;
class CSpriteAnimRegistry;
class CSpriteFrameAnim;

class CUiRegistries {
public:
    // Removed from an object's name to make its registration key.
    static constexpr std::string_view kKeySuffix = "(Clone)";

    // The event manager's side, set by its folder (the window framework does
    // not include it). Each answers none, or false, while there is no event
    // manager; then the process's own registries serve.
    struct TManagerCalls {
        CPanelRegistry* (*panelRegistry)() = nullptr;
        CSpriteAnimRegistry* (*spriteAnimRegistry)() = nullptr;
        bool (*registerWindow)(engine::GameObject* go) = nullptr;
        bool (*registerSpriteAnimation)(CSpriteFrameAnim* anim) = nullptr;
        // The UI manager binds the named children of a shown window or a
        // started panel to their binding rows.
        void (*registerPanelObjects)(engine::GameObject* go) = nullptr;
    };
    // Returns true so that a namespace-scope constant can set them.
    static bool SetManagerCalls(const TManagerCalls& calls);

    static CPanelRegistry& GetPanelRegistry();
    static CSpriteAnimRegistry& GetSpriteAnimRegistry();

    static std::string KeyOf(std::string_view objectName);
    // For an object carrying a UI panel: its key in the panel registry and
    // the registry in the panel's depth-registry slot.
    static void RegisterPanel(engine::GameObject* go);
    static void RegisterSpriteAnimation(CSpriteFrameAnim* anim);
    static void RegisterPanelObjects(engine::GameObject* go);

    // The panel start's game part and its error report; installed once.
    static void InstallPanelHooks();

    // Fresh registries (a fresh process state).
    static void Reset();
};
