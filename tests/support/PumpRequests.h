#pragma once
// Drives web requests the way the frame loop does, until they finish or a
// deadline passes (loopback transfers take real, if short, time).

#include <chrono>
#include <thread>

#include "engine/io/WWW.h"

namespace testing_support {

inline bool PumpUntilDone(const engine::WWW& request,
                          std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        engine::WWW::PumpAll();
        if (!request.isDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
