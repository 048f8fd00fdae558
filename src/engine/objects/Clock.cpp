#include "engine/objects/Clock.h"

#include <thread>

namespace engine {

double SteadyClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyClock::WaitUntil(double seconds) {
    double remaining = seconds - Now();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

}  // namespace engine
