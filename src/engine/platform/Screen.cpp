/*
 * Keeps the screen's settings in two places: the size and the change count sit in
 * detail::g_frameCounts, the rest in one ScreenState built on first use. The setters store what
 * they are given, and SetResolution and set_orientation also raise the change count when a value
 * differs. The reset hook puts both places back to their starting values.
 */
#include "engine/platform/Screen.h"
#include "engine/objects/ResetRegistry.h"

namespace engine {

namespace {

// The size and the count of changes are kept with the frame's counts.
struct ScreenState {
    bool fullScreen = false;
    float dpi = 96.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = Screen::kSystemSetting;
    bool showCursor = true;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

// Copies just the three screen fields from a fresh FrameCounts, so the other counts in that struct
// are left alone.
ENGINE_RESET_HOOK("screen", [] {
    State() = ScreenState{};
    const detail::FrameCounts start;
    detail::g_frameCounts.screenWidth = start.screenWidth;
    detail::g_frameCounts.screenHeight = start.screenHeight;
    detail::g_frameCounts.screenChanges = start.screenChanges;
})

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A size that is not positive drops the whole call, fullScreen included.
    if (width <= 0 || height <= 0) return;
    detail::FrameCounts& counts = detail::g_frameCounts;
    // Compared before the stores below; a new width, height and mode together count as one change.
    if (counts.screenWidth != width || counts.screenHeight != height || State().fullScreen != fullScreen)
        ++counts.screenChanges;
    counts.screenWidth = width;
    counts.screenHeight = height;
    State().fullScreen = fullScreen;
}

bool Screen::fullScreen() { return State().fullScreen; }
float Screen::dpi() { return State().dpi; }
void Screen::set_dpi(float value) { State().dpi = value; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::set_orientation(ScreenOrientation value) {
    if (State().orientation != value) ++detail::g_frameCounts.screenChanges;
    State().orientation = value;
}
bool Screen::showCursor() { return State().showCursor; }
void Screen::set_showCursor(bool value) { State().showCursor = value; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { State().sleepTimeout = value; }

}  // namespace engine
