#pragma once
// Process-wide application state the game sets and reads.

namespace engine {

class Application {
public:
    // Frames per second the client paces itself to; 0 or less runs unpaced.
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    static bool runInBackground();
    static void set_runInBackground(bool value);
    static bool isEditor() { return false; }
    // Asks the client to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};

}  // namespace engine
