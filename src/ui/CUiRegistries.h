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

    static CPanelRegistry& GetPanelRegistry();
    static CSpriteAnimRegistry& GetSpriteAnimRegistry();

    static std::string KeyOf(std::string_view objectName);
    // For an object carrying a UI panel: its key in the panel registry and
    // the registry in the panel's depth-registry slot.
    static void RegisterPanel(engine::GameObject* go);
    static void RegisterSpriteAnimation(CSpriteFrameAnim* anim);

    // The panel start's game part and its error report; installed once.
    static void InstallPanelHooks();

    // Fresh registries (a fresh process state).
    static void Reset();
};
