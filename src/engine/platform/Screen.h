#pragma once
// The screen the client draws to: its size in pixels, its orientation and
// how long it may stay on without input. Headless, so the values are the
// ones set (the client sets its window size; tests set what they need).

#include <cstdint>

#include "engine/objects/FrameCounts.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width() noexcept { return detail::g_frameCounts.screenWidth; }
    static int height() noexcept { return detail::g_frameCounts.screenHeight; }
    static void SetResolution(int width, int height, bool fullScreen = false);
    // Counts the changes of resolution and orientation, for what places itself on the screen.
    static std::uint64_t changes() noexcept { return detail::g_frameCounts.screenChanges; }
    static bool fullScreen();
    static float dpi();
    static void set_dpi(float value);
    static ScreenOrientation orientation();
    static void set_orientation(ScreenOrientation value);
    static int sleepTimeout();
    static void set_sleepTimeout(int value);
    // Whether the system's mouse cursor is drawn (true at start).
    static bool showCursor();
    static void set_showCursor(bool value);
};

}  // namespace engine
