#pragma once
// Drives web requests the way the frame loop does, until they finish or a
// deadline passes (loopback transfers take real, if short, time).

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/bundles/BundleWriter.h"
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

// The bundle written to `file` and read back as a download delivers it; none
// when the read did not finish or failed.
inline std::shared_ptr<engine::WWW> LoadedBundle(const engine::BundleWriter& writer,
                                                 const std::filesystem::path& file) {
    writer.WriteTo(file);
    auto request = std::make_shared<engine::WWW>("file://" + file.string());
    if (!PumpUntilDone(*request) || !request->error().empty()) return nullptr;
    return request;
}

}  // namespace testing_support
