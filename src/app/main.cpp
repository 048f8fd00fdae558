// The client: runs the engine world's frame loop headless at the target rate.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/World.h"

int main(int argc, char** argv) {
    CLI::App app{"Game client (headless)"};
    int frames = 0;
    double seconds = 0;
    app.add_option("--frames", frames, "End after this many frames");
    app.add_option("--seconds", seconds, "End after this many seconds");
    CLI11_PARSE(app, argc, argv);

    engine::SteadyClock clock;
    engine::World world(clock);
    if (engine::Application::targetFrameRate() <= 0) engine::Application::set_targetFrameRate(60);

    double next = clock.Now();
    for (int frame = 0;; ++frame) {
        if (frames > 0 && frame >= frames) break;
        if (seconds > 0 && clock.Now() >= seconds) break;
        if (engine::Application::quitRequested()) break;
        world.Step();
        int fps = engine::Application::targetFrameRate();
        if (fps > 0) {
            next += 1.0 / fps;
            if (next < clock.Now()) next = clock.Now();  // behind: do not try to catch up
            clock.WaitUntil(next);
        }
    }
    world.SendApplicationQuit();
    std::printf("client: ran %d frames in %.2f s\n", engine::Time::frameCount(), clock.Now());
    return 0;
}
