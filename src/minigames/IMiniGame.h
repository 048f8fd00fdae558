#pragma once
// What the mini-game panel calls on the game component of the prefab it
// opened; every arcade game implements it.

class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    // The game's object has been hidden: the panel destroys it right after.
    virtual void TogglePause() = 0;
    // Starts the game over (the developer command panel's first command).
    virtual void Restart() = 0;
    // Ends the game: the music goes back and the game's object is hidden
    // (the developer command panel's second command).
    virtual void Close() = 0;
};
