/*
 * Keeps three process-wide values in file-local variables behind static accessors. They are plain
 * variables without a lock, and Quit only raises a flag that stays up until ResetQuit lowers it.
 */
#include "engine/Application.h"

namespace engine {

namespace {
int g_targetFrameRate = -1;
bool g_runInBackground = false;
bool g_quit = false;
}  // namespace

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::set_targetFrameRate(int fps) { g_targetFrameRate = fps; }
bool Application::runInBackground() { return g_runInBackground; }
void Application::set_runInBackground(bool value) { g_runInBackground = value; }
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

}  // namespace engine
