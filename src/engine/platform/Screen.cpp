#include "engine/platform/Screen.h"
#include "engine/objects/ResetRegistry.h"

namespace engine {

namespace {

struct ScreenState {
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    float dpi = 96.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = Screen::kSystemSetting;
    bool showCursor = true;
    std::uint64_t changes = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

ENGINE_RESET_HOOK("screen", [] { State() = ScreenState{}; })

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    if (State().width != width || State().height != height || State().fullScreen != fullScreen) ++State().changes;
    State().width = width;
    State().height = height;
    State().fullScreen = fullScreen;
}

std::uint64_t Screen::changes() { return State().changes; }
bool Screen::fullScreen() { return State().fullScreen; }
float Screen::dpi() { return State().dpi; }
void Screen::set_dpi(float value) { State().dpi = value; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::set_orientation(ScreenOrientation value) {
    if (State().orientation != value) ++State().changes;
    State().orientation = value;
}
bool Screen::showCursor() { return State().showCursor; }
void Screen::set_showCursor(bool value) { State().showCursor = value; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { State().sleepTimeout = value; }

}  // namespace engine
