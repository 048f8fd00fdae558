#pragma once
// What every arcade game does around its own play: the music saved at its
// start and played again at its close, the close that hides the game's
// object for the mini-game panel, the result handed to the panel as the
// object goes, and the buttons found by name under the game's prefab.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class CMiniGameFrame {
public:
    // The games' per-frame steps assume this rate.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Saves the playing music (only with the main controller and its sound
    // manager) and switches to the game's own.
    static void StartMusic(std::string& savedMusic, std::string_view ownMusic);
    // The music back to the saved name, then the panel hides the game's
    // object (nothing without hub or panel).
    static void Close(std::string_view savedMusic);
    // The disable step's report: 1 won, 0 not.
    static void ReportResult(std::int32_t result);
    // The image button of the child at `path` runs `action` on a click;
    // false when the child or its button is missing.
    static bool BindClick(const engine::GameObject* root, std::string_view path, std::function<void()> action);
};
